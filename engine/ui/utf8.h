#pragma once
// The game's one UTF-8 decoder, and the Unicode character rules built on it: white space, control
// characters and user-visible characters (extended grapheme clusters), from utf8proc's tables.
//
// Malformed bytes are never trusted: the decoder reads them as U+FFFD one byte at a time, so bad
// input never stalls or overruns, and each one is a grapheme cluster of its own.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Utf8 {

inline constexpr char32_t Replacement = 0xFFFD;

// Length in bytes of the well-formed sequence starting at `offset`, or 0 when the bytes there are
// not one (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, cut short).
std::size_t SequenceLength(std::string_view text, std::size_t offset, char32_t* codePoint = nullptr);
// The code point at `offset` (U+FFFD for a malformed byte), moving `offset` past it.
char32_t Next(std::string_view text, std::size_t& offset);
// Appends the UTF-8 form of a code point; surrogates and values past U+10FFFF become U+FFFD.
void Append(std::string& out, char32_t codePoint);
std::size_t CountCodepoints(std::string_view text);

// Code points in well-formed text.
std::size_t Length(std::string_view text);
// Byte offset of the code point with that index in well-formed text; the end when past it.
std::size_t ByteOffset(std::string_view text, std::size_t index);

// The White_Space property.
bool IsWhiteSpace(char32_t codePoint);
// Control characters (C0, DEL, C1) and the line and paragraph separators: never part of a line.
bool IsLineControl(char32_t codePoint);

// Well-formed, printable, single-line text: malformed bytes, control characters (C0, DEL, C1)
// and line or paragraph separators are dropped.
std::string SanitizeLine(std::string_view text);
// The first `count` code points of well-formed text.
std::string_view Prefix(std::string_view text, std::size_t count);

// Byte offsets where each grapheme cluster starts, followed by the text's size.
std::vector<std::size_t> GraphemeBoundaries(std::string_view text);
// The same into `out` (cleared first), for callers that keep one vector from frame to frame.
void GraphemeBoundaries(std::string_view text, std::vector<std::size_t>& out);
std::size_t GraphemeCount(std::string_view text);
// The first `count` grapheme clusters, never cutting inside one.
std::string_view FirstGraphemes(std::string_view text, std::size_t count);

}  // namespace Engine::Utf8
