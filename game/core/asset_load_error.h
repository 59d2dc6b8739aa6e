#pragma once
// A content file that cannot be used. The message names the file and, where one is at fault, the
// member: "levels/x.json: member 'BotsSpeed': 12 is outside 0..10".
#include <stdexcept>
#include <string>

namespace Tolvane::Core {

class AssetLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Tolvane::Core
