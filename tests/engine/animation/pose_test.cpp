// Bones posed from the states' motions, cross-fades between them, and two-bone IK.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/two_bone_ik.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

constexpr float Tolerance = 1e-3f;

void ExpectNear(Vector3 a, Vector3 b, float tolerance = Tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

float AngleBetween(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

// A leg swinging about X while running (looping), a knee that a one-shot fall bends and holds,
// and the hips dropping during the fall.
std::shared_ptr<const AnimatorController> Legs() {
  // First and last keys agree, so the loop wraps without a jump. By symmetry the thigh is at 0
  // degrees at 0.25 and at -30 at 0.5, the values the tests below sample.
  auto swing = std::make_shared<const AnimationClip>(
      "Swing", std::vector<BoneTrack>{
                   {.bone = "Thigh",
                    .rotations = {RotationKey::Euler(0.0f, {30, 0, 0}), RotationKey::Euler(0.5f, {-30, 0, 0}),
                                  RotationKey::Euler(1.0f, {30, 0, 0})}}});
  // The knee's one key sits at the end, to check what is shown before a first key is reached. The
  // hips drop from 1 to 0.2, so halfway is 0.6.
  auto fall = std::make_shared<const AnimationClip>(
      "Fall",
      std::vector<BoneTrack>{{.bone = "Knee", .rotations = {RotationKey::Euler(1.0f, {90, 0, 0})}},
                             {.bone = "Hips", .positions = {{0.0f, {0, 1, 0}}, {1.0f, {0, 0.2f, 0}}}}});
  // Only Idle to Run states a duration; the other two transitions are expected to cut. Idle names
  // no motion, so it shows the rest pose. Fall has no transition out, so it stays on its last
  // pose.
  return std::make_shared<const AnimatorController>(
      "Legs", std::vector<AnimatorParameter>{{"Running"}, {"Fall", AnimatorParameterType::Trigger}},
      std::vector<AnimatorLayer>{{
          .states = {{.name = "Idle", .length = 1.0f, .loop = true},
                     {.name = "Run", .length = 1.0f, .loop = true, .motion = swing},
                     {.name = "Fall", .length = 1.0f, .motion = fall}},
          .transitions =
              {{.from = "Idle", .to = "Run", .conditions = {{"Running", true}}, .duration = 0.5f},
               {.from = "Run", .to = "Idle", .conditions = {{"Running", false}}},
               {.from = std::string(AnimatorController::AnyState), .to = "Fall", .conditions = {{"Fall"}}}},
      }});
}

// The bones form one chain under the object that holds the Animator, and their names must match
// the tracks' bone names. Members are built in declaration order: world has to come first, and
// each parent before the child that takes its address.
struct PoseTest : ::testing::Test {
  World world;
  SceneObject& unit = world.ActiveScene().CreateObject("unit");
  SceneObject& hips = world.ActiveScene().CreateObject("Hips", &unit);
  SceneObject& thigh = world.ActiveScene().CreateObject("Thigh", &hips);
  SceneObject& knee = world.ActiveScene().CreateObject("Knee", &thigh);
  Animator* animator = nullptr;

  void SetUp() override {
    hips.GetTransform().SetLocalPosition({0, 1, 0});
    knee.GetTransform().SetLocalPosition({0, -0.5f, 0});
    // Turned about Z, an axis the swing does not use, so rest can be told from the middle of the
    // swing, which is no rotation at all.
    thigh.GetTransform().SetLocalEulerAngles({0, 0, 5});  // its rest pose
    animator = &unit.AddComponent<Animator>(Legs());
  }
  Quaternion Thigh() const { return thigh.GetTransform().LocalRotation(); }
};

TEST_F(PoseTest, ALoopingMotionPlaysOverNormalisedTimeAndWraps) {
  // Thigh, Knee and Hips: the tracks of both motions count, though neither has played yet.
  EXPECT_EQ(animator->PoseBoneCount(), 3);
  animator->SetBool("Running", true);
  world.RunFrame(0.0f);  // enters Run; the fade from Idle takes half a second
  world.RunFrame(0.5f);  // faded in, halfway through the swing
  EXPECT_LT(AngleBetween(Thigh(), Quaternion::Euler(-30, 0, 0)), 0.1f);
  // Zero is expected here, not the 5 degrees about Z of the rest pose: a faded-in motion replaces
  // a bone's rotation and is not added to it.
  world.RunFrame(0.75f);  // 1.25: a quarter into the second pass, between the extremes
  EXPECT_LT(AngleBetween(Thigh(), Quaternion::Euler(0, 0, 0)), 0.1f);
  world.RunFrame(0.25f);  // 1.5
  EXPECT_LT(AngleBetween(Thigh(), Quaternion::Euler(-30, 0, 0)), 0.1f);
}

TEST_F(PoseTest, ATransitionCrossFadesFromTheRestPoseAndBackToRestAtOnce) {
  const Quaternion rest = Quaternion::Euler(0, 0, 5);
  world.RunFrame(0.1f);
  EXPECT_LT(AngleBetween(Thigh(), rest), 0.1f) << "Idle has no motion: the bone rests";
  animator->SetBool("Running", true);
  world.RunFrame(0.0f);
  EXPECT_LT(AngleBetween(Thigh(), rest), 0.1f) << "the fade starts from the pose that was shown";
  world.RunFrame(0.25f);  // half faded in to the swing's pose at 0.25 (0 degrees about X)
  // 0.25 s of the 0.5 s fade gives a weight of 0.5, which leaves about 2.5 of the 5 degrees about
  // Z.
  EXPECT_LT(AngleBetween(Thigh(), Quaternion::Slerp(rest, Quaternion::Identity(), 0.5f)), 0.1f);
  // Run is left while its own fade-in is only half done. One short frame must be enough to be back
  // at rest, with nothing left over from the interrupted fade.
  animator->SetBool("Running", false);  // no fade back
  world.RunFrame(0.02f);
  EXPECT_LT(AngleBetween(Thigh(), rest), 0.1f);
}

TEST_F(PoseTest, AOneShotMotionHoldsItsLastPoseAndMovesPositions) {
  animator->SetTrigger("Fall");
  world.RunFrame(0.0f);
  world.RunFrame(0.5f);
  ExpectNear(hips.GetTransform().LocalPosition(), {0, 0.6f, 0});  // eased: halfway at half time
  EXPECT_LT(AngleBetween(knee.GetTransform().LocalRotation(), Quaternion::Euler(90, 0, 0)), 0.1f)
      << "a single key holds from the start";
  // 3.5 s in all, past the length of 1. Time must stop at the end: wrapped round it would be 0.5
  // again, with the hips at 0.6.
  world.RunFrame(3.0f);
  ExpectNear(hips.GetTransform().LocalPosition(), {0, 0.2f, 0});
  EXPECT_LT(AngleBetween(Thigh(), Quaternion::Euler(0, 0, 5)), 0.1f) << "a bone the motion leaves rests";
}

TEST_F(PoseTest, MissingOrDestroyedBonesAreSkipped) {
  world.Destroy(knee);
  animator->SetTrigger("Fall");
  world.RunFrame(0.5f);
  // The hips reach their last key only if both halves count towards Fall, so the frame that takes
  // the trigger has to spend its time in the new state too.
  world.RunFrame(0.5f);
  EXPECT_EQ(animator->PoseBoneCount(), 2);
  ExpectNear(hips.GetTransform().LocalPosition(), {0, 0.2f, 0});
  // A motion naming a bone that is not there warns and plays the rest.
  auto clip = std::make_shared<const AnimationClip>(
      "Ghost", std::vector<BoneTrack>{{.bone = "Tail", .rotations = {RotationKey::Euler(0, {0, 90, 0})}},
                                      {.bone = "Thigh", .rotations = {RotationKey::Euler(0, {0, 90, 0})}}});
  animator->SetController(std::make_shared<const AnimatorController>(
      "Ghost", std::vector<AnimatorParameter>{},
      std::vector<AnimatorLayer>{{.states = {{.name = "Wag", .loop = true, .motion = clip}}}}));
  world.RunFrame(0.1f);
  EXPECT_LT(AngleBetween(Thigh(), Quaternion::Euler(0, 90, 0)), 0.1f);
}

TEST(AnimationClip, RejectsTracksWithoutABoneOrTwiceForOne) {
  EXPECT_THROW(AnimationClip("Bad", {{.bone = ""}}), std::invalid_argument);
  EXPECT_THROW(AnimationClip("Bad", {{.bone = "Arm"}, {.bone = "Arm"}}), std::invalid_argument);
}

// An arm along -Y from a shoulder at the origin: upper arm 0.3, forearm 0.25.
struct Arm {
  World world;
  SceneObject& body = world.ActiveScene().CreateObject("body");
  SceneObject& shoulder = world.ActiveScene().CreateObject("Shoulder", &body);
  SceneObject& elbow = world.ActiveScene().CreateObject("Elbow", &shoulder);
  SceneObject& hand = world.ActiveScene().CreateObject("Hand", &elbow);
  // Each offset is local to its parent, so the hand starts at (0, -0.55, 0), and 0.55 is the
  // farthest it can reach.
  Arm() {
    elbow.GetTransform().SetLocalPosition({0, -0.3f, 0});
    hand.GetTransform().SetLocalPosition({0, -0.25f, 0});
  }
  TwoBoneLimb Limb() { return {&shoulder.GetTransform(), &elbow.GetTransform(), &hand.GetTransform()}; }
  Vector3 Shoulder() const { return shoulder.GetTransform().Position(); }
  Vector3 Elbow() const { return elbow.GetTransform().Position(); }
  Vector3 Hand() const { return hand.GetTransform().Position(); }
};

TEST(TwoBoneIK, ReachesGoalsInReachWithTheElbowTowardsTheHint) {
  const Vector3 hint = Vector3{1, 0, -1}.Normalized();  // out to the right and back
  // The goals lie about 0.33 to 0.54 away, inside the limb's range of 0.05 (0.3 - 0.25) to 0.55
  // (0.3 + 0.25). The last one leaves the arm almost straight, where the elbow has the least room
  // to stand off.
  for (const Vector3 goal :
       {Vector3{0.2f, -0.2f, 0.2f}, Vector3{0, 0, 0.4f}, Vector3{-0.1f, 0.3f, 0.1f}, Vector3{0, -0.54f, 0}}) {
    Arm arm;
    SolveTwoBoneIK(arm.Limb(), goal, hint);
    ExpectNear(arm.Hand(), goal);
    EXPECT_NEAR(Vector3::Distance(arm.Shoulder(), arm.Elbow()), 0.3f, Tolerance)
        << "bones keep their lengths";
    EXPECT_NEAR(Vector3::Distance(arm.Elbow(), arm.Hand()), 0.25f, Tolerance);
    // The elbow stands off the shoulder-hand line on the hint's side.
    const Vector3 axis = goal.Normalized();
    // Taking away the part along the axis leaves what is perpendicular to it; plain positions will
    // do because the shoulder is at the origin. For the goal (0, 0, 0.4) the hint leaves (0.71, 0,
    // 0), so the elbow must have a positive x.
    const Vector3 off = arm.Elbow() - axis * Vector3::Dot(arm.Elbow(), axis);
    const Vector3 side = hint - axis * Vector3::Dot(hint, axis);
    EXPECT_GT(Vector3::Dot(off, side), 0.0f) << goal.x << "," << goal.y << "," << goal.z;
  }
}

TEST(TwoBoneIK, AGoalOutOfReachStraightensTheArmTowardsItAndWeightBlends) {
  Arm arm;
  const Vector3 goal{0, 0, 2};
  SolveTwoBoneIK(arm.Limb(), goal, Vector3::Down());
  // Only the goal's direction counts here: the hand stops at full reach, 0.3 + 0.25. The wider
  // tolerance lets the arm end slightly short of straight.
  ExpectNear(arm.Hand(), {0, 0, 0.55f}, 2e-3f);
  EXPECT_NEAR(Vector3::Distance(arm.Shoulder(), arm.Elbow()), 0.3f, Tolerance);

  Arm half;
  // The weight moves the hand along a straight line: halfway between (0, -0.55, 0) and the goal is
  // (0.15, -0.4, 0).
  SolveTwoBoneIK(half.Limb(), {0.3f, -0.25f, 0}, Vector3::Back(), 0.5f);
  ExpectNear(half.Hand(), (Vector3{0, -0.55f, 0} + Vector3{0.3f, -0.25f, 0}) * 0.5f);
  Arm none;
  SolveTwoBoneIK(none.Limb(), {0.3f, -0.25f, 0}, Vector3::Back(), 0.0f);
  ExpectNear(none.Hand(), {0, -0.55f, 0});
}

// Reaches for a point in front of the body while enabled.
class Reach : public Component {
 public:
  explicit Reach(Animator& animator) : _animator(animator) {}
  // Goal and weight are set again in each pass because the animator is not expected to keep them:
  // once this component is disabled, the test below wants the arm back in its pose.
  void OnIKPass(int) override {
    _animator.SetIKPosition(AvatarIKGoal::RightHand, {0.1f, -0.1f, 0.4f});
    _animator.SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
  }

 private:
  Animator& _animator;
};

TEST(AnimatorLimbs, TheIKPassBendsALimbToItsGoalFromThePoseEveryFrame) {
  Arm arm;
  // Hold has no motion, so the pose under the IK is the arm hanging straight down. The layer needs
  // ikPass for OnIKPass to be called.
  Animator& animator = arm.body.AddComponent<Animator>(std::make_shared<const AnimatorController>(
      "Arms", std::vector<AnimatorParameter>{},
      std::vector<AnimatorLayer>{{.states = {{.name = "Hold", .loop = true}}, .ikPass = true}}));
  animator.SetIKLimb(AvatarIKGoal::RightHand, arm.shoulder.GetTransform(), arm.elbow.GetTransform(),
                     arm.hand.GetTransform(), Vector3::Back());
  Reach& reach = arm.body.AddComponent<Reach>(animator);
  arm.world.RunFrame(0.02f);
  ExpectNear(arm.Hand(), {0.1f, -0.1f, 0.4f});
  arm.world.RunFrame(0.02f);
  ExpectNear(arm.Hand(), {0.1f, -0.1f, 0.4f});
  reach.SetEnabled(false);
  arm.world.RunFrame(0.02f);
  ExpectNear(arm.Hand(), {0, -0.55f, 0});  // without a goal the arm goes back to its pose
}

// Records its hooks; the first one made adds a second to the object during a frame hook.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& log, bool spawner) : _log(log), _spawner(spawner) {}
  void OnFirstFrame() override { _log.push_back(_spawner ? "spawner first frame" : "first frame"); }
  // _spawned keeps this to one newcomer however many frames run. The newcomer joins the object
  // while that object's own frame hook is running.
  void OnFrame() override {
    if (_spawner && !_spawned) GetSceneObject().AddComponent<Recorder>(_log, false);
    _spawned = true;
  }
  void OnIKPass(int) override {
    if (!_spawner && !_sawIK) _log.push_back("ik");
    _sawIK = true;
  }

 private:
  std::vector<std::string>& _log;
  bool _spawner;
  bool _spawned = false;
  bool _sawIK = false;
};

TEST(AnimatorIK, AComponentBornDuringTheFrameHasItsFirstFrameBeforeItsIKPass) {
  World world;
  SceneObject& o = world.ActiveScene().CreateObject("unit");
  o.AddComponent<Animator>(std::make_shared<const AnimatorController>(
      "IK", std::vector<AnimatorParameter>{},
      std::vector<AnimatorLayer>{{.states = {{.name = "Idle", .loop = true}}, .ikPass = true}}));
  std::vector<std::string> log;
  o.AddComponent<Recorder>(log, true);
  world.RunFrame(0.02f);  // the spawner's first frame, then it adds the newcomer in its frame hook
  world.RunFrame(0.02f);
  // The order is what counts: had the first frame's IK pass reached the newcomer before its first
  // frame, "ik" would stand ahead of "first frame".
  EXPECT_EQ(log, (std::vector<std::string>{"spawner first frame", "first frame", "ik"}));
}

}  // namespace
}  // namespace Engine
