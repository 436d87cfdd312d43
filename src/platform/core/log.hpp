#pragma once
// The debug log: plain lines to stderr and to a log file in the data folder. The game writes
// its own fixed lines ("Null Tail", "Ads Loaded", ...) through Log::Write; the engine adds
// levelled lines with file and line through the macros below. Tests read the recent lines.
//
// The file is shared by every run, so each of its lines carries the local time and each run
// begins with a line of its own (BeginRun). The file is kept to a bounded size: once it passes
// the limit it becomes "<path>.1" (replacing the older one) and a fresh file starts. Stderr and
// Recent() get the lines exactly as written, so they stay comparable; only in the browser, where
// stderr is the console and the console the only log the player can read, does its echo carry
// the time stamp too.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

class Log {
  public:
    enum class Level { Debug, Info, Warn, Error };

    // A plain line exactly as given, the way the game's own messages are written.
    static void Write(std::string_view line);
    static void Write(Level level, const char* file, int line, std::string_view text);

    // Opens (appends to) the log file; until then lines go to stderr and memory only. False,
    // with the reason in `why`, when the file cannot be opened.
    static bool OpenFile(const std::string& path, std::string* why = nullptr);
    // Closes the file; the run's line (BeginRun) goes with it.
    static void CloseFile();
    static const std::string& FilePath();
    // Size at which the file is rotated; 1 MiB unless changed.
    static void SetFileLimit(size_t bytes);

    // Writes the first line of a run (version, seed, arguments) and repeats it at the top of a
    // file begun by rotation, so every file says which run its lines belong to.
    static void BeginRun(std::string_view header);

    static void SetEchoToStderr(bool on);
    static void SetMinLevel(Level level);

    // The most recent lines (at most a few thousand), oldest first.
    static std::vector<std::string> Recent();
    static bool Contains(std::string_view line);
    static void ClearRecent();
};

// Formats like printf into a std::string (no std::format: the web toolchain lacks it).
std::string StrFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Logs the failed SDL call together with SDL_GetError().
void LogSdlError(const char* what, const char* file, int line);

}  // namespace wm

#define WM_LOG_DEBUG(...) \
    ::wm::Log::Write(::wm::Log::Level::Debug, __FILE__, __LINE__, ::wm::StrFormat(__VA_ARGS__))
#define WM_LOG_INFO(...) \
    ::wm::Log::Write(::wm::Log::Level::Info, __FILE__, __LINE__, ::wm::StrFormat(__VA_ARGS__))
#define WM_LOG_WARN(...) \
    ::wm::Log::Write(::wm::Log::Level::Warn, __FILE__, __LINE__, ::wm::StrFormat(__VA_ARGS__))
#define WM_LOG_ERROR(...) \
    ::wm::Log::Write(::wm::Log::Level::Error, __FILE__, __LINE__, ::wm::StrFormat(__VA_ARGS__))
#define WM_LOG_SDL_ERROR(what) ::wm::LogSdlError(what, __FILE__, __LINE__)
