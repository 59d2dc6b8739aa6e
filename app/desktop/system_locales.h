#pragma once
// The languages the desktop's user prefers, most preferred first, as tags like "pt-BR" or "de".
#include <string>
#include <vector>

namespace Tolvane::App {

// Empty when SDL knows none (or cannot ask the system).
std::vector<std::string> SystemLocales();

}  // namespace Tolvane::App
