#include "app/sprite_library.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace Tolvane::App {

namespace {

// Signed distances in texels, negative inside; shapes combine with min (union) and max (cut).
struct P {
  float x, y;
};
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
float Length(P p) { return std::sqrt(p.x * p.x + p.y * p.y); }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
// A turn by a fixed angle, its sine and cosine worked out once rather than for every texel.
struct Rotation {
  float c, s;
  explicit Rotation(float degrees)
      : c(std::cos(degrees * 3.14159265f / 180.0f)), s(std::sin(degrees * 3.14159265f / 180.0f)) {}
  P operator()(P p) const { return {c * p.x - s * p.y, s * p.x + c * p.y}; }
};

float Circle(P p, P centre, float radius) { return Length(p - centre) - radius; }
float Ring(P p, P centre, float radius, float width) {
  return std::fabs(Circle(p, centre, radius)) - width * 0.5f;
}
float RoundedBox(P p, P centre, P half, float radius) {
  const P q{std::fabs(p.x - centre.x) - half.x + radius, std::fabs(p.y - centre.y) - half.y + radius};
  const P outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Box(P p, P centre, P half) { return RoundedBox(p, centre, half, 0.0f); }
float Segment(P p, P a, P b, float thickness) {
  const P pa = p - a, ba = b - a;
  const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
  return Length({pa.x - ba.x * h, pa.y - ba.y * h}) - thickness * 0.5f;
}
// Any simple polygon: distance to the nearest edge, negative when an odd number of edges cross.
float Polygon(P p, const std::vector<P>& v) {
  float d = Dot(p - v[0], p - v[0]);
  bool inside = false;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const P e = v[j] - v[i], w = p - v[i];
    const float h = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
    const P b{w.x - e.x * h, w.y - e.y * h};
    d = std::min(d, Dot(b, b));
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
      inside = !inside;
    }
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}
float Union(float a, float b) { return std::min(a, b); }
float Cut(float a, float b) { return std::max(a, -b); }

std::vector<P> Star(P centre, float outer, float inner, int points) {
  std::vector<P> v;
  for (int i = 0; i < points * 2; ++i) {
    const float angle = 3.14159265f * (0.5f + static_cast<float>(i) / static_cast<float>(points));
    const float r = i % 2 == 0 ? outer : inner;
    v.push_back({centre.x + std::cos(angle) * r, centre.y - std::sin(angle) * r});
  }
  return v;
}

}  // namespace

std::vector<std::uint8_t> SpriteLibrary::Coverage(int size, const Distance& distance, bool steady) {
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(std::max(size, 0)) * std::max(size, 0));
  auto paint = [&](int x, int y) {
    // Row 0 is the top; shapes are described with y growing downwards, as in a drawing.
    const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
    coverage[static_cast<std::size_t>(y) * size + x] =
        static_cast<std::uint8_t>(std::lround(inside * 255.0f));
  };
  // A steady distance changes by at most `reach` between a block's middle and any of its texel
  // centres: when the middle lies farther from the edge than that, the soft edge's half texel and
  // a texel to spare for rounding, every texel of the block is wholly inside or wholly outside.
  constexpr int Block = 8;
  const float reach = std::sqrt(2.0f) * (Block - 1) * 0.5f;
  const float clear = 0.5f + reach + 1.0f;
  for (int by = 0; by < size; by += Block) {
    for (int bx = 0; bx < size; bx += Block) {
      const int x1 = std::min(bx + Block, size), y1 = std::min(by + Block, size);
      if (steady && x1 - bx == Block && y1 - by == Block) {
        const float middle =
            distance(static_cast<float>(bx) + Block * 0.5f, static_cast<float>(by) + Block * 0.5f);
        if (middle >= clear || middle <= -clear) {
          const std::uint8_t fill = middle > 0.0f ? 0 : 255;
          for (int y = by; y < y1; ++y) {
            std::fill_n(coverage.begin() + static_cast<std::ptrdiff_t>(y) * size + bx, Block, fill);
          }
          continue;
        }
      }
      for (int y = by; y < y1; ++y) {
        for (int x = bx; x < x1; ++x) paint(x, y);
      }
    }
  }
  return coverage;
}

