/*
 * Cuts and trims UTF-8 text by what a reader sees as one character instead of by bytes.
 * GraphemeBoundaries decodes code points left to right: KindOf gives each a class, Joins decides
 * from the class and the ClusterState whether it belongs to the cluster before it, and Advance
 * then updates the state. Joins must come before Advance, as it needs the state before the current
 * code point. GraphemeCount and FirstGraphemes read their answers off the boundary list. Trimming
 * and control removal work on single code points and need no state.
 */
#include "game/ui/unicode_text.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/ui/utf8.h"

namespace Tolvane::UI::Text {
namespace {

using Range = std::pair<char32_t, char32_t>;

// Both ends of a range are included. The scan is linear, so a table need not be sorted, and EXTEND
// is not: its entry for 0x0B01 follows the one for 0xE0100.
template <std::size_t N>
bool InRanges(char32_t cp, const std::array<Range, N>& ranges) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [cp](const Range& r) { return cp >= r.first && cp <= r.second; });
}

constexpr std::array<Range, 10> WHITE_SPACE{{{0x0009, 0x000D},
                                             {0x0020, 0x0020},
                                             {0x0085, 0x0085},
                                             {0x00A0, 0x00A0},
                                             {0x1680, 0x1680},
                                             {0x2000, 0x200A},
                                             {0x2028, 0x2029},
                                             {0x202F, 0x202F},
                                             {0x205F, 0x205F},
                                             {0x3000, 0x3000}}};

// Nonspacing and enclosing marks of the scripts in common use, the emoji modifiers, variation
// selectors, tags and ZWNJ: all of them extend the cluster before them.
constexpr std::array<Range, 58> EXTEND{{
    {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5},   {0x05C7, 0x05C7},   {0x0610, 0x061A},   {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC},   {0x06DF, 0x06E4},   {0x06E7, 0x06E8},   {0x06EA, 0x06ED}, {0x0900, 0x0902},
    {0x093A, 0x093A},   {0x093C, 0x093C},   {0x0941, 0x0948},   {0x094D, 0x094D}, {0x0951, 0x0957},
    {0x0962, 0x0963},   {0x0981, 0x0981},   {0x09BC, 0x09BC},   {0x09C1, 0x09C4}, {0x09CD, 0x09CD},
    {0x0E31, 0x0E31},   {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E},   {0x0EB1, 0x0EB1}, {0x0EB4, 0x0EBC},
    {0x0EC8, 0x0ECD},   {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},   {0x200C, 0x200C}, {0x20D0, 0x20FF},
    {0x302A, 0x302F},   {0x3099, 0x309A},   {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F}, {0xFF9E, 0xFF9F},
    {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF}, {0x0B01, 0x0B01}, {0x0B3C, 0x0B3C},
    {0x0BC0, 0x0BC0},   {0x0BCD, 0x0BCD},   {0x0C3E, 0x0C40},   {0x0C46, 0x0C48}, {0x0C4A, 0x0C4D},
    {0x0CBC, 0x0CBC},   {0x0CCC, 0x0CCD},   {0x0D41, 0x0D44},   {0x0D4D, 0x0D4D}, {0x0F71, 0x0F7E},
    {0x0F80, 0x0F84},   {0x102D, 0x1030},   {0x1032, 0x1037},
}};

// Vowel signs and other marks that take space but still belong to the consonant before them.
constexpr std::array<Range, 12> SPACING_MARK{{{0x0903, 0x0903},
                                              {0x093B, 0x093B},
                                              {0x093E, 0x0940},
                                              {0x0949, 0x094C},
                                              {0x094E, 0x094F},
                                              {0x0982, 0x0983},
                                              {0x09BF, 0x09C0},
                                              {0x09C7, 0x09C8},
                                              {0x09CB, 0x09CC},
                                              {0x0E33, 0x0E33},
                                              {0x0EB3, 0x0EB3},
                                              {0x0BBF, 0x0BBF}}};

