/*
 * Builds and draws one frame from registered cameras, sprite renderers, debug painters and
 * overlays. DrawFrame picks a camera, lets painters queue strokes, has CollectWorld turn the
 * visible renderers into sorted screen-space draws, strokes the debug paths over them, and finally
 * runs the overlays. The registered objects are held as plain pointers, so each must be
 * unregistered before it is destroyed. The draw lists are members reused from frame to frame and
 * hold good only within the frame that filled them.
 */
#include "platform/render/scene_draw.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/math/scalar.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"

namespace wm {

Graphics::Graphics(RenderBackend& backend) : backend_(backend) {}

// A null backend, or one reporting an empty output, falls back to headlessSize_, so that the view
// calculations still have a size to work with.
Vec2 Graphics::ScreenSize() const {
    if (backend_.IsNull()) return headlessSize_;
    Vec2 s = backend_.OutputSize();
    return s.x > 0 && s.y > 0 ? s : headlessSize_;
}

// An explicitly chosen camera wins, then the earliest registered one still present. Callers must
// handle null when there is none.
Camera* Graphics::MainCamera() const {
    if (main_) return main_;
    return cameras_.empty() ? nullptr : cameras_.front();
}

// A name's place in debugNames_ fixes its bit, so the list may only grow: the third name gets 1 <<
// 2 = 4, and asking again returns the same bit.
DebugCategory Graphics::DebugCategoryNamed(std::string_view name) {
    for (size_t i = 0; i < debugNames_.size(); ++i)
        if (debugNames_[i] == name) return {1u << i};
    // A 33rd name would need a shift by 32, which is undefined for a 32-bit value.
    if (debugNames_.size() == 32) {
        WM_LOG_WARN("no debug category left for \"%.*s\"; it will not be drawn",
                    static_cast<int>(name.size()), name.data());
        return {};
    }
    debugNames_.emplace_back(name);
    return {1u << (debugNames_.size() - 1)};
}

void Graphics::SetDebugDraw(DebugCategory what, bool on) {
    if (on)
        debugMask_ |= what.bit;
    else
        debugMask_ &= ~what.bit;
}

void Graphics::SetDebugViewScale(float scale) {
    // Zero, negative, infinite and NaN scales all become 1.
    debugScale_ = std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

// The camera's position lands in the middle of the screen, and y still runs up. At 50 pixels per
// unit on 800 x 600 with the camera at (2, 0), the point (4, 1) maps to (500, 350). Without a
// camera the world position comes back unchanged.
Vec2 Graphics::WorldToDrawn(Vec3 w) const {
    Camera* cam = MainCamera();
    Vec2 screen = ScreenSize();
    if (!cam) return w.xy();
    float ppu = cam->PixelsPerUnit() / ViewScale();
    Vec3 cp = cam->object()->Position();
    return {(w.x - cp.x) * ppu + screen.x * 0.5f, (w.y - cp.y) * ppu + screen.y * 0.5f};
}

// The world area on screen, the inverse of WorldToDrawn's scaling: 800 x 600 at 50 pixels per unit
// is 16 x 12 units around the camera.
Bounds Graphics::DrawnView() const {
    Camera* cam = MainCamera();
    if (!cam) return {};
    Vec2 screen = ScreenSize();
    float ppu = cam->PixelsPerUnit() / ViewScale();
    Vec3 cp = cam->object()->Position();
    return Bounds({cp.x, cp.y, 0}, {screen.x / ppu, screen.y / ppu, 0});
}

void Graphics::DrawLine(Vec3 a, Vec3 b, Color c, DebugCategory what, int frames) {
    DrawPath({{a.xy(), b.xy()}, false, c}, what, frames);
}

void Graphics::DrawRect(Vec3 center, Vec3 size, Color c, DebugCategory what, int frames) {
    Vec3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    DrawPath({{{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}}, true, c}, what, frames);
}

void Graphics::DrawPath(DebugPath path, DebugCategory what, int frames) {
    // The category is tested when a path is queued, so switching one on later does not bring back
    // paths that were dropped. DrawLine and DrawRect come through here too.
    if (DebugDrawOn(what)) paths_.push_back({std::move(path), frames});
}

void Graphics::Register(SpriteRenderer* r) { renderers_.Add(r); }
void Graphics::Unregister(SpriteRenderer* r) { renderers_.Remove(r); }
void Graphics::Register(Camera* c) { cameras_.push_back(c); }
void Graphics::Unregister(Camera* c) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
    // Otherwise MainCamera would go on returning the removed camera; now it falls back to the
    // first one left.
    if (main_ == c) main_ = nullptr;
}
void Graphics::Register(DebugPainter* p) { painters_.push_back(p); }
void Graphics::Unregister(DebugPainter* p) {
    painters_.erase(std::remove(painters_.begin(), painters_.end(), p), painters_.end());
}
void Graphics::Register(Overlay* o) { overlays_.push_back(o); }
void Graphics::Unregister(Overlay* o) {
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), o), overlays_.end());
}

