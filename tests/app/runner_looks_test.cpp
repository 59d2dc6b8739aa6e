// The runners and track items through the real renderer: every skin shows the team colour, a full
// runner is visibly bigger than a thin one, and the grow items stand out in their colours. With
// TOLVANE_LOOKS_DIR set, the pictures are written there as PNGs (runner_skins.png,
// running_runner.png and grow_items.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/render/frame_capture.h"
#include "app/render/scene_collector.h"
#include "content/visuals/item_visuals.h"
#include "content/visuals/runner_visuals.h"
#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/render/primitive_mesh.h"
#include "tests/app/offscreen_fixture.h"

namespace Tolvane::App::Testing {
namespace {

using Content::RunnerVisuals;
using Engine::Color;
using Engine::Vector3;

// Shows one skin at one weight, as the skin changer and the muscles resizer do.
void Dress(const RunnerVisuals& look, CoreLogic::SkinType skin, float weight) {
  // The model carries the parts of several skins side by side, so dressing means switching on the
  // head and body whose type matches and switching off the others.
  for (const Content::RunnerSkinParts& parts : look.skins) {
    parts.head->SetActive(parts.type == skin);
    parts.body->SetActive(parts.type == skin);
  }
  // Weights here run from 0 to 1 while the blend shape takes a percentage: 0.4 becomes 40.
  for (Engine::SkinnedMeshRenderer* mesh : look.muscleMeshes) mesh->SetBlendShapeWeight(0, weight * 100.0f);
  // The same weight drives the model's scale and, below, the bones, so the three ways of showing
  // bulk stay in step. Weight 0 gives the `from` scales and weight 1 the `to` scales.
  look.model->GetTransform().SetLocalScale(Vector3::Lerp(look.modelFrom, look.modelTo, weight));
  for (const Content::RunnerBoneScale& b : look.boneScales)
    b.bone->SetLocalScale(Vector3::Lerp(b.from, b.to, weight));
}

// Shared stage for the picture tests. A test opens a window first, then fills the world with
// ground, camera and figures, and finally draws and measures pixels, bones or the collected
// shadows. The materials in `colors` are indexed by the numeric value of UnitColor, and the pixel
// checks read their expected colours from the same materials the figures wear.
struct Looks : OffscreenTest {
  Content::UnitColorMaterials colors = Content::MakeUnitColorMaterials();

