/*
 * Checks the dependency container: what it makes and when, which container in a parent chain
 * answers a request, and how it reports errors. Small service types log their making and freeing
 * into a Tally that is itself bound as an instance, so the tests can follow order and counts.
 * Containers are declared parent first, so children are destroyed before the parent they point to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/util/type_name.h"

namespace Engine::DiTest {

// A named namespace, so error messages have a name to show.
struct Missing {};

// Counts what lazily made services do, without globals.
struct Tally {
  int made = 0;
  std::vector<std::string> log;
};

struct Store {
  explicit Store(Tally& t) : tally(t) {
    ++tally.made;
    tally.log.push_back("make Store");
  }
  ~Store() { tally.log.push_back("free Store"); }
  Tally& tally;
};

// Needs a Store and a Tally, so resolving it shows both the order in which dependencies are made
// and which container they come from.
struct Repository {
  Repository(Store& s, Tally& t) : store(s), tally(t) { tally.log.push_back("make Repository"); }
  ~Repository() { tally.log.push_back("free Repository"); }
  Store& store;
  Tally& tally;
};

struct Plain {
  int value = 7;
};

struct Storage {
  virtual ~Storage() = default;
  virtual int Kind() const = 0;
};
struct MemoryStorage : Storage {
  int Kind() const override { return 1; }
};

// Multiple inheritance with data in every base, so each interface sits at its own offset.
struct IBegin {
  virtual ~IBegin() = default;
  int begin = 1;
};
struct IDrag {
  virtual ~IDrag() = default;
  int drag = 2;
};
struct IEnd {
  virtual ~IEnd() = default;
  int end = 3;
};
struct Unlisted {
  int unlisted = 4;
};
// Only IBegin and IDrag are declared for binding. IEnd has to be named at the bind call, and
// Unlisted is never bound, which shows that a base class is not picked up by itself.
struct Input : IBegin, IDrag, IEnd, Unlisted {
  using BoundInterfaces = Interfaces<IBegin, IDrag>;
  int own = 5;
};

// Two lazy singles that need each other.
struct Chicken;
struct Egg {
  explicit Egg(Chicken&) {}
};
struct Chicken {
  explicit Chicken(Egg&) {}
};

struct Fragile {
  explicit Fragile(Tally& t) {
    // The count goes up before the throw, so the second attempt sees 1 and succeeds.
    if (t.made++ == 0) throw std::runtime_error("first attempt fails");
  }
};

// ---------------------------------------------------------------- lazy single instances

TEST(ContainerTest, LazySingleIsMadeOnFirstRequestOnceAndSharedWithChildren) {
  Tally tally;
  Container project;
  project.BindInstance(tally);
  project.BindSingle<Store, Tally>();
  Container scene(&project, "scene");
  Container level(&scene, "level");
  EXPECT_EQ(tally.made, 0) << "binding makes nothing";
  // The request starts at the deepest container, yet the instance belongs to project, where the
  // binding is. That is why all three levels return the same address and made stays at 1.
  Store& fromLevel = level.Resolve<Store>();
  EXPECT_EQ(tally.made, 1);
  EXPECT_EQ(&scene.Resolve<Store>(), &fromLevel);
  EXPECT_EQ(&project.Resolve<Store>(), &fromLevel);
  EXPECT_EQ(tally.made, 1);
  EXPECT_EQ(&fromLevel.tally, &tally);
}

// The nearest binding wins: grandchild has none and takes child's, while parent keeps a separate
// instance. The two containers also use the short and the long form of the same binding.
TEST(ContainerTest, EachContainerBindingItsOwnSingleGetsItsOwnAndChildrenShadowParents) {
  Container parent;
  parent.BindSingle<Plain>();
  Container child(&parent);
  child.Bind<Plain>().AsSingle();
  Container grandchild(&child);
  Plain& mine = child.Resolve<Plain>();
  EXPECT_NE(&parent.Resolve<Plain>(), &mine);
  EXPECT_EQ(&grandchild.Resolve<Plain>(), &mine);
  EXPECT_EQ(mine.value, 7);
}

TEST(ContainerTest, DependenciesComeFromTheContainerHoldingTheBinding) {
  // A project-wide repository must get the project's store even when a scene that binds its own
  // store asks first.
  Tally projectTally, sceneTally;
  Container project;
  project.BindInstance(projectTally);
  project.BindSingle<Store, Tally>();
  project.BindSingle<Repository, Store, Tally>();
  Container scene(&project);
  scene.BindInstance(sceneTally);
  scene.BindSingle<Store, Tally>();
  // The scene has no Repository binding, so the project's is used, and its Store and Tally are
  // looked up from the project, not from the asking scene. Otherwise a project-wide object would
  // hold on to a scene's store; sceneTally.made staying 0 shows that none was made.
  Repository& repo = scene.Resolve<Repository>();
  EXPECT_EQ(&repo.store, &project.Resolve<Store>());
  EXPECT_EQ(&repo.tally, &projectTally);
  EXPECT_EQ(sceneTally.made, 0);
}

// Freeing in reverse order of making means a Repository goes before the Store it refers to, so no
// service outlives what it depends on.
TEST(ContainerTest, MadeInstancesDieWithTheContainerLatestFirst) {
  Tally tally;
  {
    Container c;
    c.BindInstance(tally);
    c.BindSingle<Store, Tally>();
    c.BindSingle<Repository, Store, Tally>();
    c.Resolve<Repository>();
    EXPECT_EQ(tally.log, (std::vector<std::string>{"make Store", "make Repository"}));
  }
  EXPECT_EQ(tally.log,
            (std::vector<std::string>{"make Store", "make Repository", "free Repository", "free Store"}));
}

TEST(ContainerTest, InterfaceBoundToAnImplementationAndFactories) {
  Container c;
  c.Bind<Storage>().To<MemoryStorage>().AsSingle();
  EXPECT_EQ(c.Resolve<Storage>().Kind(), 1);
  EXPECT_EQ(c.TryResolve<MemoryStorage>(), nullptr) << "bound under the interface only";

  int calls = 0;
  c.Bind<Plain>().FromFactory([&](Container&) {
    ++calls;
    auto p = std::make_unique<Plain>();
    p->value = 42;
    return p;
  });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(c.Resolve<Plain>().value, 42);
  // The factory's result is kept like any other single, so a second request does not call it
  // again.
  c.Resolve<Plain>();
  EXPECT_EQ(calls, 1);

  Container empty;
  // A factory that returns null leads to an error, since Resolve hands out a reference and has
  // nothing to refer to.
  empty.Bind<Plain>().FromFactory([](Container&) { return std::unique_ptr<Plain>(); });
  EXPECT_THROW(empty.Resolve<Plain>(), InjectionError);
}

TEST(ContainerTest, CyclesAreReportedAndAFailedMakeCanBeRetried) {
  Container c;
  // Binding a cycle is accepted, as nothing is made yet; it shows up when Egg asks for Chicken,
  // which asks for Egg while that is still being made.
  c.BindSingle<Egg, Chicken>();
  c.BindSingle<Chicken, Egg>();
  try {
    c.Resolve<Egg>();
    FAIL() << "a cycle must not recurse forever";
  } catch (const InjectionError& e) {
    EXPECT_NE(std::string(e.what()).find("depends on itself"), std::string::npos) << e.what();
  }

  Tally tally;
  c.BindInstance(tally);
  c.BindSingle<Fragile, Tally>();
  // The same container goes on working after the cycle error. A constructor that throws leaves no
  // half-made instance behind, so the next request tries again, bringing made to 2.
  EXPECT_THROW(c.Resolve<Fragile>(), std::runtime_error);
  EXPECT_NO_THROW(c.Resolve<Fragile>());
  EXPECT_EQ(tally.made, 2);
}

// ---------------------------------------------------------------- instances and interfaces

TEST(ContainerTest, InstanceIsBoundUnderItsTypeAndInterfacesWithAdjustedPointers) {
  Input input;
  Container c;
  c.BindInstance<Input, IEnd>(input);  // IBegin and IDrag come from the class's own list
  Container child(&c);
  EXPECT_EQ(&child.Resolve<Input>(), &input);
  // With data in each base, the interfaces sit at different addresses inside input. The container
  // has to return the adjusted pointer, or reading drag or end would hit another base's data.
  EXPECT_EQ(&child.Resolve<IBegin>(), static_cast<IBegin*>(&input));
  EXPECT_EQ(&child.Resolve<IDrag>(), static_cast<IDrag*>(&input));
  EXPECT_EQ(&child.Resolve<IEnd>(), static_cast<IEnd*>(&input));
  EXPECT_EQ(child.Resolve<IDrag>().drag, 2);
  EXPECT_EQ(child.Resolve<IEnd>().end, 3);
  EXPECT_EQ(c.TryResolve<Unlisted>(), nullptr) << "a base it does not list";
  // Naming a declared interface again is harmless.
  Input other;
  Container again;
  EXPECT_NO_THROW((again.BindInstance<Input, IDrag>(other)));
  EXPECT_EQ(&again.Resolve<IDrag>(), static_cast<IDrag*>(&other));
}

// Same rule as for instances: resolving an interface gives the one Input that was made, not a
// second object.
TEST(ContainerTest, LazySingleIsAlsoBoundUnderDeclaredInterfaces) {
  Container c;
  c.BindSingle<Input>();
  Input& input = c.Resolve<Input>();
  EXPECT_EQ(&c.Resolve<IBegin>(), static_cast<IBegin*>(&input));
  EXPECT_EQ(&c.Resolve<IDrag>(), static_cast<IDrag*>(&input));
}

// ---------------------------------------------------------------- errors and self

TEST(ContainerTest, ErrorsNameTheTypeReadably) {
  EXPECT_EQ(TypeName<Missing>(), "Engine::DiTest::Missing");
  Container project(nullptr, "project");
  Container scene(&project, "scene 'Game'");
  Plain plain;
  scene.BindInstance(plain);
  Input input;
  // Takes the IDrag slot in the scene, so binding an Input instance later clashes through its
  // declared interface although Input itself is still free.
  scene.Bind<IDrag>().To<Input>().AsSingle();

  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> mentions;
  };
  // Each row is an action that must throw, with fragments its message has to contain. The unbound
  // case also expects the chain of containers searched, from the asking one up to its parent.
  const std::vector<Case> cases = {
      {"unbound", [&] { scene.Resolve<Missing>(); }, {"no binding for `Engine::DiTest::Missing`", "scene 'Game' > project"}},
      {"bound twice", [&] { scene.BindSingle<Plain>(); }, {"`Engine::DiTest::Plain` is bound twice in scene 'Game'"}},
      {"interface bound twice", [&] { scene.BindInstance(input); }, {"`Engine::DiTest::IDrag` is bound twice"}},
  };
  for (const Case& c : cases) {
    try {
      c.act();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const InjectionError& e) {
      for (const std::string& m : c.mentions) {
        EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << c.what << ": " << e.what();
      }
    }
  }
  EXPECT_EQ(scene.TryResolve<Missing>(), nullptr);
  // The refused binding left nothing behind: Input was not bound on its own either.
  EXPECT_EQ(scene.TryResolve<Input>(), nullptr);
  // A child may bind what its parent binds.
  Container level(&scene);
  EXPECT_NO_THROW(level.BindSingle<Plain>());
}

// Container resolves to the very container that is asked, so a child never gets its parent's,
// although other bindings are inherited.
TEST(ContainerTest, EachContainerHandsOutItself) {
  Container project;
  Container a(&project), b(&project);
  EXPECT_EQ(&project.Resolve<Container>(), &project);
  EXPECT_EQ(&a.Resolve<Container>(), &a);
  EXPECT_EQ(b.TryResolve<Container>(), &b);
  EXPECT_TRUE(a.IsBound<Container>());
}

TEST(ContainerTest, DestroyedSceneObjectIsNotHandedOut) {
  World world;
  SceneObject& obj = world.ActiveScene().CreateObject("gone");
  Container c;
  c.BindInstance(obj);
  EXPECT_EQ(&c.Resolve<SceneObject>(), &obj);
  world.Destroy(obj);
  // Destroy is deferred, so a frame has to run before the object is really gone. The container
  // then throws instead of returning a reference to it.
  world.RunFrame(0.02f);
  try {
    c.Resolve<SceneObject>();
    FAIL() << "a destroyed object was handed out";
  } catch (const InjectionError& e) {
    EXPECT_NE(std::string(e.what()).find("has been destroyed"), std::string::npos) << e.what();
  }
}

}  // namespace Engine::DiTest