constexpr std::array<Range, 31> EXTENDED_PICTOGRAPHIC{{
    {0x00A9, 0x00A9},   {0x00AE, 0x00AE}, {0x203C, 0x203C}, {0x2049, 0x2049},   {0x2122, 0x2122},
    {0x2139, 0x2139},   {0x2194, 0x2199}, {0x21A9, 0x21AA}, {0x231A, 0x231B},   {0x2328, 0x2328},
    {0x23CF, 0x23CF},   {0x23E9, 0x23F3}, {0x23F8, 0x23FA}, {0x24C2, 0x24C2},   {0x25AA, 0x25AB},
    {0x25B6, 0x25B6},   {0x25C0, 0x25C0}, {0x25FB, 0x25FE}, {0x2600, 0x27BF},   {0x2934, 0x2935},
    {0x2B05, 0x2B07},   {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},   {0x3030, 0x3030},
    {0x303D, 0x303D},   {0x3297, 0x3297}, {0x3299, 0x3299}, {0x1F000, 0x1F1E5}, {0x1F200, 0x1F3FA},
    {0x1F400, 0x1FFFD},
}};

// L, V and T are single Hangul letters (leading, vowel, trailing); LV and LVT are whole syllables
// without and with a trailing letter.
enum class Kind {
  Other,
  Control,
  Extend,
  Zwj,
  SpacingMark,
  RegionalIndicator,
  L,
  V,
  T,
  LV,
  LVT,
  Pictographic,
  // Devanagari and Bengali: a consonant, and the virama that joins it to the next one (a conjunct).
  Consonant,
  Linker
};

constexpr std::array<Range, 7> CONJUNCT_CONSONANT{{{0x0915, 0x0939},
                                                   {0x0958, 0x095F},
                                                   {0x0978, 0x097F},
                                                   {0x0995, 0x09A8},
                                                   {0x09AA, 0x09B0},
                                                   {0x09B2, 0x09B9},
                                                   {0x09DC, 0x09DF}}};

constexpr char32_t ZWJ = 0x200D;
constexpr char32_t HANGUL_FIRST = 0xAC00, HANGUL_LAST = 0xD7A3;
// Syllables come in blocks of 28 that share their first two letters: one without a trailing
// letter, then 27 with one.
constexpr char32_t HANGUL_T_COUNT = 28;

// The tests run in order and the first match wins. The virama test has to precede EXTEND, which
// also lists 0x094D and 0x09CD; placed later, both would come out as Extend and conjuncts would
// split.
Kind KindOf(char32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029) return Kind::Control;
  if (cp == ZWJ) return Kind::Zwj;
  if (cp == 0x094D || cp == 0x09CD) return Kind::Linker;
  if (InRanges(cp, CONJUNCT_CONSONANT)) return Kind::Consonant;
  if (cp >= 0x1F1E6 && cp <= 0x1F1FF) return Kind::RegionalIndicator;
  if (InRanges(cp, EXTEND)) return Kind::Extend;
  if (InRanges(cp, SPACING_MARK)) return Kind::SpacingMark;
  if ((cp >= 0x1100 && cp <= 0x115F) || (cp >= 0xA960 && cp <= 0xA97C)) return Kind::L;
  if ((cp >= 0x1160 && cp <= 0x11A7) || (cp >= 0xD7B0 && cp <= 0xD7C6)) return Kind::V;
  if ((cp >= 0x11A8 && cp <= 0x11FF) || (cp >= 0xD7CB && cp <= 0xD7FB)) return Kind::T;
  if (cp >= HANGUL_FIRST && cp <= HANGUL_LAST) {
    // 0xAC00 leaves remainder 0 and is LV; 0xAC01 leaves 1 and is LVT.
    return (cp - HANGUL_FIRST) % HANGUL_T_COUNT == 0 ? Kind::LV : Kind::LVT;
  }
  if (InRanges(cp, EXTENDED_PICTOGRAPHIC)) return Kind::Pictographic;
  return Kind::Other;
}

// Embeddings, overrides and isolates, which can reorder the text around them; the plain marks
// 0x200E and 0x200F are not matched.
bool IsBidiControl(char32_t cp) { return (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069); }

// What the rules need to remember of the cluster so far.
struct ClusterState {
  Kind previous = Kind::Other;
  // The cluster is an emoji followed only by extenders (and, last, possibly a ZWJ).
  bool emojiSequence = false;
  int regionalIndicators = 0;
  // A consonant, then a virama (each possibly followed by marks): the next consonant joins.
  bool afterConsonant = false;
  bool afterLinker = false;
};

