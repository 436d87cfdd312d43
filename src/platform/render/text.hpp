#pragma once
// TrueType text through SDL2_ttf. Needs no window: TTF_Init is all, so a headless run measures
// text exactly as a windowed one does. Text renders white on transparent so a draw can tint it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vec.hpp"
#include "platform/render/image.hpp"

namespace wm {

enum class FontWeight : uint8_t { Regular, Bold };

struct TextStyle {
    FontWeight weight = FontWeight::Regular;
    int outline = 0;  // pixels of outline around the glyphs (drawn in the same white)
    constexpr bool operator==(const TextStyle&) const = default;
};

// Candidate files in the order tried: the game font first, DejaVu Sans after it.
std::vector<std::string> FontSearchPaths(FontWeight weight);

// Font files tried in order, per use; the first that opens and measures text is used, so a
// damaged or foreign file costs one warning and the next candidate takes its place.
struct FontCandidates {
    std::vector<std::string> regular, bold;
    std::vector<std::string> fallback;  // for characters the chosen font lacks
};
FontCandidates DefaultFontCandidates();

class FontLibrary {
  public:
    // overridePath, when given and usable, is used for every weight.
    explicit FontLibrary(const std::string& overridePath = {});
    explicit FontLibrary(const FontCandidates& candidates);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // TTF started and a usable font file found.
    bool Ready() const;
    const std::string& FontPath(FontWeight weight) const;

    // Width of the rendered line and the font's line height, in pixels.
    Vec2 Measure(std::string_view utf8, int pixelSize, TextStyle style = {});
    int LineHeight(int pixelSize, TextStyle style = {});
    // One line of text, white with the glyph coverage as alpha. Empty for empty text or when
    // no font is available. Characters the game font lacks switch the line to the fallback.
    Image Render(std::string_view utf8, int pixelSize, TextStyle style = {});

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wm
