/*
 * Builds a small race in the test world and gives action tests the means to drive and observe it.
 * BuildActions creates the level, input, floor and cameras, lets the test add its own objects, and
 * then hands the shared ones to an installer that binds them. Tests either move a unit onto a
 * trigger and run frames, or call PlayOn to start an action directly. Results are read from
 * LiveCamera, the errors list and the game clock. The pointers into the scene are valid from a
 * BuildActions call until its root is destroyed.
 */
#pragma once
// The race of the unit tests with what the scripted actions need besides: the level's six
// virtual cameras behind a camera switcher, and a log sink that keeps the errors written.
#include <array>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/camera/virtual_camera.h"
#include "engine/util/log.h"
#include "game/core/camera_switcher.h"
#include "tests/game/race_fixture.h"

namespace Tolvane::Testing {

using Core::CameraSwitcher;

class ActionsInstaller : public Engine::Installer {
 public:
  // Plain pointers, copied by SetContent; the objects belong to the scene or the fixture and must
  // outlive the bindings.
  struct Content {
    RaceInstaller::Content race;
    CameraSwitcher* cameraSwitcher = nullptr;
  };
  void SetContent(Content content) { _content = content; }

 private:
  void InstallBindings() override {
    BindSingletonFromInstance(_content.race.level);
    BindSingletonFromInstance(_content.race.config);
    BindSingletonFromInstance(_content.race.levelData);
    BindSingletonFromInstance(_content.race.gameData);
    BindSingletonFromInstance(_content.race.input);
    BindSingletonFromInstance(_content.cameraSwitcher);
  }
  Content _content;
};

// The sink captures this, so a fixture must stay at one address for its whole life.
struct ActionsFixture : RaceFixture {
  CameraSwitcher* cameras = nullptr;
  std::array<Engine::VirtualCamera*, CameraSwitcher::CameraCount> virtualCameras{};
  std::vector<std::string> errors;
  // Declared after errors, so it is destroyed before that list and the sink never outlives what it
  // writes to.
  Engine::Log::SinkScope sink = Engine::DefaultLog().SetSink(
      [this](Engine::LogLevel level, std::string_view context, std::string_view message) {
        if (level == Engine::LogLevel::Error)
          errors.push_back(std::string(context) + ": " + std::string(message));
      });
  // Every parameter the actions set on a runner or an opponent.
  std::shared_ptr<const Engine::AnimatorController> unitController =
      std::make_shared<const Engine::AnimatorController>(
          "Unit",
          std::vector<Engine::AnimatorParameter>{{"Running"},
                                                 {"Walking"},
                                                 {"Kicked"},
                                                 {"BarricadeIdle"},
                                                 {"BotDance", Engine::AnimatorParameterType::Trigger},
                                                 {"Throne", Engine::AnimatorParameterType::Trigger},
                                                 {"MountainSlide", Engine::AnimatorParameterType::Trigger},
                                                 {"Kick", Engine::AnimatorParameterType::Trigger}},
          std::vector<Engine::AnimatorLayer>{{.states = {{.name = "Idle"}}}});

  // As RaceFixture::Build, with the cameras bound as well.
  void BuildActions(const std::function<void(SceneObject& root)>& build) {
    // The members are filled in before build runs, so a test's callback can already use level,
    // input and cameras.
    const Engine::Template race{
        "Race", [&](SceneObject& r) {
          level = &r.AddComponent<Units::Level>();
          input = &r.CreateChild("Input").AddComponent<Core::PlayerInput>();
          SceneObject& floor = r.CreateChild("Floor");
          floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
          floor.AddComponent<Engine::BoxCollider>(Vector3(80.0f, 1.0f, 80.0f));
          SceneObject& rig = r.CreateChild("Cameras");
          for (auto& vc : virtualCameras) vc = &rig.CreateChild("VC").AddComponent<Engine::VirtualCamera>();
          cameras = &rig.AddComponent<CameraSwitcher>();
          // The array order matters: tests compare the index from LiveCamera with a CameraType
          // cast to int, so a camera's place here has to equal its enum value.
          cameras->SetContent({virtualCameras[0], virtualCameras[1], virtualCameras[2], virtualCameras[3],
                               virtualCameras[4], virtualCameras[5]});
          build(r);
          // Content is copied by value, so this has to come after the pointers above are set;
          // earlier it would bind nulls.
          r.AddComponent<ActionsInstaller>().SetContent(
              {{level, &config, &levelData, &gameData, input}, cameras});
        }};
    // Overwrites root. A test that builds twice destroys the old race first, or both would stay in
    // one world.
    root = &project.Instantiate(race);
    Frames(1);
  }

  // The camera with priority 1, or -1 when none has it.
  int LiveCamera() const {
    // The first match wins, so a second camera left at priority 1 would go unnoticed here.
    for (std::size_t i = 0; i < virtualCameras.size(); ++i) {
      if (virtualCameras[i]->Priority() == 1) return static_cast<int>(i);
    }
    return -1;
  }

  Engine::Animator& GiveAnimator(Units::BaseUnit& unit) {
    // Units share the one controller, which is const; the parameter values are read back from a
    // unit's own Animator.
    return unit.GetSceneObject().AddComponent<Engine::Animator>(unitController);
  }

  template <class UnitType>
  UnitType& AddAnimatedUnit(SceneObject& parent, UnitColor color, Vector3 position,
                            std::string name = "Unit") {
    UnitType& unit = AddUnit<UnitType>(parent, color, position, std::move(name));
    GiveAnimator(unit);
    return unit;
  }

  static SceneObject& AddPoint(SceneObject& parent, Vector3 position, std::string name = "Point") {
    SceneObject& o = parent.CreateChild(std::move(name));
    o.GetTransform().SetPosition(position);
    return o;
  }

  // A box trigger at `position` carrying the action `T`.
  template <class T>
  T& AddAction(SceneObject& parent, Vector3 position, Vector3 size = {2.0f, 2.0f, 2.0f},
               std::string name = "Action") {
    SceneObject& o = AddPoint(parent, position, std::move(name));
    // A trigger reports contact without blocking, so a unit can stand inside the action's box.
    o.AddComponent<Engine::BoxCollider>(size).SetIsTrigger(true);
    return o.AddComponent<T>();
  }

  static void PlayOn(Units::BaseUnitScriptedAction& action,
                     Units::BaseUnit& unit) {
    // Skips the contact dispatch: no collision, frame or trigger is needed, so a test can start an
    // action on a unit standing elsewhere.
    SceneObject& o = unit.GetSceneObject();
    action.Play(unit, o.GetComponent<Engine::Animator>(), o.GetComponent<Engine::RigidBody>(),
                o.GetComponent<Engine::Collider>());
  }

  // Simulated time, which moves on with the frames a test runs and not with the wall clock.
  double Now() { return world.GetTime().GameTime(); }
};

}  // namespace Tolvane::Testing
