#pragma once
// A recorded run on disk: what a run read from outside, enough to run it again exactly.
//
// The file is the magic "WMREPLAY", the format version (4 bytes, little-endian), then
// sections. Each section is a tag byte, its payload's length (4 bytes), the payload and the
// CRC-32 of tag, length and payload. The header section comes first; blocks of frames and
// notes follow in the order they were written, each written and flushed whole, so a run that
// crashes leaves every block before the crash; the closing section holds the frame count and
// the state hash the run ended with.
//
// Within a block of frames, a frame is a flags byte, the frame times that changed since the
// frame before (raw float bits) and the events of the frame; pointer positions are kept as
// moves from the last one. Each block starts from zero, so it reads on its own.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_event.hpp"
#include "platform/time/time.hpp"

namespace wm {

// A file the program reads at start, as it was: a replay puts it back in a folder of its own.
struct ReplayRecordFile {
    std::string name;
    bool present = false;
    std::string text;
    bool operator==(const ReplayRecordFile&) const = default;
};

struct ReplayHeader {
    std::string programVersion;
    uint64_t seed = 0;
    // The program's own settings of the run (its command line's choices), as it wrote them.
    std::string settings;
    CalendarDate date;  // the calendar date the run saw
    std::vector<ReplayRecordFile> records;
    bool operator==(const ReplayHeader&) const = default;
};

// An outside text that the program took in while it ran (a list fetched from a server, ...):
// in force from the start of `frame` (0 = before the first frame's simulation).
struct ReplayNote {
    int64_t frame = 0;
    std::string key;
    std::string text;
    bool operator==(const ReplayNote&) const = default;
};

struct ReplayContents {
    ReplayHeader header;
    std::vector<FrameInput> frames;
    std::vector<ReplayNote> notes;
    // The state hash the run ended with; none for a recording cut off before its end.
    std::optional<std::string> finalHash;
};

inline constexpr uint32_t kReplayFormatVersion = 1;

class ReplayWriter {
  public:
    static constexpr size_t kFramesPerBlock = 256;

    ReplayWriter() = default;
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    // Creates the file (replacing one there) and writes the header; false, with the reason,
    // when it cannot. With an empty path the recording is kept in memory, for SaveCopy.
    bool Open(const std::string& path, const ReplayHeader& header, std::string* why);
    bool IsOpen() const { return open_; }
    // Frames go out a block at a time.
    void AddFrame(const FrameInput& frame);
    void AddNote(const ReplayNote& note);
    // Writes out the frames held back so far: the file then holds every frame added.
    void Flush();
    // The frames held back, then the closing section; closes the file. False when any write
    // of the recording failed (the first failure is logged once).
    bool Finish(const std::string& stateHash);
    // The recording so far as a whole file at `path`, closed as Finish would close it with
    // `stateHash`; the recording goes on. False, with the reason, when it was not written.
    bool SaveCopy(const std::string& path, const std::string& stateHash, std::string* why);
    int64_t FramesAdded() const { return framesAdded_; }
    const std::string& Path() const { return path_; }

  private:
    void WriteSection(char tag, const std::string& payload);
    std::string EndSection(const std::string& stateHash) const;
    bool open_ = false;
    std::FILE* file_ = nullptr;
    std::string memory_;  // the recording's bytes when it has no file
    std::string path_;
    std::vector<FrameInput> pending_;
    int64_t framesAdded_ = 0;
    bool failed_ = false;
};

// The contents of a replay file; none, with what was wrong and where in `problem`, for a file
// that cannot be played as it is: another format or program version, a section cut short, a
// checksum that does not match, a frame that does not decode.
std::optional<ReplayContents> ReadReplayFile(const std::string& path, std::string* problem);
std::optional<ReplayContents> ParseReplay(std::string_view bytes, std::string* problem);

}  // namespace wm
