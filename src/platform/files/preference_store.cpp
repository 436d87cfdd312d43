/*
 * Holds preferences in a map and mirrors them to a JSON file with one backup beside it. Load fills
 * the map from the file, from the backup, or from the values that pass the check; SetString
 * changes the map and has Write save all of it. goodText_ links the two: it is the last text known
 * to be good, and Write puts it in the backup before replacing the file. blocked_ stops Write
 * where the file must be left alone.
 */
#include "platform/files/preference_store.hpp"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/files/atomic_file.hpp"

namespace wm {

namespace fs = std::filesystem;

namespace {

// Absent and Unreadable are kept apart because a missing file may be created, while an unreadable
// one may still hold values and blocks writing.
enum class ReadResult { Absent, Read, Unreadable };

// `text` is set only for Read and `why` only for Unreadable.
ReadResult ReadWhole(const std::string& path, std::string& text, std::string& why) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return ReadResult::Absent;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return ReadResult::Unreadable;
    }
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) {
        why = "read error";
        return ReadResult::Unreadable;
    }
    text = s.str();
    return ReadResult::Read;
}

// The values of a stored text, and what is wrong with it (empty when nothing is). `good`
// receives the values that passed even when others did not.
std::string Parse(const std::string& text, const PreferenceStore::Check& check,
                  std::map<std::string, std::string>& good) {
    good.clear();
    // The false turns exceptions off: bad JSON comes back as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return "it is not valid JSON";
    if (!j.is_object()) return "it is not a JSON object";
    std::string problem;
    // For {"a":"1","b":2} without a check, `good` gets a = 1 and the result is "b": the value is
    // not a text. Later problems are not added to the first, but their values are still left out.
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string why;
        if (!it->is_string())
            why = "the value is not a text";
        else if (check)
            why = check(it.key(), it->get<std::string>());
        if (why.empty()) {
            good[it.key()] = it->get<std::string>();
        } else if (problem.empty()) {
            problem = "\"" + it.key() + "\": " + why;
        }
    }
    return problem;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace

// Reads nothing. Load has to come before the first SetString, or that write replaces the stored
// file with only the new value.
PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {}

// The bad file's new name, or empty when it could not be moved.
std::string PreferenceStore::SetAside() const {
    std::string base = path_ + ".bad-" + Timestamp();
    std::string aside = base;
    std::error_code ec;
    // The time stamp counts whole seconds, so a second bad file within one second gets "-1", the
    // next "-2".
    for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n) aside = base + "-" + std::to_string(n);
    if (std::rename(path_.c_str(), aside.c_str()) != 0) return {};
    return aside;
}

void PreferenceStore::Load(const Check& check) {
    // State from an earlier Load is dropped first, so an absent file leaves an empty store that
    // may write.
    values_.clear();
    goodText_.clear();
    blocked_ = false;
    if (path_.empty()) return;

    std::string text, why;
    ReadResult r = ReadWhole(path_, text, why);
    if (r == ReadResult::Absent) return;
    if (r == ReadResult::Unreadable) {
        blocked_ = true;
        WM_LOG_WARN(
            "preferences %s cannot be read (%s): the run starts without them and will "
            "not write over that file",
            path_.c_str(), why.c_str());
        return;
    }
    std::map<std::string, std::string> good;
    std::string problem = Parse(text, check, good);
    if (problem.empty()) {
        values_ = std::move(good);
        // The text is kept exactly as read, so the backup made from it matches the file byte for
        // byte.
        goodText_ = std::move(text);
        return;
    }

    // The damaged file moves away before anything is written to its path, so its contents stay
    // available under the new name.
    std::string aside = SetAside();
    std::string kept = aside.empty() ? "it could not be moved aside" : "it is kept as " + aside;
    std::string backupText, backupWhy;
    std::map<std::string, std::string> backupValues;
    std::string backupProblem;
    ReadResult b = ReadWhole(BackupPath(), backupText, backupWhy);
    if (b == ReadResult::Read) backupProblem = Parse(backupText, check, backupValues);
    if (b == ReadResult::Read && backupProblem.empty()) {
        values_ = std::move(backupValues);
        // Copied, not moved: the restore just below still needs the text.
        goodText_ = backupText;
        // Back in place at once: a run that ends before its first save finds it next time.
        std::string restoreWhy;
        bool restored = !aside.empty() && WriteFileAtomically(path_, backupText.data(),
                                                              backupText.size(), &restoreWhy);
        WM_LOG_WARN("preferences %s are damaged (%s); %s; the backup %s was loaded%s",
                    path_.c_str(), problem.c_str(), kept.c_str(), BackupPath().c_str(),
                    restored ? " and put back in its place" : "");
        return;
    }
    // goodText_ stays empty on this path, so the write below makes no backup and leaves any .bak
    // file as it is.
    values_ = std::move(good);
    std::string backupState = b == ReadResult::Absent ? "there is no backup"
                              : b == ReadResult::Unreadable
                                  ? "the backup cannot be read"
                                  : "the backup is damaged too (" + backupProblem + ")";
    WM_LOG_WARN(
        "preferences %s are damaged (%s); %s; %s: the stored values that pass (%zu) "
        "are kept and the rest start afresh",
        path_.c_str(), problem.c_str(), kept.c_str(), backupState.c_str(), values_.size());
    // What passed is written back at once, so that it is not lost if the run ends before
    // its first save; a file that could not be moved aside is never written over.
    if (aside.empty())
        blocked_ = true;
    else
        Write();
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool PreferenceStore::SetString(const std::string& key, std::string text) {
    // The map changes before the write, so a failed save still leaves the new value readable.
    values_[key] = std::move(text);
    return Write();
}

bool PreferenceStore::Write() {
    if (path_.empty()) return true;
    if (blocked_) return false;
    // The map is sorted by key, so equal values give equal text and the comparison with goodText_
    // below can tell that nothing changed.
    std::string text = nlohmann::json(values_).dump(2) + "\n";
    std::string why;
    // The file about to be replaced becomes the backup; its own write is atomic too, so the
    // backup is always one whole good file.
    if (!goodText_.empty() && goodText_ != text &&
        !WriteFileAtomically(BackupPath(), goodText_.data(), goodText_.size(), &why) &&
        !backupFailing_) {
        // The flag is tested after the attempt: the backup is tried at each change, but its
        // failure is logged once.
        backupFailing_ = true;
        WM_LOG_WARN("the backup %s cannot be written (%s); the preferences are saved without it",
                    BackupPath().c_str(), why.c_str());
    }
    bool ok = WriteFileAtomically(path_, text.data(), text.size(), &why);
    if (ok) {
        // With A on disk, saving B puts A in the backup and B in the file; saving C then puts B in
        // the backup.
        goodText_ = std::move(text);
        if (writeFailing_) WM_LOG_INFO("preferences are saved to %s again", path_.c_str());
        writeFailing_ = false;
        return true;
    }
    // Only a change from working to failing is logged, not each failed attempt.
    if (!writeFailing_)
        WM_LOG_WARN(
            "preferences cannot be saved to %s (%s): the game goes on with them in "
            "memory and tries again at every change",
            path_.c_str(), why.c_str());
    writeFailing_ = true;
    return false;
}

}  // namespace wm
