#include "app/render/sprite_library.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <span>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "game/core/victory_dial.h"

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
float Polygon(P p, std::span<const P> v) {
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
// A polygon written in place: its corners stay on the stack.
float Polygon(P p, std::initializer_list<P> v) { return Polygon(p, std::span<const P>(v.begin(), v.size())); }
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

// The figures of the skins, each the head and shoulders of its runner, drawn on the 128-texel
// square: a head over a pair of shoulders, with the features cut out so they read at thumb size.
float Shoulders(P p, float halfWidth = 44.0f) { return RoundedBox(p, {64, 122}, {halfWidth, 26}, 22); }
float Eyes(P p, float y, float apart = 13.0f, float radius = 5.5f) {
  return Union(Circle(p, {64 - apart, y}, radius), Circle(p, {64 + apart, y}, radius));
}
// The lower half of a ring: a smile.
float Smile(P p, P centre, float radius, float width) {
  return Cut(Ring(p, centre, radius, width), Box(p, {centre.x, centre.y - radius}, {radius + width, radius}));
}
// The athlete: a sweatband standing proud of the round head, and a racing number on the chest.
float NormalFigure(P p) {
  const float head = Circle(p, {64, 56}, 29);
  const float band = RoundedBox(p, {64, 41}, {32, 4.5f}, 3);
  const float face = Union(Eyes(p, 58, 11, 4.5f), Smile(p, {64, 70}, 7, 3.5f));
  const float number = Union(Circle(p, {64, 114}, 11), Circle(p, {64, 114}, 9));
  const float chest = Union(Cut(Shoulders(p), number), Segment(p, {64, 108}, {64, 120}, 4));
  return Union(Union(Cut(Cut(head, Box(p, {64, 41}, {40, 7})), face), band), chest);
}
// The sprout: a pear-shaped head with two leaves on a stem, big dot eyes that catch the light and
// round cheeks, over a small round body with a pocket.
float MinionFigure(P p) {
  const float head = Union(Circle(p, {64, 63}, 29), Circle(p, {64, 46}, 20));
  const float stem = Segment(p, {64, 30}, {64, 19}, 4);
  const float leaves = Union(RoundedBox(Rotation(-30.0f)(p - P{54, 14}), {0, 0}, {11, 4.5f}, 4.5f),
                             RoundedBox(Rotation(30.0f)(p - P{74, 14}), {0, 0}, {11, 4.5f}, 4.5f));
  const float eyes = Cut(Eyes(p, 60, 12, 6.5f), Eyes(p, 57.5f, 14.5f, 2.0f));
  const float cheeks =
      Union(RoundedBox(p, {42, 74}, {5, 2.5f}, 2.5f), RoundedBox(p, {86, 74}, {5, 2.5f}, 2.5f));
  const float body = Cut(Shoulders(p, 36), RoundedBox(p, {64, 114}, {9, 6}, 2));
  return Union(Union(Cut(Cut(head, eyes), cheeks), Union(stem, leaves)), body);
}
// The block robot: a cube head with a slit visor, side bolts and an antenna with a ball, over a
// square-cut chest with a control panel.
float LegoFigure(P p) {
  const float head = RoundedBox(p, {64, 60}, {27, 25}, 4);
  const float visor = RoundedBox(p, {64, 55}, {19, 5}, 2);
  const float mouth = Box(p, {64, 72}, {8, 2});
  const float bolts = Union(Box(p, {33, 60}, {4, 8}), Box(p, {95, 60}, {4, 8}));
  const float antenna = Union(Segment(p, {64, 36}, {64, 20}, 4), Circle(p, {64, 15}, 6));
  const float panel = Union(Box(p, {54, 112}, {5, 5}), Circle(p, {74, 112}, 5));
  const float chest = Cut(RoundedBox(p, {64, 124}, {44, 28}, 5), panel);
  return Union(Union(Cut(Cut(head, visor), mouth), Union(bolts, antenna)), chest);
}
// The monkey: a round head with big round ears (their insides cut out), the pale eye patch and
// muzzle set in with a gap, nostrils and a smile.
float MonkeyFigure(P p) {
  const float ears = Cut(Union(Circle(p, {31, 52}, 14), Circle(p, {97, 52}, 14)),
                         Union(Circle(p, {29, 52}, 7), Circle(p, {99, 52}, 7)));
  const float head = Union(Circle(p, {64, 54}, 29), ears);
  const float face = Union(Circle(p, {55, 50}, 11), Union(Circle(p, {73, 50}, 11), Circle(p, {64, 68}, 15)));
  const float features = Union(Union(Eyes(p, 50, 9, 4.0f), Smile(p, {64, 70}, 6, 2.5f)),
                               Union(Circle(p, {60, 63}, 2.2f), Circle(p, {68, 63}, 2.2f)));
  return Union(Union(Cut(head, face + 3.0f), Cut(face, features)), Shoulders(p));
}
// The stone golem: a craggy head under a heavy brow with narrow glowing eyes, and a boulder on
// each shoulder of the wide chest (their corners make the outline craggy too).
float HalkFigure(P p) {
  // Plain arrays: these run for every texel painted, and a vector would go to the heap each time.
  const P rock[] = {{42, 30}, {57, 23}, {74, 25}, {88, 33}, {91, 58}, {84, 79}, {66, 85}, {46, 81}, {37, 60}};
  const float brow = Segment(p, {42, 48}, {86, 48}, 3.5f);
  const float eyes = Union(Segment(p, {48, 56}, {58, 59}, 5), Segment(p, {80, 56}, {70, 59}, 5));
  const float mouth = Segment(p, {56, 72}, {72, 72}, 3);
  const float head = Cut(Polygon(p, rock), Union(brow, Union(eyes, mouth)));
  const P leftRock[] = {{10, 106}, {15, 90}, {30, 82}, {45, 88}, {50, 106}, {42, 124}, {18, 126}};
  P rightRock[std::size(leftRock)];
  for (std::size_t i = 0; i < std::size(leftRock); ++i) rightRock[i] = {128 - leftRock[i].x, leftRock[i].y};
  const float boulders = Union(Polygon(p, leftRock), Polygon(p, rightRock)) - 1.5f;
  const float chest = Union(RoundedBox(p, {64, 124}, {42, 36}, 12), Box(p, {64, 86}, {16, 8}));
  return Union(head, Union(chest, boulders));
}
// The capsule toy: a two-tone ball head, a solid lid over a seam and a base shown as its rim with
// the face painted on it, a body with a round badge and the wind-up key sticking out behind.
float GachyFigure(P p) {
  const float ball = Circle(p, {64, 56}, 30);
  const float lid = Cut(ball, Box(p, {64, 80}, {40, 26}));
  const float base = std::max(ball, 57.0f - p.y);
  const float rim = Cut(base, base + 4.5f);
  const float face = Union(Eyes(p, 66, 10, 4.0f), Smile(p, {64, 72}, 6, 3));
  const float badge =
      Union(Cut(Circle(p, {64, 114}, 11), Circle(p, {64, 114}, 7)), Circle(p, {64, 114}, 3.5f));
  const float body = Union(Cut(Shoulders(p, 38), Circle(p, {64, 114}, 13)), badge);
  const float key = Union(Segment(p, {90, 94}, {101, 85}, 4.5f),
                          Union(Ring(p, {102, 76.5f}, 5, 3.5f), Ring(p, {109.5f, 86}, 5, 3.5f)));
  return Union(Union(lid, Union(rim, face)), Union(body, key));
}
// A skin's badge: the figure cut out of a disc, which reads on any backing.
float Badge(P p, float figure) { return Cut(Circle(p, {64, 64}, 62), figure + 2.0f); }

// Grow-item models, on the same square.
float ChickenLeg(P p) {
  const float meat = Union(Circle(p, {50, 50}, 32), Segment(p, {50, 50}, {84, 84}, 30));
  const float bone =
      Union(Segment(p, {80, 80}, {102, 102}, 11), Union(Circle(p, {108, 98}, 9), Circle(p, {98, 108}, 9)));
  return Union(Cut(meat, Segment(p, {80, 80}, {100, 100}, 17)), bone);
}
float Pill(P p) {
  const float capsule = Segment(p, {38, 90}, {90, 38}, 44);
  return Cut(capsule, Segment(p, {46, 46}, {82, 82}, 5));
}
float Pig(P p) {
  const P leftEar[] = {{26, 44}, {30, 10}, {56, 28}};
  const P rightEar[] = {{102, 44}, {98, 10}, {72, 28}};
  const float head = Union(Circle(p, {64, 68}, 44), Union(Polygon(p, leftEar), Polygon(p, rightEar)));
  const float snout = RoundedBox(p, {64, 80}, {22, 15}, 13);
  const float nostrils = Union(Circle(p, {56, 80}, 4.5f), Circle(p, {72, 80}, 4.5f));
  return Union(Cut(Cut(head, snout - 5.0f), Eyes(p, 56, 18, 5.0f)), Cut(snout, nostrils));
}
float Beer(P p) {
  const float glass = RoundedBox(p, {56, 76}, {30, 40}, 7);
  const float handle = Cut(Ring(p, {88, 76}, 17, 10), Box(p, {70, 76}, {16, 30}));
  const float foam = Union(Union(Circle(p, {36, 36}, 13), Circle(p, {56, 30}, 15)), Circle(p, {76, 36}, 13));
  const float ribs = Union(Box(p, {46, 84}, {2.5f, 22}), Box(p, {66, 84}, {2.5f, 22}));
  return Union(Union(Cut(glass, ribs), handle), Cut(foam, Box(p, {56, 50}, {34, 3})));
}
float Donut(P p) {
  const float ring = Ring(p, {64, 64}, 36, 40);
  float sprinkles = 1e9f;
  const P bits[][2] = {{{40, 44}, {48, 38}},
                       {{76, 30}, {86, 34}},
                       {{92, 62}, {96, 72}},
                       {{70, 92}, {80, 96}},
                       {{34, 76}, {38, 86}}};
  for (const auto& bit : bits) sprinkles = Union(sprinkles, Segment(p, bit[0], bit[1], 4.5f));
  return Cut(ring, sprinkles);
}
float Pizza(P p) {
  const P slice[] = {{16, 26}, {112, 26}, {64, 118}};
  const float body = Polygon(p, slice) - 3.0f;
  const float crustLine = Box(p, {64, 40}, {60, 2.5f});
  const float pepperoni =
      Union(Union(Circle(p, {48, 58}, 9), Circle(p, {78, 62}, 9)), Circle(p, {63, 88}, 8));
  return Cut(Cut(body, crustLine), pepperoni);
}
// The picture of a model not yet owned: only its outline.
float Outline(float d) { return std::fabs(d - 1.5f) - 3.0f; }

// A sector of the reward dial on a 256x128 patch: between radii 36 and 124 of the bottom middle,
// from `from` to `to` degrees counterclockwise from the right, with a gap to its neighbours.
float DialSector(P p, float from, float to) {
  const P q{p.x - 128.0f, 127.0f - p.y};  // y up
  const float radius = Length(q);
  const float ring = std::max(radius - 124.0f, 36.0f - radius);
  const auto outwards = [&q](float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    return q.x * std::cos(r) + q.y * std::sin(r);
  };
  const float sides = std::max(outwards(from - 90.0f), outwards(to + 90.0f));
  return std::max(ring, sides) + 1.5f;
}

}  // namespace

