/*
 * Turns the command line into an AppConfig and GameOptions, then starts the app and plays the game
 * until it ends. Run parses first, checks the values next and reads a replay if one is asked for,
 * so a refused option ends the program while no app exists yet. The app starts first, recording or
 * replay follows, and GameProgram comes last, because the options are moved into it. On the
 * desktop these objects live in Run's scope; on a page BrowserRun carries the same steps across
 * animation frames. main passes Run's exit code on and turns an escaped exception into a failing
 * one.
 */
#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "platform/app/app.hpp"
#include "platform/files/atomic_file.hpp"
#include "program/game_config.hpp"
#include "program/game_program.hpp"
#include "program/recorded_run.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/app/browser_loop.hpp"
#include "platform/core/log.hpp"
#include "platform/files/browser_storage.hpp"
#include "platform/files/data_dir.hpp"
#endif

namespace {

#ifdef __EMSCRIPTEN__
// The page outlives main: the run is kept until its last frame, and the browser calls it once
// per animation frame. It starts once the saved data has come from the browser's storage.
class BrowserRun {
  public:
    // Only stores the settings. Starting waits for Frame, because the saved data may not have
    // arrived yet when this object is made.
    BrowserRun(wm::AppConfig cfg, wm::GameOptions game) : app_(std::move(cfg)), game_(game) {}

    // Returns true to be called again at the next animation frame and false when the run is over
    // or could not start. After false the object must not be used: the loop's callback deletes it.
    bool Frame() {
        if (!program_) {
            if (!wm::BrowserStorageLoaded()) return true;
            if (!app_.Start()) return false;
            // Recorded in memory, as on the desktop, for the results' Save replay.
            std::string why;
            // The header needs the seed and data folder of a started app, and it reads game_, so
            // it has to be built before game_ is moved into the program. A failure here only costs
            // the recording: the game still starts, whereas on the desktop it ends the run.
            if (!app_.StartRecording(
                    "", wm::RecordingHeader(app_.config(), game_, app_.seed(), app_.dataDir()),
                    &why))
                WM_LOG_WARN("this run is not recorded: %s", why.c_str());
            // A filled program_ also marks the run as started, so this branch is passed once and
            // the moved-from game_ is not read again.
            program_.emplace(app_, std::move(game_));
        }
        // The call that starts the game also runs its first frame.
        app_.RunFrame();
        if (!app_.ShouldQuit()) return true;
        // The app is finished before the script is asked for its result. That result is dropped,
        // as main has already returned and there is no exit code left to set.
        app_.Finish();
        program_->FinishUiScript();
        return false;
    }

  private:
    // The order of these members matters: program_ is built on app_, and being declared last it is
    // destroyed first, while app_ still exists.
    wm::App app_;
    wm::GameOptions game_;
    std::optional<wm::GameProgram> program_;
};
#endif

// Bad values on the command line end the program with this code, before anything runs.
constexpr int kUsageError = 2;

// Reads WxH and writes w and h only on success, so a refused text leaves the configured size
// alone. The fourth conversion is there to catch trailing characters: "1280x720" converts three
// items and passes, "1280x720p" converts four and is refused, "1280" converts one and is refused.
bool ParseSize(const std::string& s, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0, extra = 0;
    if (std::sscanf(s.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3) return false;
    // The limits are inclusive: 320x200 and 16384x16384 both pass, 319x200 does not.
    if ((x != 'x' && x != 'X') || a < 320 || b < 200 || a > 16384 || b > 16384) return false;
    w = a;
    h = b;
    return true;
}

// Plain decimal digits for a value in 0..max. A sign, a space or a value past max is refused,
// never wrapped or saturated: either would quietly run something other than what was asked.
bool ParseWhole(const std::string& s, uint64_t max, uint64_t& out) {
    // from_chars skips no spaces and takes no plus sign, and for an unsigned type no minus either.
    // An empty text reports an error, "12a" stops before the end, and 18446744073709551616 is out
    // of range, so all three are refused.
    uint64_t v = 0;
    const char* end = s.data() + s.size();
    auto [stop, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || stop != end || v > max) return false;
    // Written only on success: callers put their default into out beforehand and rely on it
    // surviving.
    out = v;
    return true;
}

// Starts at 1 to leave out the program's name. The arguments are joined by single spaces and no
// quotes are added.
std::string JoinArguments(int argc, char** argv) {
    std::string out;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) out += ' ';
        out += argv[i];
    }
    return out;
}

