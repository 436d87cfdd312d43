#include "worm/worm_skin.hpp"

namespace wm {

namespace {

// Non-negative remainder, so a stray negative index still lands inside the list.
size_t Wrap(int idx, size_t count) {
    long long n = static_cast<long long>(count);
    long long r = static_cast<long long>(idx) % n;
    return static_cast<size_t>(r < 0 ? r + n : r);
}

}  // namespace

WormSkin::WormSkin() : Colors{Color::White()}, Sizes{1.0f} {}

WormSkin::WormSkin(const WormSkin& Old)
    : Colors(Old.Colors), Sizes(Old.Sizes), EyeImage(Old.EyeImage), MouthImage(Old.MouthImage) {
    if (Sizes.empty()) Sizes.push_back(1.0f);
}

WormSkin& WormSkin::operator=(const WormSkin& Old) {
    if (this != &Old) *this = WormSkin(Old);
    return *this;
}

Color WormSkin::GetColorByIndex(int Idx) const {
    // A skin without colours breaks the record's contract; white keeps the worm drawable.
    if (Colors.empty()) return Color::White();
    return Colors[Wrap(Idx, Colors.size())];
}

float WormSkin::GetSizeByIndex(int Idx) const {
    if (Sizes.empty()) return 1.0f;
    return Sizes[Wrap(Idx, Sizes.size())];
}

bool WormSkin::IsEqual(const WormSkin& Other) const {
    return EyeImage == Other.EyeImage && MouthImage == Other.MouthImage && Colors == Other.Colors &&
           Sizes == Other.Sizes;
}

}  // namespace wm
