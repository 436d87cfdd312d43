/*
 * Runs the program around the scene: it sets up the devices, drives the frames and closes the run
 * with an exit code. Start must succeed before Run, which repeats RunFrame until quit_ is set and
 * then calls Finish. Live play and replay share SimulateFrame; they differ in where input and
 * frame times come from. framesRun_ counts the simulated frames and ties together recorded notes,
 * replayed frames, the hash trace and the frame limit.
 */
#include "platform/app/app.hpp"

#include <SDL.h>

#include <cerrno>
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
    // What uses a device goes before it: the pads before SDL_Quit, the text cache before the fonts
    // and the backend it was built on, the backend before its window. Start may have stopped
    // early, so members here can still be null.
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
    if (hashTrace_) std::fclose(hashTrace_);
}

namespace {
// SDL falls back to these when it finds no display; they show nothing.
bool InvisibleVideoDriver() {
    const char* current = SDL_GetCurrentVideoDriver();
    return current &&
           (std::strcmp(current, "offscreen") == 0 || std::strcmp(current, "dummy") == 0);
}

// An empty variable counts as not set. Start uses this to let a user ask for an invisible driver
// on purpose.
bool UserChoseVideoDriver() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    return chosen && *chosen;
}
}  // namespace

// Needs seed_ to be set already. A configured seed of 0 counts as none given, and the header then
// tells how to repeat the run.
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
    // With an unwritable folder the file is not tried at all, so only the folder's warning below
    // is given.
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

// On false the members made so far stay in place for the destructor to release.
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
    // The seed is settled before OpenDataDir, because the run header logged there prints it.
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
        // The window may come back null; backend_ then stays null too, and the branch below
        // handles both failures together.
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
            // Without a window, SyncScreenSize takes the configured size, and drawsFrames_ cannot
            // become true.
            window_.reset();
        }
    }
    // Graphics and the text cache take the backend by reference, so a run without drawing still
    // needs one.
    if (!backend_) {
        backend_ = std::make_unique<NullRenderBackend>(
            Vec2{static_cast<float>(config_.width), static_cast<float>(config_.height)});
    }
    // A headless run with a hidden window does not draw its frames; a picture is drawn when
    // SavePicture asks for it.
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
    // The device object exists even when it is never opened, so the scene gets a valid pointer in
    // silent and headless runs too.
    if (!config_.headless && !config_.silent) audio_->Open();

    fonts_ = std::make_unique<FontLibrary>();
    if (!fonts_->Ready()) WM_LOG_WARN("no font found; texts will not show");
    texts_ = std::make_unique<TextCache>(*backend_, *fonts_);
    graphics_->SetTextCache(texts_.get());

    if (!config_.hashTrace.empty()) {
        hashTrace_ = std::fopen(config_.hashTrace.c_str(), "w");
        if (!hashTrace_) {
            WM_LOG_ERROR("hash trace %s cannot be written: %s", config_.hashTrace.c_str(),
                         std::strerror(errno));
            return false;
        }
    }
    // A fixed step keeps a headless run's frame times independent of how fast the machine gets
    // through them.
    if (config_.headless) time_.SetFixedStep(1.0f / 60.0f);
    // These are plain pointers into the App, which is why the destructor ends the scene before
    // anything else.
    SceneServices services;
    services.time = &time_;
    services.input = &input_;
    services.graphics = graphics_.get();
    services.audio = audio_.get();
    services.random = &random_;
    scene_ = std::make_unique<Scene>(services);
    // Taken last, so that the first frame's time does not include the set-up above.
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

// Passes on both the drawable size in pixels and the window size in points. They differ on dense
// displays, for example 1600x1200 pixels for a window of 800x600.
void App::SyncScreenSize() {
    if (window_) {
        Vec2 px = window_->DrawableSize(), pt = window_->Size();
        input_.SetScreenSize(static_cast<int>(px.x), static_cast<int>(px.y), static_cast<int>(pt.x),
                             static_cast<int>(pt.y));
    } else {
        input_.SetScreenSize(config_.width, config_.height);
    }
}