// Returns the exit code: 0 for a good run, kUsageError for a bad command line, 1 when the replay,
// the app's start or the recording fails or the UI script does not finish. Otherwise it is the
// code App::Run gave.
int Run(int argc, char** argv) {
    // The options below are bound straight to members of cfg and game, so what is set here stands
    // as the default for each option not given.
    wm::AppConfig cfg = wm::GameAppConfig();
    wm::GameOptions game;
    // Kept as text and checked after parsing, so the rules and messages are this program's own. An
    // empty string means that the option was not given.
    std::string size, frames, seed, steering, uiScript, rivals, record, replay, stateDump;
    bool version = false;

    CLI::App cli{"Wrigglemoor: steer a glowing worm, eat, grow and outlast the arena."};
    cli.add_flag("--version", version, "Print the version and exit");
    cli.add_flag("--fullscreen", cfg.fullscreen, "Start in full screen (F11 toggles)");
    cli.add_option("--size", size, "Window size as WxH, e.g. 1280x720");
    cli.add_option("--seed", seed,
                   "Seed for a reproducible run, 0 to 18446744073709551615; 0 or none draws one "
                   "from the clock, and the log's first line names it");
    cli.add_option("--data-dir", cfg.dataDir, "Folder for saved data and the log");
    cli.add_flag("--headless", cfg.headless, "No window: fixed 1/60 s steps, as fast as possible");
    cli.add_option("--frames", frames, "Stop after N frames (0 runs until closed)");
    cli.add_option("--screenshot", cfg.screenshot, "Save the last drawn frame as a PNG file");
    cli.add_flag("--stats", cfg.stats, "Print one JSON object describing the run at exit");
    cli.add_flag("--autoplay", game.autoplay, "Start a match at once");
    cli.add_flag("--touch", game.touch,
                 "Always steer with the on-screen joystick (without it a touch chooses the "
                 "joystick and a mouse move the pointer)");
    cli.add_flag("--bot", game.bot,
                 "A pilot plays the player's worm with the mouse; with --autoplay the next "
                 "match starts by itself 3 s after the results");
    cli.add_flag("--offline", game.offline,
                 "No fetches from the game's server (the version check and more nicknames)");
    cli.add_flag("--menu-preview", game.menuPreview,
                 "Show the shop's worm preview on the main menu, wearing the saved look");
    cli.add_option("--steering", steering,
                   "How the pointer steers, kept for later runs: follow (head for the point "
                   "under the pointer) or direction (head the way the pointer lies from the "
                   "screen's centre)");
    cli.add_option("--rivals", rivals,
                   "Ranked rivals of each match beside the player, 0 to 5000 (default 9)");
    cli.add_option("--ui-script", uiScript,
                   "Run the UI actions of FILE frame by frame (press, type, key, wait, "
                   "wait-for, screenshot, quit; see the README)");
    cli.add_option("--record", record,
                   "Record the run into FILE as it goes (input, frame times, the saved records "
                   "read at start), ending with its state hash");
    cli.add_option("--hash-trace", cfg.hashTrace,
                   "Write each frame's number and state hash into FILE, a line a frame (for "
                   "finding the first frame where two runs part)");
    cli.add_option("--state-dump", stateDump,
                   "With --hash-trace: after frame N, write every value the state hash covers "
                   "into the trace, an object a line");
    // The option is kept in a variable so that the conflicting ones can be named below. Those left
    // out of that list, such as --headless, --screenshot and --hash-trace, may go with a replay.
    CLI::Option* replayOption = cli.add_option(
        "--replay", replay,
        "Play the run recorded in FILE again, with its settings (headless as fast as it can; in "
        "the window at its pace: P pauses, 1, 2 and 4 set the speed)");
    // A replay's match is the recorded one: nothing may change it.
    for (const char* other : {"--record", "--seed", "--size", "--frames", "--autoplay", "--touch",
                              "--bot", "--menu-preview", "--steering", "--rivals", "--ui-script"})
        replayOption->excludes(other);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError, for which exit prints the text and
        // returns 0. The library's other codes are folded into kUsageError.
        return cli.exit(e) == 0 ? 0 : kUsageError;
    }

    // Comes after parsing but before the value checks: an unknown option beside --version is still
    // an error, while a bad --size beside it goes unnoticed.
    if (version) {
        std::printf("wrigglemoor %s\n", WM_VERSION);
        return 0;
    }
    if (game.bot && game.touch) {
        std::fprintf(stderr,
                     "--bot: the pilot steers with the mouse, which --touch turns into fingers; "
                     "use one or the other\n");
        return kUsageError;
    }
    if (!size.empty() && !ParseSize(size, cfg.width, cfg.height)) {
        std::fprintf(stderr, "--size: expected WxH between 320x200 and 16384x16384, got '%s'\n",
                     size.c_str());
        return kUsageError;
    }
    // The frame numbers are stored as int64_t, so the limit is that type's maximum, and the casts
    // below cannot turn a large value negative.
    constexpr uint64_t kMaxFrames = std::numeric_limits<int64_t>::max();
    uint64_t frameCount = 0;
    if (!frames.empty() && !ParseWhole(frames, kMaxFrames, frameCount)) {
        std::fprintf(stderr,
                     "--frames: expected a whole number of frames from 0 to %llu, got '%s'\n",
                     static_cast<unsigned long long>(kMaxFrames), frames.c_str());
        return kUsageError;
    }
    cfg.frames = static_cast<int64_t>(frameCount);
    // The parsed value goes straight into cfg.seed, which keeps its default when the option is
    // absent.
    if (!seed.empty() && !ParseWhole(seed, std::numeric_limits<uint64_t>::max(), cfg.seed)) {
        std::fprintf(stderr,
                     "--seed: expected a whole number from 0 to %llu (0 draws one from the "
                     "clock), got '%s'\n",
                     static_cast<unsigned long long>(std::numeric_limits<uint64_t>::max()),
                     seed.c_str());
        return kUsageError;
    }
    uint64_t dumpFrame = 0;
    // Frame 0 is refused because a dumpFrame of 0 means, from here on, that no dump was asked for.
    if (!stateDump.empty() && (!ParseWhole(stateDump, kMaxFrames, dumpFrame) || dumpFrame == 0)) {
        std::fprintf(stderr, "--state-dump: expected a frame number from 1 to %llu, got '%s'\n",
                     static_cast<unsigned long long>(kMaxFrames), stateDump.c_str());
        return kUsageError;
    }
    if (dumpFrame && cfg.hashTrace.empty()) {
        std::fprintf(stderr, "--state-dump: writes into the trace; give --hash-trace FILE too\n");
        return kUsageError;
    }
    cfg.stateDumpFrame = static_cast<int64_t>(dumpFrame);
    // The default holds unless ParseWhole accepts a value, and an explicit 0 is accepted, for a
    // match without rivals.
    uint64_t rivalCount = wm::GameOptions::kDefaultRivals;
    if (!rivals.empty() && !ParseWhole(rivals, wm::GameOptions::kMaxRivals, rivalCount)) {
        std::fprintf(stderr, "--rivals: expected a whole number of rivals from 0 to %d, got '%s'\n",
                     wm::GameOptions::kMaxRivals, rivals.c_str());
        return kUsageError;
    }
    game.rivals = static_cast<int>(rivalCount);
    // Without the option game.steering is left as it was. An unknown name gives an empty result,
    // which is the error tested below.
    if (!steering.empty()) {
        game.steering = wm::SteeringModeFromName(steering);
        if (!game.steering) {
            std::fprintf(stderr, "--steering: expected follow or direction, got '%s'\n",
                         steering.c_str());
            return kUsageError;
        }
    }
    if (!uiScript.empty()) {
        wm::UiScript script;
        std::string problem;
        if (!wm::LoadUiScript(uiScript, script, problem)) {
            std::fprintf(stderr, "--ui-script %s: %s\n", uiScript.c_str(), problem.c_str());
            return kUsageError;
        }
        // A script that takes screenshots needs cfg.pictures, even without --screenshot. The
        // actions are looked through here because the script is moved into game right after.
        for (const wm::UiAction& a : script.actions)
            cfg.pictures = cfg.pictures || a.kind == wm::UiAction::Kind::Screenshot;
        game.uiScript = std::move(script);
    }
    // Found out now rather than after the whole run.
    if (std::string problem = wm::ReplaceProblem(cfg.screenshot);
        !cfg.screenshot.empty() && !problem.empty()) {
        std::fprintf(stderr, "--screenshot: %s; nothing would be written\n", problem.c_str());
        return kUsageError;
    }
    // ReplaceProblem is asked even when no path was given; the test for an empty path then
    // discards its answer.
    if (std::string problem = wm::ReplaceProblem(record); !record.empty() && !problem.empty()) {
        std::fprintf(stderr, "--record: %s; nothing would be recorded\n", problem.c_str());
        return kUsageError;
    }
    // Holds the recording and also tells the rest of Run whether this is a replay.
    std::optional<wm::ReplayContents> replayed;
    // Stays empty without a replay, which tells the end of Run that there is no folder to remove.
    // The process id in the folder's name keeps replays running at the same time apart.
    std::string recordsDir;
    if (!replay.empty()) {
        std::string problem;
        replayed = wm::ReadReplayFile(replay, &problem);
        // The recorded settings are written over cfg and game. If they do not fit, the contents
        // are dropped, so that an unreadable file and unusable settings share the one message
        // below.
        if (replayed && !wm::ApplyRecordedSettings(replayed->header, cfg, game, &problem))
            replayed.reset();
        if (!replayed) {
            std::fprintf(stderr, "--replay %s: %s\n", replay.c_str(), problem.c_str());
            return 1;
        }
        // The recorded saved records, in a folder of the replay's own.
        recordsDir = (std::filesystem::temp_directory_path() /
                      ("wrigglemoor-replay-" + std::to_string(getpid())))
                         .string();
        if (!wm::PutBackSavedRecords(replayed->header, recordsDir, &problem)) {
            std::fprintf(stderr, "--replay %s: the saved records cannot be put back: %s\n",
                         replay.c_str(), problem.c_str());
            return 1;
        }
        game.recordsDir = recordsDir;
    }
    // Set after the recorded settings were applied, so it holds the command line of this run and
    // not the recorded one.
    cfg.arguments = JoinArguments(argc, argv);

