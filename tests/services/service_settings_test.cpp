// The services' settings: the built-in defaults, and a services.json in the data folder laid
// over them field by field; a file that cannot be used is reported with its line and changes
// nothing.
#include "services/service_settings.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.hpp"

namespace wm {
namespace {

// Covers the settings at three levels: the values built in, the step that applies a text to a
// struct, and the loader that looks for a file in a folder. The first tests call these functions
// directly and compare fields, problem and notes. The fixture tests write a real file, load it,
// then look at the returned struct or at the log's recent lines. That log is shared by the whole
// program, so the fixture clears it before each test.
TEST(ServiceSettingsTest, TheBuiltInDefaultsCarryEveryValueButTheKeyAndTheAddress) {
    const ServiceSettings& d = DefaultServiceSettings();
    EXPECT_FALSE(d.AppId.empty());
    EXPECT_FALSE(d.IntId.empty());
    EXPECT_FALSE(d.VidId.empty());
    EXPECT_EQ(d.RateUrl.rfind("https://", 0), 0u) << d.RateUrl;
    EXPECT_EQ(d.PrivacyPolicyUrl.rfind("https://", 0), 0u) << d.PrivacyPolicyUrl;
    EXPECT_EQ(d.UpdateLink.rfind("https://", 0), 0u) << d.UpdateLink;
    EXPECT_EQ(d.AppVersion, "");
    EXPECT_FLOAT_EQ(d.HouseAds.LoadSeconds, 1.5f);
    EXPECT_FALSE(d.HouseAds.FailToLoad);
    EXPECT_FLOAT_EQ(d.HouseAds.RewardedSeconds, 15);
    EXPECT_FLOAT_EQ(d.HouseAds.InterstitialSeconds, 5);
}

TEST(ServiceSettingsTest, TheVersionTextIsTheProgramsMajorMinorUnlessSet) {
    EXPECT_EQ(MajorMinor("0.1.0"), "0.1");
    EXPECT_EQ(MajorMinor("12.34.5.6"), "12.34");
    EXPECT_EQ(MajorMinor("2.5"), "2.5");
    EXPECT_EQ(MajorMinor("7"), "7");
    ServiceSettings s;
    // An empty AppVersion selects the program's own version, shortened; once it is set, the text
    // is returned as it stands.
    EXPECT_EQ(s.VersionText(), MajorMinor(WM_VERSION));
    s.AppVersion = "9.9";
    EXPECT_EQ(s.VersionText(), "9.9");
}

TEST(ServiceSettingsTest, AnOverrideReplacesWhatItNamesOrNothingAtAll) {
    // The last three columns give the state after the call. A refused row therefore repeats the
    // starting values set in the loop: "vid", 1.5 and false.
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        const char* problemOrNote;  // the problem when refused, else the first note (or "")
        const char* vidId;          // VidId afterwards
        float loadSeconds;
        bool fail;
    } cases[] = {
        {"one field", "{\"VidId\": \"unit-7\"}", true, "", "unit-7", 1.5f, false},
        {"a nested field", "{\n  \"HouseAds\": {\n    \"FailToLoad\": true\n  }\n}", true, "",
         "vid", 1.5f, true},
        {"not JSON", "{\n  \"VidId\": \"unit-7\",\n  \"IntId\": \n}", false,
         "line 4: it is not JSON", "vid", 1.5f, false},
        {"a text that is a number", "{\n  \"VidId\": \"unit-7\",\n\n  \"AppId\": 12\n}", false,
         "line 4: \"AppId\" is not a text", "vid", 1.5f, false},
        {"a number that is a text",
         "{\"VidId\": \"u\",\n\"HouseAds\": {\n\"FailToLoad\": true,\n\"LoadSeconds\": \"2\"}}",
         false, "line 4: \"HouseAds.LoadSeconds\" is not a number", "vid", 1.5f, false},
        {"a negative time", "{\"HouseAds\": {\"LoadSeconds\": -1}}", false,
         "line 1: \"HouseAds.LoadSeconds\" is not from 0 to 3600 seconds", "vid", 1.5f, false},
        {"a flag that is a number", "{\"HouseAds\": {\n\"FailToLoad\": 1}}", false,
         "line 2: \"HouseAds.FailToLoad\" is not true or false", "vid", 1.5f, false},
        {"not an object", "[1, 2]", false, "line 1: the settings are not a JSON object", "vid",
         1.5f, false},
        {"an unknown key", "{\n\"VidId\": \"u2\",\n\n\"Colour\": \"red\"\n}", true,
         "line 4: \"Colour\" is not a setting of this version; ignored", "u2", 1.5f, false},
        {"an unknown nested key", "{\"HouseAds\": {\n\"LoadSeconds\": 0,\n\"Speed\": 3}}", true,
         "line 3: \"HouseAds.Speed\" is not a setting of this version; ignored", "vid", 0.0f,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh struct, so a row that was accepted cannot leak its values into the
        // next. VidId and LoadSeconds are set here to keep the table independent of the built-in
        // values.
        ServiceSettings s;
        s.VidId = "vid";
        s.HouseAds.LoadSeconds = 1.5f;
        std::string problem;
        std::vector<std::string> notes;
        EXPECT_EQ(ApplyServiceSettings(c.text, s, problem, &notes), c.ok);
        if (c.ok) {
            EXPECT_EQ(problem, "");
            // Only the first note is compared; an accepted text without notes counts as "".
            EXPECT_EQ(notes.empty() ? std::string() : notes.front(), c.problemOrNote);
        } else {
            EXPECT_EQ(problem, c.problemOrNote);
            EXPECT_TRUE(notes.empty());
        }
        EXPECT_EQ(s.VidId, c.vidId);
        EXPECT_FLOAT_EQ(s.HouseAds.LoadSeconds, c.loadSeconds);
        EXPECT_EQ(s.HouseAds.FailToLoad, c.fail);
    }
}

class ServiceSettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep runs at the same time, and the tests of one run,
        // out of each other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("wm-services-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        Log::ClearRecent();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary, so it is flushed and closed when the statement ends and the
    // loader can read the full text at once.
    void Write(const std::string& text) {
        std::ofstream(dir / kServiceSettingsFile, std::ios::binary) << text;
    }
    // Looks for a part of a line, so whatever else the log puts around the message does not
    // matter.
    bool Logged(const std::string& part) {
        for (const std::string& l : Log::Recent())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::filesystem::path dir;
};

TEST_F(ServiceSettingsFileTest, NoFileGivesTheDefaults) {
    ServiceSettings s = LoadServiceSettings(dir.string());
    EXPECT_EQ(s.VidId, DefaultServiceSettings().VidId);
    EXPECT_EQ(s.RateUrl, DefaultServiceSettings().RateUrl);
}

// Inside HouseAds too, only the named field changes: RewardedSeconds becomes 2 while
// InterstitialSeconds keeps its default.
TEST_F(ServiceSettingsFileTest, AFileOverridesFieldByField) {
    Write("{\"RateUrl\": \"https://example.org/rate\", \"HouseAds\": {\"RewardedSeconds\": 2}}");
    ServiceSettings s = LoadServiceSettings(dir.string());
    EXPECT_EQ(s.RateUrl, "https://example.org/rate");
    EXPECT_FLOAT_EQ(s.HouseAds.RewardedSeconds, 2);
    EXPECT_EQ(s.VidId, DefaultServiceSettings().VidId);
    EXPECT_FLOAT_EQ(s.HouseAds.InterstitialSeconds,
                    DefaultServiceSettings().HouseAds.InterstitialSeconds);
}

TEST_F(ServiceSettingsFileTest, ABadFileIsReportedWithItsPathAndLineAndTheDefaultsHold) {
    Write("{\n\"RateUrl\": \"https://example.org/rate\",\n\"VidId\": false\n}");
    ServiceSettings s = LoadServiceSettings(dir.string());
    EXPECT_EQ(s.RateUrl, DefaultServiceSettings().RateUrl);
    const std::string path = (dir / kServiceSettingsFile).string();
    EXPECT_TRUE(Logged(path + ": line 3: \"VidId\" is not a text; the built-in service settings "
                              "are used"));
}

}  // namespace
}  // namespace wm