// The App handles an event first and then hands it to input_, whatever its type. After a resize,
// input_ therefore has the new screen size before it sees the event itself.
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
            // SDL gives a device index when a pad is added but an instance id when it is removed,
            // so OpenPad and ClosePad take different numbers.
            case SDL_CONTROLLERDEVICEADDED:
                OpenPad(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                ClosePad(e.cdevice.which);
                break;
            case SDL_KEYDOWN:
                // Key repeats are ignored, or holding F11 would switch back and forth.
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
    // A device index can change as pads come and go. The instance id stays with the connection and
    // is what the removal event carries, so pads_ is keyed by it.
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    for (auto& pad : pads_) {
        if (pad.first == id) {  // announced twice: keep the first handle
            // SDL counts the opens of a controller, so this close only takes back the second one.
            SDL_GameControllerClose(c);
            return;
        }
    }
    pads_.emplace_back(id, c);
    input_.PadConnected(id);
    const char* name = SDL_GameControllerName(c);
    WM_LOG_INFO("game controller connected: %s", name ? name : "(unnamed)");
}

// An id that is not in pads_ is ignored, as for a pad that could not be opened.
void App::ClosePad(int instanceId) {
    for (size_t i = 0; i < pads_.size(); ++i) {
        if (pads_[i].first != instanceId) continue;
        SDL_GameControllerClose(pads_[i].second);
        pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
        WM_LOG_INFO("game controller disconnected");
        return;
    }
}

// textInputOn_ remembers what SDL was last told, so SDL is called only on a change. SimulateFrame
// calls this after the scene has run, when the focus may have moved.
void App::SyncTextInput() {
    bool want = input_.TextInputWanted();
    if (want == textInputOn_) return;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
    textInputOn_ = want;
}

// A live frame goes in a fixed order: events, clock, simulation, recording, then the wait. The
// recorder needs the input and times of the frame that was just simulated.
void App::RunFrame() {
    if (replay_) {
        RunReplayFrame();
        return;
    }
    PollEvents();
    uint64_t now = SDL_GetPerformanceCounter();
    // The division is done in double and narrowed afterwards: 160000 ticks at 10 million a second
    // give 0.016 s.
    float real = static_cast<float>(static_cast<double>(now - lastCounter_) /
                                    static_cast<double>(SDL_GetPerformanceFrequency()));
    lastCounter_ = now;
    // A frameClock_, when set, replaces the measured time. The deltas are recorded after this
    // call, as time_ reports them to the game, so that a replay can use the same values.
    time_.BeginFrame(frameClock_ ? frameClock_() : real);
    frameInput_.delta = time_.DeltaTime();
    frameInput_.smoothDelta = time_.SmoothDeltaTime();
    SimulateFrame(drawsFrames_);
    if (recorder_) {
        recorder_->AddFrame(frameInput_);
        // input_ writes the next frame's events into this same object, so it must be emptied once
        // it is stored.
        frameInput_ = {};
        std::vector<std::pair<std::string, std::function<void(bool, const std::string&)>>> asked;
        // The list is swapped out before the walk because a `done` callback may ask for another
        // copy. That request then waits for the next frame.
        asked.swap(copiesAsked_);
        for (auto& [path, done] : asked) {
            std::string why;
            // The current frame has already been added, so the copy's last frame and the state
            // hash belong together.
            bool saved = recorder_->SaveCopy(path, StateHashText(), &why);
            if (saved)
                WM_LOG_INFO("the run's recording up to frame %lld is saved as %s",
                            static_cast<long long>(framesRun_), path.c_str());
            else
                WM_LOG_WARN("the run's recording is not saved as %s: %s", path.c_str(),
                            why.c_str());
            if (done) done(saved, why);
        }
    }

#ifndef __EMSCRIPTEN__
    // A window without vertical sync would spin; hold the target frame rate. (The browser
    // paces its frames itself, and a wait there would stall the page.)
    if (drawsFrames_ && graphics_->TargetFrameRate() > 0) {
        // At a target of 60 the budget is 16.67 ms. With 4.2 ms spent, 12.47 ms remain and the
        // delay is cut to 12 whole milliseconds. Less than about one millisecond is not waited
        // for.
        double budget = 1.0 / graphics_->TargetFrameRate();
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < budget - 0.001) SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000));
    }
