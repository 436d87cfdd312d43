/*
 * Writes recordings with ReplayWriter, reads them back with ParseReplay or ReadReplayFile, and
 * checks the contents, the size and the wording of each refusal. Header, EveryKind and Frames give
 * the same values on every call, so a test can build the expected side anew instead of keeping it.
 * Damage is made in two ways: SectionStarts finds where to cut or flip bytes in a whole recording,
 * and Section seals a hand-made payload with a right checksum so that the reader gets as far as
 * its contents.
 */
#include "platform/app/replay_file.hpp"
#include "support/scratch_folder.hpp"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace wm {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The seed has its top bit set, so it comes back right only if all 64 bits are kept.
ReplayHeader Header() {
    ReplayHeader h;
    h.programVersion = WM_VERSION;
    h.seed = 0xFEDCBA9876543210ull;
    h.settings = R"({"bot":true,"rivals":9})";
    h.date = {2026, 12, 24};
    // The s suffix keeps the zero byte and what follows it. The other two records both have empty
    // text and differ in their flag, so the flag cannot be worked out from the text.
    h.records = {{"preferences.json", true, "{\"a\":\"b\0c\"}"s},
                 {"preferences.json.bak", false, ""},
                 {"options.json", true, ""}};
    return h;
}

// Fields a test does not set keep their defaults, and the comparison after reading covers what
// InputEvent's own equality covers.
InputEvent Event(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}

// One of each kind, with values at the edges of what they hold.
std::vector<InputEvent> EveryKind() {
    using K = InputEvent::Kind;
    std::vector<InputEvent> v;
    InputEvent e = Event(K::MouseMove);
    e.x = -5;
    e.y = 70000;
    v.push_back(e);
    e = Event(K::MouseButton);
    e.code = 3;
    e.down = true;
    e.x = 12;
    e.y = -3;
    v.push_back(e);
    e = Event(K::MouseWheel);
    e.fx = -0.25f;
    e.fy = 3.5f;
    e.flipped = true;
    v.push_back(e);
    e = Event(K::Key);
    e.code = 41;
    e.down = true;
    e.repeat = true;
    v.push_back(e);
    e = Event(K::Key);
    // The same kind as the event before, but with down and repeat left at their defaults.
    e.code = 230;
    v.push_back(e);
    e = Event(K::Text);
    // Five bytes: an h, a two-byte UTF-8 letter, a zero and an exclamation mark. Without the s
    // suffix the text would end at the zero.
    e.text = "h\xC3\xA9\0!"s;
    v.push_back(e);
    e = Event(K::PadAdded);
    e.device = 7;
    v.push_back(e);
    e = Event(K::PadButton);
    e.device = 7;
    e.code = 13;
    e.down = true;
    v.push_back(e);
    e = Event(K::PadAxis);
    e.device = 7;
    e.code = 5;
    e.value = -32768;
    v.push_back(e);
    e = Event(K::PadRemoved);
    e.device = -1;
    v.push_back(e);
    e = Event(K::Finger);
    e.code = 2;
    // The two 64-bit ends show that neither number is narrowed on its way through the file.
    e.device = std::numeric_limits<int64_t>::min();
    e.finger = std::numeric_limits<int64_t>::max();
    e.fx = 0.999f;
    e.fy = 0;
    v.push_back(e);
    v.push_back(Event(K::Background));
    e = Event(K::Focus);
    e.down = true;
    v.push_back(e);
    e = Event(K::ScreenSize);
    e.x = 2560;
    e.y = 1440;
    // The event carries four numbers, and the last two travel in value and code.
    e.value = 1280;
    e.code = 720;
    v.push_back(e);
    e = Event(K::Clipboard);
    e.text = "copied";
    v.push_back(e);
    return v;
}

// 600 frames over three blocks: frame times that stay, change and come back; pointer moves
// that carry over a block's edge.
std::vector<FrameInput> Frames() {
    std::vector<FrameInput> frames(600);
    for (size_t i = 0; i < frames.size(); ++i) {
        FrameInput& f = frames[i];
        // Frames 0, 7, 14 and so on take 0.0215 and those between take 1/60, so the time both
        // repeats and changes within a block.
        f.delta = i % 7 == 0 ? 0.0215f : 1.0f / 60;
        f.smoothDelta = 1.0f / 60 + static_cast<float>(i % 5) * 0.0001f;
        if (i % 3 == 0) {
            InputEvent m = Event(InputEvent::Kind::MouseMove);
            m.x = static_cast<int32_t>(i * 3) - 400;
            m.y = 720 - static_cast<int32_t>(i);
            f.events.push_back(m);
        }
    }
    // These lists replace the pointer moves set above. Frames 255 and 256 are the last of one
    // block and the first of the next, so every kind is met on both sides of the edge.
    frames[0].events = EveryKind();
    frames[255].events = EveryKind();
    frames[256].events = EveryKind();
    return frames;
}

