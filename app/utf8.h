#pragma once
// UTF-8 helpers for text from the keyboard, the clipboard and content. Malformed bytes decode as
// U+FFFD one byte at a time, so bad input never stalls or overruns.
#include <cstddef>
#include <string>
#include <string_view>

namespace Tolvane::App::Utf8 {

inline constexpr char32_t Replacement = 0xFFFD;

// Decodes the code point at `offset` and moves `offset` past it.
char32_t Next(std::string_view text, std::size_t& offset);
std::size_t CountCodepoints(std::string_view text);
void Append(std::string& out, char32_t codepoint);

}  // namespace Tolvane::App::Utf8