#endif
}

// One step of the game, used live and in replay. The caller must have prepared input_ and time_
// for the frame.
void App::SimulateFrame(bool draw) {
    for (auto& hook : frameHooks_) hook();

    // The simulation's cost is what runs before the drawing.
    auto t0 = std::chrono::steady_clock::now();
    // The callback splits the frame: the time up to its call is the simulation's sample, taken
    // whether or not a picture is drawn.
    scene_->RunFrame([&] {
        auto t1 = std::chrono::steady_clock::now();
        simMicros_.Add(std::chrono::duration<float, std::micro>(t1 - t0).count());
        if (draw) graphics_->DrawFrame();
    });

    SyncTextInput();
    // Counted after the scene has run, so during the first frame framesRun_ is still one lower
    // than the number the trace prints for it.
    ++framesRun_;
    if (hashTrace_) {
        std::fprintf(hashTrace_, "%lld %s\n", static_cast<long long>(framesRun_),
                     StateHashText().c_str());
        // Compared after the count, so the dump follows the trace line with the same number.
        // Without a hash trace there is no dump.
        if (framesRun_ == config_.stateDumpFrame)
            std::fputs(scene_->StateDump().c_str(), hashTrace_);
    }
    // A limit of 0 or less means no limit.
    if (config_.frames > 0 && framesRun_ >= config_.frames) quit_ = true;
}

// --- recording and replay ----------------------------------------------------------------------

bool App::StartRecording(const std::string& path, ReplayHeader header, std::string* why) {
    // The date is read once and the clock then keeps returning it, so a run that passes midnight
    // still has the one date its header stores.
    header.date = time_.Today();
    CalendarDate date = header.date;
    time_.SetClock([date] { return date; });
    auto writer = std::make_unique<ReplayWriter>();
    if (!writer->Open(path, header, why)) return false;
    recorder_ = std::move(writer);
    // Must come before the screen size and pads are announced below, or those events would not
    // reach the first recorded frame.
    input_.RecordInto(&frameInput_);
    // The screen as it is now is the first thing the recording's first frame knows.
    SyncScreenSize();
    // These pads were connected before input_ was recording, so they are announced again for the
    // replay to know them.
    for (auto& pad : pads_) input_.PadConnected(pad.first);
    if (!path.empty()) WM_LOG_INFO("recording the run to %s", path.c_str());
    return true;
}

// Only queues the request; RunFrame saves the copy once the current frame is recorded. Without a
// recorder, `done` is called right here with the reason. `done` may be empty.
void App::SaveRecordingCopy(std::string path,
                            std::function<void(bool saved, const std::string& why)> done) {
    if (!recorder_) {
        if (done)
            done(false, Replaying() ? "a replay is not recorded again" : "nothing is recorded");
        return;
    }
    copiesAsked_.emplace_back(std::move(path), std::move(done));
}

void App::StartReplay(ReplayContents contents) {
    replay_ = std::make_unique<Replay>();
    replay_->contents = std::move(contents);
    CalendarDate date = replay_->contents.header.date;
    // The recorded date takes the place of today's, so whatever depends on the date sees the same
    // day again.
    time_.SetClock([date] { return date; });
    input_.RecordInto(nullptr);
    // ReplayOneFrame indexes the frame list without a check, so an empty recording must end before
    // its first frame.
    if (replay_->contents.frames.empty()) quit_ = true;
}

// Stores a text under the current frame number. A note made while framesRun_ is 120 is handed out
// in replay just before the frame that starts at 120. Nothing is kept when no recording runs.
void App::NoteText(const std::string& key, const std::string& text) {
    if (recorder_) recorder_->AddNote({framesRun_, key, text});
}

