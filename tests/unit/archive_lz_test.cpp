// The LZ decoder against hand-made token streams, damaged streams, and the
// test encoder's output.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "archive/lz.h"
#include "support/archive_writer.h"

namespace orvo::test {
namespace {

using archive::DecodeLz;

// Packed data with the given escape byte and body.
std::string packed(std::uint32_t decodedSize, unsigned char escape, const std::string& body) {
  std::string out(9, '\0');
  std::uint32_t total = static_cast<std::uint32_t>(9 + body.size());
  for (int i = 0; i < 4; ++i) {
    out[i] = static_cast<char>(decodedSize >> (8 * i));
    out[4 + i] = static_cast<char>(total >> (8 * i));
  }
  out[8] = static_cast<char>(escape);
  return out + body;
}

// Decodes into a buffer of exactly decodedSize bytes; "<damaged>" on -1.
std::string decode(const std::string& data) {
  std::int64_t size = DecodeLz(data.data(), data.size(), nullptr);
  if (size < 0) return "<short>";
  std::string out(static_cast<std::size_t>(size), '\0');
  std::int64_t got = DecodeLz(data.data(), data.size(), out.data());
  return got == size ? out : "<damaged>";
}

std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

TEST(DecodeLz, TokenTable) {
  struct Case {
    const char* what;
    std::uint32_t decodedSize;
    unsigned char escape;
    std::string body;
    std::string expected;
  };
  const Case cases[] = {
      {"literals without the escape byte", 5, 0xEE, "hello", "hello"},
      {"escape twice is one escape byte", 3, 0xEE, bytes({'a', 0xEE, 0xEE, 'b'}), bytes({'a', 0xEE, 'b'})},
      // code 0 below the escape: length 4, distance byte 0 gives distance 1.
      {"code 0 repeats the last byte 4 times", 5, 0x10, bytes({'x', 0x10, 0x00, 0x00}), "xxxxx"},
      // code 0x11 above the escape 0x10 is read as 0x10: length (0x10 >> 3) + 4 = 6.
      {"a code above the escape is lowered", 8, 0x10, bytes({'a', 'b', 0x10, 0x11, 0x01}), "abababab"},
      // code 0x0F below the escape 0x10 is read unchanged: length 5, distance
      // code 3 (first back-reference: distance 1), extra length byte first.
      {"a code below the escape is unchanged", 6, 0x10, bytes({'q', 0x10, 0x0B}), "qqqqqq"},
      // bit 2: an extra length byte (1 << 5) before the distance byte.
      {"extra length byte", 1 + 36, 0xFF, bytes({'z', 0xFF, 0x04, 0x01, 0x00}), std::string(37, 'z')},
      // u16 distance: 2 bytes, value + 1.
      {"two-byte distance", 7, 0xFF, bytes({'a', 'b', 'c', 0xFF, 0x01, 0x02, 0x00}), "abcabca"},
      // u24 distance: low 16 bits first, then the high byte.
      {"three-byte distance", 8, 0xFF, bytes({'1', '2', '3', '4', 0xFF, 0x02, 0x03, 0x00, 0x00}), "12341234"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode(packed(c.decodedSize, c.escape, c.body)), c.expected) << c.what;
  }
}

TEST(DecodeLz, DistanceCodeThreeFollowsThePreviousDistancePlusOne) {
  // "0123456789", then a back-reference of distance 10 and length 4
  // ("0123"), then code 3: distance 11, length 4, from "9012"... counted from
  // the output's end: 14 bytes written, 11 back is index 3 → "3456".
  std::string body = "0123456789";
  body += bytes({0xFF, 0x00, 0x09});  // c' 0: length 4, distance 9 + 1
  body += bytes({0xFF, 0x03});        // c' 3: length 4, distance 10 + 1
  EXPECT_EQ(decode(packed(18, 0xFF, body)), "01234567890123" "3456");
}

TEST(DecodeLz, NullDestinationOnlyReportsTheSize) {
  std::string data = packed(1234, 0xFF, "abc");
  EXPECT_EQ(DecodeLz(data.data(), data.size(), nullptr), 1234);
}

TEST(DecodeLz, DamagedDataStopsInsideItsBuffers) {
  struct Case {
    const char* what;
    std::string data;
  };
  std::string total = packed(3, 0xFF, "abc");
  total[4] = 50;  // packedTotal beyond the bytes given
  const Case cases[] = {
      {"header cut short", std::string("\x03\x00\x00\x00\x0C", 5)},
      {"packedTotal beyond the data", total},
      {"more output than decodedSize", packed(2, 0xFF, "abc")},
      {"less output than decodedSize", packed(9, 0xFF, "abc")},
      {"escape as the last byte", packed(2, 0xFF, bytes({'a', 0xFF}))},
      {"distance bytes past the body", packed(8, 0xFF, bytes({'a', 0xFF, 0x01, 0x00}))},
      {"extra length byte past the body", packed(40, 0xFF, bytes({'a', 0xFF, 0x04}))},
      {"distance before the output's start", packed(6, 0xFF, bytes({'a', 'b', 0xFF, 0x00, 0x05}))},
      {"first back-reference with nothing written", packed(4, 0xFF, bytes({0xFF, 0x03}))},
      {"repeat longer than what is left", packed(5, 0x10, bytes({'x', 0x10, 0x08, 0x00}))},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(decode(c.data) == "<damaged>" || decode(c.data) == "<short>") << c.what;
  }
}

TEST(DecodeLz, EncoderOutputDecodesToItself) {
  std::mt19937 random(3);
  std::vector<std::string> inputs = {"", "a", std::string(100000, 'x')};
  std::string mixed;
  for (int i = 0; i < 20000; ++i) {
    if (random() % 3 == 0) {
      mixed += static_cast<char>(random());
    } else {
      mixed += "token" + std::to_string(random() % 50);
    }
  }
  inputs.push_back(mixed);
  std::string allBytes;
  for (int i = 0; i < 256 * 40; ++i) allBytes += static_cast<char>(i * 31 + i / 256);
  inputs.push_back(allBytes);
  for (const std::string& input : inputs) {
    std::string encoded = encodeLz(input);
    EXPECT_EQ(decode(encoded), input) << input.size();
  }
  EXPECT_LT(encodeLz(mixed).size(), mixed.size() * 2 / 3);
  EXPECT_LT(encodeLz(std::string(100000, 'x')).size(), 100u);
}

// Long streams go through the decoder's wide copies: they must stop exactly
// at the end of the packed data and of the output. Both live in buffers of
// exactly their size, so the sanitizer build sees any byte past them.
TEST(DecodeLz, LongStreamsStayInsideExactBuffers) {
  std::mt19937 random(5);
  std::string input;
  while (input.size() < 200000) {
    if (random() % 4 == 0) {
      for (int i = 0; i < 300; ++i) input += static_cast<char>(random());
    } else {
      input += "sprite" + std::to_string(random() % 40) + " ";
    }
  }
  const std::string encoded = encodeLz(input);
  auto decodeExactly = [](std::string data, std::uint32_t decodedSize) {
    for (int i = 0; i < 4; ++i) data[i] = static_cast<char>(decodedSize >> (8 * i));
    std::vector<std::uint8_t> in(data.begin(), data.end());
    std::vector<std::uint8_t> out(decodedSize);
    std::int64_t got = DecodeLz(in.data(), in.size(), out.data());
    return got < 0 ? std::string("<damaged>") : std::string(out.begin(), out.end());
  };
  const auto size = static_cast<std::uint32_t>(input.size());
  EXPECT_EQ(decodeExactly(encoded, size), input);
  for (std::uint32_t shortBy : {1u, 15u, 16u, 17u, 1000u}) {
    EXPECT_EQ(decodeExactly(encoded, size - shortBy), "<damaged>") << "output short by " << shortBy;
  }
  for (std::size_t cut : {1u, 2u, 15u, 16u, 17u, 5000u}) {
    std::string data = encoded.substr(0, encoded.size() - cut);
    const auto total = static_cast<std::uint32_t>(data.size());
    for (int i = 0; i < 4; ++i) data[4 + i] = static_cast<char>(total >> (8 * i));
    EXPECT_EQ(decodeExactly(data, size), "<damaged>") << "packed data cut by " << cut;
  }
}

}  // namespace
}  // namespace orvo::test
