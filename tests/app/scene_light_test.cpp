// A scene's own light decides how the renderer lights it; without one the renderer's daylight
// stays.
#include <gtest/gtest.h>

#include "app/render/render_list.h"
#include "app/render/scene_collector.h"
#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/render/light.h"
#include "tests/app/offscreen_fixture.h"

namespace Tolvane::App::Testing {
namespace {

using Engine::Vector3;

// Opens the window and gives the scene a main camera, leaving the light to the test. Collect()
// makes a new collector but refills the same `list`, so a later call has to overwrite the lighting
// of an earlier one.
struct SceneLight : OffscreenTest {
  RenderList list;
  SceneLight() {
    Open();
    world.ActiveScene().CreateObject("Camera").AddComponent<Engine::Camera>().SetMain(true);
  }
  void Collect() {
    SceneCollector collector(runner->GetRenderer().Meshes());
    collector.Collect(world, {540, 960}, list);
  }
};

TEST_F(SceneLight, TheFirstActiveLightSetsDirectionColourAndAmbient) {
  Engine::SceneObject& sun = world.ActiveScene().CreateObject("Sun");
  // Normalized, this is (0, -0.7071, 0.7071). The collected vector points back towards the light,
  // so both signs flip.
  sun.GetTransform().SetForward(Vector3(0.0f, -1.0f, 1.0f).Normalized());
  auto& light = sun.AddComponent<Engine::Light>();
  light.SetColor({1.0f, 0.5f, 0.25f, 1.0f});
  light.SetIntensity(0.8f);
  light.SetSkyColor({0.1f, 0.2f, 0.3f, 1.0f});
  Collect();
  EXPECT_NEAR(list.lighting.towardsLight.y, 0.7071f, 1e-3f);
  EXPECT_NEAR(list.lighting.towardsLight.z, -0.7071f, 1e-3f);
  // Colour times intensity: 1.0 * 0.8 = 0.8 for red and 0.25 * 0.8 = 0.2 for blue. The sky colour
  // is not scaled and stays 0.3.
  EXPECT_FLOAT_EQ(list.lighting.light.r, 0.8f);
  EXPECT_FLOAT_EQ(list.lighting.light.b, 0.2f);
  EXPECT_FLOAT_EQ(list.lighting.sky.b, 0.3f);

  // An inactive light counts as none, so the values must equal those of a default Lighting.
  sun.SetActive(false);
  Collect();
  EXPECT_FLOAT_EQ(list.lighting.light.r, Lighting{}.light.r) << "without a light the daylight is back";
  EXPECT_FLOAT_EQ(list.lighting.towardsLight.y, Lighting{}.towardsLight.y);
}

}  // namespace
}  // namespace Tolvane::App::Testing