void Graphics::CollectWorld(const Camera& cam) {
    draws_.clear();
    order_.clear();
    Vec2 screen = ScreenSize();
    float ppu = cam.PixelsPerUnit() / ViewScale();
    Vec3 cp = cam.object()->Position();
    float halfW = screen.x * 0.5f / ppu, halfH = screen.y * 0.5f / ppu;
    // The loop uses each entry without a null test, so the list is compacted first.
    renderers_.Compact();
    for (SpriteRenderer* r : renderers_.WithHoles()) {
        if (!r->Enabled() || !r->GetSprite() || !r->object()->ActiveInHierarchy()) continue;
        const Sprite& sp = *r->GetSprite();
        if (!sp.HasPicture()) continue;
        SceneObject* o = r->object();
        Vec3 pos = o->Position();
        Vec3 sc = o->LossyScale();
        Vec2 size = r->Size();
        float w = size.x * sc.x * r->DrawScale(), h = size.y * sc.y * r->DrawScale();
        // Half of width plus height is never less than half the diagonal, so the test holds at any
        // rotation without computing it: a 3 x 4 sprite reaches 3.5 against a true 2.5. The
        // absolute values allow for mirrored scales.
        float reach = 0.5f * (std::fabs(w) + std::fabs(h));
        if (pos.x + reach < cp.x - halfW || pos.x - reach > cp.x + halfW ||
            pos.y + reach < cp.y - halfH || pos.y - reach > cp.y + halfH)
            continue;
        Color c = r->FinalColor();
        if (c.a <= 0) continue;
        // Layer decides first, then order. The order is added, not OR-ed, so that a negative one
        // works: layer 1 with order -1 gives 2^32 - 1, still above the highest key in layer 0,
        // 2^31 - 1.
        int64_t key = (static_cast<int64_t>(r->SortingLayer()) << 32) +
                      static_cast<int64_t>(r->SortingOrder());
        Vec2 tile = r->TileSize();
        if (tile.x > 0 && tile.y > 0) {
            EmitTiles(*r, pos, {w, h}, {tile.x * sc.x, tile.y * sc.y}, cp.xy(), {halfW, halfH}, ppu,
                      screen, c, key);
            continue;
        }
        // Only now, in view: a picture waiting for its first draw is painted when it shows.
        TextureId texture = sp.Texture();
        if (!texture) continue;
        SpriteDraw d;
        d.texture = texture;
        d.u0 = sp.u0;
        d.v0 = sp.v0;
        d.u1 = sp.u1;
        d.v1 = sp.v1;
        d.center = {(pos.x - cp.x) * ppu + screen.x * 0.5f, (pos.y - cp.y) * ppu + screen.y * 0.5f};
        d.size = {w * ppu, h * ppu};
        d.angleDeg = o->Rotation();
        d.color = c;
        d.blend = r->GetMaterial() ? r->GetMaterial()->blend : BlendMode::Alpha;
        // Only these small records are sorted; the index leads back to the draw, so it must be
        // taken before the push_back below.
        order_.push_back({key, r->Sequence(), static_cast<uint32_t>(draws_.size())});
        draws_.push_back(d);
    }
    // The sequence settles ties, which keeps overlapping sprites of equal layer and order from
    // swapping between frames. Tiles of one renderer tie completely, but they do not overlap, so
    // their order does not matter.
    std::sort(order_.begin(), order_.end(), [](const Keyed& a, const Keyed& b) {
        return a.key != b.key ? a.key < b.key : a.seq < b.seq;
    });
    sorted_.clear();
    sorted_.reserve(draws_.size());
    for (const Keyed& k : order_) sorted_.push_back(draws_[k.index]);
}