// The listener is kept only if a replay already exists, so register it after StartReplay.
void App::OnReplayedText(const std::string& key, std::function<void(const std::string&)> replayed) {
    if (replay_) replay_->listeners.emplace_back(key, std::move(replayed));
}

// Only the window's own controls are read live; the game's input comes from the file.
void App::PollReplayControls() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit_ = true;
        if (e.type != SDL_KEYDOWN || e.key.repeat) continue;
        switch (e.key.keysym.scancode) {
            case SDL_SCANCODE_P:
                replay_->paused = !replay_->paused;
                break;
            case SDL_SCANCODE_1:
                replay_->speed = 1;
                break;
            case SDL_SCANCODE_2:
                replay_->speed = 2;
                break;
            case SDL_SCANCODE_4:
                replay_->speed = 4;
                break;
            case SDL_SCANCODE_F11:
                // No SyncScreenSize here, unlike in PollEvents: the game's screen size comes from
                // the recorded events.
                if (window_) window_->ToggleFullscreen();
                break;
            default:
                break;
        }
    }
}

// Needs framesRun_ to be below the number of recorded frames. Returns the frame's recorded length
// in seconds, which RunReplayFrame uses for pacing.
float App::ReplayOneFrame(bool draw) {
    const FrameInput& frame = replay_->contents.frames[static_cast<size_t>(framesRun_)];
    input_.BeginFrame();
    for (const InputEvent& e : frame.events) {
        input_.Replay(e);
        // Without real drawing there is no window to give a size, so graphics_ follows the
        // recorded one.
        if (e.kind == InputEvent::Kind::ScreenSize && backend_->IsNull())
            graphics_->SetHeadlessScreenSize({static_cast<float>(e.x), static_cast<float>(e.y)});
    }
    const std::vector<ReplayNote>& notes = replay_->contents.notes;
    // Relies on the notes being in frame order, as the walk stops at the first later one. They are
    // handed out before the simulation, so the frame already sees what they change.
    while (replay_->nextNote < notes.size() && notes[replay_->nextNote].frame <= framesRun_) {
        const ReplayNote& note = notes[replay_->nextNote++];
        for (auto& [key, replayed] : replay_->listeners)
            if (key == note.key) replayed(note.text);
    }
    // The smoothed delta comes from the file as well, not from this run's own frame history.
    time_.BeginFrameWith(frame.delta, frame.smoothDelta);
    float seconds = frame.delta;
    SimulateFrame(draw);
    if (framesRun_ >= static_cast<int64_t>(replay_->contents.frames.size())) quit_ = true;
    return seconds;
}

void App::RunReplayFrame() {
    if (!drawsFrames_) {
        // As fast as it can: the live events are only looked at for a request to quit.
        SDL_PumpEvents();
        if (SDL_HasEvent(SDL_QUIT)) quit_ = true;
        // Nothing else reads the queue in this mode, so it is emptied each frame to keep it from
        // filling up.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (!quit_) ReplayOneFrame(false);
        return;
    }
    uint64_t start = SDL_GetPerformanceCounter();
    PollReplayControls();
    double recorded = 0;
    // While paused, the same picture is drawn again without a simulation step. The 1/60 s keeps
    // the loop from spinning and the keys answering.
    if (replay_->paused) {
        graphics_->DrawFrame();
        recorded = 1.0 / 60;
    } else {
        // Faster speeds run more frames between two pictures.
        auto total = static_cast<int64_t>(replay_->contents.frames.size());
        // Draws the last frame of each group and the last of the recording. At speed 4 with 10
        // frames, the third group has only frames 8 and 9; at 9 the second test holds and the
        // final state is shown.
        for (int i = 0; i < replay_->speed && !quit_; ++i)
            recorded += ReplayOneFrame(i == replay_->speed - 1 || framesRun_ + 1 >= total);
        // Shortens the wait to match the speed: two frames of 1/60 s at speed 2 add up to 0.033 s,
        // and the picture stays for 0.017 s.
        recorded /= replay_->speed;
    }
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < recorded - 0.001) SDL_Delay(static_cast<uint32_t>((recorded - spent) * 1000));
}

