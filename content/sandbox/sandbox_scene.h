#pragma once
// The sandbox scene: a platform, a capsule runner steered by dragging, pickups that fly to it, a
// box, two cameras to switch between, and a small interface (button, slider, name field). It
// uses engine parts only, so it runs headless as well as in the window.
#include <string_view>

namespace Engine {
class Scene;
class World;
}  // namespace Engine

namespace Sandbox {

inline constexpr int PickupCount = 5;

// Object names, for tests and tools that look parts up.
namespace Names {
inline constexpr std::string_view Runner = "Runner";
inline constexpr std::string_view Crate = "Crate";
inline constexpr std::string_view CameraButton = "CameraButton";
inline constexpr std::string_view SpeedSlider = "SpeedSlider";
inline constexpr std::string_view NameField = "NameField";
inline constexpr std::string_view TouchArea = "TouchArea";
inline constexpr std::string_view ChaseCamera = "ChaseCamera";
inline constexpr std::string_view TopCamera = "TopCamera";
}  // namespace Names

// Fills a freshly made scene (its objects are born by the world afterwards).
void BuildSandbox(Engine::Scene& scene);
// Registers the sandbox at that build index and loads it now.
void LoadSandbox(Engine::World& world, int buildIndex = 0);

}  // namespace Sandbox
