#include "content/level_file.h"

// Where a level's things go on the track: the platforms one after another, the stretches of the
// holders and the barricades, the lanes' shares of the width, the blocks of a platform's shape and
// the spots of items, coins and keys. The loader's checks and the builder read the same rules.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tolvane::Content {
namespace {

using CoreLogic::UnitColor;

// Pinching blocks keep this far from a lane's centre: a runner and a little room.
constexpr float SHAPE_LANE_CLEARANCE = 0.9f;
// A post's centre keeps this far from a lane's: a runner, the post and a little room.
constexpr float POST_LANE_CLEARANCE = 0.8f;

// Patterns keep off the posts: a spot on one moves along the track past it.
LevelSpot ClearOfBlocks(LevelSpot spot, const std::vector<ShapeBlock>& blocks, float half) {
  for (const ShapeBlock& block : blocks) {
    if (!block.Covers(spot, 0.5f)) continue;
    if (block.sizeX < half) {
      spot.z = block.centre.z + block.sizeZ * 0.5f + 0.6f;  // a post: step past it
    } else {
      // A pinching block: move the spot across to the block's inner edge.
      const float inner =
          block.centre.x > 0 ? block.centre.x - block.sizeX * 0.5f : block.centre.x + block.sizeX * 0.5f;
      spot.x = inner + (block.centre.x > 0 ? -0.6f : 0.6f);
    }
  }
  return spot;
}

// The pseudo-random sequence of the Scatter pattern: the same on every machine and compiler.
class SpotSequence {
 public:
  explicit SpotSequence(std::uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  float Next() {  // in [0, 1)
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
  }

 private:
  std::uint64_t _state;
};

// Evenly spread along a stretch: the middle of each of `count` equal parts.
float Spread(Stretch stretch, int i, int count) {
  return stretch.from +
         (stretch.to - stretch.from) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
}

std::vector<LevelSpot> PatternSpots(const LevelFile& level, int platform, UnitColor color,
                                    const ItemLayout& layout) {
  const Stretch free = FreeStretch(level, platform);
  const float half = level.width * 0.5f - SIDE_MARGIN;
  const float lane = level.lanes[static_cast<std::size_t>(color)];
  std::vector<LevelSpot> spots;
  switch (layout.pattern) {
    case ItemPattern::Positions:
      return layout.positions;
    case ItemPattern::Lane:
      for (int i = 0; i < layout.count; ++i) spots.push_back({lane, Spread(free, i, layout.count)});
      break;
    case ItemPattern::Zigzag: {
      // Pairs side by side, each pair on the other side of the lane from the last.
      const int pairs = (layout.count + 1) / 2;
      for (int i = 0; i < layout.count; ++i) {
        const int pair = i / 2;
        const float side = pair % 2 == 0 ? -1.0f : 1.0f;
        const float x = lane + side * (i % 2 == 0 ? 0.5f : 1.4f);
        spots.push_back({std::clamp(x, -half, half), Spread(free, pair, pairs)});
      }
      break;
    }
    case ItemPattern::Scatter: {
      SpotSequence random(static_cast<std::uint64_t>(layout.seed) * 4 + static_cast<std::uint64_t>(color));
      for (int i = 0; i < layout.count; ++i) {
        const float x = -half + 2.0f * half * random.Next();
        spots.push_back({x, free.from + (free.to - free.from) * random.Next()});
      }
      break;
    }
    case ItemPattern::Rows: {
      constexpr int PER_ROW = 4;
      const int rows = (layout.count + PER_ROW - 1) / PER_ROW;
      for (int i = 0; i < layout.count; ++i) {
        const int row = i / PER_ROW;
        const int inRow = std::min(PER_ROW, layout.count - row * PER_ROW);
        const float x =
            -half + 2.0f * half * (static_cast<float>(i % PER_ROW) + 0.5f) / static_cast<float>(inRow);
        spots.push_back({x, Spread(free, row, rows)});
      }
      break;
    }
  }
  const std::vector<ShapeBlock> blocks = ShapeBlocks(level, platform);
  for (LevelSpot& spot : spots) spot = ClearOfBlocks(spot, blocks, level.width * 0.5f);
  return spots;
}

}  // namespace

int ExtraBrokenWalls(const LevelPlatform& platform) {
  int extra = 0;
  for (const PlatformBarricade& b : platform.barricades) {
    if (b.kind == CoreLogic::BarricadeType::BrokenWall) extra = std::max(extra, b.walls - 3);
  }
  return extra;
}

std::array<LaneShare, RUNNER_COLORS> LaneShares(const std::array<float, RUNNER_COLORS>& lanes, float width) {
  std::array<std::size_t, RUNNER_COLORS> order{};
  for (std::size_t c = 0; c < RUNNER_COLORS; ++c) order[c] = c;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return lanes[a] < lanes[b]; });
  std::array<LaneShare, RUNNER_COLORS> shares{};
  for (std::size_t i = 0; i < RUNNER_COLORS; ++i) {
    const float lane = lanes[order[i]];
    shares[order[i]] = {i == 0 ? -width * 0.5f : (lanes[order[i - 1]] + lane) * 0.5f,
                        i + 1 == RUNNER_COLORS ? width * 0.5f : (lane + lanes[order[i + 1]]) * 0.5f};
  }
  return shares;
}

std::array<float, RUNNER_COLORS> DefaultLanes(float width) {
  const float scale = width / 10.0f;
  return {-0.9f * scale, -3.3f * scale, 1.5f * scale, 3.6f * scale};
}

