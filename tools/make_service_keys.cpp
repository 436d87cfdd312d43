// Makes a new 1024-bit RSA key pair and enciphers a server address with it, for the remote
// version check: `wrigglemoor_service_keys ADDRESS FILE` writes the private key in the XML
// key-value form as "RSAKey" and the address (PKCS#1 v1.5, Base64) as "Encrypted" into the
// JSON object in FILE, keeping every other key of the file where it was. The private key goes
// into the file only; nothing here prints it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/crypto/base64.hpp"
#include "platform/crypto/rsa_key.hpp"
#include "platform/files/atomic_file.hpp"

namespace {

constexpr int kKeyBits = 1024;

bool IsAscii(const std::string& s) {
    for (char c : s) {
        auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b > 0x7E) return false;
    }
    return true;
}

// The file's object, or an empty one when there is no file yet. False, said on stderr, when
// the file is there but holds no JSON object: it is then left alone.
bool ReadSettings(const std::string& path, nlohmann::ordered_json& out) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        out = nlohmann::ordered_json::object();
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make-service-keys: cannot read %s\n", path.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        out = nlohmann::ordered_json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        std::fprintf(stderr, "make-service-keys: %s is not JSON: %s\n", path.c_str(), e.what());
        return false;
    }
    if (!out.is_object()) {
        std::fprintf(stderr, "make-service-keys: %s does not hold a JSON object\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ADDRESS FILE\n", argv[0]);
        return 2;
    }
    const std::string address = argv[1];
    const std::string path = argv[2];
    if (address.empty() || !IsAscii(address)) {
        std::fprintf(stderr, "make-service-keys: the address must be printable ASCII text\n");
        return 2;
    }
    nlohmann::ordered_json settings;
    if (!ReadSettings(path, settings)) return 1;

    wm::RsaKey key;
    std::string why;
    std::vector<uint8_t> cipher;
    if (!wm::RsaKey::Generate(kKeyBits, key, &why) ||
        !key.Encrypt(std::vector<uint8_t>(address.begin(), address.end()), cipher, &why)) {
        std::fprintf(stderr, "make-service-keys: %s\n", why.c_str());
        return 1;
    }
    // The pair as written must give the address back, or the game could never read it.
    wm::RsaKey reread;
    std::vector<uint8_t> plain;
    if (!wm::RsaKey::FromXml(key.ToXml(), reread, &why) || !reread.Decrypt(cipher, plain, &why) ||
        std::string(plain.begin(), plain.end()) != address) {
        std::fprintf(stderr, "make-service-keys: the new key pair does not read back: %s\n",
                     why.c_str());
        return 1;
    }

    settings["RSAKey"] = key.ToXml();
    settings["Encrypted"] = wm::EncodeBase64(cipher);
    const std::string text = settings.dump(4) + "\n";
    if (!wm::WriteFileAtomically(path, text.data(), text.size(), &why)) {
        std::fprintf(stderr, "make-service-keys: %s not written: %s\n", path.c_str(), why.c_str());
        return 1;
    }
    std::printf("make-service-keys: %s holds a new key pair and the address %s enciphered for it\n",
                path.c_str(), address.c_str());
    return 0;
}
