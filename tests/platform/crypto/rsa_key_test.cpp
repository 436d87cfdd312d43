/*
 * Tests RsaKey from its XML form to enciphering and deciphering, using two 1024-bit pairs shared
 * by the tests. The second pair supplies a wrong key and foreign parts to mix into the first one's
 * XML. Bad input is made by editing the XML of a good key or a good cipher text, and each failure
 * is checked for its message and for leaving no usable result.
 */
#include "platform/crypto/rsa_key.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/crypto/base64.hpp"

namespace wm {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The text between <name> and </name>.
std::string Element(const std::string& xml, const std::string& name) {
    // The closing bracket is part of the search, so "D" does not match <DP> or <DQ>.
    size_t a = xml.find("<" + name + ">");
    size_t b = xml.find("</" + name + ">");
    if (a == std::string::npos || b == std::string::npos) return "(missing)";
    a += name.size() + 2;
    return xml.substr(a, b - a);
}

// Both tags must be present in xml, because the positions found are used without a check.
std::string WithElement(std::string xml, const std::string& name, const std::string& value) {
    size_t a = xml.find("<" + name + ">") + name.size() + 2;
    size_t b = xml.find("</" + name + ">");
    return xml.replace(a, b - a, value);
}

// Two key pairs made once for the whole group: making them is the slow part.
class RsaKeyTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(RsaKey::Generate(1024, key(), nullptr));
        ASSERT_TRUE(RsaKey::Generate(1024, other(), nullptr));
    }
    // A static inside the function gives one key per process, built on first use. Tests share it
    // and must not change it.
    static RsaKey& key() {
        static RsaKey k;
        return k;
    }
    static RsaKey& other() {
        static RsaKey k;
        return k;
    }
    static std::vector<uint8_t> Cipher(const std::string& plain) {
        std::vector<uint8_t> c;
        // EXPECT rather than ASSERT, since gtest's fatal assertions work only in functions that
        // return void.
        EXPECT_TRUE(key().Encrypt(Bytes(plain), c));
        return c;
    }
};

TEST_F(RsaKeyTest, TheXmlFormRoundTripsAndDeciphersWhatThePairEnciphered) {
    const std::string xml = key().ToXml();
    ASSERT_EQ(xml.rfind("<RSAKeyValue><Modulus>", 0), 0u) << xml;
    // Each part in its place, as wide as the form has it: a 1024-bit modulus is 128 bytes
    // (172 Base64 characters), the primes and their exponents half that.
    const std::regex shape(
        "<RSAKeyValue><Modulus>[^<]{172}</Modulus><Exponent>AQAB</Exponent><P>[^<]{88}</P>"
        "<Q>[^<]{88}</Q><DP>[^<]{88}</DP><DQ>[^<]{88}</DQ><InverseQ>[^<]{88}</InverseQ>"
        "<D>[^<]{172}</D></RSAKeyValue>");
    // Base64 turns each started group of 3 bytes into 4 characters: 128 bytes make 43 groups, or
    // 172 characters, and 64 bytes make 22 groups, or 88. AQAB is the bytes 01 00 01, the exponent
    // 65537.
    EXPECT_TRUE(std::regex_match(xml, shape)) << xml;

    RsaKey read;
    std::string why;
    ASSERT_TRUE(RsaKey::FromXml(xml, read, &why)) << why;
    EXPECT_EQ(read.Bits(), 1024);
    EXPECT_EQ(read.CipherBytes(), 128);
    // Writing the key that was read must give the same text, so no part is lost or changes width.
    EXPECT_EQ(read.ToXml(), xml);

    const std::string address = "https://example.org/version.txt";
    std::vector<uint8_t> cipher = Cipher(address);
    EXPECT_EQ(cipher.size(), 128u);
    EXPECT_EQ(EncodeBase64(cipher).size(), 172u);
    std::vector<uint8_t> plain;
    ASSERT_TRUE(read.Decrypt(cipher, plain, &why)) << why;
    EXPECT_EQ(plain, Bytes(address));
}

TEST_F(RsaKeyTest, WhiteSpaceAroundTheValuesIsAllowed) {
    std::string xml = key().ToXml();
    for (const char* name : {"Modulus", "D", "P"})
        xml = WithElement(xml, name, "\n   " + Element(xml, name) + "\n ");
    xml = "<?xml version=\"1.0\"?>\n" + xml + "\n";
    RsaKey read;
    std::string why;
    ASSERT_TRUE(RsaKey::FromXml(xml, read, &why)) << why;
    // The white space is accepted on reading but not kept: the key is written in its plain form
    // again.
    EXPECT_EQ(read.ToXml(), key().ToXml());
}

