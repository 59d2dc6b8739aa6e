#include "engine/ui/utf8.h"

#include <utf8proc.h>

namespace Engine::Utf8 {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

// Brahmic conjuncts: a consonant, a virama and the next consonant of the same script are one
// character to a reader (क्ष, ক্ত). utf8proc's tables predate that rule, so it is added here for
// the scripts whose virama joins consonants this way.
bool IsConjunctLinker(char32_t cp) {
  switch (cp) {
    case 0x094D:  // Devanagari
    case 0x09CD:  // Bengali
    case 0x0ACD:  // Gujarati
    case 0x0B4D:  // Oriya
    case 0x0C4D:  // Telugu
    case 0x0D4D:  // Malayalam
      return true;
    default:
      return false;
  }
}

bool IsConsonantOfScript(char32_t cp, char32_t linker) {
  // Each script has its own block of 128; its consonants are the letters after the vowels.
  const char32_t block = linker & ~char32_t{0x7F};
  return (cp & ~char32_t{0x7F}) == block && cp >= block + 0x15 && cp <= block + 0x39 &&
         utf8proc_category(static_cast<utf8proc_int32_t>(cp)) == UTF8PROC_CATEGORY_LO;
}

// What the conjunct rule remembers of the cluster so far.
struct Conjunct {
  char32_t linker = 0;  // the virama seen after a consonant, until the next consonant
  bool afterConsonant = false;

  // Whether `cp` joins the cluster as the consonant after a virama; then remembers `cp`.
  bool Joins(char32_t cp) {
    const bool joins = linker != 0 && IsConsonantOfScript(cp, linker);
    const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(cp));
    if (IsConjunctLinker(cp) && afterConsonant) {
      linker = cp;
    } else if (category == UTF8PROC_CATEGORY_LO) {
      afterConsonant = true;
      linker = 0;
    } else if (category != UTF8PROC_CATEGORY_MN && category != UTF8PROC_CATEGORY_MC && cp != 0x200D) {
      afterConsonant = false;
      linker = 0;
    }
    return joins;
  }
};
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

char32_t Next(std::string_view text, std::size_t& offset) {
  char32_t cp = Replacement;
  const std::size_t length = SequenceLength(text, offset, &cp);
  offset += length == 0 ? 1 : length;
  return length == 0 ? Replacement : cp;
}

void Append(std::string& out, char32_t c) {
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

std::size_t CountCodepoints(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t offset = 0; offset < text.size(); ++count) Next(text, offset);
  return count;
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

bool IsWhiteSpace(char32_t cp) {
  // White_Space is the separators (Zs, Zl, Zp) plus the C0 and C1 controls that move the pen.
  if ((cp >= 0x09 && cp <= 0x0D) || cp == 0x85) return true;
  if (cp > 0x10FFFF) return false;
  const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(cp));
  return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
}

bool IsLineControl(char32_t cp) {
  if (cp > 0x10FFFF) return true;
  const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(cp));
  return category == UTF8PROC_CATEGORY_CC || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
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
    if (!IsLineControl(cp)) out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

// The result views the caller's bytes, so it must not outlive them.
std::string_view Prefix(std::string_view text, std::size_t count) { return text.substr(0, ByteOffset(text, count)); }

std::vector<std::size_t> GraphemeBoundaries(std::string_view text) {
  std::vector<std::size_t> boundaries;
  GraphemeBoundaries(text, boundaries);
  return boundaries;
}

void GraphemeBoundaries(std::string_view text, std::vector<std::size_t>& boundaries) {
  boundaries.clear();
  utf8proc_int32_t state = 0;
  char32_t previous = 0;
  bool previousMalformed = true;  // the first character always starts a cluster
  Conjunct conjunct;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t length = SequenceLength(text, i, &cp);
    if (length == 0) {
      // A malformed byte stands alone, and what follows it starts afresh.
      boundaries.push_back(i);
      previousMalformed = true;
      ++i;
      continue;
    }
    bool breaks = true;
    if (previousMalformed) {
      state = 0;
      conjunct = {};
      conjunct.Joins(cp);
    } else {
      breaks = utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(previous),
                                                static_cast<utf8proc_int32_t>(cp), &state);
      if (conjunct.Joins(cp)) breaks = false;
    }
    if (breaks) boundaries.push_back(i);
    previous = cp;
    previousMalformed = false;
    i += length;
  }
  boundaries.push_back(text.size());
}

std::size_t GraphemeCount(std::string_view text) { return GraphemeBoundaries(text).size() - 1; }

std::string_view FirstGraphemes(std::string_view text, std::size_t count) {
  const std::vector<std::size_t> boundaries = GraphemeBoundaries(text);
  if (count + 1 >= boundaries.size()) return text;
  return text.substr(0, boundaries[count]);
}

}  // namespace Engine::Utf8