std::vector<std::uint8_t> SpriteLibrary::Coverage(int width, int height, const Distance& distance,
                                                  bool steady) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height);
  auto paint = [&](int x, int y) {
    // Row 0 is the top; shapes are described with y growing downwards, as in a drawing.
    const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
    coverage[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(std::lround(inside * 255.0f));
  };
  auto paintAll = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) paint(x, y);
    }
  };
  if (!steady) {
    paintAll(0, 0, width, height);
    return coverage;
  }
  // A steady distance changes by at most `reach` between the middle of a square and any of its
  // texel centres: when the middle lies farther from the edge than that, the soft edge's half
  // texel and a texel to spare for rounding, every texel of the square is wholly inside or wholly
  // outside and it is filled at once. A square near the edge is split in four, down to texels.
  auto fillSquare = [&](auto& self, int x0, int y0, int side) -> void {
    const int x1 = std::min(x0 + side, width), y1 = std::min(y0 + side, height);
    if (x0 >= x1 || y0 >= y1) return;
    if (side <= 2) {
      paintAll(x0, y0, x1, y1);
      return;
    }
    if (x1 - x0 == side && y1 - y0 == side) {
      const float half = static_cast<float>(side) * 0.5f;
      const float middle = distance(static_cast<float>(x0) + half, static_cast<float>(y0) + half);
      const float reach = std::sqrt(2.0f) * static_cast<float>(side - 1) * 0.5f;
      if (std::fabs(middle) >= 0.5f + reach + 1.0f) {
        const std::uint8_t fill = middle > 0.0f ? 0 : 255;
        for (int y = y0; y < y1; ++y) {
          std::fill_n(coverage.begin() + static_cast<std::ptrdiff_t>(y) * width + x0, side, fill);
        }
        return;
      }
    }
    const int h = side / 2;
    self(self, x0, y0, h);
    self(self, x0 + h, y0, h);
    self(self, x0, y0 + h, h);
    self(self, x0 + h, y0 + h, h);
  };
  constexpr int Square = 32;
  for (int y = 0; y < height; y += Square) {
    for (int x = 0; x < width; x += Square) fillSquare(fillSquare, x, y, Square);
  }
  return coverage;
}

