#pragma once
// A hidden window with a real renderer for drawing tests; tests skip when video cannot start.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/window.hpp"

namespace wm::test {

class OffscreenRender : public ::testing::Test {
  protected:
    static constexpr int kW = 160, kH = 120;

    static void SetUpTestSuite() {
        PrepareVideoDriver();
        WindowOptions o;
        o.width = kW;
        o.height = kH;
        o.hidden = true;
        o.resizable = false;
        o.highDpi = false;
        window_ = Window::Create(o);
        if (window_) backend_ = window_->CreateBackend(false);
    }
    static void TearDownTestSuite() {
        backend_.reset();
        window_.reset();
    }
    void SetUp() override {
        if (!backend_) GTEST_SKIP() << "no SDL video renderer here";
    }

    SdlRenderBackend& B() { return *backend_; }

    // Reads the frame and returns the pixel whose bottom-left corner is (x, y), y up.
    uint32_t PixelAt(int x, int y) {
        if (pixels_.empty()) ReadBack();
        return pixels_[static_cast<size_t>(h_ - 1 - y) * w_ + x];
    }
    void ReadBack() {
        pixels_.clear();
        ASSERT_TRUE(B().ReadPixels(pixels_, w_, h_));
    }
    void Begin(Color clear = Color::Black()) {
        pixels_.clear();
        B().BeginFrame(clear);
    }

    std::vector<uint32_t> pixels_;
    int w_ = 0, h_ = 0;
    static inline std::unique_ptr<Window> window_;
    static inline std::unique_ptr<SdlRenderBackend> backend_;
};

}  // namespace wm::test
