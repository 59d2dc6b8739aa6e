#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/render/glyph_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "tests/app/offscreen_fixture.h"

namespace Tolvane::App::Testing {
namespace {

using Engine::Color;

struct InterfaceFrame : OffscreenTest {
  Engine::SceneObject& canvas = world.ActiveScene().CreateObject("Canvas");
  InterfaceFrame() { canvas.AddComponent<Engine::Canvas>(); }

  Engine::Text& Label(const std::string& text) {
    Engine::SceneObject& o = world.ActiveScene().CreateObject("Label", &canvas);
    o.AddComponent<Engine::UIRect>().PinTo({0.5f, 0.5f}, {800.0f, 300.0f});
    auto& label = o.AddComponent<Engine::Text>(text);
    label.SetFontSize(200.0f);
    label.SetColor(Color::Black());
    return label;
  }
  // Dark pixels in the middle of the window, where the label is.
  int Ink(const Image& image) const {
    int ink = 0;
    for (int y = 400; y < 560; ++y) {
      for (int x = 70; x < 470; ++x) ink += PixelAt(image, x, y).r < 100 ? 1 : 0;
    }
    return ink;
  }
};

// What the start-up benchmark relies on: a one-frame run presents exactly one frame and ends the
// way every run ends, with the quit notification.
TEST_F(InterfaceFrame, AOneFrameRunPresentsOneFrameAndQuits) {
  Label("Tolvane");
  Open();
  EXPECT_EQ(runner->Run({1, std::nullopt}), 1u);
  EXPECT_EQ(runner->FramesDrawn(), 1u);
  EXPECT_TRUE(world.QuitNotified());
  EXPECT_FALSE(runner->Step());
}

// A name in CJK reaches the screen as its own characters, not as the question marks drawn for
// characters no font has.
TEST_F(InterfaceFrame, ANameInChineseIsDrawnFromTheFallbackFont) {
  const std::string& fallback = DefaultFallbackFontPaths.front();
  if (!std::filesystem::exists(fallback)) GTEST_SKIP() << fallback << " is not installed";
  Engine::Text& label = Label("??");
  const int questionInk = Ink(Draw(2));
  label.SetText("名前");
  const Image& image = Draw(2);
  const int nameInk = Ink(image);
  EXPECT_GT(questionInk, 500);
  EXPECT_GT(nameInk, questionInk * 3 / 2) << "two full-width characters have far more ink than two '?' ("
                                          << nameInk << " against " << questionInk << ")";
}

}  // namespace
}  // namespace Tolvane::App::Testing
