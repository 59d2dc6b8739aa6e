#include "app/render/ui_batch.h"

#include <gtest/gtest.h>

namespace Tolvane::App {
namespace {

// A turned element moves only its own corners; the quads drawn before it stay where they were.
TEST(UiBatch, TurnsTheQuadsOfOneElementOnly) {
  UiBatch batch;
  batch.AddQuad({0, 0, 10, 10}, {}, Engine::Color::White(), AtlasPage::Sprites);
  const std::size_t first = batch.Vertices().size();
  batch.AddQuad({100, 100, 20, 40}, {}, Engine::Color::White(), AtlasPage::Sprites);
  batch.Turn(first, Engine::UITurn::About({110, 100}, 90.0f));

  EXPECT_FLOAT_EQ(batch.Vertices()[2].x, 10.0f);
  EXPECT_FLOAT_EQ(batch.Vertices()[2].y, 10.0f);
  // The top right corner (120, 140) swings a quarter counterclockwise about (110, 100).
  EXPECT_NEAR(batch.Vertices()[first + 2].x, 70.0f, 1e-3f);
  EXPECT_NEAR(batch.Vertices()[first + 2].y, 110.0f, 1e-3f);
}

}  // namespace
}  // namespace Tolvane::App
