/*
 * Turns an image element into one screen sprite, or up to nine when sliced. Draw narrows the
 * element's rectangle in steps: first to the sprite's proportions, then to the filled part, and
 * last it cuts what remains into slices. The texture span is cut along with the rectangle, and
 * Quad converts each local piece to screen space and queues it.
 */
#include "platform/ui/ui_image.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/scene_draw.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

void UIImage::SetFillAmount(float f) { fill_ = Clamp01(f); }

namespace {
// Emits one quad covering local rectangle [x0,x1]x[y0,y1] with texture span [u0,u1]x[v0,v1].
void Quad(Graphics& g, const SceneObject& o, float x0, float y0, float x1, float y1, float u0,
          float v0, float u1, float v1, const SpriteDraw& base) {
    // Drops empty pieces, such as the middle strip of a nine-slice whose borders meet.
    if (x1 <= x0 || y1 <= y0) return;
    // The centre goes through the object's whole transform, but the size takes only its scale; the
    // angle is already in the base sprite.
    Vec3 c = o.TransformPoint({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0});
    Vec3 s = o.LossyScale();
    SpriteDraw d = base;
    d.center = c.xy();
    d.size = {(x1 - x0) * s.x, (y1 - y0) * s.y};
    d.u0 = u0;
    d.u1 = u1;
    d.v0 = v0;
    d.v1 = v1;
    g.QueueScreenSprite(d);
}
}  // namespace

void UIImage::Draw(Graphics& g, const Canvas&) {
    UIRect* rect = object()->GetComponent<UIRect>();
    if (!rect) return;
    Color c = GetColor();
    // A fill of 0 hides the image even with FillMethod::None, for which other fill amounts make no
    // difference.
    if (c.a <= 0 || fill_ <= 0) return;
    Rect2 r = rect->Rect();
    SpriteDraw base;
    base.texture = sprite_ ? sprite_->Texture() : 0;
    base.angleDeg = object()->Rotation();
    base.color = c;
    float u0 = sprite_ ? sprite_->u0 : 0, v0 = sprite_ ? sprite_->v0 : 0;
    float u1 = sprite_ ? sprite_->u1 : 1, v1 = sprite_ ? sprite_->v1 : 1;
    // Shrinks the longer side and centres the result: a square sprite in a 200 x 100 rectangle
    // becomes 100 x 100, moved right by 50.
    if (preserveAspect_ && sprite_ && sprite_->size.x > 0 && sprite_->size.y > 0) {
        float aspect = sprite_->size.x / sprite_->size.y;
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // Cuts the texture span in the same proportion as the rectangle, so a bar is uncovered from
    // the left rather than squeezed.
    if (method_ == FillMethod::Horizontal && fill_ < 1) {
        x1 = x0 + r.width * fill_;
        u1 = u0 + (u1 - u0) * fill_;
    } else if (method_ == FillMethod::Vertical && fill_ < 1) {
        // Keeps the lower part, whose texture edge is v1: with a span of 0 to 1 and a fill of
        // 0.25, v0 becomes 0.75.
        y1 = y0 + r.height * fill_;
        v0 = v1 - (v1 - v0) * fill_;  // v runs down the texture, y up the screen
    }
    if (sliceUnits_ > 0 && sprite_ && g.backend().TextureSize(sprite_->Texture()).x > 0) {
        Vec2 ts = g.backend().TextureSize(sprite_->Texture());
        // Limits the border to half of each side so that opposite corners cannot overlap: a border
        // of 20 on a width of 30 becomes 15. The texture border stays as it is, so the corners
        // shrink instead of being cropped.
        float bu = std::min({sliceUnits_, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f});
        // Divides by the whole texture's size, not the sprite's, because u and v are fractions of
        // the texture.
        float du = sliceTexels_ / ts.x;
        float dv = sliceTexels_ / ts.y;
        float xs[4] = {x0, x0 + bu, x1 - bu, x1};
        float ys[4] = {y0, y0 + bu, y1 - bu, y1};
        float us[4] = {u0, u0 + du, u1 - du, u1};
        // Listed from v1 to v0 to match ys, which goes from bottom to top; this is why the call
        // below passes vs[j + 1] as the upper v.
        float vs[4] = {v1, v1 - dv, v0 + dv, v0};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                Quad(g, *object(), xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1],
                     vs[j], base);
        return;
    }
    Quad(g, *object(), x0, y0, x1, y1, u0, v0, u1, v1, base);
}

}  // namespace wm