void Graphics::EmitTiles(const SpriteRenderer& r, Vec3 pos, Vec2 size, Vec2 tile, Vec2 cam,
                         Vec2 half, float ppu, Vec2 screen, Color c, int64_t key) {
    // Axis-aligned tiling (the arena floor); partial tiles at the edges are clipped in
    // texture space so that the pattern stays put.
    const Sprite& sp = *r.GetSprite();
    float x0 = pos.x - size.x * 0.5f, y0 = pos.y - size.y * 0.5f;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    // The part of the tiled area in view, in world units; only tiles touching it are visited, so
    // the cost follows the view and not the size of the floor.
    float vx0 = std::max(x0, cam.x - half.x), vx1 = std::min(x1, cam.x + half.x);
    float vy0 = std::max(y0, cam.y - half.y), vy1 = std::min(y1, cam.y + half.y);
    if (vx0 >= vx1 || vy0 >= vy1) return;
    // Tiles are counted from the area's lower left corner, not from the camera, so the pattern
    // does not slide as the camera moves. With x0 = -10, tiles 4 wide and the view starting at -3,
    // floor(7 / 4) = 1 picks the tile that starts at -6.
    int i0 = static_cast<int>(std::floor((vx0 - x0) / tile.x));
    int i1 = static_cast<int>(std::floor((vx1 - x0) / tile.x));
    int j0 = static_cast<int>(std::floor((vy0 - y0) / tile.y));
    int j1 = static_cast<int>(std::floor((vy1 - y0) / tile.y));
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            float tx0 = x0 + i * tile.x, ty0 = y0 + j * tile.y;
            float cx0 = std::max(tx0, x0), cx1 = std::min(tx0 + tile.x, x1);
            float cy0 = std::max(ty0, y0), cy1 = std::min(ty0 + tile.y, y1);
            // An area that is an exact multiple of the tile makes i1 or j1 name a tile starting
            // right on the far edge; its width or height is zero and it is dropped here.
            if (cx0 >= cx1 || cy0 >= cy1) continue;
            // Share of the tile left after clipping. An area 10 wide with tiles of 4 cuts its
            // third tile at half, so fu1 = 0.5 and only the left half of the picture is used,
            // unstretched.
            float fu0 = Clamp01((cx0 - tx0) / tile.x), fu1 = Clamp01((cx1 - tx0) / tile.x);
            float fv0 = Clamp01((cy0 - ty0) / tile.y), fv1 = Clamp01((cy1 - ty0) / tile.y);
            SpriteDraw d;
            d.texture = sp.Texture();
            d.u0 = sp.u0 + (sp.u1 - sp.u0) * fu0;
            d.u1 = sp.u0 + (sp.u1 - sp.u0) * fu1;
            // v runs down the texture while y runs up the world.
            d.v0 = sp.v0 + (sp.v1 - sp.v0) * (1 - fv1);
            d.v1 = sp.v0 + (sp.v1 - sp.v0) * (1 - fv0);
            d.center = {((cx0 + cx1) * 0.5f - cam.x) * ppu + screen.x * 0.5f,
                        ((cy0 + cy1) * 0.5f - cam.y) * ppu + screen.y * 0.5f};
            d.size = {(cx1 - cx0) * ppu, (cy1 - cy0) * ppu};
            d.color = c;
            d.blend = r.GetMaterial() ? r.GetMaterial()->blend : BlendMode::Alpha;
            order_.push_back({key, r.Sequence(), static_cast<uint32_t>(draws_.size())});
            draws_.push_back(d);
        }
    }
}

