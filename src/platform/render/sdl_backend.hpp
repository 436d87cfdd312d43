#pragma once
// The SDL_Renderer backend. Sprites become textured quads collected into batches: consecutive
// quads with the same texture and blend mode go to SDL in one SDL_RenderGeometry call, across
// DrawSprites calls, so a scene that submits sprite by sprite still batches.
//
// Textures are stored with premultiplied alpha and blended with ONE / ONE_MINUS_SRC_ALPHA:
// linear filtering then never mixes in the colour of transparent texels, so soft-edged sprites
// have no dark fringes, and additive draws are the same blend with a source alpha of zero, so
// alpha and additive sprites of one texture share a batch. A renderer without custom blend
// modes (the software one) falls back to straight alpha with SDL's own blend modes, and there a
// change of blend mode breaks a batch too.
#include <vector>

#include "platform/render/backend.hpp"
#include "platform/render/texture_table.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace wm {

struct SdlDrawStats {
    size_t sprites = 0;  // sprites handed in
    size_t quads = 0;    // quads emitted, brightening passes included
    size_t batches = 0;  // SDL_RenderGeometry calls
};

class SdlRenderBackend final : public RenderBackend {
  public:
    // Takes ownership of the renderer (destroyed with the backend, before its window).
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Texture* NativeTexture(TextureId id) const;
    bool Premultiplied() const { return premultiplied_; }
    // Counts for the frame begun last.
    const SdlDrawStats& Stats() const { return stats_; }

    TextureId CreateTexture(int w, int h, const uint32_t* rgbaPixels, bool smooth) override;
    void UpdateTexture(TextureId id, const uint32_t* rgbaPixels) override;
    void DestroyTexture(TextureId id) override;
    Vec2 TextureSize(TextureId id) const override;
    Vec2 OutputSize() const override;
    void BeginFrame(Color clear) override;
    void DrawSprites(const SpriteDraw* draws, size_t n) override;
    void DrawLines(const Vec2* points, size_t n, Color c, bool closed) override;
    void FillRect(Vec2 min, Vec2 max, Color c) override;
    bool ReadPixels(std::vector<uint32_t>& rgba, int& w, int& h) override;
    void EndFrame() override;
    bool IsNull() const override { return false; }
    uint64_t FrameIndex() const override { return frame_; }
    std::string Name() const override;

    // Hands the pending batch to SDL; needed only before drawing with SDL directly.
    void Flush();

  private:
    struct Texture {
        SDL_Texture* native = nullptr;
        int w = 0, h = 0;
    };
    struct Vertex {  // the layout of SDL_Vertex
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    void Upload(const Texture& t, const uint32_t* rgbaPixels);
    void PushQuad(SDL_Texture* tex, BlendMode blend, const float* xy, const SpriteDraw& d,
                  const uint8_t* rgba);
    void PushSprite(SDL_Texture* tex, const SpriteDraw& d);

    SDL_Renderer* renderer_;
    detail::TextureTable<Texture> textures_;
    bool premultiplied_ = false;
    uint64_t frame_ = 0;
    float outputHeight_ = 0;
    SdlDrawStats stats_;

    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<uint32_t> scratch_;
};

}  // namespace wm
