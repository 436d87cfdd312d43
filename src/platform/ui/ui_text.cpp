/*
 * Lays out marked-up text in its rectangle and queues it as textured sprites on the screen. Draw
 * first gathers the parsed runs into lines, fetching a cached texture for each piece of text, then
 * adds up the line heights, and last walks the lines from the top down to place the parts. Layout
 * is in canvas units, while textures and sprite sizes are in pixels; the canvas scale f converts
 * between them.
 */
#include "platform/ui/ui_text.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/scene_draw.hpp"
#include "platform/render/text_cache.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rich_text.hpp"
#include "platform/ui/ui_rect.hpp"

namespace wm {

namespace {
struct Placed {
    TextTexture tex;
    Color color;
    float x = 0;  // canvas units from the line start
};
struct Line {
    std::vector<Placed> parts;
    float width = 0, height = 0;
};
}  // namespace

void UIText::Draw(Graphics& g, const Canvas& canvas) {
    TextCache* cache = g.Texts();
    UIRect* rect = object()->GetComponent<UIRect>();
    if (!cache || !rect || text_.empty()) return;
    Color base = GetColor();
    if (base.a <= 0) return;

    // Glyphs are rasterised at the canvas scale; the element's own scale only stretches them.
    float f = canvas.ScaleFactor();
    Vec3 lossy = object()->LossyScale();
    // The stretch left over once the canvas scale is taken out: a lossy scale of 3 on a canvas of
    // scale 2 gives 1.5.
    float sx = f > 0 ? lossy.x / f : 1, sy = f > 0 ? lossy.y / f : 1;
    if (sx <= 0 || sy <= 0) return;

    std::vector<Line> lines(1);
    for (const TextRun& run : ParseRichText(text_, rich_)) {
        if (run.lineBreak) {
            // A line with no text has no texture to take its height from, so it gets 1.2 times the
            // font size: 28.8 at size 24.
            if (lines.back().height == 0)
                lines.back().height = static_cast<float>(fontSize_) * 1.2f;
            lines.emplace_back();
            continue;
        }
        int size = run.size > 0 ? run.size : fontSize_;
        // Size 24 on a canvas of scale 1.5 is rasterised at 36 pixels; tiny sizes stop at 1.
        int px = std::max(1, static_cast<int>(std::lround(size * f)));
        TextStyle style;
        style.weight = (bold_ || run.bold) ? FontWeight::Bold : FontWeight::Regular;
        TextTexture t = cache->Get(run.text, px, style);
        Line& l = lines.back();
        Color c = run.color ? *run.color : base;
        c.a *= base.a;
        l.parts.push_back({t, c, l.width});
        l.width += t.size.x / f;
        l.height = std::max(l.height, t.size.y / f);
    }

    Rect2 r = rect->Rect();
    float total = 0;
    for (const Line& l : lines) total += l.height * lineSpacing_;
    // Relies on the order of TextAlign, three columns to a row: MiddleRight is 5, so column 2 and
    // row 1.
    int col = static_cast<int>(align_) % 3, row = static_cast<int>(align_) / 3;
    // Rows: 0 upper, 1 middle, 2 lower (y grows upwards).
    float top =
        row == 0 ? r.y + r.height : (row == 1 ? r.y + (r.height + total) * 0.5f : r.y + total);
    // The upper edge of the line being placed. In a rectangle 100 high, a middle-aligned block of
    // 40 starts 70 above the bottom, with 30 free on either side.
    float y = top;
    float angle = object()->Rotation();
    for (const Line& l : lines) {
        float lh = l.height * lineSpacing_;
        float cy = y - lh * 0.5f;
        float x0 = col == 0
                       ? r.x
                       : (col == 1 ? r.x + (r.width - l.width) * 0.5f : r.x + r.width - l.width);
        for (const Placed& p : l.parts) {
            if (!p.tex.texture) continue;
            float w = p.tex.size.x / f;
            Vec3 c = object()->TransformPoint({x0 + p.x + w * 0.5f, cy, 0});
            SpriteDraw d;
            d.texture = p.tex.texture;
            // Snaps to half pixels, so 10.3 becomes 10.5; a texture an odd number of pixels wide
            // has its middle on a half.
            d.center = {std::round(c.x * 2) * 0.5f, std::round(c.y * 2) * 0.5f};
            d.size = {p.tex.size.x * sx, p.tex.size.y * sy};
            d.angleDeg = angle;
            if (shadow_) {
                // Queued ahead of its glyphs, with an opacity that follows theirs.
                SpriteDraw s = d;
                s.center += Vec2{1.5f * sx * f / 1.5f, -1.5f * sy * f / 1.5f};
                s.color = {0, 0, 0, 0.55f * p.color.a};
                g.QueueScreenSprite(s);
            }
            d.color = p.color;
            g.QueueScreenSprite(d);
        }
        y -= lh;
    }
}

}  // namespace wm
