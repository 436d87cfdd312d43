#include "platform/core/log.hpp"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>

namespace wm {

namespace {
constexpr size_t kRecentLimit = 4000;

struct LogState {
    std::mutex mutex;
    std::deque<std::string> recent;
    FILE* file = nullptr;
    std::string path;
    bool echo = true;
    Log::Level minLevel = Log::Level::Info;
};

LogState& State() {
    static LogState s;
    return s;
}

void Emit(LogState& s, const std::string& line) {
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s\n", line.c_str());
        std::fflush(s.file);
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

bool Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    s.path = s.file ? path : std::string();
    return s.file != nullptr;
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path.clear();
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
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<size_t>(n));
        std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    }
    va_end(args);
    return out;
}

void LogSdlError(const char* what, const char* file, int line) {
    Log::Write(Log::Level::Error, file, line, StrFormat("%s failed: %s", what, SDL_GetError()));
}

}  // namespace wm
