#include "platform/app/app.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/audio/audio_device.hpp"
#include "platform/core/log.hpp"
#include "platform/files/data_dir.hpp"
#include "platform/physics/collider_system.hpp"
#include "platform/render/null_backend.hpp"
#include "platform/render/png.hpp"
#include "platform/render/scene_draw.hpp"
#include "platform/render/text.hpp"
#include "platform/render/text_cache.hpp"
#include "platform/render/window.hpp"
#include "platform/scene/scene.hpp"

namespace wm {

App::App(AppConfig config) : config_(std::move(config)) {}

App::~App() {
    // The scene holds textures and sounds: it goes before the devices.
    scene_.reset();
    texts_.reset();
    fonts_.reset();
    graphics_.reset();
    backend_.reset();
    window_.reset();
    if (audio_) audio_->Close();
    audio_.reset();
    if (sdlStarted_) SDL_Quit();
}

bool App::Start() {
    dataDir_ = ResolveDataDir(config_.dataDir);
    if (EnsureDir(dataDir_)) Log::OpenFile(dataDir_ + "/wrigglemoor.log");

    seed_ =
        config_.seed
            ? config_.seed
            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    random_.Seed(seed_);
    Random::Global().Seed(seed_);

    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        WM_LOG_SDL_ERROR("SDL_Init");
        return false;
    }
    sdlStarted_ = true;

    // Headless runs draw only when a picture is wanted, and then into a hidden window.
    bool wantWindow = !config_.headless || !config_.screenshot.empty();
    if (wantWindow) {
        if (config_.headless) PrepareVideoDriver();
        WindowOptions wo;
        wo.title = config_.title;
        wo.width = config_.width;
        wo.height = config_.height;
        wo.fullscreen = config_.fullscreen && !config_.headless;
        wo.hidden = config_.headless;
        window_ = Window::Create(wo);
        if (window_) backend_ = window_->CreateBackend(!config_.headless);
        if (!backend_) {
            if (!config_.headless) {
                WM_LOG_ERROR("no window could be opened; try --headless");
                return false;
            }
            WM_LOG_WARN("drawing is not available; the screenshot will not be written");
            window_.reset();
        }
    }
    if (!backend_) {
        backend_ = std::make_unique<NullRenderBackend>(
            Vec2{static_cast<float>(config_.width), static_cast<float>(config_.height)});
    }
    drawsFrames_ = !config_.headless && window_;
    graphics_ = std::make_unique<Graphics>(*backend_);
    graphics_->SetHeadlessScreenSize(
        {static_cast<float>(config_.width), static_cast<float>(config_.height)});
    SyncScreenSize();

    // Headless runs go as fast as they can; a real-time mixer would only hold them back.
    audio_ = std::make_unique<AudioDevice>();
    if (!config_.headless && !config_.silent) audio_->Open();

    fonts_ = std::make_unique<FontLibrary>();
    if (!fonts_->Ready()) WM_LOG_WARN("no font found; texts will not show");
    texts_ = std::make_unique<TextCache>(*backend_, *fonts_);
    graphics_->SetTextCache(texts_.get());

    if (config_.headless) time_.SetFixedStep(1.0f / 60.0f);
    SceneServices services;
    services.time = &time_;
    services.input = &input_;
    services.graphics = graphics_.get();
    services.audio = audio_.get();
    services.random = &random_;
    scene_ = std::make_unique<Scene>(services);
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

void App::SyncScreenSize() {
    if (window_) {
        Vec2 px = window_->DrawableSize(), pt = window_->Size();
        input_.SetScreenSize(static_cast<int>(px.x), static_cast<int>(px.y), static_cast<int>(pt.x),
                             static_cast<int>(pt.y));
    } else {
        input_.SetScreenSize(config_.width, config_.height);
    }
}

void App::PollEvents() {
    input_.BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    SyncScreenSize();
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat && window_) {
                    window_->ToggleFullscreen();
                    SyncScreenSize();
                }
                break;
            default:
                break;
        }
        input_.HandleEvent(e);
    }
}

void App::RunFrame() {
    PollEvents();
    uint64_t now = SDL_GetPerformanceCounter();
    float real = static_cast<float>(static_cast<double>(now - lastCounter_) /
                                    static_cast<double>(SDL_GetPerformanceFrequency()));
    lastCounter_ = now;
    time_.BeginFrame(real);
    for (auto& hook : frameHooks_) hook();

    auto t0 = std::chrono::steady_clock::now();
    scene_->Simulate();
    auto t1 = std::chrono::steady_clock::now();
    simMicros_.push_back(std::chrono::duration<float, std::micro>(t1 - t0).count());

    if (drawsFrames_) graphics_->DrawFrame();
    scene_->ResumeEndOfFrame();
    scene_->FlushDestroyed();

    ++framesRun_;
    if (config_.frames > 0 && framesRun_ >= config_.frames) quit_ = true;

    // A window without vertical sync would spin; hold the target frame rate.
    if (drawsFrames_ && graphics_->TargetFrameRate() > 0) {
        double budget = 1.0 / graphics_->TargetFrameRate();
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < budget - 0.001) SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000));
    }
}

int App::Run() {
    while (!quit_) RunFrame();
    return Finish();
}

bool App::SaveScreenshot() {
    if (backend_->IsNull()) {
        WM_LOG_ERROR("no drawing backend; cannot write %s", config_.screenshot.c_str());
        return false;
    }
    // The last frame drawn again, read back before it is shown.
    graphics_->DrawFrame(true);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!graphics_->LastFrame(px, w, h)) {
        WM_LOG_ERROR("could not read the drawn frame back");
        return false;
    }
    if (!SavePng(config_.screenshot, w, h, px.data())) {
        WM_LOG_ERROR("could not write %s", config_.screenshot.c_str());
        return false;
    }
    WM_LOG_INFO("screenshot written to %s (%dx%d)", config_.screenshot.c_str(), w, h);
    return true;
}

double App::SimMedianMicros() const {
    if (simMicros_.empty()) return 0;
    std::vector<float> v = simMicros_;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

nlohmann::ordered_json App::Stats() const {
    nlohmann::ordered_json j;
    j["frames"] = framesRun_;
    j["seed"] = seed_;
    j["sim_us_per_frame_median"] = std::round(SimMedianMicros() * 10) / 10;
    j["objects"] = scene_->ObjectCount();
    j["colliders"] = scene_->physics().ColliderCount();
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(scene_->StateHash()));
    j["state_hash"] = hash;
    for (const auto& f : statsHooks_) f(j);
    return j;
}

int App::Finish() {
    int code = 0;
    if (!config_.screenshot.empty() && !SaveScreenshot()) code = 1;
    if (config_.stats) std::printf("%s\n", Stats().dump().c_str());
    std::fflush(stdout);
    return code;
}

}  // namespace wm
