// The key tool run as scripts/make-service-keys runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/crypto/base64.hpp"
#include "platform/crypto/rsa_key.hpp"

namespace wm {
namespace {

namespace fs = std::filesystem;

// Runs the key tool as a separate process through the shell and judges it by its exit code, its
// printed text and the JSON file it leaves. Each test writes or names a file in a scratch folder,
// calls Run, then reads the file back. Deciphered closes the loop: it opens the stored cipher with
// the stored key, so a pair passes only if the two halves belong together.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

class MakeServiceKeysTool : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes run side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("wm-keys-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code given, a failed removal does not throw and so cannot fail a test that
        // passed.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The tool's exit code; what it printed, both streams, lands in `output`.
    int Run(const std::string& address, const fs::path& file) {
        // The quotes pass an empty address on as an argument of its own; neither argument may hold
        // a single quote. Stdout is redirected first, so that 2>&1 sends stderr into the same
        // file.
        std::string cmd = std::string("'") + WM_SERVICE_KEYS_TOOL + "' '" + address + "' '" +
                          file.string() + "' >'" + (dir_ / "out.txt").string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        output = ReadText(dir_ / "out.txt");
        // system() gives a wait status, not an exit code; -1 stands for an abnormal end and
        // matches no code the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The address the file's key pair deciphers, or the reason it does not.
    static std::string Deciphered(const nlohmann::ordered_json& j) {
        RsaKey key;
        std::vector<uint8_t> cipher, plain;
        std::string why;
        // The chain stops at the first step that fails, so `why` holds that step's reason. A
        // missing member makes at() throw, which fails the test.
        if (!RsaKey::FromXml(j.at("RSAKey").get<std::string>(), key, &why) ||
            !DecodeBase64(j.at("Encrypted").get<std::string>(), cipher, &why) ||
            !key.Decrypt(cipher, plain, &why))
            return "error: " + why;
        return {plain.begin(), plain.end()};
    }

    fs::path dir_;
    std::string output;
};

TEST_F(MakeServiceKeysTool, WritesAWorkingPairAndKeepsTheFilesOtherKeysInOrder) {
    const fs::path file = dir_ / "services.json";
    WriteText(file, R"({"AppId": "a", "Encrypted": "old", "RateUrl": "r", "RSAKey": "old"})");
    ASSERT_EQ(Run("http://127.0.0.1:8765/v", file), 0) << output;

    // The ordered type keeps the file's order. Plain nlohmann::json sorts its keys, which would
    // put RSAKey before RateUrl and hide the order checked here.
    auto j = nlohmann::ordered_json::parse(ReadText(file));
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"AppId", "Encrypted", "RateUrl", "RSAKey"}));
    EXPECT_EQ(j["AppId"], "a");
    EXPECT_EQ(j["RateUrl"], "r");
    // One 1024-bit block is 128 bytes, and Base64 turns those into 43 groups of 4 characters: 172.
    EXPECT_EQ(j["Encrypted"].get<std::string>().size(), 172u);
    EXPECT_EQ(Deciphered(j), "http://127.0.0.1:8765/v");

    // The private key is in the file and nowhere in what the tool said.
    const std::string xml = j["RSAKey"].get<std::string>();
    // Skips the three characters of the tag and takes the first 40 of the private exponent, enough
    // to recognise it in the output.
    const std::string d = xml.substr(xml.find("<D>") + 3, 40);
    EXPECT_EQ(output.find(d), std::string::npos) << output;
    EXPECT_EQ(output.find("RSAKeyValue"), std::string::npos) << output;

    // Each run makes a new pair.
    const std::string before = xml;
    ASSERT_EQ(Run("http://127.0.0.1:8765/v", file), 0) << output;
    auto again = nlohmann::ordered_json::parse(ReadText(file));
    EXPECT_NE(again["RSAKey"], before);
    EXPECT_EQ(Deciphered(again), "http://127.0.0.1:8765/v");
}

TEST_F(MakeServiceKeysTool, MakesTheFileWhenThereIsNone) {
    const fs::path file = dir_ / "new.json";
    ASSERT_EQ(Run("https://example.org/version.txt", file), 0) << output;
    auto j = nlohmann::ordered_json::parse(ReadText(file));
    EXPECT_EQ(j.size(), 2u);
    EXPECT_EQ(Deciphered(j), "https://example.org/version.txt");
}

TEST_F(MakeServiceKeysTool, LeavesAFileItCannotReadAsItWas) {
    struct Case {
        std::string text, said;
    };
    // The first text breaks off and does not parse; the second parses, but as an array.
    const std::vector<Case> cases = {
        {"{\"AppId\": ", "is not JSON"},
        {"[1, 2]", "does not hold a JSON object"},
    };
    const fs::path file = dir_ / "bad.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteText(file, c.text);
        EXPECT_EQ(Run("http://127.0.0.1/v", file), 1);
        EXPECT_NE(output.find(file.string() + " " + c.said), std::string::npos) << output;
        EXPECT_EQ(ReadText(file), c.text);
    }
    // An address the game could not read back is refused before anything is made.
    EXPECT_EQ(Run("", dir_ / "none.json"), 2);
    EXPECT_FALSE(fs::exists(dir_ / "none.json"));
    // 118 bytes: more than one 1024-bit block takes.
    EXPECT_EQ(Run("http://example.org/" + std::string(99, 'x'), dir_ / "none.json"), 1);
    // The address is 19 + 99 = 118 bytes. A 128-byte block less the 11 bytes PKCS #1 v1.5 padding
    // needs leaves 117, so this is the shortest length refused.
    EXPECT_NE(output.find("a text of 118 bytes; this key takes 117 at most"), std::string::npos)
        << output;
    EXPECT_FALSE(fs::exists(dir_ / "none.json"));
}

}  // namespace
}  // namespace wm