std::array<LaneShare, RUNNER_COLORS> LaneShares(const LevelFile& level) {
  return LaneShares(level.lanes, level.width);
}

float ElevatorPadX(const LevelFile& level, LevelSide side) {
  return (side == LevelSide::Left ? -1.0f : 1.0f) * (level.width * 0.5f - SIDE_MARGIN);
}

float PlatformStart(const LevelFile& level, int platform) {
  float z = TRACK_START;
  for (int p = 0; p < platform; ++p) z += level.platforms[static_cast<std::size_t>(p)].length;
  return z;
}

float TrackEnd(const LevelFile& level) {
  return PlatformStart(level, static_cast<int>(level.platforms.size()));
}

float BarricadeFront(const LevelFile& level, int platform) {
  const LevelPlatform& p = level.platforms[static_cast<std::size_t>(platform)];
  return p.length - BARRICADE_STRETCH - BROKEN_WALL_SPACING * static_cast<float>(ExtraBrokenWalls(p));
}

Stretch HolderStretch(int platform) { return platform == 0 ? Stretch{3.0f, 7.0f} : Stretch{0.0f, 3.0f}; }

Stretch FreeStretch(const LevelFile& level, int platform) {
  return {HolderStretch(platform).to + 1.0f, BarricadeFront(level, platform) - 1.0f};
}

bool ShapeBlock::Covers(LevelSpot spot, float margin) const {
  return std::abs(spot.x - centre.x) < sizeX * 0.5f + margin &&
         std::abs(spot.z - centre.z) < sizeZ * 0.5f + margin;
}

std::vector<ShapeBlock> ShapeBlocks(const LevelFile& level, int platform) {
  const LevelPlatform& p = level.platforms[static_cast<std::size_t>(platform)];
  const Stretch free = FreeStretch(level, platform);
  const float middle = (free.from + free.to) * 0.5f;
  const float half = level.width * 0.5f;
  std::vector<ShapeBlock> blocks;
  if (p.shape == PlatformShape::Pillars) {
    // Posts in the gaps between neighbouring lanes wide enough for one, staggered along the track.
    std::array<float, RUNNER_COLORS> lanes = level.lanes;
    std::sort(lanes.begin(), lanes.end());
    constexpr float POST = 0.4f;
    for (std::size_t i = 0; i + 1 < lanes.size(); ++i) {
      if (lanes[i + 1] - lanes[i] < 2.0f * POST_LANE_CLEARANCE) continue;
      const float z = middle + (i % 2 == 0 ? -2.5f : 2.5f);
      blocks.push_back({{(lanes[i] + lanes[i + 1]) * 0.5f, z}, POST, POST});
    }
  } else if (p.shape == PlatformShape::Narrows) {
    // Pinch to about 60 % of the width, but never over a lane.
    float open = level.width * 0.3f;
    for (const float lane : level.lanes) open = std::max(open, std::abs(lane) + SHAPE_LANE_CLEARANCE);
    const float depth = std::min(8.0f, free.to - free.from);
    if (half - open >= 0.3f && depth > 1.0f) {
      for (const float side : {-1.0f, 1.0f}) {
        blocks.push_back({{side * (half + open) * 0.5f, middle}, half - open, depth});
      }
    }
  }
  return blocks;
}

std::vector<LevelSpot> ItemSpots(const LevelFile& level, int platform, UnitColor color) {
  const LevelPlatform& p = level.platforms[static_cast<std::size_t>(platform)];
  return PatternSpots(level, platform, color, p.items[static_cast<std::size_t>(color)]);
}

std::vector<LevelSpot> CoinSpots(const LevelFile& level, int platform) {
  const LevelPlatform& p = level.platforms[static_cast<std::size_t>(platform)];
  if (p.coins.listed) return p.coins.positions;
  // Along the player's lane, swinging a little to either side of it.
  const float lane = level.lanes[static_cast<std::size_t>(UnitColor::Red)];
  const Stretch free = FreeStretch(level, platform);
  std::vector<LevelSpot> spots;
  for (int i = 0; i < p.coins.count; ++i) {
    spots.push_back({lane + (i % 2 == 0 ? 0.6f : -0.6f), Spread(free, i, p.coins.count)});
  }
  const std::vector<ShapeBlock> blocks = ShapeBlocks(level, platform);
  for (LevelSpot& spot : spots) spot = ClearOfBlocks(spot, blocks, level.width * 0.5f);
  return spots;
}

std::vector<LevelSpot> KeySpots(const LevelFile& level, int platform) {
  const LevelPlatform& p = level.platforms[static_cast<std::size_t>(platform)];
  if (p.keys.listed) return p.keys.positions;
  // Between the player's lane and the centre line, where only the player goes looking.
  const float x = level.lanes[static_cast<std::size_t>(UnitColor::Red)] * 0.5f + 0.6f;
  const Stretch free = FreeStretch(level, platform);
  std::vector<LevelSpot> spots;
  for (int i = 0; i < p.keys.count; ++i) spots.push_back({x, Spread(free, i, p.keys.count)});
  const std::vector<ShapeBlock> blocks = ShapeBlocks(level, platform);
  for (LevelSpot& spot : spots) spot = ClearOfBlocks(spot, blocks, level.width * 0.5f);
  return spots;
}

}  // namespace Tolvane::Content
