// The runner's animator controller and its motions, posed by hand as keys on the bones.
//
// Conventions of the rest pose: every limb hangs straight down, the runner faces +Z. A turn about
// X by a negative angle swings a hanging limb forward, a positive one back; a positive X turn of
// the lower leg folds the knee, a negative one of the lower arm folds the elbow; a positive X turn
// of the hips or spine leans the body forward. Arms go out sideways with Z (left negative, right
// positive).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/visuals/runner_visuals.h"

namespace Tolvane::Content {
namespace {

using Engine::Vector3;
using B = RunnerBone;
using Keys = std::initializer_list<std::pair<float, Vector3>>;

// Collects keys bone by bone through chained calls and turns them into a clip. Keys are appended
// in call order and not sorted here, so the calls for one bone have to come in rising time.
class Motion {
 public:
  explicit Motion(std::string name) : _name(std::move(name)) {}

  // Rotation keys of one bone, as (normalised time, Euler degrees).
  Motion& Turn(B bone, Keys keys) {
    // A second call for the same bone extends its track instead of replacing it; Knocked and
    // GettingUp rely on this to join LyingPose to their own keys.
    Engine::BoneTrack& track = Track(bone);
    for (const auto& [t, euler] : keys) track.rotations.push_back(Engine::RotationKey::Euler(t, euler));
    return *this;
  }
  // A looping swing between two poses: a at the start and end, b halfway.
  Motion& Swing(B bone, Vector3 a, Vector3 b) { return Turn(bone, {{0.0f, a}, {0.5f, b}, {1.0f, a}}); }
  // Held for the whole motion.
  Motion& Hold(B bone, Vector3 euler) { return Turn(bone, {{0.0f, euler}}); }
  // Keys of the hips' position as offsets from where they stand at rest.
  Motion& Shift(Keys keys) {
    // The track stores positions, not offsets, so the rest position is added to every key. An
    // offset of {0, 0, 0} therefore means standing height, not the parent's origin.
    Engine::BoneTrack& track = Track(B::Hips);
    const Vector3 rest = RunnerBoneRestPosition(B::Hips);
    for (const auto& [t, offset] : keys) track.positions.push_back({t, rest + offset});
    return *this;
  }
  // Moves the tracks out, so it has to be the last call on a Motion and made once; a second clip
  // would come out without them.
  std::shared_ptr<const Engine::AnimationClip> Build() {
    return std::make_shared<const Engine::AnimationClip>(_name, std::move(_tracks));
  }

 private:
  // Finds the bone's track or adds an empty one, so rotations and positions of the hips share one
  // track. The reference points into a vector and may dangle after the next new bone is added, so
  // callers use it at once and don't keep it.
  Engine::BoneTrack& Track(B bone) {
    const std::string name(RunnerBoneName(bone));
    for (Engine::BoneTrack& t : _tracks) {
      if (t.bone == name) return t;
    }
    return _tracks.emplace_back(Engine::BoneTrack{.bone = name});
  }

