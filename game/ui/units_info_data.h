#pragma once
// The pools the bots' name tags draw from: names and flags, each shuffled on its own, so a name is
// never tied to a flag. A flag is drawn by the tag itself from three coloured stripes.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace Engine {
class Random;
}

namespace Tolvane::UI {

struct FlagPicture {
  std::array<Engine::Color, 3> stripes{};
  bool vertical = true;  // stripes side by side; otherwise stacked
  bool operator==(const FlagPicture&) const = default;
};

class UnitsInfoData {
 public:
  // A race has three bots, so each pool holds at least three.
  static constexpr std::size_t MIN_POOL_SIZE = 3;

  UnitsInfoData() = default;
  // Pools of fewer than three are refused (std::invalid_argument naming the pool).
  UnitsInfoData(std::vector<std::string> names, std::vector<FlagPicture> flags);

  // Reads {"Names": [...], "Flags": [{"Stripes": ["#rrggbb" ×3], "Vertical": bool}, ...]}. Throws
  // AssetLoadError naming `sourceName` and the member at fault.
  static UnitsInfoData FromJson(std::string_view text, std::string_view sourceName);
  static UnitsInfoData LoadFromFile(const std::filesystem::path& path);

  // A freshly shuffled copy of the pool, cut to `count`; the pool itself stays as it is.
  std::vector<std::string> GetNames(std::size_t count, Engine::Random& random) const;
  std::vector<FlagPicture> GetFlags(std::size_t count, Engine::Random& random) const;

  const std::vector<std::string>& Names() const { return _names; }
  const std::vector<FlagPicture>& Flags() const { return _flags; }

 private:
  template <class T>
  static std::vector<T> GetNewShuffledArray(const std::vector<T>& source, Engine::Random& random);

  std::vector<std::string> _names;
  std::vector<FlagPicture> _flags;
};

}  // namespace Tolvane::UI
