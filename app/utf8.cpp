/*
 * Decodes and encodes UTF-8, keeping no state between calls. Next is the one decoder: it sizes a
 * sequence by its lead byte, then checks the room left, the continuation bytes and the value, and
 * a failed check costs one byte and yields Replacement. CountCodepoints runs it to the end, so its
 * count agrees with what a decoding loop sees, and Append goes the other way.
 */
#include "app/utf8.h"

namespace Tolvane::App::Utf8 {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// The caller keeps `offset` below text.size(), as the lead byte is read before any check. E2 82 AC
// builds up as 0x2, 0x82, 0x20AC.
char32_t Next(std::string_view text, std::size_t& offset) {
  const auto lead = static_cast<unsigned char>(text[offset]);
  int length = 0;
  char32_t codepoint = 0;
  if (lead < 0x80) {
    ++offset;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codepoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codepoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codepoint = lead & 0x07;
  } else {
    ++offset;
    return Replacement;
  }
  if (offset + static_cast<std::size_t>(length) > text.size()) {
    ++offset;
    return Replacement;
  }
  for (int i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[offset + static_cast<std::size_t>(i)]);
    if (!IsContinuation(byte)) {
      ++offset;
      return Replacement;
    }
    codepoint = (codepoint << 6) | (byte & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  static constexpr char32_t Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  // C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it comes out as two
  // Replacements.
  if (codepoint < Smallest[length] || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
    ++offset;
    return Replacement;
  }
  offset += static_cast<std::size_t>(length);
  return codepoint;
}

std::size_t CountCodepoints(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t offset = 0; offset < text.size(); ++count) Next(text, offset);
  return count;
}

void Append(std::string& out, char32_t c) {
  // Swapped before the length is chosen, so a surrogate is written as the three bytes of U+FFFD.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = Replacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace Tolvane::App::Utf8