#ifdef __EMSCRIPTEN__
    // A page's run goes at the browser's animation frames, on the browser's storage. A
    // headless run (the build linked for node) runs through as fast as it can, as on the
    // desktop, on the files it is given.
    if (!cfg.headless) {
        // Has to come before the next line, which moves cfg away.
        wm::MountBrowserStorage(wm::ResolveDataDir(cfg.dataFolderName, cfg.dataDir));
        // Lives on the heap because Run returns while the loop goes on. The callback owns it and
        // deletes it after the last frame.
        auto* run = new BrowserRun(std::move(cfg), std::move(game));
        wm::RunBrowserLoop([run] {
            if (run->Frame()) return true;
            delete run;
            return false;
        });
        return 0;
    }
#endif
    int code = 0;
    {
        // Takes a copy, since cfg is still read for the recording's header.
        wm::App app(cfg);
        if (!app.Start()) return 1;
        // Without --record the run is recorded in memory, for the results' Save replay.
        if (!replayed) {
            std::string why;
            // The seed is asked of the started app: cfg.seed may be 0, which stands for one drawn
            // from the clock, and the header must name the seed really used.
            wm::ReplayHeader header = wm::RecordingHeader(cfg, game, app.seed(), app.dataDir());
            if (!app.StartRecording(record, std::move(header), &why)) {
                std::fprintf(stderr, "--record %s: %s\n", record.c_str(), why.c_str());
                return 1;
            }
        }
        if (replayed) app.StartReplay(std::move(*replayed));
        wm::GameProgram program(app, std::move(game));
        code = app.Run();
        // FinishUiScript stands first in the test so that it runs whatever the code is. An
        // unfinished script turns 0 into 1 but does not hide a failure code from the app.
        if (!program.FinishUiScript() && code == 0) code = 1;
    }
    // The block above has closed, so the program and the app are gone before their records folder
    // is removed. With the error code overload a failed removal neither throws nor changes the
    // result.
    if (!recordsDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(recordsDir, ec);
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // Nothing is meant to throw this far; should a library still do so, the run ends with a
    // clear last line and a failing exit instead of an abort.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wrigglemoor: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "wrigglemoor: an unexpected error ended the run\n");
    }
    // Reached only from the two handlers above.
    return 1;
}
