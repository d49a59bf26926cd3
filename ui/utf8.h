#pragma once
// UTF-8 <-> code points, tolerant of malformed input (bad bytes become U+FFFD).
#include <string>
#include <string_view>

namespace ui {

std::u32string decodeUtf8(std::string_view s);
std::string encodeUtf8(std::u32string_view s);
size_t utf8Length(std::string_view s);

}  // namespace ui
