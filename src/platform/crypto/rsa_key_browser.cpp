// The browser build has no OpenSSL: no key is ever made or read there, and every call says so.
// Nothing in the browser asks for a key while it has no web requests (the only use so far).
#include <utility>

#include "platform/crypto/rsa_key.hpp"

namespace wm {

namespace {
bool Unavailable(std::string* why) {
    if (why) *why = "this build has no RSA";
    return false;
}
}  // namespace

RsaKey::~RsaKey() = default;
RsaKey::RsaKey(RsaKey&& o) noexcept : key_(std::exchange(o.key_, nullptr)) {}
RsaKey& RsaKey::operator=(RsaKey&& o) noexcept {
    key_ = std::exchange(o.key_, nullptr);
    return *this;
}

bool RsaKey::Generate(int, RsaKey&, std::string* why) { return Unavailable(why); }
bool RsaKey::FromXml(std::string_view, RsaKey&, std::string* why) { return Unavailable(why); }
std::string RsaKey::ToXml() const { return {}; }
int RsaKey::Bits() const { return 0; }
int RsaKey::CipherBytes() const { return 0; }

bool RsaKey::Encrypt(const std::vector<uint8_t>&, std::vector<uint8_t>&, std::string* why) const {
    return Unavailable(why);
}

bool RsaKey::Decrypt(const std::vector<uint8_t>&, std::vector<uint8_t>&, std::string* why) const {
    return Unavailable(why);
}

}  // namespace wm
