#pragma once
// Drawing of a scene: collects the visible sprite renderers, sorts them (sorting layer, then
// order in layer, then creation order), converts them through the main camera into screen
// sprites for the backend, then draws the debug view and the screen-space overlays on top.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ordered_list.hpp"
#include "platform/math/bounds.hpp"
#include "platform/math/color.hpp"
#include "platform/math/vec.hpp"
#include "platform/render/backend.hpp"
#include "platform/render/collider_draw.hpp"
#include "platform/render/debug_path.hpp"
#include "platform/render/image.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace wm {

class Camera;
class Scene;
class TextCache;

// Something drawn in screen space after the world (the UI canvases).
class Overlay {
  public:
    virtual ~Overlay() = default;
    virtual int OverlayOrder() const { return 0; }
    virtual void DrawOverlay(class Graphics& g) = 0;
};

// Draws its own part of the debug view, once per drawn frame while any debug category is on
// and before the world is collected: it may set the view scale for the frame and queue paths.
class DebugPainter {
  public:
    virtual ~DebugPainter() = default;
    virtual void PaintDebug(class Graphics& g) = 0;
};

// One category of the debug view, switched on and off on its own: a bit of the view's mask.
// The engine has two of its own (below); the game registers the rest by name
// (Graphics::DebugCategoryNamed). The empty category is never on.
struct DebugCategory {
    uint32_t bit = 0;
    constexpr bool operator==(const DebugCategory&) const = default;
};

namespace DebugDraw {
// The colliders, outlined here from the main camera's scene.
inline constexpr DebugCategory Colliders{1u << 0};
// Boxes: whatever their callers draw.
inline constexpr DebugCategory Bounds{1u << 1};
}  // namespace DebugDraw

class Graphics {
  public:
    explicit Graphics(RenderBackend& backend);

    RenderBackend& backend() { return backend_; }
    // Rendered text for the overlays; none until the application sets it.
    TextCache* Texts() const { return texts_; }
    void SetTextCache(TextCache* t) { texts_ = t; }
    bool Headless() const { return backend_.IsNull(); }
    Vec2 ScreenSize() const;
    // The null backend has no window; the game still needs a screen shape.
    void SetHeadlessScreenSize(Vec2 s) { headlessSize_ = s; }

    Camera* MainCamera() const;
    void SetMainCamera(Camera* c) { main_ = c; }
    void SetTargetFrameRate(int fps) { targetFps_ = fps; }
    int TargetFrameRate() const { return targetFps_; }

    // --- the debug view ---
    // The category of that name, made on first use (the engine's own answer to "Colliders"
    // and "Bounds"); the same name always gives the same category. Past 32 categories the
    // empty one comes back, with a warning.
    DebugCategory DebugCategoryNamed(std::string_view name);
    void SetDebugDraw(DebugCategory what, bool on);
    bool DebugDrawOn(DebugCategory what) const { return (debugMask_ & what.bit) != 0; }
    bool AnyDebugDraw() const { return debugMask_ != 0; }
    // While any category is on, the world is drawn `scale` times farther out than the main
    // camera shows it, about the camera's position: sprites, culling and lines alike. The
    // camera itself is left alone, and with it everything the game works out from it (its
    // view box and zoom, the pointer's world position).
    void SetDebugViewScale(float scale);
    float ViewScale() const { return AnyDebugDraw() ? debugScale_ : 1.0f; }
    // Where a world point is drawn (screen pixels), and the world box the picture covers.
    Vec2 WorldToDrawn(Vec3 world) const;
    Bounds DrawnView() const;
    // Strokes in world space (z is ignored), shown for `frames` drawn frames when their
    // category is on.
    void DrawLine(Vec3 a, Vec3 b, Color c, DebugCategory what, int frames = 1);
    void DrawRect(Vec3 center, Vec3 size, Color c, DebugCategory what, int frames = 1);
    void DrawPath(DebugPath path, DebugCategory what, int frames = 1);
    const ColliderColors& ColliderPalette() const { return colliderColors_; }

    // Draws one whole frame. With readBack the drawn pixels are kept (before presenting).
    void DrawFrame(bool readBack = false);
    bool LastFrame(std::vector<uint32_t>& rgba, int& w, int& h) const;
    // The last frame drawn again and read back, interface included; empty when nothing can
    // be drawn or read.
    Image DrawnFrame();
    size_t LastSpriteCount() const { return lastSprites_; }

    // Screen-space sprites queued by overlays while they draw.
    void QueueScreenSprite(const SpriteDraw& d) { overlayDraws_.push_back(d); }
    void FlushScreenSprites();

    void Register(SpriteRenderer* r);
    void Unregister(SpriteRenderer* r);
    void Register(Camera* c);
    void Unregister(Camera* c);
    void Register(Overlay* o);
    void Unregister(Overlay* o);
    void Register(DebugPainter* p);
    void Unregister(DebugPainter* p);
    uint64_t NextSequence() { return ++seq_; }

  private:
    void CollectWorld(const Camera& cam);
    void DrawDebugView(Camera& cam);
    void Stroke(const DebugPath& path);
    void EmitTiles(const SpriteRenderer& r, Vec3 pos, Vec2 size, Vec2 tile, Vec2 cam, Vec2 half,
                   float ppu, Vec2 screen, Color c, int64_t key);

    RenderBackend& backend_;
    TextCache* texts_ = nullptr;
    Vec2 headlessSize_{1280, 720};
    Camera* main_ = nullptr;
    std::vector<Camera*> cameras_;
    OrderedList<SpriteRenderer, &SpriteRenderer::listPlace_> renderers_;
    std::vector<Overlay*> overlays_;
    std::vector<DebugPainter*> painters_;
    struct Keyed {
        int64_t key;
        uint64_t seq;
        uint32_t index;
    };
    std::vector<Keyed> order_;
    std::vector<SpriteDraw> draws_;
    std::vector<SpriteDraw> sorted_;
    std::vector<SpriteDraw> overlayDraws_;
    struct QueuedPath {
        DebugPath path;
        int frames;
    };
    std::vector<QueuedPath> paths_;
    std::vector<DebugPath> colliderPaths_;
    std::vector<Vec2> strokePoints_;
    ColliderColors colliderColors_;
    std::vector<std::string> debugNames_{"Colliders", "Bounds"};  // bit i is named [i]
    uint32_t debugMask_ = 0;
    float debugScale_ = 1;
    int targetFps_ = 60;
    uint64_t seq_ = 0;
    size_t lastSprites_ = 0;
    std::vector<uint32_t> lastPixels_;
    int lastW_ = 0, lastH_ = 0;
};

}  // namespace wm
