/*
 * Finds font files that work, opens them at the sizes asked for, and measures or renders single
 * lines of text with them. The constructor starts SDL_ttf and picks one path each for regular,
 * bold and fallback text; the fonts for drawing open on first use and stay in a map until the
 * destructor. Measure and Render go through the same font choice, so a text is measured with the
 * font that draws it. Without a font they return a zero size or an empty image.
 */
#include "platform/render/text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <map>
#include <tuple>

#include "platform/core/log.hpp"
#include "platform/render/surface_image.hpp"

namespace wm {

namespace {

bool Readable(const std::string& path) {
    if (path.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// Opening alone proves the file is a font FreeType reads; measuring proves it has glyphs.
bool Usable(const std::string& path) {
    TTF_Font* f = TTF_OpenFont(path.c_str(), 16);
    int w = 0, h = 0;
    bool ok = f && TTF_SizeUTF8(f, "Ag", &w, &h) == 0 && w > 0 && h > 0;
    if (!ok) {
        WM_LOG_WARN("font %s cannot be used (%s); trying the next one", path.c_str(),
                    f ? "it measures no text" : TTF_GetError());
    }
    if (f) TTF_CloseFont(f);
    return ok;
}

// Files that are not there are passed over quietly: the list names every usual place. Each
// file is judged once, as the lists share most of their entries.
std::string FirstUsable(const std::vector<std::string>& paths, std::map<std::string, bool>& seen) {
    for (const std::string& p : paths) {
        auto it = seen.find(p);
        // The order of the tests matters: a missing file stops at Readable, so Usable logs no
        // warning for it. A verdict of false is kept as well, so a damaged file shared by several
        // lists warns once.
        if (it == seen.end()) it = seen.emplace(p, Readable(p) && Usable(p)).first;
        if (it->second) return p;
    }
    return {};
}

const char* const kFallbackPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

// Decodes one UTF-8 sequence; malformed bytes come back as U+FFFD, one byte consumed.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t c = b(i);
    // The lead byte gives the length, and 0x7F >> len masks off its marker bits. For C3 A9, len is
    // 2, the mask is 0x1F, C3 leaves 3, and (3 << 6) | 0x29 gives U+00E9.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        // A byte that is no continuation may start the next character, so only the lead byte is
        // skipped and decoding resumes right after it.
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    i += len;
    return cp;
}

}  // namespace

std::vector<std::string> FontSearchPaths(FontWeight weight) {
    const char* game = weight == FontWeight::Bold ? "Comfortaa-Bold.ttf" : "Comfortaa-Regular.ttf";
    std::vector<std::string> paths;
    for (const char* dir : {"/usr/share/fonts/truetype/comfortaa/", "/usr/share/fonts/TTF/",
                            "/usr/share/fonts/comfortaa/", "/usr/local/share/fonts/"})
        paths.push_back(std::string(dir) + game);
    // Bold tries its own DejaVu file before the regular ones, so it has eight candidates against
    // seven for regular.
    if (weight == FontWeight::Bold)
        paths.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    for (const char* p : kFallbackPaths) paths.push_back(p);
    return paths;
}

FontCandidates DefaultFontCandidates() {
    return {FontSearchPaths(FontWeight::Regular), FontSearchPaths(FontWeight::Bold),
            std::vector<std::string>(std::begin(kFallbackPaths), std::end(kFallbackPaths))};
}

struct FontLibrary::Impl {
    bool ttf = false;
    std::string paths[2];
    std::string fallback;
    // (file, pixel size, outline) -> font; opened on first use.
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;

    // Returns a font the map owns, so callers must not close it. Null comes back for a size of
    // zero or less, an empty path or SDL_ttf not started.
    TTF_Font* Open(const std::string& path, int size, int outline) {
        if (!ttf || path.empty() || size <= 0) return nullptr;
        // The outline belongs to the key because it is set on the font object, which later calls
        // with the same key share.
        auto key = std::make_tuple(path, size, outline);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(path.c_str(), size);
        if (!f) {
            WM_LOG_WARN("TTF_OpenFont(%s, %d): %s", path.c_str(), size, TTF_GetError());
        } else {
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
            if (outline > 0) TTF_SetFontOutline(f, outline);
        }
        fonts.emplace(key, f);  // a failure is remembered too, so it is logged once
        return f;
    }