  // Replaces the fixture's runner with one whose window has the given size. Call it before
  // anything that uses `runner`, such as drawing or reaching the renderer.
  void OpenWide(int width, int height) {
    WindowedOptions options = OffscreenOptions();
    options.window.width = width;
    options.window.height = height;
    runner = std::make_unique<WindowedRunner>(world, options);
  }
  // Angles are in degrees: a positive x tips the view down, and y turns it around the vertical.
  // The camera is made the main one, which is how the skins test finds it again for projecting
  // points.
  Engine::Camera& Eye(Vector3 at, Vector3 euler, float fov = 30.0f) {
    Engine::SceneObject& o = world.ActiveScene().CreateObject("Camera");
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetLocalEulerAngles(euler);
    auto& camera = o.AddComponent<Engine::Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(fov);
    return camera;
  }
  void Ground(Color color = {0.55f, 0.62f, 0.7f, 1.0f}) {
    Engine::SceneObject& o = world.ActiveScene().CreateObject("Ground");
    // The box is 0.1 thick and centred at -0.05, which puts its top at height 0, where the figures
    // stand.
    o.GetTransform().SetPosition({0.0f, -0.05f, 0.0f});
    o.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box({60.0f, 0.1f, 30.0f}),
                                         std::make_shared<Engine::Material>("Ground", color));
  }
  // A runner standing at `at`, posed by its animator `seconds` into the state set by `prepare`.
  RunnerVisuals Runner(Vector3 at, float yaw, CoreLogic::UnitColor color, CoreLogic::SkinType skin,
                       float weight, const char* runningBool = nullptr, float seconds = 0.5f) {
    // The unit is created unborn and gets its visuals, animator and dress before Birth. The order
    // inside matters too: the limbs are bound from `look`, so the visuals have to be built first.
    Engine::SceneObject& unit = world.ActiveScene().CreateUnbornObject("Runner");
    unit.GetTransform().SetPosition(at);
    unit.GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    RunnerVisuals look = Content::BuildRunnerVisuals(unit, colors[static_cast<std::size_t>(color)]);
    auto& animator = unit.AddComponent<Engine::Animator>(Content::MakeRunnerAnimatorController());
    Content::BindRunnerLimbs(animator, look);
    Dress(look, skin, weight);
    world.Birth(unit);
    // With no name given the animator keeps the state its controller starts in.
    if (runningBool) animator.SetBool(runningBool, true);
    // A step of no length lets the animator take up the bool before any time is spent, so that
    // `seconds` is counted from there.
    animator.Advance(0.0f);
    animator.Advance(seconds);
    animator.SetSpeed(0.0f);  // held there while the window runs on real time
    return look;
  }
  void Save(const Image& image, const char* name) {
    // Without the variable nothing is written and the test's checks still run. The name is
    // appended after a slash, so the variable holds a folder.
    if (const char* dir = std::getenv("TOLVANE_LOOKS_DIR")) WritePng(std::string(dir) + "/" + name, image);
  }
};

bool Close(Rgb pixel, Color color, int tolerance) {
  // Lit surfaces are the colour scaled by the light: compare hues by the channel ratios.
  const float sum = static_cast<float>(pixel.r + pixel.g + pixel.b);
  // Below a sum of 60 out of 765 the ratios are too coarse to tell a hue. This also keeps a black
  // pixel from dividing by zero.
  if (sum < 60.0f) return false;
  // The colour must have some brightness, because its sum is a divisor as well.
  const float target = color.r + color.g + color.b;
  // Difference between the channel's part of the pixel and its part of the colour, on a 0 to 255
  // scale. Pixel (100, 50, 50) against colour (1, 0.5, 0.5) gives 0.5 - 0.5 = 0 for red, however
  // dim the light. A tolerance of 12 allows shares to differ by about 0.047.
  const auto share = [&](int v, float c) {
    return std::abs(static_cast<float>(v) / sum - c / target) * 255.0f;
  };
  return share(pixel.r, color.r) < static_cast<float>(tolerance) &&
         share(pixel.g, color.g) < static_cast<float>(tolerance) &&
         share(pixel.b, color.b) < static_cast<float>(tolerance);
}

struct ColumnCount {
  // Counted independently of `figure`, so one pixel may add to both.
  int team = 0;
  int figure = 0;  // pixels that are not the background or the ground
};

// Scans the columns from x0 up to but not including x1 over the full height of the picture, so
// head and feet are measured along with the body.
ColumnCount Count(const Image& image, int x0, int x1, Color team, Rgb background, Rgb ground) {
  ColumnCount out;
  for (int y = 0; y < image.height; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Rgb c = PixelAt(image, x, y);
      if (Close(c, team, 12)) ++out.team;
      // A pixel belongs to the figure when it is unlike both samples. The ground has the wider
      // tolerance, 40 against 14, which leaves out more of its changes in shade.
      if (!Near(c, background, 14) && !Near(c, ground, 40)) ++out.figure;
    }
  }
  return out;
}

TEST_F(Looks, EverySkinShowsTheTeamColourAndAFullRunnerIsBigger) {
  constexpr int Width = 1500, Height = 600;
  OpenWide(Width, Height);
  Ground();
  Eye({0.0f, 1.9f, -12.7f}, {3.0f, 0.0f, 0.0f}, 20.0f);
  // Pairs of a thin and a full runner, one pair per skin.
  const auto place = [](int s, int w) {
    // Skin 0 stands at -5.15 and -4.35, and skin 5 ends at -5.15 + 9.5 + 0.8 = 5.15, so the row is
    // centred in front of the camera.
    return -5.15f + static_cast<float>(s) * 1.9f + static_cast<float>(w) * 0.8f;
  };
  // Six skins left to right, each thin then full, in the four colours in turn.
  const CoreLogic::UnitColor palette[] = {CoreLogic::UnitColor::Red, CoreLogic::UnitColor::Blue,
                                          CoreLogic::UnitColor::Green, CoreLogic::UnitColor::Purple};
  for (int s = 0; s < 6; ++s) {
    for (int w = 0; w < 2; ++w) {
      const float x = place(s, w);
      // A yaw of 180 faces the camera, and the extra 20 shows a little of the side. Skins 4 and 5
      // wrap round to red and blue again.
      Runner({x, 0.0f, 0.0f}, 180.0f + 20.0f, palette[s % 4], static_cast<CoreLogic::SkinType>(s),
             static_cast<float>(w));
    }
  }
  const Image& image = Draw(3);
  Save(image, "runner_skins.png");
  // Both references come from the picture itself, so they include the lighting. Rows count from
  // the bottom: row 3 is ground and row 597 is background. Keep these two spots clear of runners
  // when moving the camera or the row.
  const Rgb background = PixelAt(image, 2, Height - 3);
  const Rgb ground = PixelAt(image, Width / 2, 3);
  Engine::Camera& camera = *Engine::Camera::Main(world);
  for (int s = 0; s < 6; ++s) {
    const Color team = colors[static_cast<std::size_t>(palette[s % 4])]->GetColor();
    ColumnCount thinFull[2];
    for (int w = 0; w < 2; ++w) {
      // Projects a point at height 1 on the runner to find its column, then counts 50 columns to
      // either side. Neighbours must stay more than 100 columns apart on screen, or their windows
      // would overlap and count the same pixels twice.
      const int cx = static_cast<int>(camera.WorldToScreenPoint({place(s, w), 1.0f, 0.0f}).x);
      thinFull[w] = Count(image, cx - 50, cx + 50, team, background, ground);
    }
    SCOPED_TRACE(std::string(CoreLogic::ToString(static_cast<CoreLogic::SkinType>(s))));
    EXPECT_GT(thinFull[0].team, 600) << "the team colour shows on the thin runner";
    EXPECT_GT(thinFull[1].team, 900) << "and on the full one";
    // Integer arithmetic for 15 percent more: a thin runner of 2000 pixels needs a full one above
    // 2300.
    EXPECT_GT(thinFull[1].figure, thinFull[0].figure * 115 / 100) << "full is visibly bigger than thin";
  }
}