  std::string _name;
  std::vector<Engine::BoneTrack> _tracks;
};

// Arms relaxed a little away from the body.
Motion& RelaxedArms(Motion& m) {
  // GettingUp, KickMotion and LetGo end with these same arm angles, so their blend into Idle
  // leaves the arms nearly still. Change them together.
  return m.Hold(B::UpperArmL, {0, 0, -8})
      .Hold(B::UpperArmR, {0, 0, 8})
      .Hold(B::LowerArmL, {-12, 0, 0})
      .Hold(B::LowerArmR, {-12, 0, 0});
}

std::shared_ptr<const Engine::AnimationClip> Idle() {
  Motion m("Idle");
  // The chest tips back 3 degrees while the neck and head tip forward 2 each, so the face stays
  // almost level as the chest moves. First and last keys agree, which keeps the loop from jumping.
  RelaxedArms(m)
      .Swing(B::Chest, {0, 0, 0}, {-3, 0, 0})
      .Swing(B::Neck, {0, 0, 0}, {2, 0, 0})
      .Swing(B::Head, {0, 0, 0}, {2, 4, 0})
      .Shift({{0.0f, {0, 0, 0}}, {0.5f, {0, -0.012f, 0}}, {1.0f, {0, 0, 0}}});
  return m.Build();
}

// Legs and arms in opposition, knees folding on the back swing, a bob at every stride.
std::shared_ptr<const Engine::AnimationClip> Stride(const char* name, float legs, float knees, float arms,
                                                    float lean, float bob) {
  Motion m(name);
  // One pass is two steps. With legs = 50 the left thigh goes from 50 degrees forward to 40 back
  // and returns, while the right does the same half a pass later. Each arm swings against the leg
  // of its own side. The right knee is the left knee's curve moved by half a pass: the left peak
  // at 0.65 becomes 0.15, and the 0.7 at both ends is the left curve's value at 0.5, between 0.3
  // at time 0.3 and 1.0 at time 0.65. The elbows stay folded by 87 degrees for arms = 45 and 47
  // for arms = 20.
  m.Swing(B::UpperLegL, {-legs, 0, 0}, {legs * 0.8f, 0, 0})
      .Swing(B::UpperLegR, {legs * 0.8f, 0, 0}, {-legs, 0, 0})
      .Turn(B::LowerLegL, {{0.0f, {knees * 0.25f, 0, 0}},
                           {0.3f, {knees * 0.3f, 0, 0}},
                           {0.65f, {knees, 0, 0}},
                           {1.0f, {knees * 0.25f, 0, 0}}})
      .Turn(B::LowerLegR, {{0.0f, {knees * 0.7f, 0, 0}},
                           {0.15f, {knees, 0, 0}},
                           {0.5f, {knees * 0.25f, 0, 0}},
                           {0.8f, {knees * 0.3f, 0, 0}},
                           {1.0f, {knees * 0.7f, 0, 0}}})
      .Swing(B::FootL, {10, 0, 0}, {-10, 0, 0})
      .Swing(B::FootR, {-10, 0, 0}, {10, 0, 0})
      .Swing(B::UpperArmL, {arms, 0, -10}, {-arms, 0, -10})
      .Swing(B::UpperArmR, {-arms, 0, 10}, {arms, 0, 10})
      .Hold(B::LowerArmL, {-arms * 1.6f - 15.0f, 0, 0})
      .Hold(B::LowerArmR, {-arms * 1.6f - 15.0f, 0, 0})
      .Hold(B::Spine, {lean, 0, 0})
      .Swing(B::Chest, {0, -arms * 0.25f, 0}, {0, arms * 0.25f, 0})
      .Hold(B::Head, {-lean * 0.8f, 0, 0})
      .Shift({{0.0f, {0, 0, 0}},
              {0.25f, {0, -bob, 0}},
              {0.5f, {0, 0, 0}},
              {0.75f, {0, -bob, 0}},
              {1.0f, {0, 0, 0}}});
  return m.Build();
}

// Knocked flat on the back, arms and legs thrown out, after a short stagger.
Motion& LyingPose(Motion& m, float t) {
  // Adds one key per bone at time t, so the caller decides where it falls among its own keys:
  // Knocked calls it last and GettingUp first. It leaves the hips' position alone; both callers
  // set that with Shift.
  return m.Turn(B::Hips, {{t, {-90, 0, 0}}})
      .Turn(B::UpperArmL, {{t, {-20, 0, -75}}})
      .Turn(B::UpperArmR, {{t, {-20, 0, 75}}})
      .Turn(B::LowerArmL, {{t, {-25, 0, 0}}})
      .Turn(B::LowerArmR, {{t, {-25, 0, 0}}})
      .Turn(B::UpperLegL, {{t, {-5, 0, -14}}})
      .Turn(B::UpperLegR, {{t, {-15, 0, 12}}})
      .Turn(B::LowerLegL, {{t, {8, 0, 0}}})
      .Turn(B::LowerLegR, {{t, {20, 0, 0}}})
      .Turn(B::Head, {{t, {-15, 0, 0}}})
      .Turn(B::Spine, {{t, {0, 0, 0}}});
}

std::shared_ptr<const Engine::AnimationClip> Knocked() {
  Motion m("Kicked");
  // The hips tip back 35 degrees while the spine curls 20 forward, which makes the stagger. The
  // hips reach the ground at 0.55, bounce up by 0.05 and settle at 0.8. The forearms have no keys
  // here, so their single key from LyingPose holds through the whole motion.
  m.Turn(B::Hips, {{0.0f, {0, 0, 0}}, {0.25f, {-35, 0, 0}}})
      .Turn(B::UpperArmL, {{0.0f, {0, 0, -10}}, {0.25f, {-60, 0, -60}}})
      .Turn(B::UpperArmR, {{0.0f, {0, 0, 10}}, {0.25f, {-60, 0, 60}}})
      .Turn(B::UpperLegL, {{0.0f, {0, 0, 0}}, {0.25f, {-40, 0, -5}}})
      .Turn(B::UpperLegR, {{0.0f, {0, 0, 0}}, {0.25f, {-20, 0, 5}}})
      .Turn(B::LowerLegL, {{0.0f, {0, 0, 0}}, {0.25f, {30, 0, 0}}})
      .Turn(B::LowerLegR, {{0.0f, {0, 0, 0}}, {0.25f, {10, 0, 0}}})
      .Turn(B::Head, {{0.0f, {0, 0, 0}}, {0.25f, {20, 0, 0}}})
      .Turn(B::Spine, {{0.0f, {0, 0, 0}}, {0.25f, {20, 0, 0}}})
      .Shift({{0.0f, {0, 0, 0}},
              {0.25f, {0, -0.25f, -0.15f}},
              {0.55f, {0, -0.73f, -0.35f}},
              {0.7f, {0, -0.68f, -0.35f}},
              {0.8f, {0, -0.73f, -0.35f}}});
  // Has to follow the keys above, since 0.55 comes after their last time of 0.25. It matches the
  // moment the hips first touch down in Shift.
  LyingPose(m, 0.55f);
  return m.Build();
}

// From flat on the back: sit up, tuck the legs, push up to a crouch and stand.
std::shared_ptr<const Engine::AnimationClip> GettingUp() {
  Motion m("StandUp");
  // Supplies the keys at time 0, so it must run before the turns below, which start at 0.35.
  LyingPose(m, 0.0f);
  // The first hips offset, {0, -0.73, -0.35}, is where Knocked leaves them, so the runner doesn't
  // jump between the two motions. The forearms and head have no key at 0.7 and move straight from
  // the sitting pose to the standing one.
  m.Turn(B::Hips, {{0.35f, {-20, 0, 0}}, {0.7f, {15, 0, 0}}, {1.0f, {0, 0, 0}}})
      .Turn(B::Spine, {{0.35f, {35, 0, 0}}, {0.7f, {20, 0, 0}}, {1.0f, {0, 0, 0}}})
      .Turn(B::UpperLegL, {{0.35f, {-95, 0, -8}}, {0.7f, {-75, 0, -5}}, {1.0f, {0, 0, 0}}})
      .Turn(B::UpperLegR, {{0.35f, {-95, 0, 8}}, {0.7f, {-75, 0, 5}}, {1.0f, {0, 0, 0}}})
      .Turn(B::LowerLegL, {{0.35f, {120, 0, 0}}, {0.7f, {110, 0, 0}}, {1.0f, {0, 0, 0}}})
      .Turn(B::LowerLegR, {{0.35f, {120, 0, 0}}, {0.7f, {110, 0, 0}}, {1.0f, {0, 0, 0}}})
      .Turn(B::UpperArmL, {{0.35f, {-40, 0, -20}}, {0.7f, {-50, 0, -15}}, {1.0f, {0, 0, -8}}})
      .Turn(B::UpperArmR, {{0.35f, {-40, 0, 20}}, {0.7f, {-50, 0, 15}}, {1.0f, {0, 0, 8}}})
      .Turn(B::LowerArmL, {{0.35f, {-20, 0, 0}}, {1.0f, {-12, 0, 0}}})
      .Turn(B::LowerArmR, {{0.35f, {-20, 0, 0}}, {1.0f, {-12, 0, 0}}})
      .Turn(B::Head, {{0.35f, {10, 0, 0}}, {1.0f, {0, 0, 0}}})
      .Shift({{0.0f, {0, -0.73f, -0.35f}},
              {0.35f, {0, -0.62f, -0.15f}},
              {0.7f, {0, -0.38f, 0}},
              {1.0f, {0, 0, 0}}});
  return m.Build();
}

// Sitting on a saddle, hands forward on the bars, legs turning the pedals half a turn apart.
std::shared_ptr<const Engine::AnimationClip> Pedal() {
  Motion m("Bike");
  // A braced list held in a local Keys lives as long as that variable, so it can be passed to Turn
  // by name below; it must not be returned or stored.
  const Keys left = {{0.0f, {-85, 0, -4}},
                     {0.25f, {-60, 0, -4}},
                     {0.5f, {-35, 0, -4}},
                     {0.75f, {-60, 0, -4}},
                     {1.0f, {-85, 0, -4}}};
  // The left thigh's keys moved by half a pass, with the sideways angle mirrored: its highest
  // point of -85 comes at 0.5 instead of 0.
  const Keys right = {{0.0f, {-35, 0, 4}},
                      {0.25f, {-60, 0, 4}},
                      {0.5f, {-85, 0, 4}},
                      {0.75f, {-60, 0, 4}},
                      {1.0f, {-35, 0, 4}}};
  // The thigh is at -60 both at 0.25 and at 0.75, but the knee is folded 60 on the way down and 95
  // on the way up. That difference makes the foot travel round a loop instead of back and forth
  // along one path.
  const Keys kneeL = {
      {0.0f, {115, 0, 0}}, {0.25f, {60, 0, 0}}, {0.5f, {45, 0, 0}}, {0.75f, {95, 0, 0}}, {1.0f, {115, 0, 0}}};
  const Keys kneeR = {
      {0.0f, {45, 0, 0}}, {0.25f, {95, 0, 0}}, {0.5f, {115, 0, 0}}, {0.75f, {60, 0, 0}}, {1.0f, {45, 0, 0}}};
  // Spine, head and arms are held while the legs turn, and both Shift keys are equal, so the hips
  // sit at a fixed 0.3 below standing height as a saddle needs.
  m.Turn(B::UpperLegL, left)
      .Turn(B::UpperLegR, right)
      .Turn(B::LowerLegL, kneeL)
      .Turn(B::LowerLegR, kneeR)
      .Hold(B::Spine, {25, 0, 0})
      .Hold(B::Head, {-20, 0, 0})
      .Hold(B::UpperArmL, {-65, 0, -10})
      .Hold(B::UpperArmR, {-65, 0, 10})
      .Hold(B::LowerArmL, {-25, 0, 0})
      .Hold(B::LowerArmR, {-25, 0, 0})
      .Swing(B::Chest, {0, -4, 0}, {0, 4, 0})
      .Shift({{0.0f, {0, -0.3f, 0}}, {0.5f, {0, -0.3f, 0}}});
  return m.Build();
}

// Leaning hard into a wall, arms braced forward at shoulder height, short heavy steps.
std::shared_ptr<const Engine::AnimationClip> Push(const char* name, float steps) {
  Motion m(name);
  // A larger steps value widens the stride: 12 swings a thigh between -72 and -23, while 0 still
  // leaves -60 to -35. So the still variant made with 0 keeps shifting its weight. The head is
  // turned back 35 degrees against the 40 of the hips and spine, which keeps the face towards the
  // wall.
  m.Hold(B::Hips, {30, 0, 0})
      .Swing(B::UpperLegL, {-60 - steps, 0, 0}, {-35 + steps, 0, 0})
      .Swing(B::UpperLegR, {-35 + steps, 0, 0}, {-60 - steps, 0, 0})
      .Swing(B::LowerLegL, {40 + steps, 0, 0}, {25, 0, 0})
      .Swing(B::LowerLegR, {25, 0, 0}, {40 + steps, 0, 0})
      .Hold(B::Spine, {10, 0, 0})
      .Hold(B::Head, {-35, 0, 0})
      .Swing(B::UpperArmL, {-100, 0, -12}, {-95 + steps * 0.3f, 0, -12})
      .Swing(B::UpperArmR, {-95 + steps * 0.3f, 0, 12}, {-100, 0, 12})
      .Hold(B::LowerArmL, {-35, 0, 0})
      .Hold(B::LowerArmR, {-35, 0, 0})
      .Shift({{0.0f, {0, -0.08f, 0}},
              {0.25f, {0, -0.1f, 0}},
              {0.5f, {0, -0.08f, 0}},
              {0.75f, {0, -0.1f, 0}},
              {1.0f, {0, -0.08f, 0}}});
  return m.Build();
}

// Hand over hand up a slope: one arm reaches high while the other pulls, knees come up in turn.
std::shared_ptr<const Engine::AnimationClip> Climb() {
  Motion m("Mountain");
  // Opposite limbs rise together: at time 0 the left arm is high at -165 and the right thigh is up
  // at -70, and halfway the sides change over. An elbow is nearly straight at the reach and folds
  // to 70 in the pull. The hips rise at 0.25 and 0.75, once for each arm.
  m.Swing(B::UpperArmL, {-165, 0, -15}, {-100, 0, -15})
      .Swing(B::UpperArmR, {-100, 0, 15}, {-165, 0, 15})
      .Swing(B::LowerArmL, {-10, 0, 0}, {-70, 0, 0})
      .Swing(B::LowerArmR, {-70, 0, 0}, {-10, 0, 0})
      .Swing(B::UpperLegL, {-15, 0, 0}, {-70, 0, 0})
      .Swing(B::UpperLegR, {-70, 0, 0}, {-15, 0, 0})
      .Swing(B::LowerLegL, {20, 0, 0}, {90, 0, 0})
      .Swing(B::LowerLegR, {90, 0, 0}, {20, 0, 0})
      .Hold(B::Hips, {25, 0, 0})
      .Hold(B::Head, {-30, 0, 0})
      .Shift({{0.0f, {0, -0.05f, 0}},
              {0.25f, {0, 0.02f, 0}},
              {0.5f, {0, -0.05f, 0}},
              {0.75f, {0, 0.02f, 0}},
              {1.0f, {0, -0.05f, 0}}});
  return m.Build();
}

// A front crawl: lying face down in the water, arms turning over in turn, legs fluttering.
std::shared_ptr<const Engine::AnimationClip> Swim() {
  Motion m("PoolSwim");
  // The keys at the quarters fix which way the arm travels. From -180 straight to 0 is half a
  // turn, and neither way round would be the shorter. Coming back, the arm swings 60 degrees out
  // to the side instead of 15.
  const Keys left = {{0.0f, {-180, 0, -10}},
                     {0.25f, {-90, 0, -15}},
                     {0.5f, {0, 0, -10}},
                     {0.75f, {-90, 0, -60}},
                     {1.0f, {-180, 0, -10}}};
  // The left arm's keys half a pass later with the sideways angle mirrored, so one arm reaches
  // ahead while the other lies back along the body.
  const Keys right = {{0.0f, {0, 0, 10}},
                      {0.25f, {-90, 0, 60}},
                      {0.5f, {-180, 0, 10}},
                      {0.75f, {-90, 0, 15}},
                      {1.0f, {0, 0, 10}}};
  // The hips lay the body almost level at 80 degrees, and the head is bent back 60 of that to look
  // ahead while it turns from side to side. Each leg beats twice in one turn of the arms, always
  // opposite to the other, and the chest rolls once.
  m.Hold(B::Hips, {80, 0, 0})
      .Turn(B::UpperArmL, left)
      .Turn(B::UpperArmR, right)
      .Hold(B::LowerArmL, {-10, 0, 0})
      .Hold(B::LowerArmR, {-10, 0, 0})
      .Turn(B::UpperLegL, {{0.0f, {-12, 0, 0}},
                           {0.25f, {12, 0, 0}},
                           {0.5f, {-12, 0, 0}},
                           {0.75f, {12, 0, 0}},
                           {1.0f, {-12, 0, 0}}})
      .Turn(B::UpperLegR, {{0.0f, {12, 0, 0}},
                           {0.25f, {-12, 0, 0}},
                           {0.5f, {12, 0, 0}},
                           {0.75f, {-12, 0, 0}},
                           {1.0f, {12, 0, 0}}})
      .Hold(B::LowerLegL, {15, 0, 0})
      .Hold(B::LowerLegR, {15, 0, 0})
      .Swing(B::Chest, {0, 0, -12}, {0, 0, 12})
      .Swing(B::Head, {-60, -25, 0}, {-60, 25, 0})
      .Shift({{0.0f, {0, -0.6f, 0}}, {0.5f, {0, -0.62f, 0}}, {1.0f, {0, -0.6f, 0}}});
  return m.Build();
}

// Heaving on a rope: leaning back with the feet braced, the arms draw in and reach out again.
std::shared_ptr<const Engine::AnimationClip> Pull() {
  Motion m("Carrot");
  // The effort peaks at 0.5: the hips lean furthest back and the elbows are folded to 85. The
  // event in the barricade table fires at that moment, so moving this pose means moving the event
  // as well.
  m.Swing(B::Hips, {-10, 0, 0}, {-28, 0, 0})
      .Hold(B::UpperLegL, {-45, 0, 0})
      .Hold(B::UpperLegR, {-5, 0, 0})
      .Hold(B::LowerLegL, {15, 0, 0})
      .Hold(B::LowerLegR, {35, 0, 0})
      .Swing(B::UpperArmL, {-75, 0, -5}, {-35, 0, -20})
      .Swing(B::UpperArmR, {-75, 0, 5}, {-35, 0, 20})
      .Swing(B::LowerArmL, {-10, 0, 0}, {-85, 0, 0})
      .Swing(B::LowerArmR, {-10, 0, 0}, {-85, 0, 0})
      .Swing(B::Head, {10, 0, 0}, {-5, 0, 0})
      .Shift({{0.0f, {0, -0.08f, 0.05f}}, {0.5f, {0, -0.12f, -0.05f}}, {1.0f, {0, -0.08f, 0.05f}}});
  return m.Build();
}

// Jabs in turn from a guard, the chest turning into each blow.
std::shared_ptr<const Engine::AnimationClip> Punch() {
  Motion m("Punching");
  // The left arm is straight from 0 to 0.2 and drawn in at 0.5; the right arm runs the same curve
  // half a pass later and is straight from 0.5 to 0.7. In the 0.6 second state the key at 0.5
  // falls at 0.3 seconds, where OnBrokenWallPunch fires, so the two have to stay in step.
  m.Turn(B::UpperArmL,
         {{0.0f, {-85, 0, -5}}, {0.2f, {-85, 0, -5}}, {0.5f, {-55, 0, -25}}, {1.0f, {-85, 0, -5}}})
      .Turn(B::LowerArmL, {{0.0f, {-5, 0, 0}}, {0.2f, {-5, 0, 0}}, {0.5f, {-115, 0, 0}}, {1.0f, {-5, 0, 0}}})
      .Turn(B::UpperArmR,
            {{0.0f, {-55, 0, 25}}, {0.5f, {-85, 0, 5}}, {0.7f, {-85, 0, 5}}, {1.0f, {-55, 0, 25}}})
      .Turn(B::LowerArmR,
            {{0.0f, {-115, 0, 0}}, {0.5f, {-5, 0, 0}}, {0.7f, {-5, 0, 0}}, {1.0f, {-115, 0, 0}}})
      .Swing(B::Chest, {0, 22, 0}, {0, -22, 0})
      .Hold(B::UpperLegL, {-30, 0, -5})
      .Hold(B::UpperLegR, {15, 0, 5})
      .Hold(B::LowerLegL, {25, 0, 0})
      .Hold(B::LowerLegR, {25, 0, 0})
      .Hold(B::Spine, {10, 0, 0})
      .Shift({{0.0f, {0, -0.06f, 0}}, {0.5f, {0, -0.08f, 0}}, {1.0f, {0, -0.06f, 0}}});
  return m.Build();
}

// A happy dance: arms waving overhead, hips swaying, knees bouncing on the beat.
std::shared_ptr<const Engine::AnimationClip> Dance() {
  Motion m("BotDance");
  // The arms are not mirrored: both turn by +30 about Z in the first half, so they sway to the
  // same side together. The spine turns 10 against the hips' 8, which keeps the upper body nearly
  // upright over the swaying hips. Both knees fold to 45 at 0.25 and 0.75, just when the hips dip
  // to -0.1 and pass the centre.
  m.Swing(B::UpperArmL, {0, 0, -150}, {0, 0, -120})
      .Swing(B::UpperArmR, {0, 0, 120}, {0, 0, 150})
      .Swing(B::LowerArmL, {0, 0, -30}, {0, 0, 10})
      .Swing(B::LowerArmR, {0, 0, -10}, {0, 0, 30})
      .Swing(B::Hips, {0, 0, 8}, {0, 0, -8})
      .Swing(B::Spine, {0, 0, -10}, {0, 0, 10})
      .Swing(B::Head, {0, 0, -12}, {0, 0, 12})
      .Turn(B::UpperLegL, {{0.0f, {-10, 0, -8}},
                           {0.25f, {-25, 0, -8}},
                           {0.5f, {-10, 0, -8}},
                           {0.75f, {-25, 0, -8}},
                           {1.0f, {-10, 0, -8}}})
      .Turn(B::UpperLegR, {{0.0f, {-10, 0, 8}},
                           {0.25f, {-25, 0, 8}},
                           {0.5f, {-10, 0, 8}},
                           {0.75f, {-25, 0, 8}},
                           {1.0f, {-10, 0, 8}}})
      .Turn(B::LowerLegL, {{0.0f, {15, 0, 0}},
                           {0.25f, {45, 0, 0}},
                           {0.5f, {15, 0, 0}},
                           {0.75f, {45, 0, 0}},
                           {1.0f, {15, 0, 0}}})
      .Turn(B::LowerLegR, {{0.0f, {15, 0, 0}},
                           {0.25f, {45, 0, 0}},
                           {0.5f, {15, 0, 0}},
                           {0.75f, {45, 0, 0}},
                           {1.0f, {15, 0, 0}}})
      .Shift({{0.0f, {0.05f, -0.03f, 0}},
              {0.25f, {0, -0.1f, 0}},
              {0.5f, {-0.05f, -0.03f, 0}},
              {0.75f, {0, -0.1f, 0}},
              {1.0f, {0.05f, -0.03f, 0}}});
  return m.Build();
}

// Seated on a throne: thighs level, shins down, forearms on the armrests, a slow proud nod.
std::shared_ptr<const Engine::AnimationClip> Throne() {
  Motion m("Throne");
  // The thigh's -88 and the shin's 88 cancel out, which leaves the shins vertical. In the same way
  // -25 for the upper arm and -65 for the forearm add up to a level -90. The head alone moves; the
  // hips stay 0.4 below standing height.
  m.Hold(B::UpperLegL, {-88, 0, -10})
      .Hold(B::UpperLegR, {-88, 0, 10})
      .Hold(B::LowerLegL, {88, 0, 0})
      .Hold(B::LowerLegR, {88, 0, 0})
      .Hold(B::Spine, {-6, 0, 0})
      .Hold(B::UpperArmL, {-25, 0, -25})
      .Hold(B::UpperArmR, {-25, 0, 25})
      .Hold(B::LowerArmL, {-65, 0, 0})
      .Hold(B::LowerArmR, {-65, 0, 0})
      .Swing(B::Head, {-5, -10, 0}, {0, 10, 0})
      .Shift({{0.0f, {0, -0.4f, -0.05f}}, {1.0f, {0, -0.4f, -0.05f}}});
  return m.Build();
}

// Sliding down on the back, feet first, arms flung up in delight.
std::shared_ptr<const Engine::AnimationClip> Slide() {
  Motion m("MountainSlide");
  // Hips at -55 and thighs at -45 add up to -100, so the legs point forward and a little above
  // level. The arms sway to the same side together, 20 degrees each way and back.
  m.Hold(B::Hips, {-55, 0, 0})
      .Hold(B::Spine, {20, 0, 0})
      .Hold(B::UpperLegL, {-45, 0, -8})
      .Hold(B::UpperLegR, {-45, 0, 8})
      .Hold(B::LowerLegL, {10, 0, 0})
      .Hold(B::LowerLegR, {10, 0, 0})
      .Swing(B::UpperArmL, {-20, 0, -135}, {-20, 0, -115})
      .Swing(B::UpperArmR, {-20, 0, 115}, {-20, 0, 135})
      .Hold(B::LowerArmL, {-20, 0, 0})
      .Hold(B::LowerArmR, {-20, 0, 0})
      .Hold(B::Head, {30, 0, 0})
      .Shift({{0.0f, {0, -0.5f, 0}}, {0.5f, {0, -0.52f, 0}}, {1.0f, {0, -0.5f, 0}}});
  return m.Build();
}

// One big kick with the right leg: wind up back, swing through high, settle.
std::shared_ptr<const Engine::AnimationClip> KickMotion() {
  Motion m("Kick");
  // Winding back folds the knee to 95 while the thigh goes to 40. Between 0.3 and 0.5 the thigh
  // then sweeps 140 degrees and the knee straightens, which takes 0.16 seconds in a 0.8 second
  // state. The left arm comes forward and the right goes back to balance the right leg. The hips'
  // position has no keys.
  m.Turn(
       B::UpperLegR,
       {{0.0f, {0, 0, 0}}, {0.3f, {40, 0, 0}}, {0.5f, {-100, 0, 0}}, {0.7f, {-80, 0, 0}}, {1.0f, {0, 0, 0}}})
      .Turn(B::LowerLegR,
            {{0.0f, {0, 0, 0}}, {0.3f, {95, 0, 0}}, {0.5f, {0, 0, 0}}, {0.7f, {10, 0, 0}}, {1.0f, {0, 0, 0}}})
      .Turn(B::UpperLegL, {{0.0f, {0, 0, 0}}, {0.5f, {10, 0, 0}}, {1.0f, {0, 0, 0}}})
      .Turn(B::Spine, {{0.0f, {0, 0, 0}}, {0.3f, {10, 0, 0}}, {0.5f, {-20, 0, 0}}, {1.0f, {0, 0, 0}}})
      .Turn(B::UpperArmL, {{0.0f, {0, 0, -8}}, {0.5f, {-60, 0, -40}}, {1.0f, {0, 0, -8}}})
      .Turn(B::UpperArmR, {{0.0f, {0, 0, 8}}, {0.5f, {40, 0, 45}}, {1.0f, {0, 0, 8}}})
      .Turn(B::LowerArmL, {{0.0f, {-12, 0, 0}}, {0.5f, {-40, 0, 0}}, {1.0f, {-12, 0, 0}}})
      .Turn(B::LowerArmR, {{0.0f, {-12, 0, 0}}, {0.5f, {-20, 0, 0}}, {1.0f, {-12, 0, 0}}});
  return m.Build();
}

// Letting go of a barricade: a shake-off with the arms out, back to standing.
std::shared_ptr<const Engine::AnimationClip> LetGo() {
  Motion m("DisposeBarricade");
  // Starts with the arms forward and the body leaning in, close to a pushing pose, so the blend
  // from a barricade is short. The hips rise 0.03 above standing height at 0.4, then settle.
  m.Turn(B::Spine, {{0.0f, {15, 0, 0}}, {0.4f, {-8, 0, 0}}, {1.0f, {0, 0, 0}}})
      .Turn(B::UpperArmL, {{0.0f, {-70, 0, -10}}, {0.4f, {-10, 0, -60}}, {1.0f, {0, 0, -8}}})
      .Turn(B::UpperArmR, {{0.0f, {-70, 0, 10}}, {0.4f, {-10, 0, 60}}, {1.0f, {0, 0, 8}}})
      .Turn(B::LowerArmL, {{0.0f, {-30, 0, 0}}, {0.4f, {-20, 0, 0}}, {1.0f, {-12, 0, 0}}})
      .Turn(B::LowerArmR, {{0.0f, {-30, 0, 0}}, {0.4f, {-20, 0, 0}}, {1.0f, {-12, 0, 0}}})
      .Turn(B::Head, {{0.0f, {0, 0, 0}}, {0.3f, {0, -15, 0}}, {0.6f, {0, 15, 0}}, {1.0f, {0, 0, 0}}})
      .Shift({{0.0f, {0, -0.06f, 0}}, {0.4f, {0, 0.03f, 0}}, {1.0f, {0, 0, 0}}});
  return m.Build();
}

}  // namespace

// Builds one layer where Idle, Running and Walking follow lasting flags, and the other actions are
// entered from any state. An action's trigger, state and main clip share one name, so a rename has
// to be made in all of these places.
std::shared_ptr<const Engine::AnimatorController> MakeRunnerAnimatorController() {
  using Engine::AnimatorParameterType;
  const std::string any(Engine::AnimatorController::AnyState);
  constexpr float Fade = 0.15f;
  // These four are flags, tested below both for true and for false. The names in the loop that
  // follows are triggers, and each one is also the name of the state it enters.
  std::vector<Engine::AnimatorParameter> parameters = {
      {"Running"}, {"Walking"}, {"Kicked"}, {"BarricadeIdle"}};
  for (const char* trigger : {"StandUp", "Bike", "PushWall", "Mountain", "DisposeBarricade", "PoolSwim",
                              "Carrot", "Punching", "BotDance", "Throne", "MountainSlide", "Kick"}) {
    parameters.push_back({trigger, AnimatorParameterType::Trigger});
  }
  Engine::AnimatorLayer layer{.ikPass = true};
  // References into layer, which is moved into the controller at the end; nothing may be added
  // through them after that.
  auto& states = layer.states;
  auto& transitions = layer.transitions;
  // Without the second condition a trigger set while the runner lies on the ground would pull it
  // out of Kicked into another action.
  const auto unlessDown = [](std::string trigger) {
    return std::vector<Engine::AnimatorCondition>{{std::move(trigger), true}, {"Kicked", false}};
  };

  states.push_back({.name = "Idle", .length = 1.6f, .loop = true, .motion = Idle()});
  // The numbers after the name are legs, knees, arms, lean and bob. A pass holds two steps, so
  // 0.62 seconds gives a step every 0.31, against 0.5 when walking.
  states.push_back(
      {.name = "Running", .length = 0.62f, .loop = true, .motion = Stride("Running", 50, 95, 45, 12, 0.05f)});
  states.push_back(
      {.name = "Walking", .length = 1.0f, .loop = true, .motion = Stride("Walking", 25, 35, 20, 3, 0.02f)});
  // Joins Idle with each gait in both directions. The direct way from Walking to Running is added
  // after the loop; slowing from Running to Walking has none and passes through Idle.
  for (const char* walk : {"Running", "Walking"}) {
    transitions.push_back({.from = "Idle", .to = walk, .conditions = {{walk, true}}, .duration = Fade});
    transitions.push_back({.from = walk, .to = "Idle", .conditions = {{walk, false}}, .duration = Fade});
  }
  transitions.push_back(
      {.from = "Walking", .to = "Running", .conditions = {{"Running", true}}, .duration = Fade});

  // Down while "Kicked" holds, then up.
  states.push_back({.name = "Kicked", .length = 1.0f, .motion = Knocked()});
  // Reached in two ways: from Kicked as soon as that flag drops, or from any state by its own
  // trigger while the flag is down.
  states.push_back({.name = "StandUp", .length = 1.1f, .motion = GettingUp()});
  transitions.push_back({.from = any, .to = "Kicked", .conditions = {{"Kicked", true}}, .duration = 0.1f});
  transitions.push_back(
      {.from = "Kicked", .to = "StandUp", .conditions = {{"Kicked", false}}, .duration = 0.1f});
  transitions.push_back(
      {.from = any, .to = "StandUp", .conditions = unlessDown("StandUp"), .duration = 0.1f});
  // Without a condition, exitTime decides: 1.0 means one full pass, here 1.1 seconds, not one
  // second.
  transitions.push_back({.from = "StandUp", .to = "Idle", .exitTime = 1.0f, .duration = 0.2f});

  // Barricades: the motion until the let-go, with a still variant while the player holds back.
  struct Barricade {
    // Both the state and the trigger that starts it.
    const char* name;
    // The state shown while the BarricadeIdle flag is set.
    const char* still;
    std::shared_ptr<const Engine::AnimationClip> motion, stillMotion;
    float length;
    // Times are in seconds from the start of the pass, not fractions: in a 0.6 second state, 0.6
    // is its end.
    std::vector<Engine::AnimationEvent> events{};
  };
  // PushWall's still state shares its name with the flag BarricadeIdle, though one is a state and
  // the other a parameter. It has a clip of its own, made with no extra step; the others get the
  // same motion again.
  const Barricade barricades[] = {
      {"Bike", "BikeIdle", Pedal(), Pedal(), 0.7f},
      {"PushWall", "BarricadeIdle", Push("PushWall", 12), Push("BarricadeIdle", 0), 0.9f},
      {"Mountain", "MountainIdle", Climb(), Climb(), 0.9f},
      {"PoolSwim", "PoolSwimIdle", Swim(), Swim(), 1.0f},
      // The carrot comes out as the arms draw in on the first heave.
      {"Carrot", "CarrotIdle", Pull(), Pull(), 1.0f, {{0.5f, "OnCarrotBarricadePick"}}},
      // The left jab lands at the middle; a wall of a row is done with when the pass ends.
      {"Punching", "PunchingIdle", Punch(), Punch(), 0.6f,
       {{0.3f, "OnBrokenWallPunch"}, {0.6f, "OnMultiBarricadeComplete"}}},
  };
  for (const Barricade& b : barricades) {
    states.push_back({.name = b.name, .length = b.length, .loop = true, .events = b.events, .motion = b.motion});
    // Still: the motion's first pose held, breathing slowly through a very long pass.
    const bool ownStill = std::string(b.still) == "BarricadeIdle";
    // Speed 0 freezes the first pose, so BikeIdle stays with the left thigh raised at -85.
    // BarricadeIdle alone plays, over 2.4 seconds. No events are passed on, so holding back at the
    // carrot doesn't fire its pick.
    states.push_back({.name = b.still,
                      .length = ownStill ? 2.4f : 1.0f,
                      .loop = true,
                      .speed = ownStill ? 1.0f : 0.0f,
                      .motion = b.stillMotion});
    // The three transitions form a small loop: the trigger enters the motion, then the flag moves
    // it to the still state and back. Nothing in the loop leads out, so leaving takes a transition
    // from any state, such as DisposeBarricade or Kicked.
    transitions.push_back({.from = any, .to = b.name, .conditions = unlessDown(b.name), .duration = Fade});
    transitions.push_back(
        {.from = b.name, .to = b.still, .conditions = {{"BarricadeIdle", true}}, .duration = 0.25f});
    transitions.push_back(
        {.from = b.still, .to = b.name, .conditions = {{"BarricadeIdle", false}}, .duration = 0.2f});
  }
  states.push_back({.name = "DisposeBarricade", .length = 0.6f, .motion = LetGo()});
  transitions.push_back({.from = any,
                         .to = "DisposeBarricade",
                         .conditions = unlessDown("DisposeBarricade"),
                         .duration = 0.1f});
  // Returns by itself after one full pass of 0.6 seconds, so no further trigger is needed to reach
  // Idle.
  transitions.push_back({.from = "DisposeBarricade", .to = "Idle", .exitTime = 1.0f, .duration = 0.2f});

  // The finish and scripted moments.
  states.push_back({.name = "BotDance", .length = 1.1f, .loop = true, .motion = Dance()});
  states.push_back({.name = "Throne", .length = 3.0f, .loop = true, .motion = Throne()});
  states.push_back({.name = "MountainSlide", .length = 1.0f, .loop = true, .motion = Slide()});
  states.push_back({.name = "Kick", .length = 0.8f, .motion = KickMotion()});
  // Guarded like the barricades, so a runner on the ground doesn't start to dance or kick.
  for (const char* name : {"BotDance", "Throne", "MountainSlide", "Kick"}) {
    transitions.push_back({.from = any, .to = name, .conditions = unlessDown(name), .duration = Fade});
  }
  // Dancing and sliding give way as soon as the runner runs again. Throne gets no exit of its own
  // and lasts until a transition from any state takes over.
  for (const char* name : {"BotDance", "MountainSlide"}) {
    transitions.push_back(
        {.from = name, .to = "Running", .conditions = {{"Running", true}}, .duration = 0.2f});
  }
  transitions.push_back({.from = "Kick", .to = "Idle", .exitTime = 1.0f, .duration = 0.2f});

  return std::make_shared<const Engine::AnimatorController>(
      "Unit", std::move(parameters), std::vector<Engine::AnimatorLayer>{std::move(layer)});
}

// A reduced controller for a figure that stands, kicks and can be knocked down, built from the
// runner's own motions. Here Kicked is a trigger rather than a lasting flag, and no transition
// leads from it to Idle or a StandUp state, so the opponent stays down.
std::shared_ptr<const Engine::AnimatorController> MakeOpponentAnimatorController() {
  const std::string any(Engine::AnimatorController::AnyState);
  Engine::AnimatorLayer layer;
  layer.states = {{.name = "Idle", .length = 1.6f, .loop = true, .motion = Idle()},
                  {.name = "Kick", .length = 0.8f, .motion = KickMotion()},
                  {.name = "Kicked", .length = 1.0f, .motion = Knocked()}};
  // Kick starts only from Idle and returns there after one pass, while Kicked can interrupt either
  // of them.
  layer.transitions = {{.from = "Idle", .to = "Kick", .conditions = {{"Kick", true}}, .duration = 0.1f},
                       {.from = "Kick", .to = "Idle", .exitTime = 1.0f, .duration = 0.2f},
                       {.from = any, .to = "Kicked", .conditions = {{"Kicked", true}}, .duration = 0.1f}};
  return std::make_shared<const Engine::AnimatorController>(
      "Opponent",
      std::vector<Engine::AnimatorParameter>{{"Kick", Engine::AnimatorParameterType::Trigger},
                                             {"Kicked", Engine::AnimatorParameterType::Trigger}},
      std::vector<Engine::AnimatorLayer>{std::move(layer)});
}

}  // namespace Tolvane::Content
