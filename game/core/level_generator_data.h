#pragma once
// The pieces the level-authoring tool lays out: one object template per kind of barricade, and a
// blank platform. The running game never reads it. A slot holds the name under which the template
// registry knows the template; an empty name is an unfilled slot.
//
// Like every data asset it is filled from JSON only (members named as the accessors below, each a
// string); tests use FromJson with inline text.
#include <filesystem>
#include <string>
#include <string_view>

namespace Tolvane::Core {

class LevelGeneratorData {
 public:
  LevelGeneratorData() = default;

  // Throws Core::AssetLoadError naming `sourceName` and the member at fault.
  static LevelGeneratorData FromJson(std::string_view text, std::string_view sourceName);
  static LevelGeneratorData LoadFromFile(const std::filesystem::path& path);

  // Barricades
  const std::string& PushableWall() const { return _pushableWall; }
  const std::string& PunchWalls() const { return _punchWalls; }
  const std::string& Bike() const { return _bike; }
  const std::string& Mountain() const { return _mountain; }
  const std::string& Pool() const { return _pool; }
  const std::string& Carrot() const { return _carrot; }
  const std::string& Sizif() const { return _sizif; }
  // Other
  const std::string& Blank() const { return _blank; }

 private:
  std::string _pushableWall;
  std::string _punchWalls;
  std::string _bike;
  std::string _mountain;
  std::string _pool;
  std::string _carrot;
  std::string _sizif;
  std::string _blank;
};

}  // namespace Tolvane::Core
