/*
 * Resets the shop's state when the tab changes and builds the buy dialog's texts from the open tab
 * and TotalCost.
 */
#include "meta/shop_page.hpp"

namespace wm {

bool ShopPage::ChangePage(ShopPanelType type) {
    // Leaving here keeps the item reached and any edited preview when the open tab is chosen
    // again.
    if (type == Type) return false;
    Type = type;
    PageIndex = 0;
    ValueChanged = false;
    TotalCost = 0;
    return true;
}

std::string ShopPage::GetBuyInfo() const {
    const char* lead = nullptr;
    switch (Type) {
        case ShopPanelType::Skins:
            lead = "Unlock this Skin with\n<color=#FFAE00FF>";
            break;
        case ShopPanelType::Background:
            lead = "Unlock this Background with\n<color=#FFAE00FF>";
            break;
        case ShopPanelType::Foods:
            lead = "Unlock this Food with\n<color=#FFAE00FF>";
            break;
        case ShopPanelType::Colorizer:
            lead = "Change Colors with\n<color=#FFAE00FF>";
            break;
        case ShopPanelType::Faces:
            lead = "Change Face with\n<color=#FFAE00FF>";
            break;
    }
    // `lead` stays null for a Type outside the five tabs, and adding a null pointer to a string
    // must not happen.
    if (!lead) return "";
    // On the Skins tab with a TotalCost of 300, the second line reads "300 Coin?" with the number
    // inside the colour tag.
    return lead + std::to_string(TotalCost) + "</color> Coin?";
}

std::string ShopPage::GetBuyTitle() const {
    switch (Type) {
        case ShopPanelType::Skins:
        case ShopPanelType::Background:
        case ShopPanelType::Foods:
            return "Unlock";
        case ShopPanelType::Colorizer:
            return "Change Color";
        case ShopPanelType::Faces:
            return "Change Face";
    }
    return "";
}

}  // namespace wm
