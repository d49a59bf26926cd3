/*
 * Turns a script line into words, and a word into a node selector. splitWords strips quotes and
 * escapes but keeps in quotedEnd how far quoted text reached; parseSelector needs that to tell a
 * #N suffix from a # inside quotes. quote writes the escapes splitWords reads, so quoted text
 * comes back unchanged.
 */
#include "tools/drive/script.h"

#include <cctype>

namespace drive {

std::optional<std::vector<Word>> splitWords(const std::string& line, std::string* error) {
  std::vector<Word> words;
  size_t i = 0, n = line.size();
  while (i < n) {
    while (i < n && std::isspace(static_cast<unsigned char>(line[i]))) i++;
    // A # opens a comment only where a word would start, so the one in name=a#2 stays in its word.
    if (i >= n || line[i] == '#') break;
    std::string w;
    size_t quotedEnd = 0;
    // A word may mix bare and quoted pieces (name="a b"#2).
    while (i < n && !std::isspace(static_cast<unsigned char>(line[i]))) {
      if (line[i] == '"') {
        i++;
        bool closed = false;
        while (i < n) {
          char c = line[i++];
          if (c == '"') {
            closed = true;
            break;
          }
          if (c == '\\') {
            if (i >= n) break;
            char e = line[i++];
            if (e == 'n') w += '\n';
            else if (e == '"' || e == '\\') w += e;
            else {
              if (error) *error = std::string("bad escape \\") + e;
              return std::nullopt;
            }
          } else {
            w += c;
          }
        }
        if (!closed) {
          if (error) *error = "unterminated quote";
          return std::nullopt;
        }
        quotedEnd = w.size();
      } else {
        w += line[i++];
      }
    }
    words.push_back({w, quotedEnd});
  }
  return words;
}

std::optional<Selector> parseSelector(const Word& wd) {
  const std::string& word = wd.text;
  Selector s;
  size_t eq = word.find('=');
  if (eq == std::string::npos) return std::nullopt;
  std::string key = word.substr(0, eq);
  if (key == "name") s.kind = Selector::Kind::Name;
  else if (key == "text") s.kind = Selector::Kind::Text;
  else if (key == "texture") s.kind = Selector::Kind::Texture;
  else return std::nullopt;
  s.value = word.substr(eq + 1);
  // A trailing #N picks the N-th match.
  size_t hash = s.value.rfind('#');
  // Quoted characters of the value cannot be the suffix. For name="a#1"#2 the text is name=a#1#2
  // with quotedEnd 8, so 3 characters are protected and the # at 3 gives index 2; for name="a#1"
  // the # at 1 stays in the value.
  size_t quotedInValue = wd.quotedEnd > eq + 1 ? wd.quotedEnd - (eq + 1) : 0;
  if (hash != std::string::npos && hash + 1 < s.value.size() && hash >= quotedInValue) {
    bool digits = true;
    for (size_t k = hash + 1; k < s.value.size(); k++)
      if (!std::isdigit(static_cast<unsigned char>(s.value[k]))) digits = false;
    if (digits) {
      s.index = std::stoi(s.value.substr(hash + 1));
      s.value.resize(hash);
      // 0 stands for every match in Selector, so it cannot be asked for by number.
      if (s.index < 1) return std::nullopt;
    }
  }
  return s;
}

std::string quote(const std::string& v) {
  std::string out = "\"";
  for (char c : v) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace drive
