#pragma once
// The token substitution between a script line and its core-file form: 63
// ordered (plain text, token) pairs. A token is '#', two capital letters and
// '@', bytes that the substitution never encodes, so tokens and plain texts
// can never be mistaken for each other.
#include <array>

namespace orvo {

struct TokenPair {
  const char* plain;
  char token[5];
};

constexpr int kTokenCount = 63;

// In pass order: packing replaces each plain text by its token, pair after
// pair; loading replaces each token by its plain text in the same order.
extern const std::array<TokenPair, kTokenCount> kTokenTable;

}  // namespace orvo
