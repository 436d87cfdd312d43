#pragma once
// Where the shop is: the open tab, the item its arrows have reached, whether an edited look
// differs from the saved one, and what the action button would charge now; and the buy
// dialog's texts for it.
#include <string>

namespace wm {

enum class ShopPanelType { Skins = 0, Background = 1, Foods = 2, Colorizer = 3, Faces = 4 };

struct ShopPage {
    ShopPanelType Type = ShopPanelType::Skins;
    // The item shown on a paged tab (base skins, backgrounds, food themes); 0 on the others.
    int PageIndex = 0;
    // The colour or face preview differs from the saved look.
    bool ValueChanged = false;
    int TotalCost = 0;

    // Switches to `type` on its first item with nothing changed or charged; false (and
    // nothing changes) when it is the tab already open.
    bool ChangePage(ShopPanelType type);
    // The buy dialog's question, the price in orange.
    std::string GetBuyInfo() const;
    std::string GetBuyTitle() const;
};

// What a cell of the face list picks.
enum class FaceSelectionType { Eye = 0, Mouth = 1, Face = 2 };

struct FaceItemSelector {
    FaceSelectionType Type = FaceSelectionType::Eye;
    int FaceIdx = 0;  // into the eye, mouth or face pictures, by Type
};

}  // namespace wm
