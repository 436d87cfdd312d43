/*
 * Keeps an RSA key pair as an OpenSSL key and converts it to and from XML. FromXml has ReadParts
 * decode the numbers, passes them to OpenSSL as parameters and accepts the key only after a pair
 * check; ToXml walks the same table the other way. Generate and FromXml replace the output key
 * only on success, while Encrypt and Decrypt clear their output before anything else. Failures
 * that carry a reason go through Fail, which also empties OpenSSL's error queue so that the next
 * reason is not a stale one.
 */
#include "platform/crypto/rsa_key.hpp"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <array>
#include <memory>
#include <pugixml.hpp>
#include <utility>

#include "platform/crypto/base64.hpp"

namespace wm {

namespace {

// Ties an XML element to the OpenSSL parameter for the same number. Reading and writing share the
// one table, and FromXml relies on numbers[i] belonging to kParts[i].
struct Part {
    const char* element;
    const char* param;
    bool fullWidth;  // written as wide as the modulus; the others as wide as a prime
};
// The order of the XML form.
constexpr std::array<Part, 8> kParts = {{
    {"Modulus", OSSL_PKEY_PARAM_RSA_N, true},
    {"Exponent", OSSL_PKEY_PARAM_RSA_E, false},
    {"P", OSSL_PKEY_PARAM_RSA_FACTOR1, false},
    {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2, false},
    {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1, false},
    {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2, false},
    {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1, false},
    {"D", OSSL_PKEY_PARAM_RSA_D, true},
}};

struct FreeBn {
    // The clearing variant wipes the number before freeing it, as P, Q and D among others are
    // secret.
    void operator()(BIGNUM* b) const { BN_clear_free(b); }
};
struct FreeCtx {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct FreeBld {
    void operator()(OSSL_PARAM_BLD* b) const { OSSL_PARAM_BLD_free(b); }
};
struct FreeParams {
    void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};
using BnPtr = std::unique_ptr<BIGNUM, FreeBn>;
using CtxPtr = std::unique_ptr<EVP_PKEY_CTX, FreeCtx>;

// OpenSSL's own reason for the last failure, and a clean queue for the next call.
std::string OpenSslReason() {
    // Takes the earliest entry of the queue; the clear drops any later ones.
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "no reason given";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

bool Fail(std::string* why, std::string reason) {
    // A reason built with OpenSslReason is complete before this runs, since arguments are
    // evaluated first; clearing the queue loses nothing.
    ERR_clear_error();
    if (why) *why = std::move(reason);
    return false;
}

// DecodeBase64 refuses white space, so line breaks and indentation around a value must go first.
// White space inside the value is still an error.
std::string_view Trimmed(std::string_view s) {
    const char* space = " \t\r\n";
    size_t a = s.find_first_not_of(space);
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(space);
    return s.substr(a, b - a + 1);
}

// The key pair's parts as OpenSSL parameters, read from the XML form.
bool ReadParts(std::string_view xml, std::vector<BnPtr>& numbers, std::string* why) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed)
        return Fail(why, std::string("the key is not XML: ") + parsed.description() +
                             " at offset " + std::to_string(parsed.offset));
    pugi::xml_node root = doc.child("RSAKeyValue");
    if (!root) return Fail(why, "the key has no RSAKeyValue element");
    for (const Part& part : kParts) {
        pugi::xml_node node = root.child(part.element);
        if (!node) return Fail(why, std::string("the key has no ") + part.element + " element");
        std::vector<uint8_t> bytes;
        std::string reason;
        if (!DecodeBase64(Trimmed(node.child_value()), bytes, &reason))
            return Fail(why, std::string("the key's ") + part.element + ": " + reason);
        // An empty element is valid Base64 for no bytes, so the decoder does not report it.
        if (bytes.empty()) return Fail(why, std::string("the key's ") + part.element + " is empty");
        BnPtr bn(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
        if (!bn) return Fail(why, "out of memory reading the key");
        numbers.push_back(std::move(bn));
    }
    return true;
}

CtxPtr ContextFor(EVP_PKEY* key) {
    return CtxPtr(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
}

}  // namespace

// EVP_PKEY_free accepts null, so an empty or moved-from key needs no test.
RsaKey::~RsaKey() { EVP_PKEY_free(key_); }

// The source is left empty, so that only one object frees the key.
RsaKey::RsaKey(RsaKey&& o) noexcept : key_(std::exchange(o.key_, nullptr)) {}

RsaKey& RsaKey::operator=(RsaKey&& o) noexcept {
    // Without this test a move to itself would free the key and keep the pointer to it.
    if (this != &o) {
        EVP_PKEY_free(key_);
        key_ = std::exchange(o.key_, nullptr);
    }
    return *this;
}

bool RsaKey::Generate(int bits, RsaKey& out, std::string* why) {
    EVP_PKEY* key = EVP_RSA_gen(static_cast<unsigned int>(bits));
    if (!key)
        return Fail(why, "no key pair of " + std::to_string(bits) + " bits: " + OpenSslReason());
    // The move frees the key that out held before; on the failure path above, out keeps it.
    out = RsaKey(key);
    return true;
}

bool RsaKey::FromXml(std::string_view xml, RsaKey& out, std::string* why) {
    std::vector<BnPtr> numbers;
    if (!ReadParts(xml, numbers, why)) return false;
    std::unique_ptr<OSSL_PARAM_BLD, FreeBld> bld(OSSL_PARAM_BLD_new());
    if (!bld) return Fail(why, "out of memory reading the key");
    for (size_t i = 0; i < kParts.size(); ++i) {
        // The builder refers to the number without copying it until OSSL_PARAM_BLD_to_param runs,
        // so `numbers` must live at least that long.
        if (!OSSL_PARAM_BLD_push_BN(bld.get(), kParts[i].param, numbers[i].get()))
            return Fail(why, "the key's parts were refused: " + OpenSslReason());
    }
    std::unique_ptr<OSSL_PARAM, FreeParams> params(OSSL_PARAM_BLD_to_param(bld.get()));
    CtxPtr ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* key = nullptr;
    // The null tests come first, so no call below gets a missing context or list. These OpenSSL
    // calls report failure as zero or a negative value, hence <= 0.
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) <= 0 ||
        EVP_PKEY_fromdata(ctx.get(), &key, EVP_PKEY_KEYPAIR, params.get()) <= 0)
        return Fail(why, "the key's parts make no RSA key: " + OpenSslReason());
    // Takes ownership before the check, so that a key which fails it is freed on return.
    RsaKey made(key);
    // Parts of different keys would decipher into noise; say so plainly instead.
    CtxPtr check = ContextFor(key);
    if (!check || EVP_PKEY_check(check.get()) != 1)
        return Fail(why, "the key's parts do not belong to one key pair");
    out = std::move(made);
    return true;
}

std::string RsaKey::ToXml() const {
    if (!key_) return {};
    const int width = CipherBytes();
    std::string xml = "<RSAKeyValue>";
    for (const Part& part : kParts) {
        // Starting from null makes OpenSSL allocate the number; bn then owns it.
        BIGNUM* raw = nullptr;
        if (!EVP_PKEY_get_bn_param(key_, part.param, &raw)) {
            ERR_clear_error();
            return {};
        }
        BnPtr bn(raw);
        // With a 2048-bit key the modulus and D take 256 bytes, the primes and the numbers derived
        // from them 128. An odd width rounds up.
        int bytes = part.fullWidth ? width : (width + 1) / 2;
        // The public exponent is written at its own length instead: 65537 takes 3 bytes, "AQAB" in
        // Base64.
        if (part.param == std::string_view(OSSL_PKEY_PARAM_RSA_E)) bytes = BN_num_bytes(bn.get());
        std::vector<uint8_t> buf(static_cast<size_t>(bytes));
        // Fills up with leading zeros to the fixed width. A number too large for it fails here,
        // and the caller gets an empty string, not a partial key.
        if (BN_bn2binpad(bn.get(), buf.data(), bytes) < 0) {
            ERR_clear_error();
            return {};
        }
        xml +=
            std::string("<") + part.element + ">" + EncodeBase64(buf) + "</" + part.element + ">";
    }
    return xml + "</RSAKeyValue>";
}

int RsaKey::Bits() const { return key_ ? EVP_PKEY_get_bits(key_) : 0; }

int RsaKey::CipherBytes() const { return key_ ? EVP_PKEY_get_size(key_) : 0; }

bool RsaKey::Encrypt(const std::vector<uint8_t>& plain, std::vector<uint8_t>& cipher,
                     std::string* why) const {
    cipher.clear();
    if (!key_) return Fail(why, "no key");
    // PKCS#1 v1.5 takes 11 bytes of the block for its padding.
    const size_t room = static_cast<size_t>(CipherBytes()) - 11;
    // A 2048-bit key has blocks of 256 bytes and so takes at most 245 bytes of text.
    if (plain.size() > room)
        return Fail(why, "a text of " + std::to_string(plain.size()) + " bytes; this key takes " +
                             std::to_string(room) + " at most");
    CtxPtr ctx = ContextFor(key_);
    size_t size = 0;
    // With a null output the encrypt call only reports how much room it needs; the call after the
    // resize does the work.
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0 ||
        EVP_PKEY_encrypt(ctx.get(), nullptr, &size, plain.data(), plain.size()) <= 0)
        return Fail(why, "cannot encipher: " + OpenSslReason());
    cipher.resize(size);
    // The padding contains random bytes, so the same text gives a different cipher text each time;
    // compare decrypted texts, not cipher texts.
    if (EVP_PKEY_encrypt(ctx.get(), cipher.data(), &size, plain.data(), plain.size()) <= 0) {
        cipher.clear();
        return Fail(why, "cannot encipher: " + OpenSslReason());
    }
    cipher.resize(size);
    return true;
}

