// Grapheme clusters as a phone keyboard makes them, and the name the main screen keeps.
#include "game/ui/unicode_text.h"

#include <gtest/gtest.h>

#include "game/ui/main_screen.h"

namespace Tolvane::UI {
namespace {

using Other = UI::MainScreen;

// Cuts a text at the offsets from GraphemeBoundaries and compares the pieces with clusters written
// out by hand. The offsets count bytes, so one piece can hold several code points.
TEST(GraphemeClusters, KeepMarksEmojiSequencesFlagsAndSyllablesWhole) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> clusters;
  };
  // Five regional indicators pair up from the left into two flags, and the fifth stands alone. A
  // virama joins consonants of one script, and a ZWJ joins emoji to emoji, so after a letter the
  // ZWJ stays with the letter and the emoji starts a new cluster. A malformed byte takes no mark:
  // the accent after it is a cluster of its own.
  const std::vector<Case> cases = {
      {"ascii", "abc", {"a", "b", "c"}},
      {"combining marks", "e\u0301a\u0308\u0323x", {"e\u0301", "a\u0308\u0323", "x"}},
      {"family (ZWJ)",
       "\U0001F468\u200D\U0001F469\u200D\U0001F467!",
       {"\U0001F468\u200D\U0001F469\u200D\U0001F467", "!"}},
      {"skin tone", "\U0001F44D\U0001F3FDa", {"\U0001F44D\U0001F3FD", "a"}},
      {"variation selector", "\u2764\uFE0F\u2764", {"\u2764\uFE0F", "\u2764"}},
      {"rainbow flag", "\U0001F3F3\uFE0F\u200D\U0001F308", {"\U0001F3F3\uFE0F\u200D\U0001F308"}},
      {"flags pair up",
       "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA\U0001F1EE",
       {"\U0001F1EB\U0001F1F7", "\U0001F1E9\U0001F1EA", "\U0001F1EE"}},
      {"precomposed hangul", "\uD55C\uAE00", {"\uD55C", "\uAE00"}},
      {"conjoining jamo", "\u1112\u1161\u11AB\u1100\u1173", {"\u1112\u1161\u11AB", "\u1100\u1173"}},
      {"devanagari", "\u0915\u093F\u0924", {"\u0915\u093F", "\u0924"}},
      {"conjunct", "\u0915\u094D\u0937\u092E\u093E", {"\u0915\u094D\u0937", "\u092E\u093E"}},
      {"virama at the end", "\u0915\u094D", {"\u0915\u094D"}},
      {"ZWJ after a letter joins nothing more", "a\u200D\U0001F469", {"a\u200D", "\U0001F469"}},
      {"gujarati conjunct", "\u0A95\u0ACD\u0AB7\u0AC0", {"\u0A95\u0ACD\u0AB7\u0AC0"}},
      {"bengali conjunct", "\u0995\u09CD\u09A4\u09BF", {"\u0995\u09CD\u09A4\u09BF"}},
      {"a virama joins no consonant of another script", "\u0915\u094D\u0995", {"\u0915\u094D", "\u0995"}},
      {"gurmukhi vowel sign", "\u0A15\u0A3F\u0A24", {"\u0A15\u0A3F", "\u0A24"}},
      {"khmer vowel sign", "\u1780\u17B6\u1781", {"\u1780\u17B6", "\u1781"}},
      {"myanmar vowel signs", "\u1000\u102D\u102F\u1001", {"\u1000\u102D\u102F", "\u1001"}},
      {"sinhala vowel sign", "\u0D9A\u0DCF\u0D9B", {"\u0D9A\u0DCF", "\u0D9B"}},
      {"tamil two-part vowel", "\u0B95\u0BCA\u0B99", {"\u0B95\u0BCA", "\u0B99"}},
      {"thai sara am", "\u0E01\u0E33\u0E02", {"\u0E01\u0E33", "\u0E02"}},
      {"hebrew points", "\u05E9\u05C1\u05B8\u05DC", {"\u05E9\u05C1\u05B8", "\u05DC"}},
      {"a malformed byte stands alone", "a\xFF\u0301b", {"a", "\xFF", "\u0301", "b"}},
  };
  for (const Case& c : cases) {
    // The bounds include the start and the end of the text: "abc" gives 0, 1, 2, 3, four offsets
    // for three clusters.
    const std::vector<std::size_t> bounds = GraphemeBoundaries(c.text);
    std::vector<std::string> clusters;
    // Adding to i, not subtracting from size(), keeps an empty list from wrapping round to a huge
    // unsigned limit.
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i)
      clusters.push_back(c.text.substr(bounds[i], bounds[i + 1] - bounds[i]));
    EXPECT_EQ(clusters, c.clusters) << c.what;
    EXPECT_EQ(GraphemeCount(c.text), c.clusters.size()) << c.what;
  }
}

// CleanName drops control characters, direction overrides and malformed bytes, trims white space
// at both ends and limits the length. When nothing is left it returns its second argument.
TEST(MainScreenName, IsTrimmedCleanedAndCutAtSixteenVisibleCharacters) {
  // One visible character made of three emoji and two joiners, 18 bytes in UTF-8; a cut by bytes
  // or code points could split it.
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
  struct Case {
    const char* what;
    std::string typed;
    std::string expected;
  };
  // A trim has to follow the cut: fifteen letters and three spaces are cut to sixteen characters,
  // the last a space, and trimming leaves fifteen. The literal in the controls row is split
  // because a hex escape takes in every hex digit after it, and the e of "er" is one.
  const std::vector<Case> cases = {
      {"kept as typed", "Runner", "Runner"},
      {"spaces and tabs around", " \t Runner  \t", "Runner"},
      {"unicode white space around", "\u3000\u00A0Runner\u2003\u205F", "Runner"},
      {"inner spaces stay", "Big  Runner", "Big  Runner"},
      {"only spaces", "   \t ", "Previous"},
      {"emptied field", "", "Previous"},
      {"controls removed",
       "Ru\x07nn\x1B"
       "er\u0085",
       "Runner"},
      {"direction overrides removed", "\u202EreNNur\u202C \u2066x\u2069", "reNNur x"},
      {"only overrides", "\u202E\u2067", "Previous"},
      {"sixteen letters", "abcdefghijklmnopqrst", "abcdefghijklmnop"},
      {"cut then trimmed", "abcdefghijklmno   xyz", "abcdefghijklmno"},
      {"accents count once", std::string(15, 'a') + "e\u0301\u0301zz",
       std::string(15, 'a') + "e\u0301\u0301"},
      {"never inside an emoji", std::string(15, 'a') + family + "b", std::string(15, 'a') + family},
      {"flags", std::string(15, 'a') + "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA",
       std::string(15, 'a') + "\U0001F1EB\U0001F1F7"},
      {"malformed bytes dropped", "Ru\xC3nner\xFF", "Runner"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Other::CleanName(c.typed, "Previous"), c.expected) << c.what;
    // The limit counts clusters, not bytes: fifteen letters and the family fit as 16 clusters in
    // 33 bytes.
    EXPECT_LE(GraphemeCount(Other::CleanName(c.typed, "Previous")), Other::MAX_NAME_LENGTH) << c.what;
  }
}

}  // namespace
}  // namespace Tolvane::UI