// Call only after Start returned true. The result is the exit code from Finish.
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

// Zero-padded to 16 hex digits, so two hashes can be compared as texts; Stats and Finish do so
// with the recorded one.
std::string App::StateHashText() const {
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(scene_->StateHash()));
    return hash;
}

nlohmann::ordered_json App::Stats() const {
    nlohmann::ordered_json j;
    j["frames"] = framesRun_;
    j["seed"] = seed_;
    j["data_dir_writable"] = dataDirWritable_;
    // Rounds to one decimal: 123.456 becomes 1234.56, then 1235, then 123.5.
    j["sim_us_per_frame_median"] = std::round(SimMedianMicros() * 10) / 10;
    j["objects"] = scene_->ObjectCount();
    j["colliders"] = scene_->physics().ColliderCount();
    std::string hash = StateHashText();
    j["state_hash"] = hash;
    if (replay_) {
        const std::optional<std::string>& recorded = replay_->contents.finalHash;
        j["replay_hash"] = hash;
        j["recorded_hash"] = recorded ? nlohmann::ordered_json(*recorded) : nullptr;
        // A match needs the same hash and all recorded frames played. A recording cut off before
        // its end has no hash and counts as no match.
        j["replay_matches"] = recorded && *recorded == hash &&
                              framesRun_ == static_cast<int64_t>(replay_->contents.frames.size());
    }
    // The hooks come last, so they can add to the finished object or replace its values.
    for (const auto& f : statsHooks_) f(j);
    return j;
}

int App::Finish() {
    std::vector<std::function<void()>> exitHooks;
    // Each hook runs once, and one added by a running hook is not run. They come before the
    // recording is closed, so state they change is in the final hash.
    exitHooks.swap(exitHooks_);
    for (auto& hook : exitHooks) hook();
    int code = 0;
    if (recorder_) {
        input_.RecordInto(nullptr);
        std::string path = recorder_->Path();
        int64_t frames = recorder_->FramesAdded();
        // With an empty path, the result of Finish is neither reported nor counted in the exit
        // code.
        if (path.empty()) {
            recorder_->Finish(StateHashText());
        } else if (recorder_->Finish(StateHashText())) {
            WM_LOG_INFO("recording %s: %lld frames, state hash %s", path.c_str(),
                        static_cast<long long>(frames), StateHashText().c_str());
        } else {
            WM_LOG_ERROR("recording %s is not complete: a write failed", path.c_str());
            code = 1;
        }
        recorder_.reset();
    }
    if (replay_) {
        const std::optional<std::string>& recorded = replay_->contents.finalHash;
        auto total = static_cast<long long>(replay_->contents.frames.size());
        // Only logged: a replay that ends differently leaves the exit code alone, while a failed
        // recording or screenshot makes it 1.
        if (!recorded)
            WM_LOG_WARN(
                "replay ended at frame %lld of %lld with state hash %s; the recording was "
                "cut off before its end, so there is no recorded hash to compare with",
                static_cast<long long>(framesRun_), total, StateHashText().c_str());
        else if (*recorded == StateHashText() && framesRun_ == total)
            WM_LOG_INFO("replay ended at frame %lld with state hash %s, as recorded",
                        static_cast<long long>(framesRun_), recorded->c_str());
        else
            WM_LOG_WARN(
                "replay ended at frame %lld of %lld with state hash %s; the recording ended "
                "with %s",
                static_cast<long long>(framesRun_), total, StateHashText().c_str(),
                recorded->c_str());
    }
    if (!config_.screenshot.empty() && !SavePicture(config_.screenshot)) code = 1;
    if (config_.stats) std::printf("%s\n", Stats().dump().c_str());
    std::fflush(stdout);
    return code;
}

}  // namespace wm
