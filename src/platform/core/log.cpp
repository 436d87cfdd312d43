/*
 * Sends a log line to as many as three places: stderr, the log file and a bounded list in memory.
 * The writing methods lock the mutex of one shared state and hand the finished line to Emit, which
 * does the three writes and rotates the file once it has grown past its limit. The helpers that
 * take a LogState do not lock, so their caller must hold the mutex.
 */
#include "platform/core/log.hpp"

#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>

namespace wm {

namespace {
constexpr size_t kRecentLimit = 4000;
constexpr size_t kDefaultFileLimit = 1 << 20;

struct LogState {
    // Not recursive: code that holds it must not call a Log method that locks it again.
    std::mutex mutex;
    std::deque<std::string> recent;
    FILE* file = nullptr;
    std::string path;
    // Counted up by AppendToFile instead of being asked of the file system for each line; OpenFile
    // takes it from the existing file and Rotate starts it again at 0.
    size_t fileSize = 0;
    size_t fileLimit = kDefaultFileLimit;
    std::string runHeader;
    bool echo = true;
    Log::Level minLevel = Log::Level::Info;
};

LogState& State() {
    // Built on first use, so that lines can be logged even while other static objects are being
    // constructed.
    static LogState s;
    return s;
}

// Local time to the millisecond: "2026-12-24 00:33:12.345".
std::string TimeStamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    std::tm local{};
    localtime_r(&t, &local);
    char text[40];
    // n leaves out the terminator, so the milliseconds overwrite it: 19 characters of date and
    // time, then 4 more.
    size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + n, sizeof text - n, ".%03d", static_cast<int>(ms.count()));
    return text;
}

void AppendToFile(LogState& s, const std::string& line) {
    std::string out = TimeStamp();
    out += ' ';
    out += line;
    out += '\n';
    std::fputs(out.c_str(), s.file);
    // Hands the line to the system at once, so that it is not lost in the buffer when the program
    // aborts.
    std::fflush(s.file);
    s.fileSize += out.size();
}

// The full file becomes "<path>.1" and a new one starts, headed by the run's first line. When
// the rename is refused the file is emptied instead: the size bound holds either way.
void Rotate(LogState& s) {
    std::fclose(s.file);
    bool moved = std::rename(s.path.c_str(), (s.path + ".1").c_str()) == 0;
    s.file = std::fopen(s.path.c_str(), moved ? "a" : "w");
    s.fileSize = 0;
    // The header bypasses Emit, which would echo it a second time and could start another
    // rotation. If the new file did not open, s.file stays null and Emit goes on with stderr and
    // memory.
    if (s.file && !s.runHeader.empty()) AppendToFile(s, s.runHeader);
}

#ifdef __EMSCRIPTEN__
// In the browser the echo, in the console, is the log the player can read: it carries the
// file's time stamps. A terminal's echo stays as it was, the tests read it.
constexpr bool kStampedEcho = true;
#else
constexpr bool kStampedEcho = false;
#endif

void Emit(LogState& s, const std::string& line) {
    if (s.echo) {
        if (kStampedEcho)
            std::fprintf(stderr, "%s %s\n", TimeStamp().c_str(), line.c_str());
        else
            std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (s.file) {
        AppendToFile(s, line);
        // Tested after the write, so no line is split between two files, but a file may pass the
        // limit by its last line.
        if (s.fileSize > s.fileLimit) Rotate(s);
    }
    s.recent.push_back(line);
    if (s.recent.size() > kRecentLimit) s.recent.pop_front();
}

const char* LevelName(Log::Level l) {
    switch (l) {
        case Log::Level::Debug:
            return "debug";
        case Log::Level::Info:
            return "info";
        case Log::Level::Warn:
            return "warn";
        default:
            return "error";
    }
}

const char* BaseName(const char* path) {
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/') base = p + 1;
    return base;
}
}  // namespace

// Carries no level, so the minimum level does not filter it.
void Log::Write(std::string_view line) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    Emit(s, std::string(line));
}

void Log::Write(Level level, const char* file, int line, std::string_view text) {
    auto& s = State();
    if (level < s.minLevel) return;
    std::string out = StrFormat("[%s] %s:%d: ", LevelName(level), BaseName(file), line);
    out.append(text);
    std::lock_guard lock(s.mutex);
    Emit(s, out);
}

bool Log::OpenFile(const std::string& path, std::string* why) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed first: when the new one cannot be opened, no file is left open.
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) {
        if (why) *why = std::strerror(errno);
        s.path.clear();
        return false;
    }
    s.path = path;
    // The position just after opening for append need not be the end, so ftell alone could report
    // 0 for a full file.
    std::fseek(s.file, 0, SEEK_END);
    long size = std::ftell(s.file);
    s.fileSize = size > 0 ? static_cast<size_t>(size) : 0;
    // A file already too large is rotated before its first new line. Rotate may fail to open the
    // new one, hence the second test of s.file below.
    if (s.fileSize > s.fileLimit) Rotate(s);
    if (!s.file && why) *why = std::strerror(errno);
    return s.file != nullptr;
}

void Log::SetFileLimit(size_t bytes) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.fileLimit = bytes;
}

void Log::BeginRun(std::string_view header) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Stored before it is written: should this very line fill the file, Rotate can already head
    // the next one with it.
    s.runHeader = header;
    Emit(s, s.runHeader);
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path.clear();
    s.runHeader.clear();
}

const std::string& Log::FilePath() { return State().path; }

void Log::SetEchoToStderr(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

void Log::SetMinLevel(Level level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.minLevel = level;
}

std::vector<std::string> Log::Recent() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return {s.recent.begin(), s.recent.end()};
}

// Compares whole lines, so a levelled line matches only together with its "[info] name.cpp:12: "
// prefix.
bool Log::Contains(std::string_view line) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (const auto& l : s.recent)
        if (l == line) return true;
    return false;
}

void Log::ClearRecent() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.recent.clear();
}

std::string StrFormat(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures, and it uses up its argument list, hence the copy. A formatting
    // error gives a negative n and so an empty string.
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<size_t>(n));
        // The extra byte is for the terminator, which lands on the string's own.
        std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    }
    va_end(args);
    return out;
}

void LogSdlError(const char* what, const char* file, int line) {
    Log::Write(Log::Level::Error, file, line, StrFormat("%s failed: %s", what, SDL_GetError()));
}

}  // namespace wm