class ReplayFile : public ::testing::Test {
  protected:
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // A whole recording of Frames() with two notes, ended with a hash.
    std::string Recorded() {
        ReplayWriter w;
        std::string why;
        EXPECT_TRUE(w.Open(Path("whole.wmr"), Header(), &why)) << why;
        w.AddNote({0, "nicknames", "3:Ann"});
        for (size_t i = 0; i < 300; ++i) w.AddFrame(Frames()[i]);
        // Notes are written at once, while frames wait for their block to fill. This one names
        // frame 300 but lands in the file ahead of the block of frames 256 to 511.
        w.AddNote({300, "nicknames", "3:Ann4:Bert"});
        for (size_t i = 300; i < 600; ++i) w.AddFrame(Frames()[i]);
        // Finish also writes the last 88 frames, which do not fill a block, before the closing
        // section.
        EXPECT_TRUE(w.Finish("0123456789abcdef"));
        return test::FileText(Path("whole.wmr"));
    }

    // Emptying the text first keeps a message from an earlier call from passing for this one's.
    static std::optional<ReplayContents> Parse(const std::string& bytes, std::string& problem) {
        problem.clear();
        return ParseReplay(bytes, &problem);
    }

    test::ScratchFolder dir_{"wm-replay-file"};
};

TEST_F(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    std::string problem;
    std::optional<ReplayContents> read = Parse(Recorded(), problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->header, Header());
    ASSERT_EQ(read->frames.size(), Frames().size());
    for (size_t i = 0; i < Frames().size(); ++i) {
        // The & belongs to got alone. want is a copy, as it must be: the vector Frames() returns
        // is gone at the end of the statement.
        const FrameInput &got = read->frames[i], want = Frames()[i];
        // Compared exactly and not nearly, since a replay has to feed the game the very same
        // times.
        EXPECT_EQ(got.delta, want.delta) << "frame " << i;
        EXPECT_EQ(got.smoothDelta, want.smoothDelta) << "frame " << i;
        ASSERT_EQ(got.events.size(), want.events.size()) << "frame " << i;
        for (size_t k = 0; k < want.events.size(); ++k)
            EXPECT_TRUE(got.events[k] == want.events[k]) << "frame " << i << " event " << k;
    }
    ASSERT_EQ(read->notes.size(), 2u);
    EXPECT_EQ(read->notes[0], (ReplayNote{0, "nicknames", "3:Ann"}));
    EXPECT_EQ(read->notes[1], (ReplayNote{300, "nicknames", "3:Ann4:Bert"}));
    EXPECT_EQ(read->finalHash, "0123456789abcdef");
}

// A headless minute of frames with the bot's pointer a few times a second, and a window's
// minute with a new frame time and pointer position every frame: both stay small.
TEST_F(ReplayFile, FramesTakeFewBytes) {
    ReplayWriter w;
    std::string why;
    ASSERT_TRUE(w.Open(Path("size.wmr"), Header(), &why)) << why;
    for (int i = 0; i < 3600; ++i) {
        FrameInput f;
        f.delta = f.smoothDelta = 1.0f / 60;
        // A move every 18 frames makes 200 in the 3600 frames.
        if (i % 18 == 0) {
            InputEvent m = Event(InputEvent::Kind::MouseMove);
            m.x = 640 + i % 50;
            m.y = 360 - i % 30;
            f.events.push_back(m);
        }
        w.AddFrame(f);
    }
    // 3600 frames are 14 blocks of 256 and 16 frames more; without the flush those 16 would be
    // missing from the first size and counted in the second.
    w.Flush();
    auto headless = fs::file_size(Path("size.wmr"));
    for (int i = 0; i < 3600; ++i) {
        FrameInput f;
        // Neither frame time equals that of the frame before, so this half gains nothing from
        // repeated times.
        f.delta = 1.0f / 60 + static_cast<float>(i % 9) * 0.0003f;
        f.smoothDelta = 1.0f / 60 + static_cast<float>(i % 4) * 0.0001f;
        InputEvent m = Event(InputEvent::Kind::MouseMove);
        m.x = 640 + (i % 40) - 20;
        m.y = 360 + (i % 30) - 15;
        f.events.push_back(m);
        w.AddFrame(f);
    }
    ASSERT_TRUE(w.Finish("h"));
    auto window = fs::file_size(Path("size.wmr")) - headless;
    EXPECT_LT(headless, 2 * 3600u) << "about a byte a frame and the header";
    EXPECT_LT(window, 16 * 3600u) << "two frame times and a small move a frame";
}

