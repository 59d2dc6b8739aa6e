#include <iostream>
#include <span>

#include "app/command_line.h"
#include "app/headless_runner.h"
#include "engine/core/world.h"

int main(int argc, char** argv) {
  using namespace Tolvane::App;
  const auto parsed = ParseCommandLine(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
  if (!parsed.options) {
    std::cerr << "tolvane: " << parsed.error << "\n" << Usage();
    return 2;
  }
  const CommandLine& options = *parsed.options;
  if (options.help) {
    std::cout << Usage();
    return 0;
  }
  Engine::World world;
  if (options.seed) world.GetRandom().Seed(*options.seed);
  const auto frames = RunHeadless(world, {options.frames, options.seconds});
  std::cout << "tolvane: ran " << frames << " frames headless\n";
  return 0;
}
