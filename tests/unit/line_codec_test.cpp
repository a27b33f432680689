// Token substitution: the one-pass codec against the pass-by-pass definition,
// and the round trips that scripts rely on.
#include "engine/line_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "engine/text_edit.h"
#include "engine/token_table.h"

namespace orvo {
namespace {

// The definition: 63 replaceAll passes in table order, in a roomy buffer.
std::string encodeByPasses(const std::string& line) {
  std::string buf(line);
  buf.resize(8 * kSlotBytes, '\0');
  for (const TokenPair& p : kTokenTable) replaceAll(buf.data(), buf.size(), p.plain, p.token);
  return buf.c_str();
}

std::string decodeByPasses(const std::string& line) {
  std::string buf(line);
  buf.resize(4 * kSlotBytes, '\0');
  for (const TokenPair& p : kTokenTable) replaceAllSwapped(buf.data(), buf.size(), p.plain, p.token);
  return buf.c_str();
}

std::string encodeFast(const std::string& line) {
  char slot[kSlotBytes] = {};
  std::memcpy(slot, line.c_str(), line.size() + 1);
  EXPECT_TRUE(encodeLine(slot));
  return slot;
}

std::string decodeFast(const std::string& line) {
  char slot[kSlotBytes] = {};
  std::memcpy(slot, line.c_str(), line.size() + 1);
  decodeLine(slot);
  return slot;
}

// Random lines biased towards the bytes that matter: encodable ones, token
// bytes, whole tokens and Shift-JIS pairs with trail bytes in 'a'..'z'.
std::string randomLine(std::mt19937& rng, size_t maxLen) {
  static const std::string interesting = "($;):%{]}[,>< 1234567890.+*/-=\"abcxyzABZ#@!&|_'\\^~?\t";
  std::string s;
  size_t len = rng() % (maxLen + 1);
  while (s.size() < len) {
    switch (rng() % 6) {
      case 0: s += kTokenTable[rng() % kTokenCount].token; break;
      case 1: s += static_cast<char>(0x81 + rng() % 0x1F); s += static_cast<char>('a' + rng() % 26); break;
      case 2: s += static_cast<char>(1 + rng() % 255); break;
      case 3: s += "GRAPH "; break;
      default: s += interesting[rng() % interesting.size()]; break;
    }
  }
  return s.substr(0, len);
}

TEST(LineCodecTest, OnePassEqualsTheDefinitionOnRandomLines) {
  std::mt19937 rng(20261216);
  for (int i = 0; i < 20000; ++i) {
    std::string line = randomLine(rng, 200);
    std::string encoded = encodeByPasses(line);
    ASSERT_EQ(encodedLength(line.c_str()), encoded.size());
    ASSERT_EQ(encodeFast(line), encoded) << i;
    // Decoding applies to what the packer wrote and to arbitrary lines alike.
    ASSERT_EQ(decodeFast(encoded), decodeByPasses(encoded)) << i;
    ASSERT_EQ(decodeFast(line), decodeByPasses(line)) << i;
  }
}

TEST(LineCodecTest, OnePassEqualsTheDefinitionOnEdgeCases) {
  const std::string cases[] = {
      "",
      "double x = 1;",                        // keywords are encoded letter by letter
      "#AA@#AB@#BF@",                          // token texts in the source
      "##AA@@",                                // token inside token bytes
      "#A#AA@",                                // a false start before a real token
      "\x82\xa0\x83\x5c\x95\x7b{]}",           // trail bytes 0x5C, 0x7B and brackets
      "ABC#@!&'|_~^?\\",                       // bytes that are never encoded
      std::string(249, 'a'),                   // 996 bytes once encoded
  };
  for (const std::string& line : cases) {
    EXPECT_EQ(encodeFast(line), encodeByPasses(line)) << line;
    EXPECT_EQ(decodeFast(encodeByPasses(line)), decodeByPasses(encodeByPasses(line))) << line;
  }
}

TEST(LineCodecTest, TokensAreDistinctAndOfTheirForm) {
  std::set<std::string> seen;
  for (const TokenPair& p : kTokenTable) {
    std::string t = p.token;
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0], '#');
    EXPECT_EQ(t[3], '@');
    EXPECT_TRUE(t[1] >= 'A' && t[1] <= 'Z' && t[2] >= 'A' && t[2] <= 'Z');
    seen.insert(t);
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kTokenCount));
}

std::unique_ptr<ScriptLines> scriptOf(std::initializer_list<std::string> lines) {
  auto s = std::make_unique<ScriptLines>();
  for (const std::string& l : lines) std::strcpy(s->lines[s->count++], l.c_str());
  return s;
}

std::string packAndLoad(const std::string& line) {
  auto s = scriptOf({line});
  keywordCasePass(*s, CaseDirection::UpperToLower);
  EXPECT_EQ(encodeLines(*s), 0);
  decodeLines(*s);
  keywordCasePass(*s, CaseDirection::LowerToUpper);
  return s->lines[0];
}

TEST(LineCodecTest, PackingAndLoadingGivesTheLineBack) {
  const std::string japanese = "\x93\xfa\x96\x7b\x8c\xea";  // 日本語, trail byte 0x7B
  struct Case {
    std::string source, loaded;
  } cases[] = {
      {japanese + " ABC #@! 'x' :1: = 2;", japanese + " ABC #@! 'x' :1: = 2;"},
      {"graph a", "GRAPH a"},                 // lower-case keyword comes back upper
      {"paragraph x", "paraGRAPH x"},         // so does the end of a longer word
      {"SOUND s", "SOUND s"},
      {"FONT f MODEL m", "FONT f MODEL m"},
      {"#BF@", "double "},                    // a token text comes back as its plain text
  };
  for (const Case& c : cases) EXPECT_EQ(packAndLoad(c.source), c.loaded) << c.source;
}

TEST(LineCodecTest, PackingRefusesALineThatWouldNotFit) {
  auto fits = scriptOf({std::string(249, 'a') + "ABC"});  // 996 + 3 bytes
  EXPECT_EQ(encodeLines(*fits), 0);
  auto tooLong = scriptOf({"x", std::string(250, 'a')});  // 1000 bytes encoded
  EXPECT_EQ(encodeLines(*tooLong), 2);
  EXPECT_EQ(std::string(tooLong->lines[0]), "x");  // nothing was changed
  // Token texts grow when loaded: 250 of them load back as 1,750 bytes.
  std::string tokens;
  for (int i = 0; i < 240; ++i) tokens += "#BF@";
  auto grows = scriptOf({tokens});
  EXPECT_EQ(encodeLines(*grows), 1);
}

TEST(LineCodecTest, DecodingADamagedLineStaysInsideItsSlot) {
  char slot[kSlotBytes];
  std::string tokens;
  while (tokens.size() + 4 <= kLineTextMax) tokens += "#BF@";
  std::memcpy(slot, tokens.c_str(), tokens.size() + 1);
  decodeLine(slot);
  EXPECT_LE(std::strlen(slot), kLineTextMax);
  EXPECT_EQ(std::string(slot, 7), "double ");
}

}  // namespace
}  // namespace orvo
