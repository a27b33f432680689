/*
 * Builds the fixed table that pairs each plain text (single characters, digits, lowercase letters
 * and some type words with their trailing blank) with a five-byte token: '#', two capital letters,
 * '@' and a NUL. Each entry's token comes from the pass number it is given, so one pass number
 * gives one token.
 */
#include "engine/token_table.h"

namespace orvo {
namespace {

// Token of pass i (0-based): '#', 'A' + i / 26, 'A' + i % 26, '@'.
constexpr TokenPair pair(int i, const char* plain) {
  // The two letters count the pass in base 26. For example, pass 37 gives 37 / 26 = 1 and 37 % 26
  // = 11, so the token is "#BL@". The highest pass here, 62, gives "#CK@".
  return TokenPair{plain, {'#', static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26), '@', '\0'}};
}

}  // namespace

// Each entry's pass number equals its position, so no two entries share a token.
const std::array<TokenPair, kTokenCount> kTokenTable = {
    pair(0, "("),  pair(1, "$"),  pair(2, ";"),  pair(3, ")"),  pair(4, ":"),
    pair(5, "%"),  pair(6, "{"),  pair(7, "]"),  pair(8, "}"),  pair(9, "["),
    pair(10, ","), pair(11, ">"), pair(12, "<"), pair(13, " "), pair(14, "1"),
    pair(15, "2"), pair(16, "3"), pair(17, "4"), pair(18, "5"), pair(19, "6"),
    pair(20, "7"), pair(21, "8"), pair(22, "9"), pair(23, "0"), pair(24, "."),
    pair(25, "+"), pair(26, "*"), pair(27, "/"), pair(28, "-"), pair(29, "="),
    pair(30, "\""), pair(31, "double "), pair(32, "int "), pair(33, "graph "),
    pair(34, "font "), pair(35, "model "), pair(36, "sound "),
    pair(37, "a"), pair(38, "b"), pair(39, "c"), pair(40, "d"), pair(41, "e"),
    pair(42, "f"), pair(43, "g"), pair(44, "h"), pair(45, "i"), pair(46, "j"),
    pair(47, "k"), pair(48, "l"), pair(49, "m"), pair(50, "n"), pair(51, "o"),
    pair(52, "p"), pair(53, "q"), pair(54, "r"), pair(55, "s"), pair(56, "t"),
    pair(57, "u"), pair(58, "v"), pair(59, "w"), pair(60, "x"), pair(61, "y"),
    pair(62, "z"),
};

}  // namespace orvo
