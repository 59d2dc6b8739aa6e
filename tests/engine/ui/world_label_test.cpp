/*
 * Runs one label through whole world frames and checks where it is placed and when it is hidden.
 * The label gets its target, an offset and the text it controls through SetContent, and the
 * outcome is read from IsShown, the text's enabled flag and the screen rectangle. Each step works
 * on the scene the step before left behind, so their order matters.
 */
#include "engine/ui/world_label.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace Engine {
namespace {

TEST(WorldLabel, FollowsItsPointOnScreenAndHidesBehindTheCamera) {
  UiScene scene;
  scene.ui.SetScreenSize(1080.0f, 1920.0f);
  SceneObject& cameraObject = scene.world.ActiveScene().CreateObject("camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  // The camera's pixel size equals the UI screen size, so its screen points and the label's
  // rectangle can be compared directly.
  camera.SetPixelSize(1080, 1920);
  SceneObject& target = scene.world.ActiveScene().CreateObject("block");
  target.GetTransform().SetPosition({1.0f, 0.0f, 10.0f});
  SceneObject& labelObject = scene.world.ActiveScene().CreateObject("label", &scene.canvasObject);
  UIRect& rect = labelObject.AddComponent<UIRect>();
  rect.PinTo({0.5f, 0.5f}, {200.0f, 80.0f});
  Text& text = labelObject.AddComponent<Text>();
  WorldLabel& label = labelObject.AddComponent<WorldLabel>();
  label.SetContent({target, {0.0f, 2.0f, 0.0f}, {&text}});

  scene.world.RunFrame(1.0f / 60.0f);
  scene.world.RunFrame(1.0f / 60.0f);
  // The block at (1, 0, 10) plus the label's offset (0, 2, 0) gives the world point (1, 2, 10).
  const Vector3 expected = camera.WorldToScreenPoint({1.0f, 2.0f, 10.0f});
  EXPECT_TRUE(label.IsShown());
  EXPECT_TRUE(text.Enabled());
  EXPECT_NEAR(rect.ScreenRect().Center().x, expected.x, 0.5f);
  EXPECT_NEAR(rect.ScreenRect().Center().y, expected.y, 0.5f);

  // Turned away: the mirrored projection must not put the label back on screen.
  cameraObject.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  scene.world.RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(label.IsShown());
  EXPECT_FALSE(text.Enabled());

  // Turning back must show the text again: hiding is not final while the target exists.
  cameraObject.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  scene.world.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(text.Enabled());

  // A target that is gone hides the label rather than leaving it where it was.
  scene.world.Destroy(target);
  scene.world.RunFrame(1.0f / 60.0f);
  scene.world.RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(label.IsShown());
}

}  // namespace
}  // namespace Engine
