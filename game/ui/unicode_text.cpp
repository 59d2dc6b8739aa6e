/*
 * Trims, filters and counts the text of a name by decoding it one UTF-8 sequence at a time.
 * Character classes and grapheme rules come from the engine; only the set of bidirectional
 * controls is defined here.
 */
#include "game/ui/unicode_text.h"

#include "engine/ui/utf8.h"

namespace Tolvane::UI {
namespace {

bool IsBidiControl(char32_t cp) { return (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069); }

}  // namespace

bool IsWhiteSpace(char32_t codePoint) { return Engine::Utf8::IsWhiteSpace(codePoint); }

// The result is a view into the caller's text and lives no longer than that text does. Text that
// is all white space gives an empty view.
std::string_view TrimWhiteSpace(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    char32_t cp = 0;
    const std::size_t length = Engine::Utf8::SequenceLength(text, begin, &cp);
    if (length == 0 || !IsWhiteSpace(cp)) break;
    begin += length;
  }
  std::size_t end = text.size();
  while (end > begin) {
    // Step back to the start of the last sequence.
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0u) == 0x80u) --start;
    char32_t cp = 0;
    // The sequence must end exactly at the current end, so malformed trailing bytes stop the
    // trimming. U+3000 is E3 80 80: the step back passes two continuation bytes, and the decoded
    // length 3 equals end - start.
    if (Engine::Utf8::SequenceLength(text, start, &cp) != end - start || !IsWhiteSpace(cp)) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

std::string RemoveControls(std::string_view text) {
  const std::string line = Engine::Utf8::SanitizeLine(text);
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size();) {
    char32_t cp = 0;
    // The loop advances by this length, so it relies on SanitizeLine having left only well-formed
    // text, where no length is 0.
    const std::size_t length = Engine::Utf8::SequenceLength(line, i, &cp);
    if (!IsBidiControl(cp)) out.append(line, i, length);
    i += length;
  }
  return out;
}

std::vector<std::size_t> GraphemeBoundaries(std::string_view text) { return Engine::Utf8::GraphemeBoundaries(text); }

std::size_t GraphemeCount(std::string_view text) { return Engine::Utf8::GraphemeCount(text); }

std::string_view FirstGraphemes(std::string_view text, std::size_t count) {
  return Engine::Utf8::FirstGraphemes(text, count);
}

}  // namespace Tolvane::UI
