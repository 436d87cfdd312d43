#pragma once
// Texts kept by key between runs, in one JSON file (an object of string values) in the data
// folder. Every change rewrites the whole file atomically, so that a crash or a power cut at
// any moment leaves the old file or the new one; the file it replaces is kept beside it as a
// backup (<file>.bak).
//
// A file that does not parse, or whose texts the owner's check refuses, is moved aside as
// <file>.bad-<date>-<time> and the backup is loaded in its place when the backup passes the
// same checks; otherwise only the keys that passed are kept. When the folder cannot be
// written the values live on in memory, and that is said once in the log.
#include <functional>
#include <map>
#include <string>

namespace wm {

class PreferenceStore {
  public:
    // What is wrong with `text` as the value of `key`; empty when it can be used.
    using Check = std::function<std::string(const std::string& key, const std::string& text)>;

    // An empty path keeps the values in memory only.
    explicit PreferenceStore(std::string path = {});

    // Reads the file (replacing every value held), see above. Without a check, any text is
    // accepted.
    void Load(const Check& check = {});

    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    // The text stored under `key`, or `fallback` when there is none.
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    // Stores `text` under `key` and writes the file. False when the file could not be written;
    // the value is held in memory all the same and goes out with the next write that works.
    bool SetString(const std::string& key, std::string text);

    // The file, and the files kept beside it; empty paths for a store in memory.
    const std::string& Path() const { return path_; }
    std::string BackupPath() const { return path_.empty() ? std::string() : path_ + ".bak"; }
    // Whether the last write reached the disk (true before the first one).
    bool LastWriteSaved() const { return !writeFailing_; }

  private:
    bool Write();
    std::string SetAside() const;

    std::string path_;
    std::map<std::string, std::string> values_;
    // The file's text when it is known to be good: what the next write keeps as the backup.
    std::string goodText_;
    // A file that exists but could not be read is never written over.
    bool blocked_ = false;
    bool writeFailing_ = false;
    bool backupFailing_ = false;
};

}  // namespace wm