bool Joins(const ClusterState& s, Kind next) {
  const Kind prev = s.previous;
  // Tested first, so that a mark after a control starts its own cluster instead of attaching to
  // it.
  if (prev == Kind::Control || next == Kind::Control) return false;
  if (prev == Kind::L && (next == Kind::L || next == Kind::V || next == Kind::LV || next == Kind::LVT))
    return true;
  if ((prev == Kind::LV || prev == Kind::V) && (next == Kind::V || next == Kind::T)) return true;
  if ((prev == Kind::LVT || prev == Kind::T) && next == Kind::T) return true;
  if (next == Kind::Extend || next == Kind::Zwj || next == Kind::SpacingMark || next == Kind::Linker)
    return true;
  if (next == Kind::Consonant && s.afterLinker) return true;
  // 0x1F468, 0x200D, 0x1F469 is one cluster; after a letter and a ZWJ the emoji starts a new one,
  // as emojiSequence is false.
  if (prev == Kind::Zwj && next == Kind::Pictographic && s.emojiSequence) return true;
  // Flags are pairs: of four indicators the second sees a count of 1 and joins, the third sees 2
  // and opens a new cluster, and the fourth sees 1 again and joins.
  if (prev == Kind::RegionalIndicator && next == Kind::RegionalIndicator)
    return s.regionalIndicators % 2 == 1;
  return false;
}

void Advance(ClusterState& s, Kind next, bool joined) {
  if (!joined) {
    s.emojiSequence = next == Kind::Pictographic;
    s.regionalIndicators = 0;
  } else if (next == Kind::Pictographic) {
    s.emojiSequence = true;
  } else if (next != Kind::Extend && next != Kind::Zwj && next != Kind::Linker) {
    s.emojiSequence = false;
  }
  if (next == Kind::Consonant) {
    s.afterConsonant = true;
    s.afterLinker = false;
  } else if (next == Kind::Linker && s.afterConsonant) {
    // Marks and a ZWJ leave this flag alone, so 0x0915, 0x094D, 0x200D, 0x0937 is still one
    // cluster. A virama with no consonant before it falls to the next branch and clears both
    // flags.
    s.afterLinker = true;
  } else if (next != Kind::Extend && next != Kind::Zwj) {
    s.afterConsonant = false;
    s.afterLinker = false;
  }
  if (next == Kind::RegionalIndicator) ++s.regionalIndicators;
  s.previous = next;
}

}  // namespace

bool IsWhiteSpace(char32_t codePoint) { return InRanges(codePoint, WHITE_SPACE); }

// Returns a view into `text`, so the caller has to keep the original alive. A malformed byte ends
// the trim on its side.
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
    // The decoded length has to reach `end` exactly, or stray continuation bytes would be cut
    // along with a space. For E3 80 80 (0x3000) `start` goes back from 2 to 0 and the length 3
    // matches.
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
    const std::size_t length = Engine::Utf8::SequenceLength(line, i, &cp);
    if (!IsBidiControl(cp)) out.append(line, i, length);
    i += length;
  }
  return out;
}

// Gives the byte offset of each cluster start and then the text size, so n clusters make n + 1
// entries and empty text gives {0}. The bytes 65 CC 81 78 (e, an accent, x) give 0, 3, 4.
std::vector<std::size_t> GraphemeBoundaries(std::string_view text) {
  std::vector<std::size_t> boundaries;
  ClusterState state;
  bool first = true;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    std::size_t length = Engine::Utf8::SequenceLength(text, i, &cp);
    Kind kind = Kind::Control;  // a malformed byte stands alone
    if (length == 0) {
      length = 1;
    } else {
      kind = KindOf(cp);
    }
    // Without `first`, a leading mark would join the empty initial state and offset 0 would be
    // missing from the list.
    const bool joined = !first && Joins(state, kind);
    if (!joined) boundaries.push_back(i);
    Advance(state, kind, joined);
    first = false;
    i += length;
  }
  boundaries.push_back(text.size());
  return boundaries;
}

std::size_t GraphemeCount(std::string_view text) { return GraphemeBoundaries(text).size() - 1; }

std::string_view FirstGraphemes(std::string_view text, std::size_t count) {
  const std::vector<std::size_t> boundaries = GraphemeBoundaries(text);
  // Covers a text of `count` clusters or fewer. Beyond that, boundaries[count] is the start of the
  // first cluster left out, so the cut does not split a character.
  if (count + 1 >= boundaries.size()) return text;
  return text.substr(0, boundaries[count]);
}

}  // namespace Tolvane::UI::Text
