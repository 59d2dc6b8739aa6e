#pragma once
// Splitting a command-line list ("Bike,Pool", "1-4,7") at a separator; empty parts are kept, so
// the caller can say which one is missing.
#include <string_view>
#include <vector>

namespace Tolvane::Tools {

inline std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace Tolvane::Tools
