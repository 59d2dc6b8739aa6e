// A level template whose root carries an installer: instantiating it through the project
// container gives the level its own child container, so the runner inside finds both the
// project's score keeper and the level's tuning without knowing where they come from.
#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/di/injector.h"
#include "engine/di/installer.h"
#include "engine/di/template.h"

namespace {

struct ScoreKeeper {
  int best = 0;
};

class LevelTuning : public Engine::Component {
 public:
  float speed = 0.0f;
};

class LevelInstaller : public Engine::Installer {
 public:
  LevelTuning* tuning = nullptr;

 protected:
  void InstallBindings() override { BindSingletonFromInstance(tuning); }
};

class Runner : public Engine::Component {
 public:
  void Inject(Engine::Injector& in) override {
    in.Field(_scores);
    in.Field(_tuning);
  }
  void OnCreate() override {
    std::printf("%s: speed %.1f, best score so far %d\n", GetSceneObject().Name().c_str(), _tuning->speed,
                _scores->best);
  }

 private:
  ScoreKeeper* _scores = nullptr;
  LevelTuning* _tuning = nullptr;
};

Engine::Template LevelTemplate(float speed) {
  return {"Level", [speed](Engine::SceneObject& root) {
            LevelTuning& tuning = root.AddComponent<LevelTuning>();
            tuning.speed = speed;
            root.AddComponent<LevelInstaller>().tuning = &tuning;
            root.CreateChild("Runner").AddComponent<Runner>();
          }};
}

}  // namespace

int main() {
  Engine::World world;
  Engine::Container& project = Engine::SetUpInjection(world);
  project.Bind<ScoreKeeper>().AsSingle();
  project.Resolve<ScoreKeeper>().best = 42;

  project.Instantiate(LevelTemplate(6.5f));
  project.Instantiate(LevelTemplate(8.0f));  // a second level, with its own tuning
  return 0;
}