TEST_F(RsaKeyTest, CipherTextsThatCannotBeReadAreErrors) {
    const std::vector<uint8_t> good = Cipher("https://example.org/v");
    std::vector<uint8_t> flipped = good;
    // Flips one bit and keeps the length at 128, so the length check passes and deciphering itself
    // has to fail.
    flipped[5] ^= 0x40;
    struct Case {
        const char* what;
        const RsaKey* key;
        std::vector<uint8_t> cipher;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"another key", &other(), good, "the cipher text does not decipher with this key"},
        {"a changed byte", &key(), flipped, "the cipher text does not decipher with this key"},
        {"one byte short", &key(), std::vector<uint8_t>(good.begin(), good.end() - 1),
         "the cipher text is 127 bytes; this key's are 128"},
        {"one byte long", &key(),
         [&] {
             auto c = good;
             c.push_back(0);
             return c;
         }(),
         "the cipher text is 129 bytes; this key's are 128"},
        {"nothing", &key(), {}, "the cipher text is 0 bytes; this key's are 128"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts non-empty to show that a failed Decrypt clears it.
        std::vector<uint8_t> plain = {9};
        std::string why;
        EXPECT_FALSE(c.key->Decrypt(c.cipher, plain, &why));
        EXPECT_EQ(why, c.why);
        EXPECT_TRUE(plain.empty());
    }
    RsaKey none;
    std::vector<uint8_t> plain;
    std::string why;
    EXPECT_FALSE(none.Decrypt(good, plain, &why));
    EXPECT_EQ(why, "no key");
}

TEST_F(RsaKeyTest, KeysThatCannotBeReadAreErrors) {
    const std::string xml = key().ToXml();
    std::string broken = Element(xml, "P");
    // A character outside the Base64 alphabet; its index is the position the message must report.
    broken[10] = '*';
    struct Case {
        const char* what;
        std::string xml;
        std::string why;
    };
    // Cutting 20 characters removes the 14 of the root's end tag, the 4 of </D> and 2 of D's
    // value, leaving open elements. In the last two cases each part is well formed by itself, so
    // only a check of the parts against one another can refuse the key.
    const std::vector<Case> cases = {
        {"cut short", xml.substr(0, xml.size() - 20), "the key is not XML: "},
        {"not XML at all", "Modulus=abc", "the key is not XML: No document element found"},
        {"empty", "", "the key is not XML: No document element found"},
        {"another root", "<Key>" + xml + "</Key>", "the key has no RSAKeyValue element"},
        {"no D",
         [&] {
             std::string x = xml;
             size_t a = x.find("<D>");
             // The 4 is the length of </D>, so the element goes together with its end tag.
             return x.erase(a, x.find("</D>") + 4 - a);
         }(),
         "the key has no D element"},
        {"broken Base64", WithElement(xml, "P", broken),
         "the key's P: Base64 text has '*' at position 10"},
        {"an empty value", WithElement(xml, "DQ", ""), "the key's DQ is empty"},
        {"parts of two keys", WithElement(xml, "D", Element(other().ToXml(), "D")),
         "the key's parts do not belong to one key pair"},
        {"another prime", WithElement(xml, "P", Element(other().ToXml(), "P")),
         "the key's parts do not belong to one key pair"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RsaKey read;
        std::string why;
        EXPECT_FALSE(RsaKey::FromXml(c.xml, read, &why));
        // Compared as a prefix, because the text after "the key is not XML: " in the first case is
        // the parser's own wording.
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
        EXPECT_FALSE(read.Valid());
    }
}

// The padding of PKCS #1 v1.5 takes at least 11 bytes of the block, so a 128-byte modulus leaves
// 128 - 11 = 117 for the text.
TEST_F(RsaKeyTest, EncipheringTakesAtMostTheBlockLessItsPadding) {
    std::vector<uint8_t> cipher;
    EXPECT_TRUE(key().Encrypt(std::vector<uint8_t>(117, 'a'), cipher));
    std::string why;
    EXPECT_FALSE(key().Encrypt(std::vector<uint8_t>(118, 'a'), cipher, &why));
    EXPECT_EQ(why, "a text of 118 bytes; this key takes 117 at most");
    // The buffer still held the first call's cipher text, so the refused call must have emptied
    // it.
    EXPECT_TRUE(cipher.empty());
}

}  // namespace
}  // namespace wm