bool RsaKey::Decrypt(const std::vector<uint8_t>& cipher, std::vector<uint8_t>& plain,
                     std::string* why) const {
    plain.clear();
    if (!key_) return Fail(why, "no key");
    const auto expected = static_cast<size_t>(CipherBytes());
    // A cipher text is as long as the modulus, so a cut or extended one is reported with both
    // lengths before OpenSSL sees it.
    if (cipher.size() != expected)
        return Fail(why, "the cipher text is " + std::to_string(cipher.size()) +
                             " bytes; this key's are " + std::to_string(expected));
    CtxPtr ctx = ContextFor(key_);
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
        return Fail(why, "cannot decipher: " + OpenSslReason());
    // Newer OpenSSL answers bad padding with random bytes unless told otherwise; a wrong key
    // has to be an error here. Older versions do not know the parameter and ignore it.
    unsigned int implicitRejection = 0;
    OSSL_PARAM params[] = {OSSL_PARAM_construct_uint("implicit-rejection", &implicitRejection),
                           OSSL_PARAM_construct_end()};
    (void)EVP_PKEY_CTX_set_params(ctx.get(), params);
    // Goes in as the room in `plain` and comes back as the length of the text: with a 2048-bit
    // key, 256 goes in and a 5-byte text brings back 5.
    size_t size = expected;
    plain.resize(size);
    if (EVP_PKEY_decrypt(ctx.get(), plain.data(), &size, cipher.data(), cipher.size()) <= 0) {
        // The buffer was sized for a whole block by now, so a failure has to empty it again.
        plain.clear();
        return Fail(why, "the cipher text does not decipher with this key");
    }
    plain.resize(size);
    return true;
}

}  // namespace wm
