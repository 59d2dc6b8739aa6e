// Scene queries by type: the world's per-type lists must give what a walk over every component
// would, however components come and go around the first question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

class Touchable {
 public:
  virtual ~Touchable() = default;
};

class Tagged : public Component {
 public:
  explicit Tagged(std::string tag) : tag(std::move(tag)) {}
  std::string tag;
};
class TouchTagged : public Tagged, public Touchable {
 public:
  using Tagged::Tagged;
};
class Other : public Component {};

// Adds a Tagged "late" to its own object when created.
class AddsOnCreate : public Component {
 public:
  void OnCreate() override { GetSceneObject().AddComponent<Tagged>("late"); }
};

class SceneQueryTest : public ::testing::Test {
 protected:
  World world;

  SceneObject& Spawn(const std::string& name, SceneObject* parent = nullptr) {
    return parent ? parent->CreateChild(name) : world.ActiveScene().CreateObject(name);
  }
  template <class T>
  std::vector<std::string> Tags() {
    std::vector<std::string> out;
    for (T* t : world.FindAll<T>()) out.push_back(dynamic_cast<Tagged&>(*t).tag);
    return out;
  }
  using Tags_ = std::vector<std::string>;
};

TEST_F(SceneQueryTest, KeepsCreationOrderWhetherAskedBeforeOrAfterTheComponentsCame) {
  EXPECT_TRUE(world.FindAll<Tagged>().empty());  // the list for Tagged now exists, empty
  SceneObject& a = Spawn("a");
  a.AddComponent<Tagged>("a1");
  a.AddComponent<Other>();
  SceneObject& b = Spawn("b", &a);
  b.AddComponent<TouchTagged>("b1");
  a.AddComponent<Tagged>("a2");
  // Asked for the first time only now: filled from what exists, in the same order.
  EXPECT_EQ(Tags<Touchable>(), (Tags_{"b1"}));
  EXPECT_EQ(Tags<Tagged>(), (Tags_{"a1", "b1", "a2"}));
  EXPECT_EQ(world.FindFirst<Tagged>()->tag, "a1");
  EXPECT_EQ(world.FindAll<Other>().size(), 1u);

  Spawn("c").AddComponent<TouchTagged>("c1");
  EXPECT_EQ(Tags<Tagged>(), (Tags_{"a1", "b1", "a2", "c1"}));
  EXPECT_EQ(Tags<Touchable>(), (Tags_{"b1", "c1"}));
}

TEST_F(SceneQueryTest, InactiveObjectsAreHiddenAndShownAgainInTheirPlace) {
  SceneObject& a = Spawn("a");
  a.AddComponent<Tagged>("a");
  SceneObject& b = Spawn("b");
  b.AddComponent<Tagged>("b");
  SceneObject& child = Spawn("child", &b);
  child.AddComponent<Tagged>("child");
  Tagged& disabled = Spawn("d").AddComponent<Tagged>("d");
  disabled.SetEnabled(false);  // a disabled component on an active object is still found
  EXPECT_EQ(Tags<Tagged>(), (Tags_{"a", "b", "child", "d"}));

  b.SetActive(false);
  EXPECT_EQ(Tags<Tagged>(), (Tags_{"a", "d"}));
  a.SetActive(false);
  EXPECT_EQ(world.FindFirst<Tagged>()->tag, "d");
  b.SetActive(true);
  a.SetActive(true);
  EXPECT_EQ(Tags<Tagged>(), (Tags_{"a", "b", "child", "d"}));
  // Born inactive: not created, so not found, until switched on.
  SceneObject& hidden = Spawn("hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Tagged>("hidden");
  EXPECT_EQ(Tags<Tagged>().size(), 4u);
  hidden.SetActive(true);
  EXPECT_EQ(Tags<Tagged>().back(), "hidden");
}

TEST_F(SceneQueryTest, DestroyedComponentsLeaveAtTheEndOfTheFrameAndNewOnesJoinAtTheEnd) {
  SceneObject& a = Spawn("a");
  a.AddComponent<Tagged>("a");
  SceneObject& b = Spawn("b");
  b.AddComponent<Tagged>("b");
  Spawn("b child", &b).AddComponent<Tagged>("b child");
  Tagged& own = Spawn("c").AddComponent<Tagged>("c");
  EXPECT_EQ(Tags<Tagged>().size(), 4u);

  world.Destroy(b);
  world.Destroy(own);
  EXPECT_EQ(Tags<Tagged>().size(), 4u);  // still there until the frame ends
  world.RunFrame(0.02f);
  EXPECT_EQ(Tags<Tagged>(), (Tags_{"a"}));
  // Freed memory is often handed straight back: new components must not inherit old entries.
  for (int i = 0; i < 3; ++i) Spawn("n").AddComponent<Tagged>("n" + std::to_string(i));
  EXPECT_EQ(Tags<Tagged>(), (Tags_{"a", "n0", "n1", "n2"}));

  world.Destroy(a);
  world.RunFrame(0.02f);
  EXPECT_EQ(world.FindFirst<Tagged>()->tag, "n0");
}

TEST_F(SceneQueryTest, ComponentsAddedInsideAHookAndAcrossSceneLoadsAreFound) {
  Spawn("maker").AddComponent<AddsOnCreate>();
  EXPECT_EQ(Tags<Tagged>(), (Tags_{"late"}));

  world.RegisterScene(1, "Next", [](Scene& scene) { scene.CreateObject("x").AddComponent<Tagged>("next"); });
  world.PersistentScene().CreateObject("kept").AddComponent<Tagged>("kept");
  world.LoadSceneNow(1);
  EXPECT_EQ(Tags<Tagged>(), (Tags_{"kept", "next"}));
}

}  // namespace
}  // namespace Engine
