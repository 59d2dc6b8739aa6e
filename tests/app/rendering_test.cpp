// Pictures from the real renderer: the scene through the main camera, blend shapes, the
// interface's images and text.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "tests/app/offscreen_fixture.h"

namespace Tolvane::App::Testing {
namespace {

using Engine::Color;
using Engine::Vector3;

struct SceneRendering : OffscreenTest {
  Engine::SceneObject& Camera(Vector3 at = Vector3::Zero()) {
    Engine::SceneObject& o = world.ActiveScene().CreateObject("Camera");
    o.GetTransform().SetPosition(at);
    o.AddComponent<Engine::Camera>().SetMain(true);
    return o;
  }
  Engine::SceneObject& Box(Vector3 at, Color color, Vector3 size = Vector3::One()) {
    Engine::SceneObject& o = world.ActiveScene().CreateObject("Box");
    o.GetTransform().SetPosition(at);
    auto material = std::make_shared<Engine::Material>("Paint", color);
    material->SetSmoothness(0.0f);
    o.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box(size), material);
    return o;
  }
};

// Red over the whole middle of the screen and the background at the corners, on desktop GL and
// on GLES 3 (the same shaders with the other version line).
class RedBox : public SceneRendering, public ::testing::WithParamInterface<bool> {};

TEST_P(RedBox, InFrontOfTheCameraFillsTheCentreWithRed) {
  Open(GetParam());
  Camera();
  Box({0.0f, 0.0f, 5.0f}, Color::Red());
  const Image& image = Draw(2);
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  for (auto [x, y] : {std::pair{270, 480}, {250, 470}, {290, 490}}) {
    const Rgb c = PixelAt(image, x, y);
    EXPECT_GT(c.r, 120) << x << "," << y;
    EXPECT_LT(c.g, 40) << x << "," << y;
    EXPECT_LT(c.b, 40) << x << "," << y;
  }
  const Rgb corner = PixelAt(image, 5, 5);
  EXPECT_GT(corner.g, 150) << "the background shows where the box is not";
}

INSTANTIATE_TEST_SUITE_P(Contexts, RedBox, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles3" : "Desktop33"; });

TEST_F(SceneRendering, ABoxBehindTheCameraIsNotDrawn) {
  Camera();
  Box({0.0f, 0.0f, -5.0f}, Color::Red());
  const Rgb c = PixelAt(Draw(2), 270, 480);
  EXPECT_FALSE(c.r > 120 && c.g < 40);
}

// Only meshes that reach into the view cost a draw; a long one whose middle lies off screen still
// shows its near end at the edge. The camera at the origin looks along +Z and sees about 1.6 m to
// either side at 5 m.
TEST_F(SceneRendering, MeshesWhollyOutOfViewAreNotDrawn) {
  Camera();
  Box({0.0f, 0.0f, 5.0f}, Color::Gray());
  Box({5.0f, 0.0f, 5.0f}, Color::Red(), {8.0f, 1.0f, 1.0f});  // reaches in from the right, to x 1
  for (const Vector3 out : {Vector3{0.0f, 0.0f, -5.0f}, Vector3{6.0f, 0.0f, 5.0f}, Vector3{0.0f, -8.0f, 5.0f},
                            Vector3{0.0f, 0.0f, 1200.0f}}) {
    Box(out, Color::Blue());
  }
  const Image& image = Draw(2);
  const auto groups = runner->GetRenderer().MeshGroups();
  EXPECT_EQ(std::vector<std::uint32_t>(groups.begin(), groups.end()), std::vector<std::uint32_t>{2})
      << "the two boxes in view, one draw of the box";
  const Rgb edge = PixelAt(image, 530, 480);
  EXPECT_TRUE(edge.r > 120 && edge.g < 40) << "the long box's end shows at the right edge";
}

// A capsule seen from the front: its muscle shape at full weight reaches pixels that the plain
// body leaves to the background.
TEST_F(SceneRendering, BlendShapeWeightsWidenTheBody) {
  Camera({0.0f, 0.0f, -4.0f});
  Engine::CapsuleShape shape;
  shape.muscleBulge = 0.6f;
  Engine::SceneObject& body = world.ActiveScene().CreateObject("Body");
  auto& skin = body.AddComponent<Engine::SkinnedMeshRenderer>(
      Engine::PrimitiveMesh::Capsule(shape), std::make_shared<Engine::Material>("Skin", Color::Red()));
  // At full weight the waist's radius of 0.5 grows by 60 % to 0.8: look at 0.65 from the axis.
  const float pixelsPerUnit = 480.0f / (4.0f * std::tan(30.0f * 3.14159265f / 180.0f));
  const int x = 270 + static_cast<int>(0.65f * pixelsPerUnit);
  auto isBody = [&](const Image& image) {
    const Rgb c = PixelAt(image, x, 480);
    return c.r > 80 && c.g < 40;
  };
  EXPECT_FALSE(isBody(Draw(2)));
  skin.SetBlendShapeWeight(0, 100.0f);
  EXPECT_TRUE(isBody(Draw(1)));
}

// Seen from the side: the ground under a ball shows no shadow while the ball keeps still, and a
// soft dark disc once it has moved.
TEST_F(SceneRendering, AnObjectThatMovesCastsABlobShadowOnTheGroundBelow) {
  Engine::SceneObject& eye = Camera({0.0f, 1.5f, -6.0f});
  eye.GetTransform().SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
  Box({0.0f, -0.25f, 0.0f}, Color::Gray(), {10.0f, 0.5f, 10.0f});
  Engine::SceneObject& ball = world.ActiveScene().CreateObject("Ball");
  ball.GetTransform().SetPosition({0.0f, 1.5f, 0.0f});
  ball.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Sphere(0.5f),
                                          std::make_shared<Engine::Material>("Ball", Color::Blue()));
  auto groundUnderBall = [&](const Image& image) {
    const Vector3 p = eye.GetComponent<Engine::Camera>()->WorldToScreenPoint({0.0f, 0.0f, -0.25f});
    const Rgb c = PixelAt(image, static_cast<int>(p.x), static_cast<int>(p.y));
    return c.r + c.g + c.b;
  };
  const int lit = groundUnderBall(Draw(2));
  ball.GetTransform().SetPosition({0.0f, 1.5f, 0.01f});
  const int shaded = groundUnderBall(Draw(2));
  EXPECT_LT(shaded, lit * 85 / 100);
}

TEST_F(SceneRendering, APlayedParticleBurstShowsUntilItFades) {
  Camera();
  Engine::ParticleBurst burst;
  burst.count = 20;
  burst.speed = 0.0f;  // they stay where they are born, in front of the camera
  burst.gravity = 0.0f;
  burst.size = 0.6f;
  burst.lifetime = 0.5f;
  burst.color = Color::Magenta();
  Engine::SceneObject& sparks = world.ActiveScene().CreateObject("Sparks");
  sparks.GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
  auto& system = sparks.AddComponent<Engine::ParticleSystem>(burst, 32);
  auto magentaAtCentre = [&](const Image& image) {
    const Rgb c = PixelAt(image, 270, 480);
    return c.r > 150 && c.b > 150 && c.g < 120;
  };
  EXPECT_FALSE(magentaAtCentre(Draw(1)));
  system.Play();
  EXPECT_TRUE(magentaAtCentre(Draw(1)));
  // The window runs on real time: draw until a second of game time has passed.
  const double until = world.GetTime().GameTime() + 1.0;
  while (world.GetTime().GameTime() < until) Draw(1);
  EXPECT_FALSE(magentaAtCentre(Draw(1))) << "a second later the burst is over";
}

// Programs are compiled by the first frame that draws with them: a scene of plain boxes needs only
// the lit one, a body with blend shapes weighted in and a particle burst each bring in theirs, and
// drawing them again compiles nothing more. A body whose shapes all stand at 0 draws as a plain mesh.
TEST_F(SceneRendering, EachProgramIsCompiledByTheFirstFrameThatDrawsWithIt) {
  Camera();
  Box({0.0f, 0.0f, 5.0f}, Color::Red());
  Draw(1);
  const Renderer& renderer = runner->GetRenderer();
  EXPECT_EQ(renderer.CompiledPrograms(), 1) << "a box is drawn with the lit program only";

  Engine::SceneObject& body = world.ActiveScene().CreateObject("Body");
  body.GetTransform().SetPosition({1.2f, 0.0f, 6.0f});
  Engine::CapsuleShape shape;
  shape.muscleBulge = 0.4f;
  auto& skinned = body.AddComponent<Engine::SkinnedMeshRenderer>(
      Engine::PrimitiveMesh::Capsule(shape), std::make_shared<Engine::Material>("Skin", Color::Blue()));
  const Rgb still = PixelAt(Draw(1), 436, 480);
  EXPECT_EQ(renderer.CompiledPrograms(), 1) << "shapes at weight 0 need no program of their own";
  EXPECT_TRUE(still.b > 120 && still.r < 60) << "the body is drawn all the same";
  skinned.SetBlendShapeWeight(0, 60.0f);
  Draw(1);
  EXPECT_EQ(renderer.CompiledPrograms(), 2) << "weighted blend shapes bring in their lit program";

  Engine::ParticleBurst burst;
  burst.speed = 0.0f;
  burst.lifetime = 5.0f;
  Engine::SceneObject& sparks = world.ActiveScene().CreateObject("Sparks");
  sparks.GetTransform().SetPosition({-1.0f, 0.0f, 6.0f});
  sparks.AddComponent<Engine::ParticleSystem>(burst, 8).Play();
  Draw(2);
  EXPECT_EQ(renderer.CompiledPrograms(), 3) << "particles bring in theirs, once";
  const Rgb box = PixelAt(Draw(1), 270, 480);
  EXPECT_TRUE(box.r > 120 && box.g < 40) << "the box is still drawn after the programs came in";
}

struct InterfaceRendering : OffscreenTest {
  Engine::SceneObject& canvas = world.ActiveScene().CreateObject("Canvas");
  InterfaceRendering() { canvas.AddComponent<Engine::Canvas>(); }

