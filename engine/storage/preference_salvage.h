#pragma once
// Reading what can still be read from a preference file that is not the clean object of strings
// the store writes: a file cut short by a power cut, zeros or garbage after the closing brace, a
// member written twice, bytes that are not UTF-8. Nothing here is built from the members it does
// not keep, so a huge array in an unknown member costs a scan, not a copy.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

struct SalvagedPreferences {
  std::map<std::string, std::string, std::less<>> values;  // every string member that could be read
  bool clean = false;          // the text is exactly one object of distinct string members
  std::size_t skipped = 0;     // members that are not strings, or named twice with different values
  std::size_t repeated = 0;    // members named twice with the same value (taken once)
  bool cutShort = false;       // the text stopped (or broke) before the object closed
  bool trailing = false;       // something other than white space follows the object
};

// Bytes that are not UTF-8 become U+FFFD, so that one damaged character costs one character.
std::string RepairUtf8(std::string_view text);

// The string members of the object that `text` begins with, as far as they can be read.
SalvagedPreferences SalvagePreferences(std::string_view text);

}  // namespace Engine
