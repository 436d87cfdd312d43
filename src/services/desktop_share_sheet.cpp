/*
 * Copies the text and reports the result; an unset CopyText counts as not copied.
 */
#include "services/desktop_share_sheet.hpp"

namespace wm {

void DesktopShareSheet::Share(const std::string& filePath, const std::string& /*subject*/,
                              const std::string& text) {
    bool copied = CopyText && CopyText(text);
    if (Notify) Notify(filePath, copied);
}

}  // namespace wm
