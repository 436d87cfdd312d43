/*
 * Builds sprites from images, uploading either at once or through a closure the sprite runs on
 * first use. Both ways end in Upload, where an empty image or failed creation gives texture 0 and
 * a warning.
 */
#include "platform/render/sprite_factory.hpp"

#include "platform/core/log.hpp"

namespace wm {

namespace {

TextureId Upload(RenderBackend& backend, const Image& image, const std::string& name, bool smooth) {
    TextureId id = 0;
    if (!image.Empty()) id = backend.CreateTexture(image.w, image.h, image.rgba.data(), smooth);
    if (!id) WM_LOG_WARN("sprite %s has no texture", name.c_str());
    return id;
}

}  // namespace

SpritePtr MakeSprite(RenderBackend& backend, const Image& image, Vec2 worldSize, std::string name,
                     bool smooth) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->size = worldSize;
    s->texture = Upload(backend, image, s->name, smooth);
    return s;
}

SpritePtr MakeSpriteWhenDrawn(RenderBackend& backend, std::function<Image()> paint, Vec2 worldSize,
                              std::string name, bool smooth) {
    auto s = std::make_shared<Sprite>();
    // Copied, not moved, because the closure below needs the name for its warning.
    s->name = name;
    s->size = worldSize;
    // Holds the backend by reference but owns the painter.
    s->makeTexture = [&backend, paint = std::move(paint), name = std::move(name), smooth] {
        return Upload(backend, paint(), name, smooth);
    };
    return s;
}

}  // namespace wm
