#pragma once
// Drawing of a scene: collects the visible sprite renderers, sorts them (sorting layer, then
// order in layer, then creation order), converts them through the main camera into screen
// sprites for the backend, then draws debug lines and the screen-space overlays on top.
#include <functional>
#include <string>
#include <vector>

#include "platform/math/color.hpp"
#include "platform/math/vec.hpp"
#include "platform/render/backend.hpp"

namespace wm {

class Camera;
class SpriteRenderer;
class Scene;
class TextCache;

// Something drawn in screen space after the world (the UI canvases).
class Overlay {
  public:
    virtual ~Overlay() = default;
    virtual int OverlayOrder() const { return 0; }
    virtual void DrawOverlay(class Graphics& g) = 0;
};

enum class DebugDraw : uint32_t { Colliders = 1, Bounds = 2, NearRange = 4 };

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

    // Debug lines in world space, shown for `frames` drawn frames when their category is
    // switched on.
    void SetDebugDraw(DebugDraw what, bool on);
    bool DebugDrawOn(DebugDraw what) const { return (debugMask_ & uint32_t(what)) != 0; }
    void DrawLine(Vec3 a, Vec3 b, Color c, DebugDraw what, int frames = 1);
    void DrawRect(Vec3 center, Vec3 size, Color c, DebugDraw what, int frames = 1);

    // Draws one whole frame. With readBack the drawn pixels are kept (before presenting).
    void DrawFrame(bool readBack = false);
    bool LastFrame(std::vector<uint32_t>& rgba, int& w, int& h) const;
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
    uint64_t NextSequence() { return ++seq_; }

  private:
    void CollectWorld(const Camera& cam);
    void EmitTiles(const SpriteRenderer& r, Vec3 pos, Vec2 size, Vec2 tile, Vec2 cam, Vec2 half,
                   float ppu, Vec2 screen, Color c, int64_t key);

    RenderBackend& backend_;
    TextCache* texts_ = nullptr;
    Vec2 headlessSize_{1280, 720};
    Camera* main_ = nullptr;
    std::vector<Camera*> cameras_;
    std::vector<SpriteRenderer*> renderers_;
    std::vector<Overlay*> overlays_;
    struct Keyed {
        int64_t key;
        uint64_t seq;
        uint32_t index;
    };
    std::vector<Keyed> order_;
    std::vector<SpriteDraw> draws_;
    std::vector<SpriteDraw> sorted_;
    std::vector<SpriteDraw> overlayDraws_;
    struct Line {
        Vec3 a, b;
        Color c;
        int frames;
    };
    std::vector<Line> lines_;
    uint32_t debugMask_ = 0;
    int targetFps_ = 60;
    uint64_t seq_ = 0;
    size_t lastSprites_ = 0;
    std::vector<uint32_t> lastPixels_;
    int lastW_ = 0, lastH_ = 0;
};

}  // namespace wm
