/*
 * Keeps just the size of each texture, never its pixels.
 */
#include "platform/render/null_backend.hpp"

namespace wm {

TextureId NullRenderBackend::CreateTexture(int w, int h, const uint32_t*, bool) {
    // 0 is the failure id, so nothing is stored.
    if (w <= 0 || h <= 0) return 0;
    return textures_.Add(Vec2(static_cast<float>(w), static_cast<float>(h)));
}

Vec2 NullRenderBackend::TextureSize(TextureId id) const {
    const Vec2* s = textures_.Find(id);
    // Unknown ids give a zero size.
    return s ? *s : Vec2{};
}

}  // namespace wm