AtlasSprite& SpriteLibrary::Paint(const std::string& name, const Recipe& recipe) {
  const int size = recipe.size;
  const auto region = _atlas.Allocate(size, size);
  if (!region) throw std::logic_error("the sprite atlas is too small for '" + name + "'");
  const std::vector<std::uint8_t> coverage = Coverage(size, recipe.distance, recipe.steady);
  _atlas.Write(*region, coverage.data(), size);
  const float w = static_cast<float>(_atlas.Width()), h = static_cast<float>(_atlas.Height());
  AtlasSprite sprite;
  sprite.uv = {static_cast<float>(region->x) / w, static_cast<float>(region->y) / h,
               static_cast<float>(region->x + size) / w, static_cast<float>(region->y + size) / h};
  sprite.width = sprite.height = static_cast<float>(size);
  sprite.border = recipe.border;
  return _sprites[name] = sprite;
}

SpriteLibrary::SpriteLibrary() {
  AddRecipes();
  // Plain colour samples the middle of a solid patch, away from its soft gap. Every frame needs it.
  AtlasSprite& white = Paint("white", {4, 0.0f, [](float, float) { return -4.0f; }});
  const float cu = (white.uv.u0 + white.uv.u1) * 0.5f, cv = (white.uv.v0 + white.uv.v1) * 0.5f;
  white.uv = {cu, cv, cu, cv};
  _white = &white;
}

SpriteLibrary::~SpriteLibrary() = default;