// What a crash leaves: every block written so far, and no closing section.
TEST_F(ReplayFile, ARecordingCutOffKeepsEveryWholeBlock) {
    ReplayWriter w;
    std::string why;
    ASSERT_TRUE(w.Open(Path("cut.wmr"), Header(), &why)) << why;
    for (size_t i = 0; i < 600; ++i) w.AddFrame(Frames()[i]);
    std::string problem;
    // The writer is still open and has not been finished, so only what it wrote on its own is
    // read: two blocks of 256. The other 88 frames are lost.
    std::optional<ReplayContents> read = Parse(test::FileText(Path("cut.wmr")), problem);
    ASSERT_TRUE(read) << problem;
    std::vector<FrameInput> whole = Frames();
    whole.resize(512);
    EXPECT_EQ(read->frames, whole);
    // The missing hash is how a reader tells a recording cut off from one that was ended.
    EXPECT_FALSE(read->finalHash);
}

TEST_F(ReplayFile, AFileThatCannotBeMadeSaysWhy) {
    ReplayWriter w;
    std::string why;
    // Open does not make missing folders; the reason it gives is the system's own text.
    EXPECT_FALSE(w.Open(Path("no/such/folder/r.wmr"), Header(), &why));
    EXPECT_EQ(why, "No such file or directory");
    EXPECT_FALSE(w.IsOpen());
}

// Where each section of a file starts: the file's own structure, walked.
std::vector<size_t> SectionStarts(const std::string& bytes) {
    std::vector<size_t> starts;
    // The first section follows 8 bytes of magic and 4 of format version. Each has a tag byte, a
    // 4-byte length, the payload and a 4-byte checksum, so an empty payload still takes 9 bytes.
    // The stored lengths are followed as they are, which needs a whole recording.
    for (size_t pos = 12; pos < bytes.size();) {
        starts.push_back(pos);
        uint32_t len = 0;
        std::memcpy(&len, bytes.data() + pos + 1, 4);
        pos += 1 + 4 + len + 4;
    }
    return starts;
}

std::string Section(char tag, const std::string& payload) {
    std::string s(1, tag);
    auto len = static_cast<uint32_t>(payload.size());
    s.append(reinterpret_cast<const char*>(&len), 4);
    s += payload;
    // The checksum covers the tag and the length as well as the payload, so it is taken after
    // those are in place and before it is appended itself.
    auto crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
    s.append(reinterpret_cast<const char*>(&crc), 4);
    return s;
}

TEST_F(ReplayFile, EveryCutAndEveryDamagedSectionIsNamed) {
    const std::string whole = Recorded();
    std::vector<size_t> at = SectionStarts(whole);
    // header, note, block of frames 0-255, note, frames 256-511, frames 512-599, end
    ASSERT_EQ(at.size(), 7u);
    // Blocks are numbered by section after the header, notes included, and the frame is the count
    // of frames read so far. The note for frame 300 is therefore block 3, after frame 256.
    std::vector<std::string> names = {"the header",
                                      "block 1 (after frame 0)",
                                      "block 2 (after frame 0)",
                                      "block 3 (after frame 256)",
                                      "block 4 (after frame 256)",
                                      "block 5 (after frame 512)",
                                      "block 6 (after frame 600)"};
    for (size_t i = 0; i < at.size(); ++i) {
        size_t end = i + 1 < at.size() ? at[i + 1] : whole.size();
        std::string problem;
        // Cut in its middle, and cut just after its tag.
        for (size_t cut : {at[i] + (end - at[i]) / 2, at[i] + 1}) {
            EXPECT_FALSE(Parse(whole.substr(0, cut), problem)) << names[i];
            // rfind from position 0 matches only at the start, so this asks whether the message
            // begins with the section's name.
            EXPECT_EQ(problem.rfind(names[i] + " is cut short", 0), 0u) << problem;
        }
        // One bit flipped inside it.
        std::string damaged = whole;
        // The payload starts 5 bytes in and is 9 shorter than the section. With 100 bytes of
        // payload the section has 109, and byte 5 + 50 is changed. Tag and length stay whole, so
        // the checksum is what has to notice.
        damaged[at[i] + 5 + (end - at[i] - 9) / 2] ^= 0x10;
        EXPECT_FALSE(Parse(damaged, problem)) << names[i];
        EXPECT_EQ(problem, names[i] + ": the checksum does not match; the file is damaged");
    }
}

