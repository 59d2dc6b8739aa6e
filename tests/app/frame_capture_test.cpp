// Screenshots: compressed PNG files that read back as the pixels that were drawn.
#include "app/render/frame_capture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "tests/app/offscreen_fixture.h"

namespace Tolvane::App::Testing {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, made before its body and removed afterwards with everything
// in it.
struct Screenshot : OffscreenTest {
  // The process id and the test name together keep tests that run side by side out of each other's
  // files.
  fs::path folder =
      fs::temp_directory_path() /
      ("tolvane-shots-" + std::to_string(::getpid()) + "-" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  Screenshot() { fs::create_directories(folder); }
  ~Screenshot() override { fs::remove_all(folder); }

  // The file as an image, through the same library's reader.
  static Image Load(const fs::path& path) { return ReadPng(path.string()); }
};

TEST_F(Screenshot, APictureReadsBackExactlyAndAFlatOneIsSmall) {
  struct Case {
    const char* name;
    bool flat;
    std::uintmax_t maxBytes;  // a stored PNG of this size is over 2 MB
  };
  // The pattern's raw pixels take 540 * 960 * 4 = 2,073,600 bytes, so its limit allows little more
  // than that, while the flat picture must shrink to about a hundredth.
  for (const Case c : {Case{"flat", true, 20'000}, Case{"pattern", false, 2'100'000}}) {
    Image image{540, 960, std::vector<std::uint8_t>(540 * 960 * 4)};
    for (std::size_t i = 0; i < image.rgba.size(); ++i) {
      // Every fourth byte is alpha and stays 255. A row is 540 * 4 = 2160 bytes, so i / 2160 is
      // the row number, and each row of the pattern starts 17 higher than the last: byte 2160
      // gives 15120 + 1 = 15121, which is 17 modulo 256.
      image.rgba[i] = i % 4 == 3 ? 255 : c.flat ? 90 : static_cast<std::uint8_t>(i * 7 + i / 2160);
    }
    const fs::path path = folder / (std::string(c.name) + ".png");
    WritePng(path.string(), image);
    EXPECT_LE(fs::file_size(path), c.maxBytes) << c.name;
    const Image back = Load(path);
    EXPECT_EQ(back.width, image.width);
    EXPECT_EQ(back.height, image.height);
    EXPECT_TRUE(back.rgba == image.rgba) << c.name << ": the pixels changed on the way";
  }
}

TEST_F(Screenshot, FailuresNameThePath) {
  // The folder "missing" is never created, so a file in it can be neither written nor read.
  const std::string nowhere = (folder / "missing" / "shot.png").string();
  const Image pixel{1, 1, {1, 2, 3, 255}};
  // Two different failures: a good picture with nowhere to go, and a picture without pixels whose
  // folder does exist.
  for (const auto& [path, image] :
       {std::pair{nowhere, pixel}, std::pair{(folder / "empty.png").string(), Image{}}}) {
    try {
      WritePng(path, image);
      // Records the failure and goes on, so the remaining paths are still tried.
      ADD_FAILURE() << "no error for " << path;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
  // Reading back: a file that is not there, and one that is no PNG.
  const std::string notPng = (folder / "not.png").string();
  std::FILE* file = std::fopen(notPng.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("plain words", file);
  // Closing flushes the words to disk before the reader opens the file.
  std::fclose(file);
  for (const std::string& path : {nowhere, notPng}) {
    try {
      ReadPng(path);
      ADD_FAILURE() << "no error for " << path;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
}

TEST_F(Screenshot, TheRunWritesItsLastFrame) {
  Open();
  Engine::SceneObject& camera = world.ActiveScene().CreateObject("Camera");
  camera.AddComponent<Engine::Camera>().SetMain(true);
  Engine::SceneObject& box = world.ActiveScene().CreateObject("Box");
  box.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
  box.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box(Engine::Vector3::One()),
                                         std::make_shared<Engine::Material>("Paint", Engine::Color::Red()));
  const fs::path path = folder / "run.png";
  // The limit is three frames and no time, and the run returns how many it made.
  EXPECT_EQ(runner->Run({3, std::nullopt}, path.string()), 3u);
  const Image shot = Load(path);
  // The size must be right before a pixel is looked up: (270, 480) is half of 540 by 960.
  ASSERT_EQ(shot.width, 540);
  ASSERT_EQ(shot.height, 960);
  // The file must hold the same bytes as the capture the runner kept in memory.
  EXPECT_TRUE(shot.rgba == runner->LastCapture()->rgba);
  EXPECT_GT(PixelAt(shot, 270, 480).r, 120) << "the box is in the middle";
}

}  // namespace
}  // namespace Tolvane::App::Testing
