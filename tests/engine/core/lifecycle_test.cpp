/*
 * Drives a World frame by frame and compares the exact order of the hooks its components receive.
 * Recorder components append "name:Hook" to a shared log; a test sets up objects, clears the log,
 * runs frames of a chosen length and checks what was written. Loader and Spawner act from inside
 * hooks, so scene loads and births also happen while a frame is under way. Frame lengths matter:
 * 0.02 s gives one physics step, 0.04 s two and 0.06 s three.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/time/sequence.h"

namespace Engine {
namespace {

// Records every hook it receives as "name:Hook".
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>& log) : _log(log) {}
  void OnCreate() override { Note("Create"); }
  void OnFirstFrame() override { Note("FirstFrame"); }
  void OnEnable() override { Note("Enable"); }
  void OnDisable() override { Note("Disable"); }
  void OnPhysicsStep() override { Note("Step"); }
  void OnFrame() override { Note("Frame"); }
  void OnDestroy() override { Note("Destroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const char* hook) { _log.push_back(Name() + ":" + hook); }
  std::vector<std::string>& _log;
};

class Quiet : public Component {};

// Asks for a scene load from inside a frame hook, as a button would.
class Loader : public Component {
 public:
  int target = -1;
  void OnFrame() override {
    // Resetting target while reading it makes this a single request; otherwise each later frame
    // would ask for the load again.
    if (target >= 0) GetWorld().LoadScene(std::exchange(target, -1));
  }
};

// Brings "late" to life (a new Recorder, or a disabled one switched on) from the hook named by `when`.
class Spawner : public Component {
 public:
  Ref<Recorder> dormant;  // the one switched on by "enable"
  Spawner(std::vector<std::string>& log, std::string when) : _log(log), _when(std::move(when)) {}
  void OnCreate() override {
    if (_when == "create") Spawn();
    // A zero delay still does not spawn here: the test table expects such a newcomer to miss all
    // step and frame hooks of the first frame.
    if (_when == "delayed call") CallAfter(0.0f, &Spawner::Spawn);
  }
  void OnFirstFrame() override {
    if (_when == "first frame") Spawn();
    if (_when == "after step") StartSequence(SpawnAfterStep());
  }
  void OnPhysicsStep() override {
    // Counts on across both frames, from 1 to 6, so the "last step" check matches once without
    // _done. "step" and "enable" need _done, or they would fire again on the next step.
    ++_steps;
    if (_when == "step" && !_done) Spawn();
    if (_when == "last step" && _steps == 3) Spawn();
    if (_when == "enable" && !_done) Enable();
  }
  void OnFrame() override {
    if (_when == "frame" && !_done) Spawn();
  }

 private:
  Sequence SpawnAfterStep() {
    // Started from OnFirstFrame, before the first step, so it resumes around that step. The
    // newcomer misses step one and gets steps two and three, just like one spawned in
    // OnPhysicsStep.
    co_await Wait::NextPhysicsStep();
    Spawn();
  }
  void Spawn() {
    _done = true;
    GetScene().CreateObject("late").AddComponent<Recorder>(_log);
  }
  void Enable() {
    _done = true;
    dormant->SetEnabled(true);
  }
  std::vector<std::string>& _log;
  std::string _when;
  bool _done = false;
  int _steps = 0;
};

struct LifecycleTest : ::testing::Test {
  World world;
  std::vector<std::string> log;
  Scene& scene() { return world.ActiveScene(); }
  // The object is already live when the Recorder is added, so Create and Enable are logged before
  // this returns. Tests that care only about later hooks clear the log first.
  SceneObject& Spawn(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject& o = scene().CreateObject(name, parent);
    o.AddComponent<Recorder>(log);
    return o;
  }
};

TEST_F(LifecycleTest, OneFrameRunsHooksInFrameOrder) {
  Spawn("a");
  EXPECT_EQ(log, (std::vector<std::string>{"a:Create", "a:Enable"}));
  log.clear();
  world.RunFrame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a:FirstFrame", "a:Step", "a:Frame"}));
}

// Time left over carries into the next frame. With a 0.02 s step: 0.01 gives none, 0.02 in total
// gives one, 0.05 gives two and leaves 0.01, and another 0.01 completes one more. A frame of 1.0 s
// would need 50 steps, so the cap decides.
TEST_F(LifecycleTest, PhysicsStepsFollowAccumulatedTime) {
  Spawn("a");
  struct Case {
    float frame;
    int steps;
  };
  // 0.01 twice gives one step on the second frame; a long frame is capped.
  const std::vector<Case> cases = {
      {0.01f, 0}, {0.01f, 1}, {0.05f, 2}, {0.01f, 1}, {1.0f, World::MaxPhysicsStepsPerFrame}};
  for (const Case& c : cases) {
    log.clear();
    world.RunFrame(c.frame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:Step"), c.steps) << "frame " << c.frame;
  }
}

// Adding components to an unborn object runs no hooks; Birth then walks down from the root,
// finishing Create and Enable on a parent before its child. The hidden child is inactive at that
// moment, so even its Create waits until it is first activated.
TEST_F(LifecycleTest, CreationParentFirstAndTemplatesWaitForBirth) {
  SceneObject& root = scene().CreateUnbornObject("root");
  root.AddComponent<Recorder>(log);
  SceneObject& child = root.CreateChild("child");
  child.AddComponent<Recorder>(log);
  SceneObject& hidden = root.CreateChild("hidden");
  hidden.AddComponent<Recorder>(log);
  hidden.SetActive(false);
  EXPECT_TRUE(log.empty());
  world.Birth(root);
  EXPECT_EQ(log, (std::vector<std::string>{"root:Create", "root:Enable", "child:Create", "child:Enable"}));
  log.clear();
  hidden.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"hidden:Create", "hidden:Enable"}));
}

// Switching off the parent alone silences the child too, parent first, which is the reverse of the
// order used for destruction. Queries skip both until the parent is active again.
TEST_F(LifecycleTest, DeactivationDisablesSubtreeAndHidesFromQueries) {
  SceneObject& parent = Spawn("p");
  Spawn("c", &parent);
  world.RunFrame(0.02f);
  log.clear();
  parent.SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"p:Disable", "c:Disable"}));
  EXPECT_TRUE(world.FindAll<Recorder>().empty());
  log.clear();
  world.RunFrame(0.02f);
  EXPECT_TRUE(log.empty());
  parent.SetActive(true);
  EXPECT_EQ(world.FindAll<Recorder>().size(), 2u);
}

// The frame spent disabled must not use up FirstFrame: it is still owed, and comes after Enable
// and ahead of the first Step.
TEST_F(LifecycleTest, FirstFrameWaitsUntilEnabled) {
  SceneObject& a = Spawn("a");
  a.GetComponent<Recorder>()->SetEnabled(false);
  world.RunFrame(0.02f);
  log.clear();
  a.GetComponent<Recorder>()->SetEnabled(true);
  world.RunFrame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Enable", "a:FirstFrame", "a:Step", "a:Frame"}));
}

TEST_F(LifecycleTest, FirstFrameComesBeforeStepAndFrameHooksWhereverTheComponentIsBorn) {
  struct Case {
    std::string when;
    std::vector<std::string> late;  // the newcomer's hooks over two frames of three physics steps
  };
  // What one 0.06 s frame gives a component that is alive before its first step: three steps, with
  // FirstFrame once at the front.
  const std::vector<std::string> fullFrame = {"late:FirstFrame", "late:Step", "late:Step", "late:Step",
                                              "late:Frame"};
  const std::vector<std::string> laterFrame = {"late:Step", "late:Step", "late:Step", "late:Frame"};
  auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Born during a step: its first frame runs before the next step, so it still gets that frame's later steps.
  const std::vector<std::string> fromSecondStep = {"late:Create", "late:Enable", "late:FirstFrame",
                                                   "late:Step",   "late:Step",   "late:Frame"};
  const std::vector<std::string> born = {"late:Create", "late:Enable"};
  // Each row is the newcomer's log over both frames. Born in step one, it gets FirstFrame, steps
  // two and three, and Frame; born in step three, it has no step left but still gets FirstFrame
  // before Frame. Born in OnFrame, it gets nothing more until the second frame, which then opens
  // with its FirstFrame.
  const std::vector<Case> cases = {
      {"create", join(join(born, fullFrame), laterFrame)},
      {"first frame", join(join(born, fullFrame), laterFrame)},
      {"step", join(fromSecondStep, laterFrame)},
      {"after step", join(fromSecondStep, laterFrame)},
      {"last step", join({"late:Create", "late:Enable", "late:FirstFrame", "late:Frame"}, laterFrame)},
      {"frame", join(born, fullFrame)},
      {"delayed call", join(born, fullFrame)},
      {"enable", join(fromSecondStep, laterFrame)},
  };
  for (const Case& c : cases) {
    World w;
    std::vector<std::string> late;
    SceneObject& spawner = w.ActiveScene().CreateUnbornObject("spawner");
    Spawner& s = spawner.AddComponent<Spawner>(late, c.when);
    if (c.when == "enable") {
      // After the spawner in every hook list, so the step that switches it on is still walking towards it.
      SceneObject& o = w.ActiveScene().CreateUnbornObject("late");
      s.dormant = o.AddComponent<Recorder>(late);
      // Switched off before Birth, so the newcomer stays out of the walks until the spawner's
      // first step enables it.
      s.dormant->SetEnabled(false);
      w.Birth(o);
    }
    // Birth comes last because it runs OnCreate, which already spawns in the "create" row; by now
    // dormant is set as well.
    w.Birth(spawner);
    w.RunFrame(0.06f);
    w.RunFrame(0.06f);
    EXPECT_EQ(late, c.late) << c.when;
  }
}

// Destroy only marks the parent: the refs stay true and both objects still get their Step and
// Frame. At the end of the frame the child goes first, with Disable then Destroy, and the parent
// follows. From then on the plain references parent and child must not be used, while a Ref tests
// false and throws when dereferenced.
TEST_F(LifecycleTest, DestructionIsDeferredChildrenFirstAndRefsNotice) {
  SceneObject& parent = Spawn("p");
  SceneObject& child = Spawn("c", &parent);
  Ref<Recorder> childRef = child.GetComponent<Recorder>();
  Ref<SceneObject> parentRef = parent;
  world.RunFrame(0.02f);
  log.clear();
  world.Destroy(parent);
  EXPECT_TRUE(childRef);
  EXPECT_TRUE(log.empty());
  world.RunFrame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"p:Step", "c:Step", "p:Frame", "c:Frame", "c:Disable", "c:Destroy",
                                           "p:Disable", "p:Destroy"}));
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(parentRef);
  EXPECT_THROW(childRef->Name(), DestroyedObjectError);
  EXPECT_TRUE(scene().Objects().empty());
}

// The components without hooks are created ahead of a, so a must still be reached, once per hook,
// after the first frame has dealt with them.
TEST_F(LifecycleTest, OnlyOverridingComponentsStayInHookLists) {
  for (const char* name : {"q0", "q1", "q2"}) scene().CreateObject(name).AddComponent<Quiet>();
  Spawn("a");
  world.RunFrame(0.02f);
  log.clear();
  world.RunFrame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Step", "a:Frame"}));
}

// Only live components are walked, yet the walks keep creation order however often components
// are switched off and on, and one switched on during a walk waits for the next.
TEST_F(LifecycleTest, WalksKeepCreationOrderAsComponentsComeAndGo) {
  SceneObject& a = Spawn("a");
  SceneObject& b = Spawn("b");
  SceneObject& c = Spawn("c");
  b.SetActive(false);
  world.RunFrame(0.02f);
  log.clear();
  // The objects come back in the order b, a, c, so a list that merely appended them would step b
  // first. Creation order a, b, c must win.
  c.SetActive(false);
  b.SetActive(true);
  a.SetActive(false);
  a.SetActive(true);
  c.SetActive(true);
  world.RunFrame(0.02f);
  std::vector<std::string> steps;
  for (const std::string& entry : log) {
    if (entry.ends_with(":Step")) steps.push_back(entry);
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"a:Step", "b:Step", "c:Step"}));

  struct Waker : Component {
    SceneObject* target = nullptr;
    void OnPhysicsStep() override { target->SetActive(true); }
  };
  b.SetActive(false);
  world.RunFrame(0.02f);
  // Waker shares object a, so it runs before the walk gets to b's and c's place. Though b lies
  // ahead, it is left out of step one (a, c) and joins in step two (a, b, c).
  a.AddComponent<Waker>().target = &b;
  log.clear();
  world.RunFrame(0.04f);  // two steps: b, woken in the first, steps only in the second
  steps.clear();
  for (const std::string& entry : log) {
    if (entry.ends_with(":Step")) steps.push_back(entry);
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"a:Step", "c:Step", "a:Step", "b:Step", "c:Step"}));
}

// Being inactive does not shield b from these notices, since it was created earlier. The second
// quit call must add nothing to the log.
TEST_F(LifecycleTest, PauseAndQuitReachEveryComponentAndQuitOnce) {
  Spawn("a");
  Spawn("b").SetActive(false);  // created, then disabled: still told
  log.clear();
  world.NotifyApplicationPause(true);
  world.NotifyApplicationQuit();
  world.NotifyApplicationQuit();
  EXPECT_EQ(log, (std::vector<std::string>{"a:Pause", "b:Pause", "a:Quit", "b:Quit"}));
}

TEST_F(LifecycleTest, SceneLoadReplacesSceneAtEndOfFrameAndKeepsPersistentObjects) {
  int builds = 0;
  world.RegisterScene(0, "Game", [&](Scene& s) {
    // Counts how often scene 0 is built; it must still be 1 at the end, as loading the shop does
    // not build the game again.
    ++builds;
    s.CreateUnbornObject("level").AddComponent<Recorder>(log);
  });
  world.RegisterScene(1, "Shop", [&](Scene& s) { s.CreateUnbornObject("shop").AddComponent<Recorder>(log); });
  world.LoadSceneNow(0);
  // Lives in the persistent scene, so the Loader asking for the change survives it and the
  // reference to it stays usable.
  SceneObject& keeper = world.PersistentScene().CreateObject("keeper");
  keeper.AddComponent<Recorder>(log);
  Loader& loader = keeper.AddComponent<Loader>();
  Ref<SceneObject> keeperRef = keeper;
  world.RunFrame(0.02f);
  log.clear();
  loader.target = 1;
  world.RunFrame(0.02f);
  // The old scene ran the whole frame; the new one is in place once the frame is over.
  EXPECT_EQ(world.ActiveScene().BuildIndex(), 1);
  EXPECT_NE(std::find(log.begin(), log.end(), "level:Frame"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "level:Destroy"), log.end());
  // The builder leaves its object unborn, and the load brings it to life after the old level is
  // gone, so its Enable closes the log.
  EXPECT_EQ(log.back(), "shop:Enable");
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(keeperRef);
  // An index nobody registered is refused at the call itself, not at the end of the frame.
  EXPECT_THROW(world.LoadScene(7), std::out_of_range);
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
  SceneObject& off = Spawn("off");
  off.SetActive(false);
  SceneObject& a = Spawn("a");
  log.clear();
  a.GetTransform().SetParent(&off.GetTransform());
  EXPECT_EQ(log, (std::vector<std::string>{"a:Disable"}));
  // a already hangs below off, so making it off's parent would close a loop.
  EXPECT_THROW(off.GetTransform().SetParent(&a.GetTransform()), std::invalid_argument);
}

}  // namespace
}  // namespace Engine
