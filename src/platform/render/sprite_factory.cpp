#include "platform/render/sprite_factory.hpp"

#include "platform/core/log.hpp"

namespace wm {

SpritePtr MakeSprite(RenderBackend& backend, const Image& image, Vec2 worldSize, std::string name,
                     bool smooth) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->size = worldSize;
    if (!image.Empty())
        s->texture = backend.CreateTexture(image.w, image.h, image.rgba.data(), smooth);
    if (!s->texture) WM_LOG_WARN("sprite %s has no texture", s->name.c_str());
    return s;
}

}  // namespace wm