void SpriteLibrary::AddRecipes() {
  auto add = [this](const char* name, int size, float border, auto distance, bool steady = true) {
    _recipes[name] = Recipe{size, border, [distance](float x, float y) { return distance(P{x, y}); }, steady};
  };
  constexpr float S = 128.0f;  // icons are drawn on a 128-texel square
  const P c{S * 0.5f, S * 0.5f};
  add("rounded", 128, 48.0f, [c](P p) { return RoundedBox(p, c, {62, 62}, 40); });
  add("rounded_small", 64, 20.0f, [](P p) { return RoundedBox(p, {32, 32}, {30, 30}, 14); });
  add("circle", 128, 0.0f, [c](P p) { return Circle(p, c, 62); });
  add("ring", 128, 0.0f, [c](P p) { return Ring(p, c, 56, 12); });
  add("icon_check", 128, 0.0f, [](P p) {
    return Union(Segment(p, {22, 66}, {52, 96}, 18), Segment(p, {52, 96}, {106, 34}, 18));
  });
  add("icon_cross", 128, 0.0f, [](P p) {
    return Union(Segment(p, {28, 28}, {100, 100}, 18), Segment(p, {100, 28}, {28, 100}, 18));
  });
  add("icon_arrow_right", 128, 0.0f, [](P p) {
    return Union(Segment(p, {20, 64}, {100, 64}, 18),
                 Union(Segment(p, {66, 28}, {104, 64}, 18), Segment(p, {66, 100}, {104, 64}, 18)));
  });
  add("icon_arrow_left", 128, 0.0f, [](P p) {
    return Union(Segment(p, {28, 64}, {108, 64}, 18),
                 Union(Segment(p, {62, 28}, {24, 64}, 18), Segment(p, {62, 100}, {24, 64}, 18)));
  });
  const std::vector<P> play{{38, 22}, {108, 64}, {38, 106}};
  add("icon_play", 128, 0.0f, [=](P p) { return Polygon(p, play) - 2.0f; });
  add("icon_pause", 128, 0.0f, [](P p) {
    return Union(RoundedBox(p, {44, 64}, {14, 42}, 4), RoundedBox(p, {84, 64}, {14, 42}, 4));
  });
  const std::vector<P> star = Star({64, 68}, 60, 25, 5);
  add("icon_star", 128, 0.0f, [=](P p) { return Polygon(p, star) - 1.0f; });
  const std::vector<P> heartTip{{14, 56}, {64, 112}, {114, 56}};
  add("icon_heart", 128, 0.0f, [=](P p) {
    return Union(Union(Circle(p, {40, 44}, 28), Circle(p, {88, 44}, 28)), Polygon(p, heartTip));
  });
  add("icon_coin", 128, 0.0f, [=](P p) {
    return Union(Ring(p, c, 54, 10), Cut(Circle(p, c, 40), RoundedBox(p, c, {6, 22}, 3)));
  });
  const auto key = [](P p) {
    const float head = Ring(p, {36, 64}, 20, 12);
    const float shaft = Segment(p, {56, 64}, {112, 64}, 12);
    const float teeth = Union(Segment(p, {96, 64}, {96, 86}, 12), Segment(p, {80, 64}, {80, 80}, 12));
    return Union(head, Union(shaft, teeth));
  };
  add("icon_key", 128, 0.0f, key);
  // A key not yet found: the key's outline only.
  add("icon_key_slot", 128, 0.0f, [key](P p) { return std::fabs(key(p) - 1.5f) - 2.5f; });
  // On/off switches, a pill across the middle of the square: on is solid with the knob cut out on
  // the right (what lies below shows through), off is an outline with a solid knob on the left.
  add("switch_on", 128, 0.0f, [](P p) {
    return Cut(RoundedBox(p, {64, 64}, {60, 32}, 32), Circle(p, {92, 64}, 24));
  });
  add("switch_off", 128, 0.0f, [](P p) {
    return Union(std::fabs(RoundedBox(p, {64, 64}, {57, 29}, 29)) - 3.5f, Circle(p, {36, 64}, 22));
  });
  const std::vector<P> basket{{30, 40}, {112, 40}, {100, 82}, {42, 82}};
  add("icon_cart", 128, 0.0f, [=](P p) {
    const float body = Polygon(p, basket) - 2.0f;
    const float handle = Segment(p, {10, 26}, {30, 30}, 10);
    const float wheels = Union(Circle(p, {48, 102}, 11), Circle(p, {94, 102}, 11));
    return Union(Union(body, handle), wheels);
  });
  // The shackle's distance jumps where its arch meets its legs: not steady.
  add(
      "icon_lock", 128, 0.0f,
      [](P p) {
        const float body = Cut(RoundedBox(p, {64, 82}, {40, 32}, 8), Segment(p, {64, 74}, {64, 92}, 10));
        const float shackle =
            p.y < 52.0f ? Ring(p, {64, 50}, 26, 12)
                        : Union(Segment(p, {38, 50}, {38, 56}, 12), Segment(p, {90, 50}, {90, 56}, 12));
        return Union(body, shackle);
      },
      false);
  std::vector<Rotation> toothTurns;
  for (int i = 0; i < 8; ++i) toothTurns.emplace_back(45.0f * static_cast<float>(i));
  add("icon_gear", 128, 0.0f, [=](P p) {
    float teeth = 1e9f;
    for (const Rotation& turn : toothTurns)
      teeth = Union(teeth, RoundedBox(turn(p - c), {0, 0}, {10, 56}, 3));
    return Cut(Union(Circle(p, c, 42), teeth), Circle(p, c, 16));
  });
  add("icon_gift", 128, 0.0f, [](P p) {
    const float box = Union(Box(p, {64, 86}, {42, 32}), Box(p, {64, 46}, {50, 10}));
    const float ribbonGaps = Union(Box(p, {64, 70}, {5, 60}), Box(p, {64, 58}, {60, 3}));
    const float bow = Union(Ring(p, {48, 24}, 12, 8), Ring(p, {80, 24}, 12, 8));
    return Union(Cut(box, ribbonGaps), bow);
  });
  const std::vector<P> roof{{12, 62}, {64, 14}, {116, 62}};
  add("icon_home", 128, 0.0f, [=](P p) {
    return Union(Polygon(p, roof), Cut(Box(p, {64, 84}, {36, 30}), Box(p, {64, 96}, {10, 20})));
  });
}

const AtlasSprite* SpriteLibrary::Find(std::string_view name) {
  if (const auto painted = _sprites.find(name); painted != _sprites.end()) return &painted->second;
  const auto recipe = _recipes.find(name);
  if (recipe == _recipes.end()) return nullptr;
  return &Paint(recipe->first, recipe->second);
}

}  // namespace Tolvane::App
