/*
 * Assembles the project scope's object tree on a root that the template's user supplies.
 * ProjectTemplate only pairs a name with the BuildProject function, so nothing is built until that
 * function is called. BuildProject wires from the inside out: the cover image and the animator
 * come first, the blackout component is handed both, and the installer is handed the blackout. The
 * fades are plain data in the controller, where one bool picks the clip and the clip drives the
 * cover's alpha.
 */
#include "content/project_template.h"

#include <memory>

#include "content/ui_kit.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/feedback_pauser.h"
#include "game/core/game_data_saver.h"
#include "game/flow/project_installer.h"
#include "game/ui/screen_blackout.h"

namespace Tolvane::Content {
namespace {

// Above every canvas of every scene.
constexpr int BLACKOUT_SORT_ORDER = 1000;
// Each fade is over well within the blackout's second.
constexpr float FADE_LENGTH = 0.45f;

// Describes the fades as three states. Opened is left once and not entered again: Uncovering ends
// at alpha 0, the value Opened holds, so later fades just alternate between Covering and
// Uncovering. The bool starts true, which no transition out of Opened accepts, so the cover stays
// clear until the bool turns false.
std::shared_ptr<const Engine::AnimatorController> BlackoutController() {
  using UI::ScreenBlackout;
  // Built on the first call and shared by later ones, which is why the controller is const. Both
  // fades do three quarters of their change in the first half: Covering reaches 0.75 at 0.225 s
  // and 1 at 0.45 s.
  static const auto
      controller =
          std::make_shared<const Engine::AnimatorController>(
              "Blackout",
              std::vector<Engine::AnimatorParameter>{
                  {ScreenBlackout::IS_OPENNED, Engine::AnimatorParameterType::Bool, true}},
              std::vector<Engine::AnimatorLayer>{
                  {
                      .states =
                          {
                              {.name = "Opened",
                               .length = 1.0f,
                               .loop = true,
                               .curves = {{ScreenBlackout::COVER_ALPHA,
                                           Engine::AnimationCurve{{0.0f, 0.0f}}}}},
                              {.name = "Covering",
                               .length = FADE_LENGTH,
                               .curves = {{ScreenBlackout::COVER_ALPHA, Engine::AnimationCurve{{0.0f, 0.0f},
                                                                                               {FADE_LENGTH *
                                                                                                    0.5f,
                                                                                                0.75f},
                                                                                               {FADE_LENGTH,
                                                                                                1.0f}}}}},
                              {.name = "Uncovering",
                               .length = FADE_LENGTH,
                               .curves = {{ScreenBlackout::COVER_ALPHA, Engine::AnimationCurve{{0.0f, 1.0f},
                                                                                               {FADE_LENGTH *
                                                                                                    0.5f,
                                                                                                0.25f},
                                                                                               {FADE_LENGTH,
                                                                                                0.0f}}}}},
                          },
                      .transitions =
                          {
                              {.from = "Opened",
                               .to = "Covering",
                               .conditions = {{ScreenBlackout::IS_OPENNED, false}}},
                              {.from = "Uncovering",
                               .to = "Covering",
                               .conditions = {{ScreenBlackout::IS_OPENNED, false}}},
                              {.from = "Covering",
                               .to = "Uncovering",
                               .conditions = {{ScreenBlackout::IS_OPENNED, true}}},
                          },
                  }});
  return controller;
}

void BuildProject(Engine::SceneObject& root) {
  auto& canvas = root.AddComponent<Engine::Canvas>();
  canvas.SetSortOrder(BLACKOUT_SORT_ORDER);
  Engine::SceneObject& cover = Ui::FullArea(root, "Cover");
  auto& image = cover.AddComponent<Engine::Image>();
  // Alpha starts at 0 to match the Opened curve, so the screen is not dark before the animator
  // first writes to it.
  image.SetColor({0.02f, 0.02f, 0.05f, 0.0f});
  auto& animator = root.AddComponent<Engine::Animator>(BlackoutController());
  auto& blackout = root.AddComponent<UI::ScreenBlackout>();
  // The animator sits on the root but the image on its child, so both are passed explicitly, and
  // both must exist by now.
  blackout.SetContent({&animator, &image});
  root.AddComponent<Flow::ProjectInstaller>().SetContent({&blackout});
  root.AddComponent<Core::GameDataSaver>();
  root.AddComponent<Core::FeedbackPauser>();
}

}  // namespace

Engine::Template ProjectTemplate() { return {PROJECT_TEMPLATE_NAME, &BuildProject}; }

}  // namespace Tolvane::Content