  Engine::SceneObject& Element(const char* name, Engine::Vector2 centre, Engine::Vector2 size) {
    Engine::SceneObject& o = world.ActiveScene().CreateObject(name, &canvas);
    o.AddComponent<Engine::UIRect>().PinTo({0.0f, 0.0f}, size, centre);
    return o;
  }
};

TEST_F(InterfaceRendering, AButtonShowsItsColourWhereTheLayoutPutsIt) {
  // Canvas units: the 540x960 window shows the 1080x1920 canvas at half size.
  Engine::SceneObject& button = Element("Button", {300.0f, 1400.0f}, {400.0f, 160.0f});
  button.AddComponent<Engine::Image>(Engine::Sprite{"rounded"}).SetColor(Color(0.0f, 0.8f, 0.2f));
  const Image& image = Draw(2);
  const Engine::Rect r = button.GetComponent<Engine::UIRect>()->ScreenRect();
  EXPECT_FLOAT_EQ(r.width, 200.0f);
  EXPECT_FLOAT_EQ(r.Center().x, 150.0f);
  EXPECT_FLOAT_EQ(r.Center().y, 700.0f);
  const Rgb green{0, 204, 51};
  EXPECT_TRUE(Near(PixelAt(image, 150, 700), green));
  EXPECT_TRUE(Near(PixelAt(image, static_cast<int>(r.x) + 30, static_cast<int>(r.y) + 5), green));
  EXPECT_FALSE(Near(PixelAt(image, static_cast<int>(r.XMax()) + 4, 700), green)) << "nothing right of it";
  EXPECT_FALSE(Near(PixelAt(image, 150, static_cast<int>(r.YMax()) + 4), green)) << "nothing above it";
  // The rounded corner leaves the very corner pixel to the background.
  EXPECT_FALSE(Near(PixelAt(image, static_cast<int>(r.x), static_cast<int>(r.y)), green));
}

TEST_F(InterfaceRendering, TextDrawsInkInsideItsRectangleOnly) {
  Engine::SceneObject& label = Element("Label", {540.0f, 960.0f}, {600.0f, 200.0f});
  auto& text = label.AddComponent<Engine::Text>("Tolvane");
  text.SetFontSize(120.0f);
  text.SetColor(Color::Black());
  const Image& image = Draw(2);
  const Rgb background = PixelAt(image, 5, 5);
  auto inkIn = [&](int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) ink += Near(PixelAt(image, x, y), background, 30) ? 0 : 1;
    }
    return ink;
  };
  // The rectangle is 300x100 pixels centred on the screen.
  EXPECT_GT(inkIn(120, 430, 420, 530), 1500);
  EXPECT_EQ(inkIn(0, 0, 540, 400), 0);
  EXPECT_EQ(inkIn(0, 560, 540, 960), 0);
}

