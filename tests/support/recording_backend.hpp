#pragma once
// A render backend that keeps a fingerprint of every texture made, for the tests that hold the
// pictures made by code pixel for pixel.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/render/backend.hpp"

namespace wm::test {

// Keeps a fingerprint (FNV-1a over the pixels' bytes) of every texture made.
class RecordingBackend final : public RenderBackend {
  public:
    struct Made {
        int w = 0, h = 0;
        uint64_t hash = 0;
    };
    std::map<TextureId, Made> made;

    TextureId CreateTexture(int w, int h, const uint32_t* rgba, bool) override {
        uint64_t hash = 1469598103934665603ull;
        const auto* bytes = reinterpret_cast<const unsigned char*>(rgba);
        for (size_t i = 0; rgba && i < static_cast<size_t>(w) * h * 4; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        TextureId id = static_cast<TextureId>(made.size() + 1);
        made[id] = {w, h, hash};
        return id;
    }
    void UpdateTexture(TextureId, const uint32_t*) override {}
    void DestroyTexture(TextureId) override {}
    Vec2 TextureSize(TextureId id) const override {
        auto it = made.find(id);
        return it == made.end()
                   ? Vec2{}
                   : Vec2{static_cast<float>(it->second.w), static_cast<float>(it->second.h)};
    }
    Vec2 OutputSize() const override { return {1280, 720}; }
    void BeginFrame(Color) override {}
    void DrawSprites(const SpriteDraw*, size_t) override {}
    void DrawLines(const Vec2*, size_t, Color, bool) override {}
    void FillRect(Vec2, Vec2, Color) override {}
    bool ReadPixels(std::vector<uint32_t>&, int&, int&) override { return false; }
    void EndFrame() override {}
    bool IsNull() const override { return false; }
    uint64_t FrameIndex() const override { return 0; }
    std::string Name() const override { return "recording"; }
};

}  // namespace wm::test
