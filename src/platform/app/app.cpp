#include "platform/app/app.hpp"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    for (auto& pad : pads_) SDL_GameControllerClose(pad.second);
    pads_.clear();
    texts_.reset();
    fonts_.reset();
    graphics_.reset();
    backend_.reset();
    window_.reset();
    if (audio_) audio_->Close();
    audio_.reset();
    if (sdlStarted_) SDL_Quit();
}

namespace {
// SDL falls back to these when it finds no display; they show nothing.
bool InvisibleVideoDriver() {
    const char* current = SDL_GetCurrentVideoDriver();
    return current &&
           (std::strcmp(current, "offscreen") == 0 || std::strcmp(current, "dummy") == 0);
}

bool UserChoseVideoDriver() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    return chosen && *chosen;
}
}  // namespace

std::string App::RunHeader() const {
    std::string seed = std::to_string(seed_);
    std::string header = config_.name + " " + WM_VERSION + " started; seed " + seed;
    if (!config_.seed)
        header += " (drawn from the clock; --seed " + seed + " plays this run again)";
    header += "; arguments: " + (config_.arguments.empty() ? "(none)" : config_.arguments);
    return header;
}

// The log file lives in the data folder. When the folder cannot be written, that is said once:
// nothing the run would save can be kept.
void App::OpenDataDir() {
    dataDir_ = ResolveDataDir(config_.dataFolderName, config_.dataDir);
    std::string dirProblem, logProblem;
    dataDirWritable_ = MakeWritableDir(dataDir_, &dirProblem);
    std::string logPath = dataDir_ + "/" + config_.logFileName;
#ifdef __EMSCRIPTEN__
    // The browser's console is the log; a file would go into the stored data with every save.
    bool logOpen = true;
#else
    bool logOpen = dataDirWritable_ && Log::OpenFile(logPath, &logProblem);
#endif
    Log::BeginRun(RunHeader());
    if (!dataDirWritable_) {
        WM_LOG_WARN(
            "data folder %s cannot be written (%s): nothing will be saved this run, and "
            "the log goes to stderr only",
            dataDir_.c_str(), dirProblem.c_str());
    } else if (!logOpen) {
        WM_LOG_WARN("log file %s cannot be opened (%s): the log goes to stderr only",
                    logPath.c_str(), logProblem.c_str());
    }
}