// The interface texture starts with the atlases' top rows only and grows as glyphs fill them:
// text drawn before it grew looks the same afterwards, to the byte.
TEST_F(InterfaceRendering, TextKeepsItsLookWhenTheAtlasTextureGrowsUnderIt) {
  Engine::SceneObject& first = Element("First", {540.0f, 1700.0f}, {900.0f, 200.0f});
  auto& firstText = first.AddComponent<Engine::Text>("Tolvane");
  firstText.SetFontSize(120.0f);
  firstText.SetColor(Color::Black());
  auto pixelsOfFirst = [&](const Image& image) {
    const Engine::Rect r = first.GetComponent<Engine::UIRect>()->ScreenRect();
    std::vector<std::uint8_t> pixels;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) {
        const std::uint8_t* p = image.At(x, y);
        pixels.insert(pixels.end(), p, p + 3);
      }
    }
    return pixels;
  };
  const std::vector<std::uint8_t> before = pixelsOfFirst(Draw(2));
  const int heightBefore = runner->GetRenderer().InterfaceTexture().Height();

  // Big glyphs, far below the first label, fill many more of the atlas's rows.
  const char* lines[] = {"ABCDEFGHIJKLMNOP", "QRSTUVWXYZabcdef", "ghijklmnopqrstuv", "wxyz0123456789&%"};
  for (int i = 0; i < 4; ++i) {
    Engine::SceneObject& more =
        Element("More", {540.0f, 250.0f + 150.0f * static_cast<float>(i)}, {1000.0f, 150.0f});
    more.AddComponent<Engine::Text>(lines[i]).SetFontSize(200.0f);
  }
  const std::vector<std::uint8_t> after = pixelsOfFirst(Draw(1));
  ASSERT_GT(runner->GetRenderer().InterfaceTexture().Height(), heightBefore) << "the texture did not grow";
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace Tolvane::App::Testing
