// What the front end starts, and when.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/sdl_platform.h"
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

TEST(SdlPlatform, KnowsWhichDriversShowNothing) {
  for (const char* unseen : {"offscreen", "dummy", "evdev"}) EXPECT_FALSE(SdlPlatform::DriverShowsWindows(unseen));
  for (const char* seen : {"x11", "wayland", "kmsdrm", "cocoa", "windows", "android"}) {
    EXPECT_TRUE(SdlPlatform::DriverShowsWindows(seen));
  }
}

}  // namespace
}  // namespace Tolvane::App::Testing
