#pragma once
// The Unicode handling a typed player name needs: what counts as white space, which characters
// are never kept, and where one user-visible character (a grapheme cluster) ends. The character
// rules are the engine's (engine/ui/utf8.h); text is UTF-8 and malformed bytes are each a
// cluster of their own.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvane::UI {

// The White_Space property.
bool IsWhiteSpace(char32_t codePoint);

// Without white space at either end.
std::string_view TrimWhiteSpace(std::string_view text);

// Well-formed UTF-8 without control characters (C0, DEL, C1), line or paragraph separators, or
// the bidirectional embeddings, overrides and isolates (U+202A..U+202E, U+2066..U+2069), which
// would turn the text around the name wherever it is shown.
std::string RemoveControls(std::string_view text);

// Byte offsets where each grapheme cluster starts, followed by the text's size.
std::vector<std::size_t> GraphemeBoundaries(std::string_view text);
std::size_t GraphemeCount(std::string_view text);
// The first `count` grapheme clusters, never cutting inside one.
std::string_view FirstGraphemes(std::string_view text, std::size_t count);

}  // namespace Tolvane::UI
