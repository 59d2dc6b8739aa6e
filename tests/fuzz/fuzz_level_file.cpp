// Any text as a level file and as the list of levels. A text is either refused with an
// AssetLoadError or loads into a level the builder can lay out: every item, coin and key lies on
// its platform, short of the barricades and off the platform's posts and pinching blocks; nothing
// else is ever thrown.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "content/level_file.h"
#include "game/core/asset_load_error.h"

namespace {

using namespace Tolvane;

[[noreturn]] void Misplaced(const char* what, int platform, Content::LevelSpot spot, const char* where) {
  std::fprintf(stderr, "platform %d: a %s at x %g, z %g %s\n", platform, what, static_cast<double>(spot.x),
               static_cast<double>(spot.z), where);
  std::abort();
}

void ExpectPlaced(const Content::LevelFile& level, int platform, const std::vector<Content::LevelSpot>& spots,
                  const char* what) {
  const float half = level.width * 0.5f;
  const float front = Content::BarricadeFront(level, platform);
  const std::vector<Content::ShapeBlock> blocks = Content::ShapeBlocks(level, platform);
  for (const Content::LevelSpot& spot : spots) {
    if (!std::isfinite(spot.x) || !std::isfinite(spot.z)) Misplaced(what, platform, spot, "is no point");
    if (std::abs(spot.x) >= half) Misplaced(what, platform, spot, "lies off the side of the track");
    if (spot.z < 0.0f || spot.z > front) Misplaced(what, platform, spot, "lies off the platform's free part");
    for (const Content::ShapeBlock& block : blocks) {
      if (block.Covers(spot, 0.0f)) Misplaced(what, platform, spot, "lies inside a post or a pinching block");
    }
  }
}

// What the level builder asks of a loaded level.
void LayOut(const Content::LevelFile& level) {
  for (int p = 0; p < static_cast<int>(level.platforms.size()); ++p) {
    for (int color = 0; color < Content::RUNNER_COLORS; ++color) {
      ExpectPlaced(level, p, Content::ItemSpots(level, p, static_cast<Core::UnitColor>(color)), "item");
    }
    ExpectPlaced(level, p, Content::CoinSpots(level, p), "coin");
    ExpectPlaced(level, p, Content::KeySpots(level, p), "key");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    LayOut(Content::ParseLevelFile(text, "fuzz.json"));
  } catch (const Core::AssetLoadError&) {
  }
  try {
    Content::ParseLevelList(text, "levels.json");
  } catch (const Core::AssetLoadError&) {
  }
  return 0;
}
