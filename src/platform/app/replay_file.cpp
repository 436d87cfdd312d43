/*
 * Turns a run's input, frame times and outside texts into a compact byte stream and back. The
 * stream is an 8-byte mark and a format version, then sections with a tag, a length and a
 * checksum: the header, blocks of frames and notes, and a closing frame count with the state hash.
 * The writer has to be opened first; it gathers frames and writes them a block at a time, to a
 * file or to memory. The encoders and decoders mirror each other field by field, with no field
 * names stored, so a change to one needs the same change in the other.
 */
#include "platform/app/replay_file.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/core/crc32.hpp"
#include "platform/core/log.hpp"
#include "platform/files/atomic_file.hpp"

namespace wm {

namespace {

// Eight characters with no terminating zero, so it is handled with sizeof and memcmp, never as a C
// string.
constexpr char kMagic[8] = {'W', 'M', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr char kHeaderTag = 'H', kFramesTag = 'F', kNoteTag = 'N', kEndTag = 'E';
// Tag, length, checksum.
constexpr size_t kSectionFrame = 1 + 4 + 4;

// No run takes longer frames (the clock caps them far below) or larger screens.
constexpr float kMaxFrameSeconds = 10;
constexpr int32_t kMaxScreenSide = 1 << 16;

// One byte of these opens each frame and says which fields follow it; a bit outside the three
// makes the parser refuse the frame.
enum FrameFlags : uint8_t { kDeltaChanged = 1, kSmoothChanged = 2, kHasEvents = 4 };

// --- writing ---------------------------------------------------------------------------------

void PutU32(std::string& out, uint32_t v) {
    // Lowest byte first whatever the machine's own order, so a recording reads the same
    // everywhere.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC 0x02,
// and anything below 128 takes a single byte.
void PutVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Small values of either sign in few bytes.
void PutSigned(std::string& out, int64_t v) {
    // The sign moves to the lowest bit: 0, -1, 1, -2 become 0, 1, 2, 3. Without it a small
    // negative number would take the full ten bytes.
    PutVarint(out, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}

// Copied rather than cast, since reading a float through an integer pointer is undefined
// behaviour.
uint32_t Bits(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

void PutFloat(std::string& out, float f) { PutU32(out, Bits(f)); }

void PutText(std::string& out, std::string_view s) {
    PutVarint(out, s.size());
    out.append(s);
}

// The field order here is the format itself: DecodeHeader reads in the same order, and nothing in
// the bytes would show that two fields had been swapped.
std::string EncodeHeader(const ReplayHeader& h) {
    std::string out;
    PutText(out, h.programVersion);
    PutVarint(out, h.seed);
    PutText(out, h.settings);
    PutVarint(out, static_cast<uint64_t>(h.date.year));
    PutVarint(out, static_cast<uint64_t>(h.date.month));
    PutVarint(out, static_cast<uint64_t>(h.date.day));
    PutVarint(out, h.records.size());
    for (const ReplayRecordFile& f : h.records) {
        PutText(out, f.name);
        // Kept apart from the text, so that an absent record and one present but empty stay
        // different.
        out.push_back(f.present ? 1 : 0);
        PutText(out, f.text);
    }
    return out;
}

// The last pointer position coded, from which the next one is measured. It starts at 0, 0 in each
// block of frames, on both the writing and the reading side, so no block depends on an earlier
// one.
struct PointerBase {
    int64_t x = 0, y = 0;
};

// Writes the kind and then only the fields that kind uses; the rest of the event is lost and reads
// back at its default. There is no length per event, so one field more or less than DecodeEvent
// expects shifts everything after it in the block.
void EncodeEvent(std::string& out, const InputEvent& e, PointerBase& at) {
    using K = InputEvent::Kind;
    // The enum's number goes into the file as it is, so reordering the kinds changes what existing
    // recordings mean.
    out.push_back(static_cast<char>(e.kind));
    // Only the distance from the last position is written: from 640, 360 to 643, 359 it is 3 and
    // -1, one byte each.
    auto pointer = [&] {
        PutSigned(out, e.x - at.x);
        PutSigned(out, e.y - at.y);
        at = {e.x, e.y};
    };
    switch (e.kind) {
        case K::MouseMove:
            pointer();
            break;
        case K::MouseButton:
            out.push_back(static_cast<char>(e.code));
            out.push_back(e.down ? 1 : 0);
            pointer();
            break;
        case K::MouseWheel:
            PutFloat(out, e.fx);
            PutFloat(out, e.fy);
            out.push_back(e.flipped ? 1 : 0);
            break;
        case K::Key:
            PutVarint(out, static_cast<uint64_t>(e.code));
            // Bit 0 is down and bit 1 is repeat, so a held key gives 3. The reader refuses 2, a
            // repeat of a key that is not down.
            out.push_back(static_cast<char>((e.down ? 1 : 0) | (e.repeat ? 2 : 0)));
            break;
        case K::Text:
        case K::Clipboard:
            PutText(out, e.text);
            break;
        case K::PadAdded:
        case K::PadRemoved:
            PutSigned(out, e.device);
            break;
        case K::PadButton:
            PutSigned(out, e.device);
            out.push_back(static_cast<char>(e.code));
            out.push_back(e.down ? 1 : 0);
            break;
        case K::PadAxis:
            PutSigned(out, e.device);
            out.push_back(static_cast<char>(e.code));
            PutSigned(out, e.value);
            break;
        case K::Finger:
            out.push_back(static_cast<char>(e.code));
            PutSigned(out, e.device);
            PutSigned(out, e.finger);
            PutFloat(out, e.fx);
            PutFloat(out, e.fy);
            break;
        case K::Background:
            break;
        case K::Focus:
            out.push_back(e.down ? 1 : 0);
            break;
        case K::ScreenSize:
            PutSigned(out, e.x);
            PutSigned(out, e.y);
            PutSigned(out, e.value);
            PutSigned(out, e.code);
            break;
        case K::Count:
            break;
    }
}

// Each block starts again from frame times of 0 and a pointer at 0, 0, and so can be decoded
// alone. While the times hold steady and nothing happens, a frame costs one flag byte; the first
// frame of a block usually costs 9, the flags and two floats.
std::string EncodeFrames(int64_t firstFrame, const std::vector<FrameInput>& frames) {
    std::string out;
    PutVarint(out, static_cast<uint64_t>(firstFrame));
    PutVarint(out, frames.size());
    float delta = 0, smooth = 0;
    PointerBase at;
    for (const FrameInput& f : frames) {
        uint8_t flags = 0;
        // Compared as bits: the same float written again is the same frame time.
        if (Bits(f.delta) != Bits(delta)) flags |= kDeltaChanged;
        if (Bits(f.smoothDelta) != Bits(smooth)) flags |= kSmoothChanged;
        if (!f.events.empty()) flags |= kHasEvents;
        out.push_back(static_cast<char>(flags));
        if (flags & kDeltaChanged) PutFloat(out, f.delta);
        if (flags & kSmoothChanged) PutFloat(out, f.smoothDelta);
        // Must follow the comparisons above, as the next frame is compared with this one.
        delta = f.delta;
        smooth = f.smoothDelta;
        if (flags & kHasEvents) {
            PutVarint(out, f.events.size());
            for (const InputEvent& e : f.events) EncodeEvent(out, e, at);
        }
    }
    return out;
}

// --- reading ---------------------------------------------------------------------------------

// Reads from a payload; the first thing that does not fit stops it, and every later read
// gives zeros.
class Reader {
  public:
    // Holds a view only: the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool Ok() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    // The first problem is kept, since later ones are mostly its consequences and would hide the
    // cause.
    void Fail(std::string why) {
        if (problem_.empty()) problem_ = std::move(why);
    }

    uint8_t Byte(const char* what) {
        if (!Ok()) return 0;
        if (pos_ >= bytes_.size()) {
            Fail(std::string("it ends inside ") + what);
            return 0;
        }
        return static_cast<uint8_t>(bytes_[pos_++]);
    }
    bool Bool(const char* what) {
        uint8_t b = Byte(what);
        // Anything but 0 or 1 is refused rather than taken as true, which catches a reader that
        // has lost its place among the fields.
        if (b > 1) Fail(std::string(what) + " is neither 0 nor 1");
        return b == 1;
    }
    uint32_t U32(const char* what) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Byte(what)) << (8 * i);
        return v;
    }
    float Float(const char* what) {
        uint32_t bits = U32(what);
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        // Infinities and NaN are refused here, so the range check in FloatIn compares ordinary
        // numbers.
        if (!std::isfinite(f)) Fail(std::string(what) + " is not a number");
        return Ok() ? f : 0;
    }
    // A value the platform could have given: within [lo, hi].
    float FloatIn(const char* what, float lo, float hi) {
        float f = Float(what);
        if (Ok() && (f < lo || f > hi))
            Fail(std::string(what) + " of " + std::to_string(f) + " is out of range");
        return Ok() ? f : 0;
    }
    uint64_t Varint(const char* what) {
        uint64_t v = 0;
        // At most ten bytes are taken, enough for 64 bits. After a failure Byte gives 0, which has
        // no continuation bit, so the loop ends at once.
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = Byte(what);
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        Fail(std::string(what) + " is too long a number");
        return 0;
    }
    int64_t Signed(const char* what) {
        uint64_t z = Varint(what);
        // Undoes PutSigned: for 3 the lowest bit gives a mask of all ones, and 1 xor that mask is
        // -2.
        return static_cast<int64_t>((z >> 1) ^ (~(z & 1) + 1));
    }
    int32_t Int32(const char* what) {
        int64_t v = Signed(what);
        if (v < INT32_MIN || v > INT32_MAX) Fail(std::string(what) + " is out of range");
        return static_cast<int32_t>(v);
    }
    // A count of things that each take at least one byte: never more than the bytes left.
    uint64_t Count(const char* what) {
        uint64_t n = Varint(what);
        // Bounds the caller's loop before it starts: with 10 bytes left, a count of 11 is refused
        // instead of being looped over.
        if (Ok() && n > bytes_.size() - pos_) Fail(std::string(what) + " is more than the data");
        return Ok() ? n : 0;
    }
    std::string Text(const char* what) {
        uint64_t n = Varint(what);
        if (!Ok()) return {};
        // Compared with what is left rather than as pos_ + n, which a huge length could make wrap
        // round.
        if (n > bytes_.size() - pos_) {
            Fail(std::string("it ends inside ") + what);
            return {};
        }
        std::string s(bytes_.substr(pos_, n));
        pos_ += n;
        return s;
    }

  private:
    std::string_view bytes_;
    size_t pos_ = 0;
    std::string problem_;
};

// Problems are left in the reader; the caller must check Ok() before using the header, as a failed
// read leaves fields empty or zero.
ReplayHeader DecodeHeader(Reader& r) {
    ReplayHeader h;
    h.programVersion = r.Text("the program version");
    h.seed = r.Varint("the seed");
    h.settings = r.Text("the settings");
    h.date.year = static_cast<int>(r.Varint("the date"));
    h.date.month = static_cast<int>(r.Varint("the date"));
    h.date.day = static_cast<int>(r.Varint("the date"));
    uint64_t n = r.Count("the number of saved records");
    // The test of Ok() stops the loop at the first bad record instead of filling the list with
    // empty ones.
    for (uint64_t i = 0; i < n && r.Ok(); ++i) {
        ReplayRecordFile f;
        f.name = r.Text("a saved record's name");
        f.present = r.Bool("a saved record's presence");
        f.text = r.Text("a saved record's text");
        h.records.push_back(std::move(f));
    }
    return h;
}

// Reads back what EncodeEvent wrote, moving the pointer base in the same way. A bad field marks
// the reader as failed and the event is still returned, so the caller has to look at Ok() before
// keeping it.
InputEvent DecodeEvent(Reader& r, PointerBase& at) {
    using K = InputEvent::Kind;
    InputEvent e;
    uint8_t kind = r.Byte("an event");
    // Checked before the cast below, so that the switch only ever sees a kind that exists.
    if (kind >= static_cast<uint8_t>(K::Count)) {
        r.Fail("an event is of no known kind (" + std::to_string(kind) + ")");
        return e;
    }
    e.kind = static_cast<K>(kind);
    auto pointer = [&] {
        e.x = static_cast<int32_t>(at.x + r.Int32("a pointer move"));
        e.y = static_cast<int32_t>(at.y + r.Int32("a pointer move"));
        at = {e.x, e.y};
    };
    switch (e.kind) {
        case K::MouseMove:
            pointer();
            break;
        case K::MouseButton:
            e.code = r.Byte("a mouse button");
            e.down = r.Bool("a mouse button's state");
            pointer();
            break;
        case K::MouseWheel:
            e.fx = r.Float("a wheel turn");
            e.fy = r.Float("a wheel turn");
            e.flipped = r.Bool("a wheel's direction");
            break;
        case K::Key: {
            uint64_t code = r.Varint("a key");
            // A negative code was widened to a huge unsigned number when written, so this one
            // limit refuses it too.
            if (code > INT32_MAX) r.Fail("a key is out of range");
            e.code = static_cast<int32_t>(code);
            uint8_t how = r.Byte("a key's state");
            if (how > 3 || how == 2) r.Fail("a key's state is unknown");
            e.down = (how & 1) != 0;
            e.repeat = (how & 2) != 0;
            break;
        }
        case K::Text:
        case K::Clipboard:
            e.text = r.Text("a text");
            break;
        case K::PadAdded:
        case K::PadRemoved:
            e.device = r.Signed("a controller");
            break;
        case K::PadButton:
            e.device = r.Signed("a controller");
            e.code = r.Byte("a controller button");
            e.down = r.Bool("a controller button's state");
            break;
        case K::PadAxis:
            e.device = r.Signed("a controller");
            e.code = r.Byte("a controller axis");
            e.value = r.Int32("a controller axis's value");
            break;
        case K::Finger:
            e.code = r.Byte("a touch");
            if (e.code > 2) r.Fail("a touch's phase is unknown");
            e.device = r.Signed("a touch device");
            e.finger = r.Signed("a finger");
            e.fx = r.Float("a touch position");
            e.fy = r.Float("a touch position");
            break;
        case K::Background:
            break;
        case K::Focus:
            e.down = r.Bool("a focus change");
            break;
        case K::ScreenSize:
            e.x = r.Int32("a screen size");
            e.y = r.Int32("a screen size");
            e.value = r.Int32("a screen size");
            e.code = r.Int32("a screen size");
            // The four numbers share this event's general fields, and one limit serves them all:
            // from 0 to 65536.
            for (int32_t v : {e.x, e.y, e.value, e.code})
                if (v < 0 || v > kMaxScreenSide) r.Fail("a screen size is out of range");
            break;
        case K::Count:
            break;
    }
    return e;
}

std::string FrameName(int64_t frame) { return "frame " + std::to_string(frame); }

// Gives back false so that a caller can report and return in one statement; a null problem means
// nobody wants the reason.
bool Fail(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return false;
}

}  // namespace

// --- ReplayWriter ----------------------------------------------------------------------------

ReplayWriter::~ReplayWriter() {
    // Reached with a file still open only when Finish was not called. The waiting frames are saved
    // but no closing section is written; ParseReplay accepts such a file, with no final hash read
    // from it.
    if (!file_) return;
    Flush();
    std::fclose(file_);
}

// An empty path selects memory: file_ stays null, and the other methods take that as the sign to
// use memory_. On failure the writer is closed again, and the reason goes to `why`.
bool ReplayWriter::Open(const std::string& path, const ReplayHeader& header, std::string* why) {
    if (!path.empty()) {
        file_ = std::fopen(path.c_str(), "wb");
        if (!file_) return Fail(why, std::strerror(errno));
    }
    path_ = path;
    // Has to come before the header, as WriteSection drops whatever it is given while this is
    // false.
    open_ = true;
    std::string start(kMagic, sizeof kMagic);
    PutU32(start, kReplayFormatVersion);
    if (file_)
        std::fwrite(start.data(), 1, start.size(), file_);
    else
        memory_ = start;
    WriteSection(kHeaderTag, EncodeHeader(header));
    if (failed_) {
        if (file_) std::fclose(file_);
        file_ = nullptr;
        open_ = false;
        return Fail(why, "it cannot be written");
    }
    return true;
}

namespace {
// The checksum is taken before it is appended, so it covers the tag, the length and the payload
// but not itself. A section is thus 9 bytes longer than its payload.
std::string Sectioned(char tag, const std::string& payload) {
    std::string out(1, tag);
    PutU32(out, static_cast<uint32_t>(payload.size()));
    out += payload;
    PutU32(out, Crc32(out));
    return out;
}
}  // namespace

// Changes nothing in the writer, so SaveCopy can close a copy while the recording goes on. The
// count includes frames still waiting, so Flush must come first or ParseReplay would find fewer
// frames than the count says.
std::string ReplayWriter::EndSection(const std::string& stateHash) const {
    std::string payload;
    PutVarint(payload, static_cast<uint64_t>(framesAdded_));
    PutText(payload, stateHash);
    return Sectioned(kEndTag, payload);
}

// Copies what is recorded so far, adds a closing section to the copy alone and writes that to
// `path`. The recording itself stays open and takes further frames.
bool ReplayWriter::SaveCopy(const std::string& path, const std::string& stateHash,
                            std::string* why) {
    if (!open_) return Fail(why, "nothing is being recorded");
    // Brings the waiting frames into the file or memory before it is copied. WriteSection empties
    // the stream's buffer as well, so the separate read below finds them.
    Flush();
    std::string bytes = memory_;
    if (file_) {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in.is_open() || in.bad())
            return Fail(why, "the recording " + path_ + " cannot be read");
        bytes = text.str();
    }
    bytes += EndSection(stateHash);
    return WriteFileAtomically(path, bytes.data(), bytes.size(), why);
}

void ReplayWriter::WriteSection(char tag, const std::string& payload) {
    // After Finish, or before Open, sections are dropped without a word.
    if (!open_) return;
    std::string out = Sectioned(tag, payload);
    if (!file_) {
        memory_ += out;
        return;
    }
    // Flushed at once: a crash right after keeps this section whole.
    bool ok =
        std::fwrite(out.data(), 1, out.size(), file_) == out.size() && std::fflush(file_) == 0;
    // Logged for the first failure only. Flush clears the waiting frames after this call, so they
    // are still counted here: with 700 added and 100 waiting, the message names frame 600.
    if (!ok && !failed_)
        WM_LOG_ERROR("the recording %s cannot be written on (%s): it ends at frame %lld",
                     path_.c_str(), std::strerror(errno),
                     static_cast<long long>(framesAdded_ - static_cast<int64_t>(pending_.size())));
    // Never goes back to false, so Finish reports a failed run even if later sections were written
    // well.
    failed_ = failed_ || !ok;
}

// The frame is copied and held until kFramesPerBlock have gathered, so a crash costs at most the
// frames of one block.
void ReplayWriter::AddFrame(const FrameInput& frame) {
    pending_.push_back(frame);
    ++framesAdded_;
    if (pending_.size() >= kFramesPerBlock) Flush();
}

// Written at once, ahead of frames still waiting, so a note can stand in the file before the block
// that holds its frame. That is why it carries its own frame number.
void ReplayWriter::AddNote(const ReplayNote& note) {
    std::string payload;
    PutVarint(payload, static_cast<uint64_t>(note.frame));
    PutText(payload, note.key);
    PutText(payload, note.text);
    WriteSection(kNoteTag, payload);
}

void ReplayWriter::Flush() {
    if (pending_.empty()) return;
    // The number of the first waiting frame: with 700 added and 100 waiting it is 600, counting
    // from 0. ParseReplay checks it against the frames it already has, which shows up a lost or
    // repeated block.
    int64_t first = framesAdded_ - static_cast<int64_t>(pending_.size());
    WriteSection(kFramesTag, EncodeFrames(first, pending_));
    pending_.clear();
}

// Closes the recording; true only when the whole of it reached the file. A second call gives
// false, as the writer is no longer open.
bool ReplayWriter::Finish(const std::string& stateHash) {
    if (!open_) return false;
    if (!file_) {  // a recording in memory ends with the run
        // No closing section is needed in memory, since SaveCopy adds one to each copy. From here
        // on SaveCopy refuses, so copies have to be asked for before this.
        open_ = false;
        return true;
    }
    Flush();
    open_ = false;
    std::string end = EndSection(stateHash);
    bool ok = std::fwrite(end.data(), 1, end.size(), file_) == end.size();
    // A statement of its own, so the file is closed even when the write failed. The result counts
    // too: bytes still buffered may fail only here.
    bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok && closed && !failed_;
}

// --- reading ---------------------------------------------------------------------------------

std::optional<ReplayContents> ParseReplay(std::string_view bytes, std::string* problem) {
    auto fail = [problem](std::string why) -> std::optional<ReplayContents> {
        Fail(problem, std::move(why));
        return std::nullopt;
    };
    // Tells a replay cut short from some other file: "WMREP" is a beginning of the mark and gets
    // this message, "hello" gets the next one. Empty input counts as cut short.
    if (bytes.size() < sizeof kMagic && std::memcmp(bytes.data(), kMagic, bytes.size()) == 0)
        return fail("the file is cut short inside its first 8 bytes (WMREPLAY)");
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return fail("it is not a replay file (it does not start with WMREPLAY)");
    Reader start(bytes.substr(sizeof kMagic));
    // Read before any section, because a different format version may lay out the sections
    // differently.
    uint32_t version = start.U32("the format version");
    if (!start.Ok()) return fail("the file is cut short inside its format version");
    if (version != kReplayFormatVersion)
        return fail("it is of format version " + std::to_string(version) + "; this program plays " +
                    "version " + std::to_string(kReplayFormatVersion));

    ReplayContents out;
    // Byte 12, just past the mark and the version.
    size_t pos = sizeof kMagic + 4;
    int block = 0;  // sections after the header, counted from 1
    bool ended = false;
    while (pos < bytes.size()) {
        if (ended) return fail("there is more after the closing section");
        // Where we are, for every message below.
        std::string where = block == 0
                                ? std::string("the header")
                                : "block " + std::to_string(block) + " (after " +
                                      FrameName(static_cast<int64_t>(out.frames.size())) + ")";
        // Five bytes are the tag and the length, needed before the section's size can be known.
        if (bytes.size() - pos < 5) return fail(where + " is cut short before its length");
        char tag = bytes[pos];
        Reader lenReader(bytes.substr(pos + 1, 4));
        uint32_t len = lenReader.U32("a length");
        // Added in 64 bits: in 32 bits a length of 0xFFFFFFFF plus 4 would wrap to 3 and pass the
        // test.
        if (bytes.size() - pos - 5 < static_cast<uint64_t>(len) + 4)
            return fail(where + " is cut short: " + std::to_string(bytes.size() - pos) +
                        " bytes are there of " + std::to_string(kSectionFrame + len));
        std::string_view section = bytes.substr(pos, 5 + len);
        Reader crcReader(bytes.substr(pos + 5 + len, 4));
        // Checked before a single field is decoded, so damage is reported as damage and not as
        // some odd field value.
        if (crcReader.U32("a checksum") != Crc32(section))
            return fail(where + ": the checksum does not match; the file is damaged");
        // Sees this section's payload alone, so a wrong length inside it cannot run on into the
        // next section.
        Reader r(section.substr(5));
        // Moved on before decoding, because the header's branch leaves by `continue`.
        pos += kSectionFrame + len;

        if (block == 0) {
            if (tag != kHeaderTag) return fail("the file does not start with its header");
            out.header = DecodeHeader(r);
            if (r.Ok() && !r.AtEnd()) r.Fail("there is more after its last field");
            if (!r.Ok()) return fail("the header: " + r.Problem());
            // The version must match exactly, even though the header could be read.
            if (out.header.programVersion != WM_VERSION)
                return fail("it was recorded by version " + out.header.programVersion +
                            "; this is version " + WM_VERSION +
                            ", and a match plays the same only on the version that recorded it");
            ++block;
            continue;
        }
        if (tag == kFramesTag) {
            auto first = static_cast<int64_t>(r.Varint("the first frame's number"));
            uint64_t count = r.Count("the number of frames");
            // Blocks must follow one another without gap or overlap. After 600 frames, numbered 0
            // to 599, the next block has to start at 600.
            if (r.Ok() && first != static_cast<int64_t>(out.frames.size()))
                r.Fail("it starts at " + FrameName(first) + ", but " +
                       FrameName(static_cast<int64_t>(out.frames.size())) + " comes next");
            // Starts from the same values as EncodeFrames; a frame without a changed flag takes
            // over the value of the frame before it.
            float delta = 0, smooth = 0;
            PointerBase at;
            for (uint64_t i = 0; i < count && r.Ok(); ++i) {
                FrameInput f;
                uint8_t flags = r.Byte("a frame");
                if (flags & ~(kDeltaChanged | kSmoothChanged | kHasEvents))
                    r.Fail("the flags are unknown");
                if (flags & kDeltaChanged) delta = r.FloatIn("a frame time", 0, kMaxFrameSeconds);
                if (flags & kSmoothChanged)
                    smooth = r.FloatIn("a smoothed frame time", 0, kMaxFrameSeconds);
                f.delta = delta;
                f.smoothDelta = smooth;
                if (flags & kHasEvents) {
                    uint64_t n = r.Count("the number of events");
                    for (uint64_t k = 0; k < n && r.Ok(); ++k)
                        f.events.push_back(DecodeEvent(r, at));
                }
                // Tested before the frame is kept, so a half-read frame never enters the result
                // and the message can name the frame at fault.
                if (!r.Ok())
                    return fail(where + ", " + FrameName(first + static_cast<int64_t>(i)) + ": " +
                                r.Problem());
                out.frames.push_back(std::move(f));
            }
        } else if (tag == kNoteTag) {
            ReplayNote note;
            note.frame = static_cast<int64_t>(r.Varint("the note's frame"));
            note.key = r.Text("the note's name");
            note.text = r.Text("the note's text");
            if (r.Ok()) out.notes.push_back(std::move(note));
        } else if (tag == kEndTag) {
            auto frames = static_cast<int64_t>(r.Varint("the frame count"));
            std::string hash = r.Text("the final state hash");
            // Catches whole blocks missing from the end, which the checksums of the remaining
            // sections cannot show.
            if (r.Ok() && frames != static_cast<int64_t>(out.frames.size()))
                r.Fail("it counts " + std::to_string(frames) + " frames, but " +
                       std::to_string(out.frames.size()) + " came before it");
            if (r.Ok()) out.finalHash = std::move(hash);
            ended = true;
        } else {
            r.Fail("it is a section of no known kind");
        }
        // Bytes left over mean that writer and reader disagree about the fields, even if each
        // value looked valid.
        if (r.Ok() && !r.AtEnd()) r.Fail("there is more after its last field");
        if (!r.Ok()) return fail(where + ": " + r.Problem());
        ++block;
    }
    // Only the mark and the version were there. A missing closing section is no error: a run that
    // broke off still plays as far as its last whole block.
    if (block == 0) return fail("the file is cut short before its header");
    return out;
}

std::optional<ReplayContents> ReadReplayFile(const std::string& path, std::string* problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(problem, std::string("it cannot be opened (") + std::strerror(errno) + ")");
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file is not caught here, as it sets no error on the input; ParseReplay then reports
    // it as cut short.
    if (in.bad()) {
        Fail(problem, "it cannot be read");
        return std::nullopt;
    }
    return ParseReplay(bytes.str(), problem);
}

}  // namespace wm
