// levelgen: writes one level file from a level author's choices (levelgen --help).
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/level_generator.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return Tolvane::LevelGenerator::RunLevelgen(args, std::cout, std::cerr);
}
