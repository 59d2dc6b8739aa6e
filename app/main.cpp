/*
 * Runs the program from its command line to an exit code: 0 for success or help, 1 for an
 * exception, 2 for arguments that do not parse. It sets up the services and the world, fills the
 * world with the sandbox or the game, and then steps it either headless or in a window. Both ways
 * of running get the same limits on frames and seconds.
 */
#include <exception>
#include <iostream>
#include <span>

#include "app/command_line.h"
#include "app/frame_stats.h"
#include "app/headless_runner.h"
#include "app/project_services.h"
#include "app/windowed_runner.h"
#include "content/game_content.h"
#include "engine/core/world.h"
#include "examples/sandbox/sandbox_scene.h"

int main(int argc, char** argv) {
  using namespace Tolvane::App;
  const auto parsed =
      ParseCommandLine(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
  if (!parsed.options) {
    std::cerr << "tolvane: " << parsed.error << "\n" << Usage();
    return 2;
  }
  const CommandLine& options = *parsed.options;
  if (options.help) {
    std::cout << Usage();
    return 0;
  }
  try {
    ProjectServices services(ProjectServices::PreferencePath(options.prefsPath));
    Engine::World world;
    // Seeded before a scene is loaded, so whatever loading draws from the world's generator
    // follows the seed too.
    if (options.seed) world.GetRandom().Seed(*options.seed);
    services.BindInto(world);
    if (options.sandbox) {
      Sandbox::LoadSandbox(world);
    } else {
      Tolvane::Content::LoadGame(world);
    }
    const HeadlessLimits limits{options.frames, options.seconds};
    if (options.headless) {
      FrameStats stats;
      const auto frames = RunHeadless(world, limits, options.stats ? &stats : nullptr);
      std::cout << "tolvane: ran " << frames << " frames headless\n";
      if (options.stats) std::cout << "tolvane: " << stats.Report() << "\n";
      return 0;
    }
    WindowedRunner runner(world, WindowedOptions{});
    runner.Run(limits, options.screenshotPath);
    if (options.screenshotPath) std::cout << "tolvane: wrote " << *options.screenshotPath << "\n";
    if (options.stats) std::cout << "tolvane: " << runner.Stats().Report() << "\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "tolvane: error: " << error.what() << "\n";
    return 1;
  }
}