TEST_F(Looks, ARunningRunnerIsMidStride) {
  OpenWide(540, 720);
  Ground({0.45f, 0.7f, 0.45f, 1.0f});
  // The eye stands ahead of the runner and to its side, and yaw 223 looks back at the origin.
  Eye({3.2f, 1.8f, 3.4f}, {10.0f, 223.0f, 0.0f}, 45.0f);
  const RunnerVisuals look = Runner({0.0f, 0.0f, 0.0f}, 0.0f, CoreLogic::UnitColor::Red,
                                    CoreLogic::SkinType::Normal, 0.4f, "Running", 1.0f);
  const Image& image = Draw(3);
  Save(image, "running_runner.png");
  // A quarter into the cycle the feet are well apart along the way the runner faces.
  const float apart =
      look.Bone(Content::RunnerBone::FootL).Position().z - look.Bone(Content::RunnerBone::FootR).Position().z;
  // The runner has yaw 0, so its stride lies along z. The sign only tells which foot leads, and
  // either may.
  EXPECT_GT(std::abs(apart), 0.4f);
}

// Every motion, side by side and seen from the side: each one puts the runner in a pose of its own.
TEST_F(Looks, EveryStatePosesTheRunnerItsOwnWay) {
  constexpr int Columns = 8;
  OpenWide(1500, 700);
  Ground({0.5f, 0.62f, 0.55f, 1.0f});
  // Looking along negative x at runners facing positive z shows them in profile.
  Eye({11.5f, 4.2f, 0.0f}, {17.0f, 270.0f, 0.0f}, 38.0f);
  struct Shot {
    // Serves both as the bool or trigger to set and as the name of the state expected afterwards.
    const char* name;
    bool isBool;
  };
  const Shot shots[] = {
      {"Idle", false},          {"Running", true},   {"Walking", true},           {"Kicked", true},
      {"Bike", false},          {"PushWall", false}, {"Mountain", false},         {"PoolSwim", false},
      {"Carrot", false},        {"Punching", false}, {"BotDance", false},         {"Throne", false},
      {"MountainSlide", false}, {"Kick", false},     {"DisposeBarricade", false}, {"BarricadeIdle", true}};
  // The bound must match the number of entries in `shots`.
  for (int i = 0; i < 16; ++i) {
    // Two rows of eight: shot 7 is at z = 7, x = 0, and shot 8 starts the back row at z = -7, x =
    // -3.
    const float z = -7.0f + static_cast<float>(i % Columns) * 2.0f,
                x = -static_cast<float>(i / Columns) * 3.0f;
    Engine::SceneObject& unit = world.ActiveScene().CreateUnbornObject("Runner");
    unit.GetTransform().SetPosition({x, 0.0f, z});
    unit.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    const RunnerVisuals look = Content::BuildRunnerVisuals(unit, colors[static_cast<std::size_t>(i % 4)]);
    auto& animator = unit.AddComponent<Engine::Animator>(Content::MakeRunnerAnimatorController());
    Dress(look, static_cast<CoreLogic::SkinType>(i % 6), 0.3f);
    world.Birth(unit);
    const std::string name = shots[i].name;
    // This state is approached through PushWall, which gets 0.3 seconds to get under way before
    // the bool is set.
    if (name == "BarricadeIdle") {
      animator.SetTrigger("PushWall");
      animator.Advance(0.3f);
    }
    // Idle needs no signal, since it is where the controller starts.
    if (name != "Idle") shots[i].isBool ? animator.SetBool(name, true) : animator.SetTrigger(name);
    animator.Advance(0.0f);
    // Kick and DisposeBarricade are looked at after 0.3 seconds instead of 1.3, early in their
    // motion.
    animator.Advance(name == "Kick" || name == "DisposeBarricade" ? 0.3f : 1.3f);
    animator.SetSpeed(0.0f);
    EXPECT_TRUE(animator.IsInState(name)) << name << " is " << animator.CurrentStateName();
  }
  // The picture is for looking at; what the test asserts is the state names.
  Save(Draw(3), "runner_poses.png");
}

