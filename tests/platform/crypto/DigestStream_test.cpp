/*
 * Checks that digests and HMAC-SHA1 codes computed piece by piece equal those of the whole
 * message. A stream takes its input through any number of update calls, and finish returns the
 * result. The expected values are published ones, except for the long message, whose code is
 * worked out here from one-shot SHA-1 calls.
 */
#include <gtest/gtest.h>

#include "platform/crypto/DigestStream.h"

namespace {

using platform::crypto::DigestStream;
using platform::crypto::HmacSha1Stream;

std::string repeated(char c, std::size_t count) {
    return std::string(count, c);
}

// RFC 2202's HMAC-SHA1 cases, fed a byte at a time and whole.
TEST(DigestStream, HmacSha1MatchesRfc2202InPiecesAndWhole) {
    struct Case {
        std::string key, data, mac;
    };
    // The 80-byte keys are longer than SHA-1's 64-byte block, so HMAC hashes them and uses the
    // digest as the key.
    const Case cases[] = {
        {repeated('\x0b', 20), "Hi There", "B617318655057264E28BC0B6FB378C8EF146BE00"},
        {"Jefe", "what do ya want for nothing?", "EFFCDF6AE5EB2FA2D27416D5F184DF9C259A7C79"},
        {repeated('\xaa', 20), repeated('\xdd', 50), "125D7342B9AC11CD91A39AF48AA17B4F63F175D3"},
        {"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15"
         "\x16\x17\x18\x19",
         repeated('\xcd', 50), "4C9007F4026250C6BC8414F9BF50C86C2D7235DA"},
        {repeated('\x0c', 20), "Test With Truncation", "4C1A03424B55E07FE7F27BE1D58BB9324A9A5A04"},
        {repeated('\xaa', 80), "Test Using Larger Than Block-Size Key - Hash Key First",
         "AA4AE5E15272D00E95705637CE8A3B55ED402112"},
        {repeated('\xaa', 80),
         "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "E8E99D0F45237D786D6BBAA7965C7808BBFF1A91"},
    };
    for (const auto& c : cases) {
        HmacSha1Stream whole(c.key);
        whole.update(c.data);
        EXPECT_EQ(platform::crypto::hexUpper(whole.finish()), c.mac) << c.data;
        HmacSha1Stream pieces(c.key);
        // The view covers the loop variable, which lasts for this step only, so update must take
        // in the byte before it returns.
        for (char byte : c.data) pieces.update(std::string_view(&byte, 1));
        EXPECT_EQ(platform::crypto::hexUpper(pieces.finish()), c.mac) << c.data;
    }
}

// A message far past any work buffer: the code is RFC 2104's formula over SHA-1.
TEST(DigestStream, HmacSha1OfALongMessageFollowsTheFormula) {
    const std::string key = "module-key";
    const std::string message = repeated('m', 3 << 20);
    // The key's 10 bytes are mixed into the front of both pads. The other 54 keep the pad value,
    // just as if the key had been filled with zeros to 64 bytes.
    std::string inner(64, '\x36'), outer(64, '\x5c');
    for (std::size_t i = 0; i < key.size(); ++i) {
        inner[i] ^= key[i];
        outer[i] ^= key[i];
    }
    const auto innerDigest = platform::crypto::sha1(inner + message);
    const auto expected =
        platform::crypto::sha1(outer + std::string(innerDigest.begin(), innerDigest.end()));
    HmacSha1Stream mac(key);
    // The 3145728 bytes go in as 31 pieces of 100000 and a last one of 45728, which substr cuts
    // short by itself. As 100000 is no multiple of 64, pieces also end inside a block.
    for (std::size_t at = 0; at < message.size(); at += 100000)
        mac.update(std::string_view(message).substr(at, 100000));
    EXPECT_EQ(platform::crypto::hexUpper(mac.finish()), platform::crypto::hexUpper(expected));
}

TEST(DigestStream, Md5AndSha1OfPiecesEqualTheDigestOfTheWholeAndStartOver) {
    DigestStream md5(DigestStream::Kind::MD5);
    md5.update("message ");
    md5.update("digest");
    EXPECT_EQ(platform::crypto::hexLower(md5.finish()), "f96b697d7cb7938d525a2f31aaf161d0");
    // The first finish started the stream over, so this one gives the MD5 of an empty message.
    EXPECT_EQ(platform::crypto::hexLower(md5.finish()), "d41d8cd98f00b204e9800998ecf8427e");
    DigestStream sha1(DigestStream::Kind::SHA1);
    sha1.update("ab");
    sha1.update("c");
    EXPECT_EQ(platform::crypto::hexLower(sha1.finish()),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
}

}  // namespace