// Sends the batched overlay sprites and empties the batch, adding them to the count that DrawFrame
// set for the world.
void Graphics::FlushScreenSprites() {
    if (overlayDraws_.empty()) return;
    backend_.DrawSprites(overlayDraws_.data(), overlayDraws_.size());
    lastSprites_ += overlayDraws_.size();
    overlayDraws_.clear();
}

void Graphics::Stroke(const DebugPath& path) {
    strokePoints_.clear();
    // Paths stay in world units until this point, so one that lasts several frames keeps its place
    // in the world while the camera moves.
    for (Vec2 p : path.points) strokePoints_.push_back(WorldToDrawn({p.x, p.y, 0}));
    backend_.DrawLines(strokePoints_.data(), strokePoints_.size(), path.color, path.closed);
}

// Colliders first, then the queued strokes, so that the boxes a painter draws stay readable
// over a crowd of colliders.
void Graphics::DrawDebugView(Camera& cam) {
    if (DebugDrawOn(DebugDraw::Colliders)) {
        colliderPaths_.clear();
        OutlineColliders(cam.scene().physics(), DrawnView(), colliderColors_, colliderPaths_);
        for (const DebugPath& p : colliderPaths_) Stroke(p);
    }
    for (const QueuedPath& q : paths_) Stroke(q.path);
}

void Graphics::DrawFrame(bool readBack) {
    Camera* cam = MainCamera();
    Color clear = cam ? cam->Background() : Color::Black();
    backend_.BeginFrame(clear);
    lastSprites_ = 0;
    if (cam) {
        if (AnyDebugDraw()) {
            // Iterates over a copy, so a painter that registers or unregisters one during the call
            // does not upset the loop. Painters run before DrawDebugView so that what they queue
            // shows in this same frame.
            std::vector<DebugPainter*> painters = painters_;
            for (DebugPainter* p : painters) p->PaintDebug(*this);
        }
        CollectWorld(*cam);
        if (!sorted_.empty()) backend_.DrawSprites(sorted_.data(), sorted_.size());
        lastSprites_ = sorted_.size();
        if (AnyDebugDraw()) DrawDebugView(*cam);
    }
    // Ages the queued paths after they were drawn: a count of 3 lasts three frames, and 1 or less
    // still lasts one. This happens without a camera too, so the queue cannot pile up.
    paths_.erase(
        std::remove_if(paths_.begin(), paths_.end(), [](QueuedPath& q) { return --q.frames <= 0; }),
        paths_.end());
    std::vector<Overlay*> overlays = overlays_;
    // A stable sort keeps overlays of equal order in the order they were registered.
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](Overlay* a, Overlay* b) { return a->OverlayOrder() < b->OverlayOrder(); });
    for (Overlay* o : overlays) {
        o->DrawOverlay(*this);
        // Flushing after each overlay puts its sprites on screen before the next one draws, so
        // later overlays cover earlier ones.
        FlushScreenSprites();
    }
    if (readBack) {
        // Read after the overlays, so they are in the picture, and before EndFrame closes the
        // frame. A failed read clears the stored frame, so LastFrame reports false instead of
        // handing out an older picture.
        if (!backend_.ReadPixels(lastPixels_, lastW_, lastH_)) {
            lastPixels_.clear();
            lastW_ = lastH_ = 0;
        }
    }
    backend_.EndFrame();
}

Image Graphics::DrawnFrame() {
    // This is a full frame, not a peek: it also runs the painters and overlays and uses up one
    // frame of each queued path.
    DrawFrame(true);
    Image picture;
    if (!LastFrame(picture.rgba, picture.w, picture.h)) return Image();
    return picture;
}

bool Graphics::LastFrame(std::vector<uint32_t>& rgba, int& w, int& h) const {
    // On false the outputs are left as they were. On true they describe the last frame drawn with
    // readBack, which may be older than the last one drawn.
    if (lastPixels_.empty()) return false;
    rgba = lastPixels_;
    w = lastW_;
    h = lastH_;
    return true;
}

}  // namespace wm
