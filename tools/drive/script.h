#pragma once
// The driver's script language: one command per line, `#` starts a comment; values are bare
// words or double-quoted strings with \" \\ and \n escapes.
#include <optional>
#include <string>
#include <vector>

namespace drive {

struct Word {
  std::string text;      // unquoted
  size_t quotedEnd = 0;  // length of text up to the end of its last quoted piece
};

// Splits a line into words; nullopt on a malformed line (an unterminated quote, a bad escape).
std::optional<std::vector<Word>> splitWords(const std::string& line, std::string* error);

struct Selector {
  enum class Kind { Name, Text, Texture } kind = Kind::Name;
  std::string value;
  int index = 0;  // 0: every match; N: the N-th match in tree order, from 1
};
// Parses `name=V`, `text=V`, `texture=V` with an optional `#N` suffix (written after a closing
// quote, or at the end of a bare word).
std::optional<Selector> parseSelector(const Word& word);

std::string quote(const std::string& v);

}  // namespace drive
