/*
 * Validates, measures and cuts UTF-8 text. SequenceLength does the full decoding, and SanitizeLine
 * walks a string with it to drop whatever is malformed or unprintable. Length, ByteOffset and
 * Prefix validate nothing and just count the bytes that are not continuation bytes, so outside
 * input should go through SanitizeLine first.
 */
#include "engine/ui/utf8.h"

namespace Engine::Utf8 {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

bool IsPrintableInLine(char32_t cp) {
  if (cp < 0x20 || cp == 0x7F) return false;
  if (cp >= 0x80 && cp <= 0x9F) return false;
  return cp != 0x2028 && cp != 0x2029;
}
}  // namespace

std::size_t SequenceLength(std::string_view text, std::size_t offset, char32_t* codePoint) {
  if (offset >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[offset]);
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if (lead < 0x80u) {
    if (codePoint) *codePoint = lead;
    return 1;
  } else if ((lead & 0xE0u) == 0xC0u) {
    length = 2;
    cp = lead & 0x1Fu;
    minimum = 0x80;
  } else if ((lead & 0xF0u) == 0xE0u) {
    length = 3;
    cp = lead & 0x0Fu;
    minimum = 0x800;
  } else if ((lead & 0xF8u) == 0xF0u) {
    length = 4;
    cp = lead & 0x07u;
    minimum = 0x10000;
  } else {
    return 0;
  }
  // Comes before the loop so that a sequence cut short is never read past the end.
  if (offset + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[offset + i]);
    if (!IsContinuation(c)) return 0;
    cp = (cp << 6) | (c & 0x3Fu);
  }
  // The minimum catches overlong forms: C0 80 decodes to 0, which is below 0x80.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  if (codePoint) *codePoint = cp;
  return length;
}

std::size_t Length(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
  }
  return count;
}

std::size_t ByteOffset(std::string_view text, std::size_t index) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
    // Tested before counting: for the bytes C3 A9 61, index 1 gives offset 2.
    if (seen == index) return i;
    ++seen;
  }
  return text.size();
}

std::string SanitizeLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    const std::size_t length = SequenceLength(text, i, &cp);
    if (length == 0) {
      ++i;  // skip one malformed byte and resynchronise
      continue;
    }
    if (IsPrintableInLine(cp)) out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

// The result views the caller's bytes, so it must not outlive them.
std::string_view Prefix(std::string_view text, std::size_t count) { return text.substr(0, ByteOffset(text, count)); }

}  // namespace Engine::Utf8
