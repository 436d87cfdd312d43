// Draws the program's icon at build time into OUTDIR/<N>x<N>/wrigglemoor.png for each size
// given, in the first base skin's colour: `wrigglemoor_icon OUTDIR 256 128 64 48`.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "content/app_icon.hpp"
#include "content/skins.hpp"
#include "content/worm_art.hpp"
#include "platform/render/null_backend.hpp"
#include "platform/render/png.hpp"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR SIZE...\n", argv[0]);
        return 2;
    }
    // The skins only need their pictures made somewhere; nothing is shown.
    wm::NullRenderBackend backend(wm::Vec2{256, 256});
    wm::WormArt art = wm::MakeWormArt(backend);
    const wm::Color skin = wm::MakeBaseSkins(art).front()->Colors.front();
    const std::filesystem::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string_view arg = argv[i];
        int size = 0;
        auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
        if (ec != std::errc() || end != arg.data() + arg.size() || size < 16 || size > 1024) {
            std::fprintf(stderr, "%s: a size from 16 to 1024 pixels, got '%s'\n", argv[0], argv[i]);
            return 2;
        }
        const std::string dims = std::to_string(size) + "x" + std::to_string(size);
        std::error_code mk;
        std::filesystem::create_directories(out / dims, mk);
        const std::string path = (out / dims / "wrigglemoor.png").string();
        std::string why;
        if (!wm::SavePng(path, wm::DrawAppIcon(size, skin), &why)) {
            std::fprintf(stderr, "%s: %s not written: %s\n", argv[0], path.c_str(), why.c_str());
            return 1;
        }
    }
    return 0;
}