bool App::Start() {
    if (config_.name.empty() || config_.dataFolderName.empty() || config_.logFileName.empty()) {
        WM_LOG_ERROR("the program names no %s; it cannot start",
                     config_.name.empty()             ? "product (AppConfig::name)"
                     : config_.dataFolderName.empty() ? "data folder (AppConfig::dataFolderName)"
                                                      : "log file (AppConfig::logFileName)");
        return false;
    }
    seed_ =
        config_.seed
            ? config_.seed
            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    random_.Seed(seed_);
    OpenDataDir();

    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        WM_LOG_SDL_ERROR("SDL_Init");
        return false;
    }
    sdlStarted_ = true;

    // Headless runs draw only when a picture is wanted, and then into a hidden window.
    bool wantWindow = !config_.headless || !config_.screenshot.empty() || config_.pictures;
    if (wantWindow) {
        if (config_.headless) PrepareVideoDriver();
        WindowOptions wo;
        wo.title = config_.name;
        wo.width = config_.width;
        wo.height = config_.height;
        wo.fullscreen = config_.fullscreen && !config_.headless;
        wo.hidden = config_.headless;
        window_ = Window::Create(wo);
        if (window_ && !config_.headless && !UserChoseVideoDriver() && InvisibleVideoDriver()) {
            // Running on would draw into nothing at 60 frames a second until killed.
            WM_LOG_ERROR("no display found; run with --headless, or set SDL_VIDEODRIVER");
            window_.reset();
            return false;
        }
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
    // Controllers are for play in a window; a missing controller subsystem costs only them.
    if (!config_.headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        WM_LOG_WARN("game controllers are not available: %s", SDL_GetError());
    // Text input stays off until a text field takes the focus: on a phone it shows the keyboard.
    SyncTextInput();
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
            case SDL_CONTROLLERDEVICEADDED:
                OpenPad(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                ClosePad(e.cdevice.which);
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

// A pad plugged in before the start is announced too, once the subsystem is up.
void App::OpenPad(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        WM_LOG_WARN("game controller %d cannot be opened: %s", deviceIndex, SDL_GetError());
        return;
    }
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    for (auto& pad : pads_) {
        if (pad.first == id) {  // announced twice: keep the first handle
            SDL_GameControllerClose(c);
            return;
        }
    }
    pads_.emplace_back(id, c);
    input_.PadConnected(id);
    const char* name = SDL_GameControllerName(c);
    WM_LOG_INFO("game controller connected: %s", name ? name : "(unnamed)");
}

void App::ClosePad(int instanceId) {
    for (size_t i = 0; i < pads_.size(); ++i) {
        if (pads_[i].first != instanceId) continue;
        SDL_GameControllerClose(pads_[i].second);
        pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
        WM_LOG_INFO("game controller disconnected");
        return;
    }
}

void App::SyncTextInput() {
    bool want = input_.TextInputWanted();
    if (want == textInputOn_) return;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
    textInputOn_ = want;
}

void App::RunFrame() {
    PollEvents();
    uint64_t now = SDL_GetPerformanceCounter();
    float real = static_cast<float>(static_cast<double>(now - lastCounter_) /
                                    static_cast<double>(SDL_GetPerformanceFrequency()));
    lastCounter_ = now;
    time_.BeginFrame(real);
    for (auto& hook : frameHooks_) hook();

    // The simulation's cost is what runs before the drawing.
    auto t0 = std::chrono::steady_clock::now();
    scene_->RunFrame([&] {
        auto t1 = std::chrono::steady_clock::now();
        simMicros_.Add(std::chrono::duration<float, std::micro>(t1 - t0).count());
        if (drawsFrames_) graphics_->DrawFrame();
    });

    SyncTextInput();
    ++framesRun_;
    if (config_.frames > 0 && framesRun_ >= config_.frames) quit_ = true;

#ifndef __EMSCRIPTEN__
    // A window without vertical sync would spin; hold the target frame rate. (The browser
    // paces its frames itself, and a wait there would stall the page.)
    if (drawsFrames_ && graphics_->TargetFrameRate() > 0) {
        double budget = 1.0 / graphics_->TargetFrameRate();
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < budget - 0.001) SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000));
    }
#endif
}

int App::Run() {
    while (!quit_) RunFrame();
    return Finish();
}

bool App::SavePicture(const std::string& path) {
    if (backend_->IsNull()) {
        WM_LOG_ERROR("no drawing backend; cannot write %s", path.c_str());
        return false;
    }
    // The last frame drawn again, read back before it is shown.
    Image frame = graphics_->DrawnFrame();
    if (frame.Empty()) {
        WM_LOG_ERROR("could not read the drawn frame back");
        return false;
    }
    const int w = frame.w, h = frame.h;
    std::string why;
    if (!SaveRgbPng(path, w, h, frame.rgba.data(), &why)) {
        WM_LOG_ERROR("screenshot not written to %s: %s", path.c_str(), why.c_str());
        return false;
    }
    WM_LOG_INFO("screenshot written to %s (%dx%d)", path.c_str(), w, h);
    return true;
}

double App::SimMedianMicros() const { return simMicros_.Median(); }

nlohmann::ordered_json App::Stats() const {
    nlohmann::ordered_json j;
    j["frames"] = framesRun_;
    j["seed"] = seed_;
    j["data_dir_writable"] = dataDirWritable_;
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
    std::vector<std::function<void()>> exitHooks;
    exitHooks.swap(exitHooks_);
    for (auto& hook : exitHooks) hook();
    int code = 0;
    if (!config_.screenshot.empty() && !SavePicture(config_.screenshot)) code = 1;
    if (config_.stats) std::printf("%s\n", Stats().dump().c_str());
    std::fflush(stdout);
    return code;
}

}  // namespace wm
