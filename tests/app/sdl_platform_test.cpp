// What the front end starts, and when.
#include "app/desktop/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/app/offscreen_fixture.h"

namespace Tolvane::App::Testing {
namespace {

using SdlPlatformTest = OffscreenTest;

TEST_F(SdlPlatformTest, AudioOpensOnlyWhenFirstAskedFor) {
  Open();
  Draw(2);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing played, so audio stays closed";
  EXPECT_FALSE(runner->Platform().AudioOpen());

  ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // a sound device every machine has
  EXPECT_TRUE(runner->Platform().OpenAudio());
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_TRUE(runner->Platform().OpenAudio());
  EXPECT_TRUE(runner->Platform().AudioOpen());
  ::unsetenv("SDL_AUDIODRIVER");
}

TEST_F(SdlPlatformTest, TheLoopIsCappedAtSixtyHertzWhenTheDisplayGivesNoRate) {
  // The offscreen display reports no refresh rate, and its swap waits for nothing.
  Open();
  EXPECT_EQ(SdlPlatform::RefreshRate(runner->Window().Handle()), 0);
  EXPECT_EQ(runner->Pacer().FramesPerSecond(), 60);
}

TEST(SdlPlatform, AWindowNobodySeesIsOnlyFineWhenItWasAskedFor) {
  struct Case {
    const char* requested;
    const char* inUse;
    bool seen;
  };
  const Case cases[] = {
      {"", "x11", true},        {"", "wayland", true},
      {"", "kmsdrm", true},     {"", "android", true},
      {"", "offscreen", false}, {"", "dummy", false},
      {"", "evdev", false},     {"offscreen", "offscreen", true},  // tests and CI pictures
      {"dummy", "dummy", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SdlPlatform::WindowCanBeSeen(c.requested, c.inUse), c.seen) << c.requested << "/" << c.inUse;
  }
}

}  // namespace
}  // namespace Tolvane::App::Testing
