#pragma once
// An RSA key pair kept in OpenSSL, read from and written to the XML key-value form:
//
//   <RSAKeyValue><Modulus>..</Modulus><Exponent>..</Exponent><P>..</P><Q>..</Q><DP>..</DP>
//   <DQ>..</DQ><InverseQ>..</InverseQ><D>..</D></RSAKeyValue>
//
// each value the big-endian bytes of the number in Base64. Encryption and decryption use
// PKCS#1 v1.5 padding. Every failure comes back as false with a reason; nothing throws.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// OpenSSL's key type, declared here so that this header needs no OpenSSL header.
// NOLINTBEGIN(bugprone-reserved-identifier)
struct evp_pkey_st;
// NOLINTEND(bugprone-reserved-identifier)

namespace wm {

class RsaKey {
  public:
    RsaKey() = default;
    ~RsaKey();
    RsaKey(RsaKey&& o) noexcept;
    RsaKey& operator=(RsaKey&& o) noexcept;
    RsaKey(const RsaKey&) = delete;
    RsaKey& operator=(const RsaKey&) = delete;

    // A fresh key pair of `bits` bits (public exponent 65537).
    static bool Generate(int bits, RsaKey& out, std::string* why = nullptr);
    // The private key from its XML form. The parts must make one consistent key.
    static bool FromXml(std::string_view xml, RsaKey& out, std::string* why = nullptr);
    // The private key in the XML form; empty for an empty key.
    std::string ToXml() const;

    bool Valid() const { return key_ != nullptr; }
    int Bits() const;
    // The length of every cipher text of this key: the modulus in bytes.
    int CipherBytes() const;

    bool Encrypt(const std::vector<uint8_t>& plain, std::vector<uint8_t>& cipher,
                 std::string* why = nullptr) const;
    bool Decrypt(const std::vector<uint8_t>& cipher, std::vector<uint8_t>& plain,
                 std::string* why = nullptr) const;

  private:
    explicit RsaKey(evp_pkey_st* key) : key_(key) {}
    evp_pkey_st* key_ = nullptr;
};

}  // namespace wm