// A runner is some forty meshes; together they cast one shadow the size of the runner.
TEST_F(Looks, EachRunnerCastsOneShadow) {
  Open();
  Ground();
  Eye({0.0f, 2.0f, -8.0f}, {8.0f, 0.0f, 0.0f});
  for (const float x : {-1.0f, 1.0f}) {
    Runner({x, 0.0f, 0.0f}, 0.0f, CoreLogic::UnitColor::Blue, CoreLogic::SkinType::Monkey, 0.5f, "Running");
  }
  // Runner() leaves its animators stopped, so they are set going again to have the limbs move.
  for (Engine::Animator* animator : world.FindAll<Engine::Animator>()) animator->SetSpeed(1.0f);
  Draw(3);
  // Both collections fill this one list, so the count of two below also shows that the second
  // replaced the first's shadows instead of adding to them.
  RenderList list;
  SceneCollector collector(runner->GetRenderer().Meshes());
  collector.Collect(world, {540, 960}, list);
  for (Engine::Animator* animator : world.FindAll<Engine::Animator>()) animator->Advance(0.3f);
  collector.Collect(world, {540, 960}, list);  // the parts have moved since the last look
  ASSERT_EQ(list.shadows.size(), 2u);
  for (const ShadowDraw& shadow : list.shadows) {
    // The bounds reject a shadow fitted to one small part as well as one spreading far beyond the
    // body.
    EXPECT_GT(shadow.radius, 0.3f);
    EXPECT_LT(shadow.radius, 1.2f);
  }
}

TEST_F(Looks, GrowItemsInTheirColours) {
  OpenWide(1200, 420);
  Ground({0.6f, 0.66f, 0.72f, 1.0f});
  Eye({0.0f, 4.2f, -6.0f}, {34.0f, 0.0f, 0.0f});
  const Content::ItemMeshes meshes = Content::MakeItemMeshes();
  for (int t = 0; t < 6; ++t) {
    for (int c = 0; c < 2; ++c) {
      Engine::SceneObject& item = world.ActiveScene().CreateUnbornObject("Item");
      item.GetTransform().SetPosition(
          {-4.4f + static_cast<float>(t) * 1.6f + static_cast<float>(c) * 0.7f, 0.0f, c * 0.6f});
      item.GetTransform().SetLocalEulerAngles({0.0f, -20.0f + 40.0f * static_cast<float>(c), 0.0f});
      const auto models = Content::BuildGrowItemModels(item, meshes);
      for (const Content::GrowItemModel& m : models) {
        // Every item gets the full set of models, and the one whose type equals t stays visible.
        m.model->SetActive(static_cast<int>(m.type) == t);
        if (static_cast<int>(m.type) == t) {
          // Only the slot that carries the team colour is replaced. The sum t + c makes the two
          // copies of a type differ in colour; colour 0 falls on type 0's first copy, type 3's
          // second and type 4's first.
          m.colorRenderer->SetSharedMaterial(m.colorSlot, colors[static_cast<std::size_t>((t + c) % 4)]);
        }
      }
      world.Birth(item);
    }
  }
  for (int i = 0; i < 3; ++i) {
    Engine::SceneObject& pickup = world.ActiveScene().CreateUnbornObject("Pickup");
    pickup.GetTransform().SetPosition({-1.2f + static_cast<float>(i) * 1.2f, 0.0f, 2.2f});
    if (i == 0) Content::BuildNeutralItemModel(pickup);
    if (i == 1) Content::BuildCoinModel(pickup);
    if (i == 2) Content::BuildKeyModel(pickup);
    world.Birth(pickup);
  }
  const Image& image = Draw(3);
  Save(image, "grow_items.png");
  int coloured = 0;
  // Looks at every second pixel both ways, a quarter of the picture, so 300 hits stand for roughly
  // 1200 pixels.
  for (int y = 0; y < image.height; y += 2) {
    for (int x = 0; x < image.width; x += 2) {
      if (Close(PixelAt(image, x, y), colors[0]->GetColor(), 12)) ++coloured;
    }
  }
  EXPECT_GT(coloured, 300) << "the red items show their colour";
}

}  // namespace
}  // namespace Tolvane::App::Testing