AtlasSprite& SpriteLibrary::Paint(const std::string& name, const Recipe& recipe) {
  const int size = recipe.size;
  const int height = recipe.height > 0 ? recipe.height : size;
  const auto region = _atlas.Allocate(size, height);
  if (!region) throw std::logic_error("the sprite atlas is too small for '" + name + "'");
  const std::vector<std::uint8_t> coverage =
      Coverage(size, height, recipe.distance, recipe.steady && _painting == Painting::ByBlocks);
  _atlas.Write(*region, coverage.data(), size);
  const float w = static_cast<float>(_atlas.Width()), h = static_cast<float>(_atlas.Height());
  AtlasSprite sprite;
  sprite.uv = {static_cast<float>(region->x) / w, static_cast<float>(region->y) / h,
               static_cast<float>(region->x + size) / w, static_cast<float>(region->y + height) / h};
  sprite.width = static_cast<float>(size);
  sprite.height = static_cast<float>(height);
  sprite.border = recipe.border;
  return _sprites[name] = sprite;
}

SpriteLibrary::SpriteLibrary(Painting painting) : _painting(painting) {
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
    _recipes[name] = Recipe{size, border, [distance](float x, float y) { return distance(P{x, y}); }, 0, steady};
  };
  constexpr float S = 128.0f;  // icons are drawn on a 128-texel square
  const P c{S * 0.5f, S * 0.5f};
  add("rounded", 128, 48.0f, [c](P p) { return RoundedBox(p, c, {62, 62}, 40); });
  add("rounded_small", 64, 20.0f, [](P p) { return RoundedBox(p, {32, 32}, {30, 30}, 14); });
  add("circle", 128, 0.0f, [c](P p) { return Circle(p, c, 62); });
  add("ring", 128, 0.0f, [c](P p) { return Ring(p, c, 56, 12); });
  // The runners' shapes beside "circle", each filling about as much of the square as the circle.
  add("shape_triangle", 128, 0.0f, [](P p) { return Polygon(p, {{64, 6}, {122, 112}, {6, 112}}) - 3.0f; });
  add("shape_square", 128, 0.0f, [c](P p) { return RoundedBox(p, c, {54, 54}, 8); });
  add("shape_diamond", 128, 0.0f, [](P p) { return Polygon(p, {{64, 124}, {124, 64}, {64, 4}, {4, 64}}) - 2.0f; });
  // The keyboard focus's frame: a rounded line 16 texels wide, nine-sliced like "rounded".
  add("focus_ring", 128, 48.0f, [c](P p) { return std::fabs(RoundedBox(p, c, {54, 54}, 42)) - 8.0f; });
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
    for (const Rotation& turn : toothTurns) teeth = Union(teeth, RoundedBox(turn(p - c), {0, 0}, {10, 56}, 3));
    return Cut(Union(Circle(p, c, 42), teeth), Circle(p, c, 16));
  });
  add("icon_gift", 128, 0.0f, [](P p) {
    const float box = Union(Box(p, {64, 86}, {42, 32}), Box(p, {64, 46}, {50, 10}));
    const float ribbonGaps = Union(Box(p, {64, 70}, {5, 60}), Box(p, {64, 58}, {60, 3}));
    const float bow = Union(Ring(p, {48, 24}, 12, 8), Ring(p, {80, 24}, 12, 8));
    return Union(Cut(box, ribbonGaps), bow);
  });
  add("icon_video", 128, 0.0f, [](P p) {
    const P play[] = {{54, 44}, {86, 64}, {54, 84}};
    return Cut(RoundedBox(p, {64, 64}, {50, 38}, 12), Polygon(p, play));
  });
  add("icon_question", 128, 0.0f, [](P p) {
    const float hook = Cut(Ring(p, {64, 44}, 22, 13), Box(p, {44, 58}, {20, 14}));
    return Union(Union(hook, Segment(p, {64, 66}, {64, 78}, 13)), Circle(p, {64, 100}, 8));
  });
  struct Figure {
    const char* name;
    float (*shape)(P);
  };
  static constexpr Figure figures[] = {{"normal", NormalFigure}, {"minion", MinionFigure},
                                       {"lego", LegoFigure},     {"monkey", MonkeyFigure},
                                       {"halk", HalkFigure},     {"gachy", GachyFigure}};
  for (const Figure& figure : figures) {
    const auto shape = figure.shape;
    _recipes[std::string("skin_") + figure.name] = Recipe{128, 0.0f, [shape](float x, float y) {
                                                            return Badge({x, y}, shape({x, y}));
                                                          }};
    _recipes[std::string("skin_") + figure.name + "_clear"] = Recipe{128, 0.0f, [shape](float x, float y) {
                                                                       return shape({x, y});
                                                                     }};
  }
  add("skin_locked", 128, 0.0f, [](P p) {
    const float hook = Cut(Ring(p, {64, 50}, 20, 12), Box(p, {46, 62}, {18, 12}));
    const float mark = Union(Union(hook, Segment(p, {64, 70}, {64, 80}, 12)), Circle(p, {64, 98}, 7.5f));
    return Cut(Circle(p, {64, 64}, 62), mark + 2.0f);
  });
  static constexpr Figure models[] = {
      {"chikensleg", ChickenLeg}, {"pill", Pill},  {"pig", Pig}, {"beer", Beer},
      {"donut", Donut},           {"pizza", Pizza}};
  for (const Figure& model : models) {
    const auto shape = model.shape;
    _recipes[std::string("item_") + model.name] = Recipe{128, 0.0f, [shape](float x, float y) {
                                                           return shape({x, y});
                                                         }};
    _recipes[std::string("item_") + model.name + "_off"] = Recipe{128, 0.0f, [shape](float x, float y) {
                                                                    return Outline(shape({x, y}));
                                                                  }};
  }
  for (const CoreLogic::VictoryDialSector& sector : CoreLogic::VICTORY_DIAL_SECTORS) {
    const float from = sector.from, to = sector.to;
    _recipes[std::string(sector.sprite)] =
        Recipe{256, 0.0f, [from, to](float x, float y) { return DialSector({x, y}, from, to); }, 128};
  }
  add("dial_arrow", 128, 0.0f, [](P p) {
    const P needle[] = {{53, 110}, {64, 6}, {75, 110}};
    return Cut(Union(Polygon(p, needle), Circle(p, {64, 110}, 16)), Circle(p, {64, 110}, 6));
  });
  const std::vector<P> roof{{12, 62}, {64, 14}, {116, 62}};
  add("icon_home", 128, 0.0f, [=](P p) {
    return Union(Polygon(p, roof), Cut(Box(p, {64, 84}, {36, 30}), Box(p, {64, 96}, {10, 20})));
  });
}

std::vector<std::string> SpriteLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, recipe] : _recipes) names.push_back(name);
  return names;
}

const AtlasSprite* SpriteLibrary::Find(std::string_view name) {
  if (const auto painted = _sprites.find(name); painted != _sprites.end()) return &painted->second;
  const auto recipe = _recipes.find(name);
  if (recipe == _recipes.end()) return nullptr;
  return &Paint(recipe->first, recipe->second);
}

}  // namespace Tolvane::App
