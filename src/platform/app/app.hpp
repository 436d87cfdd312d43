#pragma once
// The application shell: SDL start-up, the window (or none when headless), the clock, input,
// audio, the scene, and the frame loop. The game builds its scene between Start and the loop
// and adds its own fields to the statistics; the shell knows nothing else of it.
//
// The loop is a function that one frame at a time can drive (RunFrame), so a browser build
// can hand it to its own main loop.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/median_window.hpp"
#include "platform/app/replay_file.hpp"
#include "platform/input/input.hpp"
#include "platform/random/random.hpp"
#include "platform/time/time.hpp"

// SDL's own name for a game controller, declared here so that this header needs no SDL header.
// NOLINTBEGIN(bugprone-reserved-identifier)
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;
// NOLINTEND(bugprone-reserved-identifier)

namespace wm {

class Scene;
class Graphics;
class RenderBackend;
class Window;
class AudioDevice;
class FontLibrary;
class TextCache;

struct AppConfig {
    // Who the program is, set by the program (the shell has no name of its own): the name
    // titles the window and opens the log's line for each run; the data folder is made under
    // the user's data place ($XDG_DATA_HOME or ~/.local/share) unless dataDir names one; the
    // log file is kept in the data folder. Start refuses to run with any of them empty.
    std::string name;
    std::string dataFolderName;
    std::string logFileName;
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool headless = false;   // no window; fixed 1/60 s step; as fast as it can
    int64_t frames = 0;      // stop after this many frames; 0 = run until closed
    uint64_t seed = 0;       // 0 = from the clock (the log's first line of the run names it)
    std::string dataDir;     // empty = the user's data folder
    std::string screenshot;  // PNG of the last drawn frame, written at exit
    bool pictures = false;   // pictures are taken during the run (SavePicture): headless draws too
    bool stats = false;      // one JSON object on stdout at exit
    bool silent = false;     // no audio device at all
    std::string arguments;   // the command line as given, for the log's first line of the run
    // A debugging aid for two runs that part: each frame's number and state hash, a line a
    // frame, into this file; and after frame stateDumpFrame (0: none) every value the hash
    // covers (Scene::StateDump).
    std::string hashTrace;
    int64_t stateDumpFrame = 0;
};

class App {
  public:
    explicit App(AppConfig config);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Starts the log, SDL, the window or the headless backend, and audio. False (logged) when
    // the program cannot run, e.g. when no display is found and --headless was not given.
    bool Start();
    void RunFrame();
    bool ShouldQuit() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    // Screenshot and statistics; returns the exit code.
    int Finish();
    // RunFrame until done, then Finish.
    int Run();
    // The scene as it stands drawn again, interface included, and saved as a 24-bit RGB PNG
    // of the frame's size; false, logged, when it could not be. Headless runs draw only with
    // a screenshot or `pictures` asked for.
    bool SavePicture(const std::string& path);

    Scene& scene() { return *scene_; }
    Graphics& graphics() { return *graphics_; }
    Input& input() { return input_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    AudioDevice& audio() { return *audio_; }
    FontLibrary& fonts() { return *fonts_; }
    TextCache& texts() { return *texts_; }
    const AppConfig& config() const { return config_; }
    const std::string& dataDir() const { return dataDir_; }
    // False when files cannot be made in the data folder: nothing is saved this run.
    bool dataDirWritable() const { return dataDirWritable_; }
    uint64_t seed() const { return seed_; }
    Window* window() { return window_.get(); }

    // --- recording and replay -------------------------------------------------------------
    // Records the run from the next frame on: each frame's input and frame times go to the
    // file, a block at a time, and the state hash at the end. The calendar date holds at the
    // one of the start for the whole run, as a replay will see it. False, with the reason,
    // when the file cannot be made.
    bool StartRecording(const std::string& path, ReplayHeader header, std::string* why);
    // An empty path keeps the recording in memory (for SaveRecordingCopy only).
    ReplayWriter* recording() { return recorder_.get(); }
    // Once this frame has run: the recording so far written whole to `path`, ending with the
    // state hash after this frame, so that it replays to the same state; `done` hears whether
    // it was written, and why not.
    void SaveRecordingCopy(std::string path,
                           std::function<void(bool saved, const std::string& why)> done);
    // Plays `contents` back from the next frame on: the frames' input and frame times take
    // the place of the devices and the clock (start with the recorded seed), and the run ends
    // after the last recorded frame. In a window it keeps the recorded pace; P pauses, and 1,
    // 2 and 4 set the speed.
    void StartReplay(ReplayContents contents);
    bool Replaying() const { return replay_ != nullptr; }
    // An outside text the program took in: recorded as in force from this frame on. In a
    // replay, `replayed` gets each such recorded text of `key` as its frame comes.
    void NoteText(const std::string& key, const std::string& text);
    void OnReplayedText(const std::string& key, std::function<void(const std::string&)> replayed);
    // The frame time each frame takes instead of the measured one (tests give a clock that
    // varies as a window's does); empty goes back to the measured time.
    void SetFrameClock(std::function<float()> clock) { frameClock_ = std::move(clock); }

    // Called per frame, in the order added, after this frame's input events and before the
    // scene runs.
    void AddFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }
    // Called once, in the order added, when the run ends normally (the window closed, the
    // frame count reached, a quit asked for), before the screenshot and the statistics.
    void AddExitHook(std::function<void()> hook) { exitHooks_.push_back(std::move(hook)); }
    void AddStats(std::function<void(nlohmann::ordered_json&)> f) {
        statsHooks_.push_back(std::move(f));
    }
    nlohmann::ordered_json Stats() const;
    double SimMedianMicros() const;

    // Frames whose simulation cost makes up the median: about 4.5 minutes at 60 frames a
    // second, in 64 KiB, however long the run.
    static constexpr size_t kSimCostWindow = 1 << 14;

  private:
    void OpenDataDir();
    std::string RunHeader() const;
    void PollEvents();
    void SyncScreenSize();
    void OpenPad(int deviceIndex);
    void ClosePad(int instanceId);
    void SyncTextInput();
    void SimulateFrame(bool draw);
    void RunReplayFrame();
    void PollReplayControls();
    float ReplayOneFrame(bool draw);
    std::string StateHashText() const;

    AppConfig config_;
    std::string dataDir_;
    bool dataDirWritable_ = false;
    uint64_t seed_ = 0;
    Time time_;
    Input input_;
    Random random_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::function<void()>> frameHooks_;
    std::vector<std::function<void()>> exitHooks_;
    std::vector<std::function<void(nlohmann::ordered_json&)>> statsHooks_;
    MedianWindow simMicros_{kSimCostWindow};
    uint64_t lastCounter_ = 0;
    int64_t framesRun_ = 0;
    std::vector<std::pair<int, SDL_GameController*>> pads_;  // instance id, open handle
    bool textInputOn_ = true;                                // SDL starts with it on
    bool quit_ = false;
    bool sdlStarted_ = false;
    bool drawsFrames_ = false;
    std::function<float()> frameClock_;
    std::unique_ptr<ReplayWriter> recorder_;
    FrameInput frameInput_;  // what the recording keeps of the frame under way
    std::vector<std::pair<std::string, std::function<void(bool, const std::string&)>>> copiesAsked_;
    struct Replay {
        ReplayContents contents;
        size_t nextNote = 0;
        std::vector<std::pair<std::string, std::function<void(const std::string&)>>> listeners;
        bool paused = false;
        int speed = 1;
    };
    std::unique_ptr<Replay> replay_;
    std::FILE* hashTrace_ = nullptr;
};

}  // namespace wm
