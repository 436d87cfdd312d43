#pragma once
// A backend that draws nothing. It still hands out texture ids and remembers their sizes, so
// the whole game (layout, text measuring, sprites) runs headless exactly as with a window.
#include <vector>

#include "platform/render/backend.hpp"
#include "platform/render/texture_table.hpp"

namespace wm {

class NullRenderBackend final : public RenderBackend {
  public:
    struct LineDraw {
        std::vector<Vec2> points;
        Color color;
        bool closed = false;
    };

    explicit NullRenderBackend(Vec2 outputSize = {1280, 720}) : output_(outputSize) {}

    // Stands in for a window resize.
    void SetOutputSize(Vec2 size) { output_ = size; }
    size_t TextureCount() const { return textures_.Count(); }
    // Sprites handed to DrawSprites since BeginFrame, for tests and statistics.
    size_t SpritesThisFrame() const { return sprites_; }
    // Line strokes since BeginFrame, as handed in (screen pixels).
    const std::vector<LineDraw>& LinesThisFrame() const { return lines_; }

    TextureId CreateTexture(int w, int h, const uint32_t* rgbaPixels, bool smooth) override;
    void UpdateTexture(TextureId, const uint32_t*) override {}
    void DestroyTexture(TextureId id) override { textures_.Remove(id); }
    Vec2 TextureSize(TextureId id) const override;
    Vec2 OutputSize() const override { return output_; }
    void BeginFrame(Color) override {
        ++frame_;
        sprites_ = 0;
        lines_.clear();
    }
    void DrawSprites(const SpriteDraw*, size_t n) override { sprites_ += n; }
    void DrawLines(const Vec2* points, size_t n, Color c, bool closed) override {
        lines_.push_back({{points, points + n}, c, closed});
    }
    void FillRect(Vec2, Vec2, Color) override {}
    bool ReadPixels(std::vector<uint32_t>&, int& w, int& h) override {
        w = h = 0;
        return false;
    }
    void EndFrame() override {}
    bool IsNull() const override { return true; }
    uint64_t FrameIndex() const override { return frame_; }
    std::string Name() const override { return "null"; }

  private:
    Vec2 output_;
    detail::TextureTable<Vec2> textures_;
    uint64_t frame_ = 0;
    size_t sprites_ = 0;
    std::vector<LineDraw> lines_;
};

}  // namespace wm
