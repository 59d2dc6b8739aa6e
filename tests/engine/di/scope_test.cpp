/*
 * Drives the injection containers through a real World and compares what components saw in
 * OnCreate with what the scopes bind. In the template tests a builder makes an unborn tree, an
 * installer on its root may add a child container, fields are filled from the nearest scope, and
 * then the tree is born. In the scene tests a project container is the parent of a fresh container
 * for a loaded scene. The services write to a shared Log as they come and go, so that log has to
 * outlive the world and its containers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/container_owner.h"
#include "engine/di/injection_setup.h"
#include "engine/di/injector.h"
#include "engine/di/installer.h"
#include "engine/di/template_registry.h"

namespace Engine::ScopeTest {

// Lines are kept in the order they were written, so a test can check order as well as number.
// Count compares whole lines, so "make LevelData" does not count "make LevelState".
struct Log {
  std::vector<std::string> lines;
  int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
};

// A service made lazily by a container; it says when it comes and goes.
template <int Kind>
struct Service {
  // The parameter matches the second argument of BindSingle<LevelState, Log>: the container
  // resolves a Log and passes it here. The destructor writes to the same log, so the log must
  // still exist when the container frees the service.
  explicit Service(Log& l) : log(l) { log.lines.push_back("make " + Name()); }
  ~Service() { log.lines.push_back("free " + Name()); }
  static std::string Name() { return Kind == 0 ? "GameData" : Kind == 1 ? "LevelData" : "LevelState"; }
  Log& log;
};
using GameData = Service<0>;
using LevelData = Service<1>;
using LevelState = Service<2>;

// Plain data owned by the test. Unit stores its address, so a Tuning has to live as long as units
// still read it.
struct Tuning {
  int speed = 0;
};

class Level : public Component {
 public:
  int id = 0;
};

class Blackout : public Component {};

// Binds what one level offers to the objects below it. Both pointers are assigned after
// AddComponent has returned, so InstallBindings has to run later, once the builder is done.
class LevelInstaller : public Installer {
 public:
  Level* level = nullptr;
  Tuning* tuning = nullptr;

 protected:
  void InstallBindings() override {
    // Passed as a pointer, so an unset level reaches the binding call and is reported there as an
    // InjectionError. The tuning is dereferenced, so it must be set beforehand.
    BindSingletonFromInstance(level);
    BindSingletonFromInstance(*tuning);
    // Log is not bound in this installer. It is found through the parent container, which shows
    // that a service made in a child scope can take arguments from the scope above.
    BindSingle<LevelState, Log>();
  }
};

// A unit of a level: reads everything it was given in OnCreate.
class Unit : public Component {
 public:
  // Level comes first in the list, so it is the type named in the error when a scope binds none of
  // these. It is asked for both as a raw pointer and as a Ref, and both must lead to the same
  // object.
  void Inject(Injector& in) override {
    in.Field(_level);
    in.Field(_levelRef);
    in.Field(_state);
    in.Field(_scope);
    // Nothing in the level tests binds a Blackout, so the pointer keeps its null and filling
    // carries on, where a plain Field would throw.
    in.OptionalField(_camera);
    // The parameters of Construct are resolved from the same scope as the fields, here a Tuning by
    // reference and the scope's own container.
    in.Method(this, &Unit::Construct);
  }
  void Construct(const Tuning& tuning, Container* scope) {
    _tuning = &tuning;
    // OnCreate sets created, so this is true only if the injected call came first.
    constructedBeforeCreate = !created;
    constructScope = scope;
  }
  void OnCreate() override {
    created = true;
    // The -1 stands for "not filled", which keeps a missing binding apart from a real id or speed,
    // including a speed of 0.
    levelAtCreate = _level ? _level->id : -1;
    speedAtCreate = _tuning ? _tuning->speed : -1;
  }

  Level* GetLevel() const { return _level; }
  const Ref<Level>& GetLevelRef() const { return _levelRef; }
  LevelState* GetState() const { return _state; }
  Container* GetScope() const { return _scope; }
  Blackout* GetCamera() const { return _camera; }

  bool created = false;
  bool constructedBeforeCreate = false;
  Container* constructScope = nullptr;
  int levelAtCreate = -1;
  int speedAtCreate = -1;

 private:
  Level* _level = nullptr;
  Ref<Level> _levelRef;
  LevelState* _state = nullptr;
  Container* _scope = nullptr;
  Blackout* _camera = nullptr;
  const Tuning* _tuning = nullptr;
};

// The id is copied into the builder but tuning is captured by reference, so it must outlive the
// template's use. The Unit sits two objects below the root, on Level/Track/Unit, so filling has to
// go down the whole tree and not stop at the root or its children.
Template LevelTemplate(int id, Tuning& tuning) {
  return {"Level " + std::to_string(id), [id, &tuning](SceneObject& root) {
            Level& level = root.AddComponent<Level>();
            level.id = id;
            auto& installer = root.AddComponent<LevelInstaller>();
            installer.level = &level;
            installer.tuning = &tuning;
            root.CreateChild("Track").CreateChild("Unit").AddComponent<Unit>();
          }};
}

// Null means that no container was made for this tree, which is the expected result for a template
// without an installer.
Container* OwnContainer(SceneObject& root) {
  auto* owner = root.GetComponent<ContainerOwner>();
  return owner ? &owner->Owned() : nullptr;
}

struct TemplateTest : ::testing::Test {
  // What the services report to outlives the world; the scene's container is kept by its scene.
  Log log;
  Tuning tuning{12};
  World world;
  // Initialised by a call that uses both log and world, so it has to be declared after them.
  // Members are destroyed in reverse order, which also keeps log and tuning alive until the world
  // is gone.
  Container& scene = SceneContainer();

  // The scene is given a plain pointer to look things up with and a shared pointer that keeps the
  // container alive. The returned reference is therefore good for as long as the scene holds it.
  Container& SceneContainer() {
    auto container = std::make_shared<Container>(world, "scene");
    container->BindInstance(log);
    world.ActiveScene().SetContainer(container.get());
    world.ActiveScene().Own(container);
    return *container;
  }
};

TEST_F(TemplateTest, InstallerGetsAChildContainerInstalledBeforeFieldsAreFilledBeforeCreation) {
  Level& level = scene.InstantiateComponent<Level>(LevelTemplate(3, tuning));
  SceneObject& root = level.GetSceneObject();
  Unit* unit = root.GetComponentInChildren<Unit>();
  ASSERT_NE(unit, nullptr);
  Container* own = OwnContainer(root);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Parent(), &scene);
  EXPECT_TRUE(root.IsBorn());
  // Everything of the template is in the template's scope, and the unit saw its fields in OnCreate.
  for (SceneObject* o : {&root, &unit->GetSceneObject(), &unit->GetSceneObject().GetTransform().Parent()->GetSceneObject()}) {
    EXPECT_EQ(o->GetContainer(), own) << o->Name();
  }
  EXPECT_EQ(unit->levelAtCreate, 3);
  EXPECT_EQ(unit->speedAtCreate, 12);
  EXPECT_TRUE(unit->constructedBeforeCreate);
  EXPECT_EQ(unit->GetScope(), own) << "a component receives the container of its own scope";
  EXPECT_EQ(unit->constructScope, own);
  EXPECT_EQ(unit->GetLevelRef().Get(), &level);
  EXPECT_EQ(unit->GetCamera(), nullptr) << "an optional field stays empty when unbound";
  // LevelState is bound lazily and the unit's field is the first to ask for it, so one line proves
  // that it was made, and made once.
  EXPECT_EQ(log.Count("make LevelState"), 1) << "made when the unit was filled";
}

TEST_F(TemplateTest, TemplateWithoutInstallerIsFilledFromTheContainerItWentThrough) {
  // No installer: bindings must come from the container itself.
  Container levelScope(&scene, "level");
  levelScope.BindInstance(tuning);
  // The Log this needs is bound in the scene container, the parent of levelScope.
  levelScope.BindSingle<LevelState, Log>();
  SceneObject& host = world.ActiveScene().CreateObject("host");
  Level& hostLevel = host.AddComponent<Level>();
  hostLevel.id = 9;
  levelScope.BindInstance(hostLevel);
  const Template bare{"Bare", [](SceneObject& root) { root.AddComponent<Unit>(); }};
  SceneObject& root = levelScope.Instantiate(bare, &host);
  // With no installer there is no owner on the root, and the objects point straight at the
  // container that Instantiate was called on.
  EXPECT_EQ(OwnContainer(root), nullptr);
  EXPECT_EQ(root.GetContainer(), &levelScope);
  EXPECT_EQ(&root.GetScene(), &host.GetScene());
  EXPECT_EQ(root.GetTransform().Parent(), &host.GetTransform());
  EXPECT_EQ(root.GetComponent<Unit>()->levelAtCreate, 9);
}

// Both levels bind the same types under the same parent, so a binding that leaked into the shared
// scene container would show up as a wrong level, speed or state.
TEST_F(TemplateTest, TwoLevelsAliveAtOnceKeepTheirOwnBindings) {
  Tuning slow{1}, fast{2};
  Level& one = scene.InstantiateComponent<Level>(LevelTemplate(1, slow));
  Level& two = scene.InstantiateComponent<Level>(LevelTemplate(2, fast));
  Unit& unitOne = *one.GetSceneObject().GetComponentInChildren<Unit>();
  Unit& unitTwo = *two.GetSceneObject().GetComponentInChildren<Unit>();
  EXPECT_EQ(unitOne.GetLevel(), &one);
  EXPECT_EQ(unitTwo.GetLevel(), &two);
  EXPECT_EQ(unitOne.speedAtCreate, 1);
  EXPECT_EQ(unitTwo.speedAtCreate, 2);
  EXPECT_NE(unitOne.GetState(), unitTwo.GetState());
  EXPECT_NE(unitOne.GetScope(), unitTwo.GetScope());
  // Both see what their parent scope binds.
  EXPECT_EQ(&unitOne.GetScope()->Resolve<Log>(), &log);
  EXPECT_EQ(&unitTwo.GetScope()->Resolve<Log>(), &log);

  // A level's container and what it made die with the level's root object.
  world.Destroy(one.GetSceneObject());
  // The checks follow a frame, by which time the destroyed level has to be gone.
  world.RunFrame(0.02f);
  // Exactly one, since the second level's state must survive the first level's end.
  EXPECT_EQ(log.Count("free LevelState"), 1);
  EXPECT_EQ(unitTwo.GetScope()->TryResolve<Level>(), &two);
}

// Unit is put on a child, so the message must give the path from the root, 'Broken/Runner',
// besides the component and the type it lacked. After the throw nothing of the half-made tree may
// be found in the world.
TEST_F(TemplateTest, MissingBindingNamesTypeAndComponentAndDiscardsTheTree) {
  // No installer, so nothing binds Level.
  const Template broken{"Broken", [](SceneObject& root) { root.CreateChild("Runner").AddComponent<Unit>(); }};
  try {
    scene.Instantiate(broken);
    FAIL() << "filled without a Level";
  } catch (const InjectionError& e) {
    const std::string message = e.what();
    for (const char* part : {"Engine::ScopeTest::Unit", "'Broken/Runner'", "`Engine::ScopeTest::Level`", "in scene"}) {
      EXPECT_NE(message.find(part), std::string::npos) << message;
    }
  }
  world.RunFrame(0.02f);
  EXPECT_EQ(world.ActiveScene().FindObject("Broken"), nullptr);
  EXPECT_EQ(world.ActiveScene().FindObject("Runner"), nullptr);
  EXPECT_TRUE(world.FindAll<Unit>().empty());
}

TEST_F(TemplateTest, InstantiateComponentRefusesATemplateWithoutIt) {
  // The root has a component, just not the one asked for, so the refusal is about the type and not
  // about an empty tree.
  const Template noLevel{"No Level", [&](SceneObject& root) { root.AddComponent<Blackout>(); }};
  bool born = false;
  const Template watched{"Watched", [&](SceneObject& root) {
                           root.AddComponent<Blackout>();
                           // Taken while the builder is still running, since by the time
                           // InstantiateComponent returns the tree has been born and the earlier
                           // state can't be seen.
                           born = root.IsBorn();
                         }};
  try {
    scene.InstantiateComponent<Level>(noLevel);
    FAIL();
  } catch (const InjectionError& e) {
    EXPECT_NE(std::string(e.what()).find("'No Level' has no `Engine::ScopeTest::Level` on its root"), std::string::npos)
        << e.what();
  }
  // This must come before the watched template is used, because that one leaves a living Blackout
  // behind.
  EXPECT_TRUE(world.FindAll<Blackout>().empty()) << "the refused tree never came to life";
  Blackout& made = scene.InstantiateComponent<Blackout>(watched);
  EXPECT_EQ(&made.GetSceneObject(), world.ActiveScene().FindObject("Watched"));
  EXPECT_TRUE(made.GetSceneObject().IsBorn());
  EXPECT_FALSE(born) << "the builder fills an unborn tree";
}

// The fields are filled at instantiation, but OnCreate waits for the parent. Birth(shell) then
// creates the parent and the level below it, and the unit reads id 5.
TEST_F(TemplateTest, InstanceUnderAnUnbornParentIsBornWithIt) {
  SceneObject& shell = world.ActiveScene().CreateUnbornObject("shell");
  Level& level = scene.InstantiateComponent<Level>(LevelTemplate(5, tuning), &shell);
  Unit& unit = *level.GetSceneObject().GetComponentInChildren<Unit>(true);
  EXPECT_FALSE(unit.created);
  world.Birth(shell);
  EXPECT_TRUE(unit.created);
  EXPECT_EQ(unit.levelAtCreate, 5);
}

TEST_F(TemplateTest, InstallerWithAnUnsetReferenceIsAClearError) {
  const Template careless{"Careless", [&](SceneObject& root) {
                            auto& installer = root.AddComponent<LevelInstaller>();
                            installer.tuning = &tuning;  // level left unset
                          }};
  try {
    scene.Instantiate(careless);
    FAIL();
  } catch (const InjectionError& e) {
    const std::string message = e.what();
    // The message has to name the installer and its object as well as the type, since the mistake
    // lies in the installer and not in a component that asks for a Level.
    EXPECT_NE(message.find("Engine::ScopeTest::LevelInstaller on 'Careless'"), std::string::npos) << message;
    EXPECT_NE(message.find("`Engine::ScopeTest::Level`"), std::string::npos) << message;
  }
}

// Both references of the installer are set, so its place on a child object is the one reason left
// to refuse it.
TEST_F(TemplateTest, InstallerBelowTheRootIsRefused) {
  const Template nested{"Nested", [&](SceneObject& root) {
                          SceneObject& inner = root.CreateChild("Inner");
                          auto& installer = inner.AddComponent<LevelInstaller>();
                          installer.level = &inner.AddComponent<Level>();
                          installer.tuning = &tuning;
                        }};
  try {
    scene.Instantiate(nested);
    FAIL();
  } catch (const InjectionError& e) {
    EXPECT_NE(std::string(e.what()).find("LevelInstaller on 'Inner' is not on a root object"), std::string::npos)
        << e.what();
  }
}

TEST(TemplateRegistryTest, FindsByNameAndRefusesDuplicatesAndNamelessOnes) {
  TemplateRegistry registry;
  const auto build = [](SceneObject&) {};
  registry.Add({"Level 1", build});
  registry.Add({"Level 2", build});
  EXPECT_EQ(registry.Get("Level 2").name, "Level 2");
  // Find answers an unknown name with null, while Get throws, so callers choose whether a missing
  // template is an error.
  EXPECT_EQ(registry.Find("Level 3"), nullptr);
  EXPECT_THROW(registry.Get("Level 3"), std::out_of_range);
  EXPECT_THROW(registry.Add({"Level 1", build}), std::invalid_argument);
  EXPECT_THROW(registry.Add({"", build}), std::invalid_argument);
  EXPECT_THROW(registry.Add({"Empty", nullptr}), std::invalid_argument);
  // Still the two good entries: a refused Add leaves nothing in the registry.
  EXPECT_EQ(registry.Size(), 2u);
}

// ---------------------------------------------------------------- project and scenes

class ProjectInstaller : public Installer {
 public:
  Blackout* blackout = nullptr;
  Log* log = nullptr;

 protected:
  // Log is bound next to GameData, which needs it. Scene containers have this one as parent, so
  // their own services find the same Log.
  void InstallBindings() override {
    BindSingletonFromInstance(log);
    BindSingle<GameData, Log>();
    BindSingletonFromInstance(blackout);
  }
};

// Needs bindings from two scopes: GameData and Blackout come from the project, LevelData from the
// game scene's installer. The scope field tells which container did the filling.
class Controller : public Component {
 public:
  void Inject(Injector& in) override {
    in.Field(gameData);
    in.Field(levelData);
    in.Field(blackout);
    in.Field(scope);
  }
  void OnCreate() override { filledAtCreate = gameData && levelData && blackout; }
  GameData* gameData = nullptr;
  LevelData* levelData = nullptr;
  Blackout* blackout = nullptr;
  Container* scope = nullptr;
  bool filledAtCreate = false;
};

class GameInstaller : public Installer {
 public:
  Ref<Controller> controller;

 protected:
  void InstallBindings() override {
    BindSingletonFromInstance(controller);
    // Bound per scene, so a reload of the game scene makes a new one, unlike GameData in the
    // project container.
    BindSingle<LevelData, Log>();
  }
};

// Its scene has no installer, so both fields can be filled only through the parent, the project
// container.
class ShopScreen : public Component {
 public:
  void Inject(Injector& in) override {
    in.Field(gameData);
    in.Field(blackout);
  }
  GameData* gameData = nullptr;
  Blackout* blackout = nullptr;
};

// Asks for the controller of the game scene; used to add components at run time.
class Late : public Component {
 public:
  void Inject(Injector& in) override { in.Field(_controller); }
  // Copies the injected pointer at creation. It stays null if the field was filled too late, and
  // also while the object is inactive and OnCreate has not run.
  void OnCreate() override { controllerAtCreate = _controller; }
  Controller* controllerAtCreate = nullptr;

 private:
  Controller* _controller = nullptr;
};

struct SceneTest : ::testing::Test {
  Log log;
  World world;
  // The builder reads log through this, so the fixture must be in place when the template is
  // built. The template itself is a member because SetUpInjection is given its address.
  Template project{"Project", [this](SceneObject& root) {
                     auto& installer = root.AddComponent<ProjectInstaller>();
                     installer.blackout = &root.AddComponent<Blackout>();
                     installer.log = &log;
                   }};

  void SetUp() override {
    world.RegisterScene(0, "Game", [](Scene& s) {
      // Objects are made unborn so that the scene's container can be installed and the fields
      // filled before any OnCreate. It also leaves time to hand the controller to the installer
      // after both exist.
      SceneObject& installers = s.CreateUnbornObject("Installers");
      Controller& controller = s.CreateUnbornObject("Controller").AddComponent<Controller>();
      installers.AddComponent<GameInstaller>().controller = &controller;
    });
    world.RegisterScene(1, "Shop", [](Scene& s) { s.CreateUnbornObject("Shop Screen").AddComponent<ShopScreen>(); });
    // Has to come before a scene is loaded, since the scenes loaded later rely on the project
    // container it sets up.
    SetUpInjection(world, &project);
  }
  // Dereferences without a check, so a game scene must be loaded when this is called.
  Controller& CurrentController() { return *world.FindFirst<Controller>(); }
  // LoadScene is followed by a frame so that the switch is finished on return; LoadSceneNow is
  // used without one.
  void Open(int index) {
    world.LoadScene(index);
    world.RunFrame(0.02f);
  }
};

TEST_F(SceneTest, EachLoadGetsAFreshSceneContainerWhileProjectBindingsStay) {
  Container* projectContainer = ProjectContainer(world);
  ASSERT_NE(projectContainer, nullptr);
  EXPECT_TRUE(log.lines.empty()) << "nothing is made before a component asks";
  Blackout* blackout = world.FindFirst<Blackout>();
  ASSERT_NE(blackout, nullptr);
  // Living in the persistent scene is what lets the Blackout survive the scene changes below.
  EXPECT_EQ(&blackout->GetScene(), &world.PersistentScene());

  world.LoadSceneNow(0);
  Controller& first = CurrentController();
  EXPECT_TRUE(first.filledAtCreate);
  EXPECT_EQ(first.blackout, blackout);
  EXPECT_EQ(first.scope, world.ActiveScene().GetContainer());
  EXPECT_EQ(first.scope->Parent(), projectContainer);
  // The order follows Controller::Inject, which asks for gameData before levelData.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"make GameData", "make LevelData"}));
  // Copied out now because the controller goes with its scene in the next load.
  GameData* gameData = first.gameData;

  Open(1);
  ShopScreen* shop = world.FindFirst<ShopScreen>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->gameData, gameData);
  EXPECT_EQ(shop->blackout, blackout);
  EXPECT_EQ(log.Count("free LevelData"), 1) << "the game scene's container went with its scene";

  Open(0);
  Controller& second = CurrentController();
  EXPECT_EQ(second.gameData, gameData);
  EXPECT_EQ(second.blackout, blackout);
  EXPECT_NE(second.scope, projectContainer);
  EXPECT_EQ(log.Count("make GameData"), 1);
  // The game scene was opened twice, with the shop between, so there are two LevelData but still
  // one GameData, which has not been freed.
  EXPECT_EQ(log.Count("make LevelData"), 2);
  EXPECT_EQ(log.Count("free GameData"), 0);
  // A world takes its injection setup once; a second call is refused even without a project
  // template.
  EXPECT_THROW(SetUpInjection(world, nullptr), InjectionError);
}

TEST_F(SceneTest, ComponentsAddedAtRunTimeAreFilledBeforeCreation) {
  world.LoadSceneNow(0);
  Controller& controller = CurrentController();
  Tuning tuning{4};
  // Made through the scene's container, so the level's own container has that one as parent. This
  // is how a Late on the track can find the controller.
  Level& level = controller.scope->InstantiateComponent<Level>(LevelTemplate(8, tuning));
  SceneObject& track = level.GetTransform().Find("Track")->GetSceneObject();

  // On an object of the scene, on an object of a level, on a new root object of the scene, and on
  // an inactive object (filled now, created when it is activated).
  SceneObject& sleeper = world.ActiveScene().CreateObject("Sleeper");
  sleeper.SetActive(false);
  struct Case {
    SceneObject* where;
  };
  const std::vector<Case> cases = {
      {&controller.GetSceneObject()}, {&track}, {&world.ActiveScene().CreateObject("Effect")}, {&sleeper}};
  for (const Case& c : cases) {
    Late& late = c.where->AddComponent<Late>();
    // Changes nothing for the three active objects. For the sleeper it triggers the delayed
    // OnCreate, without which controllerAtCreate would still be null.
    c.where->SetActive(true);
    EXPECT_EQ(late.controllerAtCreate, &controller) << c.where->Name();
  }
  // A level object gets the level's bindings.
  SceneObject& extra = world.ActiveScene().CreateObject("Extra", &track);
  // Extra is created under the track and takes the level's container from there, hence id 8 and
  // not a missing Level.
  EXPECT_EQ(extra.AddComponent<Unit>().levelAtCreate, 8);

  // A component that cannot be filled never comes to life and is dropped.
  SceneObject& lonely = world.ActiveScene().CreateObject("Lonely");
  try {
    // Lonely is a root object, so it is filled from the scene's container, which binds a
    // Controller but no Level.
    lonely.AddComponent<Unit>();
    FAIL() << "filled without a Level";
  } catch (const InjectionError& e) {
    EXPECT_NE(std::string(e.what()).find("'Lonely'"), std::string::npos) << e.what();
  }
  EXPECT_EQ(lonely.GetComponent<Unit>(), nullptr);
  world.RunFrame(0.02f);
  EXPECT_TRUE(lonely.Components().empty());
  // One unit came with the level template and one was added to Extra; the failed one must not be
  // counted.
  EXPECT_EQ(world.FindAll<Unit>().size(), 2u);
}

}  // namespace Engine::ScopeTest
