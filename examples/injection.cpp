// Scopes at work: a project-wide wallet that survives scene loads, a scene with its own installer,
// and a level template whose installer gives every instance its own container.
#include <cstdio>

#include "engine/core/world.h"
#include "engine/di/injection_setup.h"
#include "engine/di/injector.h"
#include "engine/di/installer.h"

namespace {

// Made by the project container on first request; lives for the whole run.
struct Wallet {
  int coins = 0;
};

class Level : public Engine::Component {
 public:
  int number = 0;
};

class LevelInstaller : public Engine::Installer {
 public:
  Level* level = nullptr;

 protected:
  void InstallBindings() override { BindSingletonFromInstance(level); }
};

// Filled from its level's scope before OnCreate, so it may use its fields there.
class Coin : public Engine::Component {
 public:
  void Inject(Engine::Injector& in) override {
    in.Field(_wallet);
    in.Field(_level);
  }
  void OnCreate() override {
    _wallet->coins += _level->number;
    std::printf("coin in level %d: wallet now holds %d\n", _level->number, _wallet->coins);
  }

 private:
  Wallet* _wallet = nullptr;
  Level* _level = nullptr;
};

class ProjectInstaller : public Engine::Installer {
 protected:
  void InstallBindings() override { BindSingle<Wallet>(); }
};

// The scene's game controller: it receives its scene's container and spawns levels through it.
class Spawner : public Engine::Component {
 public:
  void Inject(Engine::Injector& in) override { in.Field(_scope); }
  void OnCreate() override {
    for (int n = 1; n <= 2; ++n) {
      const Engine::Template level{"Level " + std::to_string(n), [n](Engine::SceneObject& root) {
                                     Level& l = root.AddComponent<Level>();
                                     l.number = n;
                                     root.AddComponent<LevelInstaller>().level = &l;
                                     root.CreateChild("Coin").AddComponent<Coin>();
                                   }};
      _scope->Instantiate(level);
    }
  }

 private:
  Engine::Container* _scope = nullptr;
};

}  // namespace

int main() {
  Engine::World world;
  const Engine::Template project{"Project", [](Engine::SceneObject& root) { root.AddComponent<ProjectInstaller>(); }};
  world.RegisterScene(0, "Game", [](Engine::Scene& s) { s.CreateUnbornObject("Spawner").AddComponent<Spawner>(); });
  Engine::Container& projectScope = Engine::SetUpInjection(world, &project);

  world.LoadSceneNow(0);
  world.LoadScene(0);  // a second load: a new scene container, the same wallet
  world.RunFrame(1.0f / 60.0f);
  std::printf("after two loads the wallet holds %d coins\n", projectScope.Resolve<Wallet>().coins);
  return projectScope.Resolve<Wallet>().coins == 6 ? 0 : 1;
}
