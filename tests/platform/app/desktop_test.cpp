/*
 * Checks which addresses count as web addresses, and what opening an address or a folder and
 * setting the clipboard do without a window system. The address check is a plain table. The other
 * tests share a fixture that refuses to go on where a desktop is available, and they read the
 * reason for each refusal from the recent log lines, which are emptied before each test.
 */
#include "platform/app/desktop.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.hpp"

namespace wm {
namespace {

TEST(Desktop, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses) {
    struct Case {
        std::string address;
        bool web;
    };
    const std::vector<Case> cases = {
        {"https://example.org/new", true},
        {"http://127.0.0.1:8765/", true},
        {"HTTPS://Example.org", true},
        {"Http://example.org?q=1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript://example.org/%0aalert(1)", false},
        {"data:text/html,hi", false},
        {"ftp://example.org/", false},
        {"steam://run/1", false},
        {"mailto:someone@example.org", false},
        {"/home/someone/file", false},
        {"https//example.org", false},
        {"https:example.org", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"https://?x", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--option", false},
        {std::string("https://example.org/\0x", 22), false},
        {" https://example.org", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(IsWebAddress(c.address), c.web);
    }
}

class DesktopHeadless : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Log::ClearRecent();
        // A fatal failure in SetUp keeps the test body from running, so no browser or folder
        // window opens on a developer's screen.
        ASSERT_FALSE(DesktopAvailable()) << "the tests run without a window system";
    }
    void TearDown() override { Log::SetEchoToStderr(true); }
    static bool Logged(const std::string& part) {
        for (const std::string& line : Log::Recent())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(DesktopHeadless, AddressesOtherThanWebOnesAreRefusedAndLogged) {
    // The list holds C strings; the loop variable is a std::string so that the expected message
    // can be joined with +.
    for (const std::string address : {"file:///etc/passwd", "javascript:alert(1)"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(OpenWebAddress(address));
        EXPECT_TRUE(
            Logged("not opening \"" + address + "\": only http and https addresses are opened"));
    }
    // A good address gets past the check and fails only for want of a desktop, which the different
    // message shows.
    EXPECT_FALSE(OpenWebAddress("https://example.org/new"));
    EXPECT_TRUE(Logged("no desktop to open https://example.org/new in"));
}

TEST_F(DesktopHeadless, TheClipboardTextIsKeptInTheGame) {
    // False means the text did not reach a desktop clipboard; it can still be read back.
    EXPECT_FALSE(SetClipboardText("I scored 1250!"));
    EXPECT_EQ(ClipboardText(), "I scored 1250!");
    EXPECT_TRUE(Logged("no desktop clipboard; the text is kept in the game only"));
    EXPECT_FALSE(SetClipboardText(""));
    EXPECT_EQ(ClipboardText(), "");
}

TEST_F(DesktopHeadless, OnlyFoldersThatExistAreShown) {
    const std::string missing = "/proc/wm-no-such-folder";
    EXPECT_FALSE(OpenFolder(missing));
    EXPECT_TRUE(Logged("not opening /proc/wm-no-such-folder: no such folder"));
    // A path that is not a folder gets the same answer as one that does not exist.
    EXPECT_FALSE(OpenFolder("/etc/hostname"));
    EXPECT_TRUE(Logged("not opening /etc/hostname: no such folder"));
    EXPECT_FALSE(OpenFolder("/tmp"));
    EXPECT_TRUE(Logged("no desktop to show /tmp in"));
}

}  // namespace
}  // namespace wm
