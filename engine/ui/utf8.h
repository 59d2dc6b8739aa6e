#pragma once
// The little UTF-8 handling a single-line text input needs. A "character" is one Unicode code
// point: limits and caret positions count code points, never bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

// Length in bytes of the well-formed sequence starting at `offset`, or 0 when the bytes there are
// not one (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, cut short).
std::size_t SequenceLength(std::string_view text, std::size_t offset, char32_t* codePoint = nullptr);

// Code points in well-formed text.
std::size_t Length(std::string_view text);
// Byte offset of the code point with that index in well-formed text; the end when past it.
std::size_t ByteOffset(std::string_view text, std::size_t index);

// Well-formed, printable, single-line text: malformed bytes, control characters (C0, DEL, C1)
// and line or paragraph separators are dropped.
std::string SanitizeLine(std::string_view text);
// The first `count` code points of well-formed text.
std::string_view Prefix(std::string_view text, std::size_t count);

}  // namespace Engine::Utf8