    // The game font, or the fallback when the text has characters the game font lacks.
    TTF_Font* For(std::string_view text, int size, TextStyle style) {
        const std::string& path = paths[style.weight == FontWeight::Bold ? 1 : 0];
        TTF_Font* f = Open(path, size, style.outline);
        if (!f || fallback.empty() || path == fallback) return f;
        for (size_t i = 0; i < text.size();) {
            uint32_t cp = NextCodepoint(text, i);
            // Control characters are not looked up, so a tab or newline alone does not switch
            // fonts. The first missing glyph moves the whole line to the fallback, or leaves it as
            // it is when the fallback cannot open.
            if (cp >= 0x20 && !TTF_GlyphIsProvided32(f, cp)) {
                TTF_Font* fb = Open(fallback, size, style.outline);
                return fb ? fb : f;
            }
        }
        return f;
    }
};

namespace {
FontCandidates WithOverride(const std::string& overridePath) {
    FontCandidates c = DefaultFontCandidates();
    if (overridePath.empty()) return c;
    if (!Readable(overridePath)) {
        WM_LOG_WARN("font %s not readable", overridePath.c_str());
        return c;
    }
    // The override only goes to the front of both lists, so the default places still serve if it
    // turns out to be no usable font.
    c.regular.insert(c.regular.begin(), overridePath);
    c.bold.insert(c.bold.begin(), overridePath);
    return c;
}
}  // namespace

FontLibrary::FontLibrary(const std::string& overridePath)
    : FontLibrary(WithOverride(overridePath)) {}

FontLibrary::FontLibrary(const FontCandidates& candidates) : impl_(std::make_unique<Impl>()) {
    impl_->ttf = TTF_Init() == 0;
    if (!impl_->ttf) {
        WM_LOG_ERROR("TTF_Init: %s", TTF_GetError());
        return;
    }
    std::map<std::string, bool> seen;
    impl_->paths[0] = FirstUsable(candidates.regular, seen);
    impl_->paths[1] = FirstUsable(candidates.bold, seen);
    impl_->fallback = FirstUsable(candidates.fallback, seen);
    if (impl_->paths[0].empty()) WM_LOG_ERROR("no font found; text will be empty");
}

FontLibrary::~FontLibrary() {
    // Fonts must close before TTF_Quit, which takes down the FreeType library they rely on.
    for (auto& [key, font] : impl_->fonts)
        if (font) TTF_CloseFont(font);
    if (impl_->ttf) TTF_Quit();
}

bool FontLibrary::Ready() const { return impl_->ttf && !impl_->paths[0].empty(); }

const std::string& FontLibrary::FontPath(FontWeight weight) const {
    return impl_->paths[weight == FontWeight::Bold ? 1 : 0];
}

int FontLibrary::LineHeight(int pixelSize, TextStyle style) {
    // Empty text has no missing glyphs, so the fallback is not consulted here.
    TTF_Font* f = impl_->For({}, pixelSize, style);
    return f ? TTF_FontHeight(f) : 0;
}

Vec2 FontLibrary::Measure(std::string_view utf8, int pixelSize, TextStyle style) {
    TTF_Font* f = impl_->For(utf8, pixelSize, style);
    if (!f) return {};
    int w = 0, h = TTF_FontHeight(f);
    if (!utf8.empty()) {
        std::string text(utf8);
        // A failed measurement reports width 0, which TextCache takes as nothing to draw.
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) w = 0;
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

Image FontLibrary::Render(std::string_view utf8, int pixelSize, TextStyle style) {
    TTF_Font* f = impl_->For(utf8, pixelSize, style);
    if (!f || utf8.empty()) return {};
    std::string text(utf8);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) {
        WM_LOG_WARN("TTF_RenderUTF8_Blended: %s", TTF_GetError());
        return {};
    }
    // The surface is given away here and freed inside, so it must not be touched afterwards.
    std::optional<Image> img = TakeSurfaceImage(glyphs);
    if (!img) return {};
    // Blended text is white already; force it so a font's odd colour table cannot tint it.
    for (uint32_t& p : img->rgba) p = (p & 0xFF000000u) | 0x00FFFFFFu;
    return std::move(*img);
}

}  // namespace wm