TEST_F(ReplayFile, BadFilesStopWithWhatIsWrong) {
    const std::string whole = Recorded();
    std::vector<size_t> at = SectionStarts(whole);
    // These two pieces make a good beginning, so a case that adds one bad section fails on that
    // section and not earlier.
    const std::string start = whole.substr(0, 12), header = whole.substr(12, at[1] - 12);
    ReplayHeader older = Header();
    older.programVersion = "0.0.1";
    std::string version2 = whole;
    version2[8] = 2;
    auto frames = [](const std::string& body) { return Section('F', body); };
    struct Case {
        const char* name;
        std::string bytes;
        std::string problem;
    };
    // Payloads with zero bytes give their length, or the string would end at the first zero. In
    // the missing block case frames 0 to 255 are left out but the note after them stays as block
    // 2, so the fault shows at block 3.
    std::vector<Case> cases = {
        {"empty", "", "the file is cut short inside its first 8 bytes (WMREPLAY)"},
        {"something else", "PNG\r\n\x1a\n and more",
         "it is not a replay file (it does not start with WMREPLAY)"},
        {"magic only", whole.substr(0, 10), "the file is cut short inside its format version"},
        {"no header", start, "the file is cut short before its header"},
        {"another format", version2, "it is of format version 2; this program plays version 1"},
        {"another program version", "", ""},
        {"frames before the header", start + frames(std::string("\0\0", 2)),
         "the file does not start with its header"},
        {"a block missing", whole.substr(0, at[2]) + whole.substr(at[3]),
         "block 3 (after frame 0): it starts at frame 256, but frame 0 comes next"},
        {"an event of no kind", start + header + frames(std::string("\x00\x01\x04\x01\x63", 5)),
         "block 1 (after frame 0), frame 0: an event is of no known kind (99)"},
        {"a frame cut inside its block",
         start + header + frames(std::string("\x00\x02\x00\x01", 4)),
         "block 1 (after frame 0), frame 1: it ends inside a frame time"},
        {"more frames counted than there are",
         start + header + frames(std::string("\x00\x05\x00", 3)),
         "block 1 (after frame 0): the number of frames is more than the data"},
        {"a frame time that is no number",
         start + header + frames(std::string("\x00\x01\x01\x00\x00\xc0\x7f", 7)),
         "block 1 (after frame 0), frame 0: a frame time is not a number"},
        {"a frame time no clock gives",
         start + header + frames(std::string("\x00\x01\x01\x00\x00\x80\xbf", 7)),
         "block 1 (after frame 0), frame 0: a frame time of -1.000000 is out of range"},
        {"a screen no window has",
         start + header + frames(std::string("\x00\x01\x04\x01\x0c\x01\x01\x01\x01", 9)),
         "block 1 (after frame 0), frame 0: a screen size is out of range"},
        {"a section of no kind", start + header + Section('Z', ""),
         "block 1 (after frame 0): it is a section of no known kind"},
        {"an end that miscounts", start + header + Section('E', std::string("\x03\x01h", 3)),
         "block 1 (after frame 0): it counts 3 frames, but 0 came before it"},
        {"more after the end", whole + "x", "there is more after the closing section"},
    };
    {
        // This case needs a whole file with another version in its header, so the writer makes it.
        // Its row is found by index: a row added above it in the table means changing the 5.
        ReplayWriter w;
        std::string why;
        ASSERT_TRUE(w.Open(Path("older.wmr"), older, &why));
        ASSERT_TRUE(w.Finish("h"));
        cases[5].bytes = test::FileText(Path("older.wmr"));
        cases[5].problem = std::string("it was recorded by version 0.0.1; this is version ") +
                           WM_VERSION +
                           ", and a match plays the same only on the version that recorded it";
    }
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(Parse(c.bytes, problem)) << c.name;
        // The whole message is compared, so a file refused for some other reason does not pass.
        EXPECT_EQ(problem, c.problem) << c.name;
    }
}

// Failing to open is reported by ReadReplayFile, which takes a path; ParseReplay only sees bytes
// already read.
TEST_F(ReplayFile, AFileThatCannotBeOpenedSaysSo) {
    std::string problem;
    EXPECT_FALSE(ReadReplayFile(Path("missing.wmr"), &problem));
    EXPECT_EQ(problem, "it cannot be opened (No such file or directory)");
}

}  // namespace
}  // namespace wm
