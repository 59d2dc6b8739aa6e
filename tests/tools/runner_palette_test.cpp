// The runner colours as players with red-green colour blindness see them: the colour maths checked
// against published values, then every pair of runner colours kept apart in the colour-blind
// palette under each kind of vision, lit and in shade as a race picture shows them.
#include "game/core/runner_palette.h"

#include <gtest/gtest.h>

#include <set>

#include "tools/colour_vision.h"

namespace Tolvane::Tools::ColourVision {
namespace {

using Core::ColourPalette;
using Core::RunnerPalette;
using Core::UnitColor;

TEST(ColourVisionMaths, DeltaE2000MatchesPublishedPairs) {
  // From Sharma, Wu and Dalal's test data: neutrals, large steps and the blue region where the
  // rotation term matters.
  struct Case {
    Lab one, two;
    double deltaE;
  };
  const Case cases[] = {
      {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {{50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
      {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
      {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
      {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{22.7233, 20.0904, -46.694}, {23.0331, 14.973, -42.5619}, 2.0373},
      {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const Case& c : cases) EXPECT_NEAR(DeltaE2000(c.one, c.two), c.deltaE, 1e-4);
}

TEST(ColourVisionMaths, GreysLookTheSameToEveryoneAndWhiteIsLightnessHundred) {
  for (double v : {0.0, 0.2, 0.5, 1.0}) {
    const Rgb grey{v, v, v};
    for (const Matrix* m : {&DEUTERANOPIA, &PROTANOPIA})
      EXPECT_LT(DeltaE2000(ToLab(grey), ToLab(Simulate(grey, *m))), 0.5) << v;
  }
  EXPECT_NEAR(ToLab({1.0, 1.0, 1.0})[0], 100.0, 1e-3);
}

Rgb Shaded(const Engine::Color& c, double light) { return {c.r * light, c.g * light, c.b * light}; }

// The least difference between two runner colours under `vision` (nullptr: normal sight), taken
// over the light levels a race shows a runner's colour at, from the sunlit top to the shaded side.
double LeastDifference(ColourPalette palette, const Matrix* vision, UnitColor a, UnitColor b) {
  double least = 1e9;
  for (double light : {1.0, 0.75, 0.55}) {
    Rgb one = Shaded(RunnerPalette::ColorOf(palette, a), light);
    Rgb two = Shaded(RunnerPalette::ColorOf(palette, b), light);
    if (vision) {
      one = Simulate(one, *vision);
      two = Simulate(two, *vision);
    }
    least = std::min(least, DeltaE2000(ToLab(one), ToLab(two)));
  }
  return least;
}

constexpr UnitColor RUNNERS[] = {UnitColor::Red, UnitColor::Blue, UnitColor::Green, UnitColor::Purple};

TEST(RunnerPaletteTest, ColourBlindRunnersStayApartUnderEveryKindOfVision) {
  // Clearly different at a glance: 20 is well past the ~10 where the standard red and green end
  // up under deuteranopia.
  constexpr double APART = 20.0;
  struct Vision {
    const char* name;
    const Matrix* matrix;
  };
  for (const Vision& v : {Vision{"normal", nullptr}, Vision{"deuteranopia", &DEUTERANOPIA},
                          Vision{"protanopia", &PROTANOPIA}}) {
    for (std::size_t i = 0; i < 4; ++i) {
      for (std::size_t j = i + 1; j < 4; ++j) {
        EXPECT_GE(LeastDifference(ColourPalette::ColourBlind, v.matrix, RUNNERS[i], RUNNERS[j]), APART)
            << v.name << ": " << ToString(RUNNERS[i]) << " and " << ToString(RUNNERS[j]);
      }
    }
  }
}

TEST(RunnerPaletteTest, TheStandardPaletteFailsColourBlindPlayersWhichIsWhyTheOtherExists) {
  // Red against green under deuteranopia: the confusion the second palette is there for.
  EXPECT_LT(LeastDifference(ColourPalette::Standard, &DEUTERANOPIA, UnitColor::Red, UnitColor::Green), 20.0);
}

TEST(RunnerPaletteTest, ThePlayersColourIsMuchLighterThanEveryRivalsInTheColourBlindPalette) {
  constexpr double LIGHTNESS_GAP = 30.0;  // L*, seen the same with any colour vision
  const double player = ToLab(Shaded(RunnerPalette::ColorOf(ColourPalette::ColourBlind, UnitColor::Red), 1.0))[0];
  for (UnitColor rival : {UnitColor::Blue, UnitColor::Green, UnitColor::Purple}) {
    for (const Matrix* vision : {&DEUTERANOPIA, &PROTANOPIA}) {
      const double playerSeen =
          ToLab(Simulate(Shaded(RunnerPalette::ColorOf(ColourPalette::ColourBlind, UnitColor::Red), 1.0), *vision))[0];
      const double rivalSeen =
          ToLab(Simulate(Shaded(RunnerPalette::ColorOf(ColourPalette::ColourBlind, rival), 1.0), *vision))[0];
      EXPECT_GE(playerSeen - rivalSeen, LIGHTNESS_GAP) << ToString(rival);
    }
    EXPECT_GE(player - ToLab(Shaded(RunnerPalette::ColorOf(ColourPalette::ColourBlind, rival), 1.0))[0],
              LIGHTNESS_GAP)
        << ToString(rival);
  }
}

TEST(RunnerPaletteTest, EveryRunnerHasAShapeOfItsOwn) {
  std::set<Core::RunnerShape> shapes;
  std::set<std::string_view> sprites;
  for (UnitColor c : RUNNERS) {
    shapes.insert(RunnerPalette::ShapeOf(c));
    sprites.insert(RunnerPalette::SpriteOf(RunnerPalette::ShapeOf(c)));
  }
  EXPECT_EQ(shapes.size(), 4u);
  EXPECT_EQ(sprites.size(), 4u);
}

}  // namespace
}  // namespace Tolvane::Tools::ColourVision
