/*
 * Turns a LevelFile into a template that builds a whole level under one root object. BuildLevel
 * goes platform by platform, laying floor, blocks, items, coins, keys, barricades and closing
 * gates, then adds what belongs to the level as a whole: slides, outer walls, finish, runners,
 * cameras and the installer. The helpers share one Track, which holds the file, the root, the race
 * assets and the lane shares, and turns platform positions into world ones. Order counts where one
 * piece takes references to another: a platform's barricades come before its lift and before its
 * holder is completed, and the runners before the cameras that follow them.
 */
#include "content/level_builder.h"

#include <array>
#include <cmath>
#include <memory>

#include "content/barricades.h"
#include "content/finish/finish_pieces.h"
#include "content/race_templates.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "game/actions/elevator_scripted_action.h"
#include "game/core/camera_switcher.h"
#include "game/core/level.h"
#include "game/core/level_installer.h"
#include "game/track/barricade.h"
#include "game/track/barricade_gate.h"
#include "game/track/physics_layers.h"
#include "game/track/barricades_skip_manager.h"
#include "game/ui/tutorial_arrow.h"
#include "game/units/mark_pulse.h"
#include "game/units/runner_paint.h"

namespace Tolvane::Content {
namespace {

using CoreLogic::UnitColor;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;
namespace Barricades = InteractableObjects::Barricades;
using GrowItemRef = Engine::Ref<InteractableObjects::Items::GrowItems::GrowItem>;
using ProviderRef = Engine::Ref<Barricades::BaseBarricadeProvider>;

// Past the last platform's barricades: the run to the finish.
constexpr float FINISH_STRETCH = 12.0f;
// Holders are tall enough to catch a runner carried over a mountain.
constexpr float HOLDER_HEIGHT = 8.0f;
// Blocks stand this high whatever their footprint; the level file gives only their sizes along x
// and z.
constexpr float SHAPE_HEIGHT = 1.6f;
// The walls that close a platform's end: as high as the side walls.
constexpr float END_WALL_HEIGHT = 2.0f;
// How thick a gate is along the track.
constexpr float GATE_DEPTH = 0.2f;
constexpr float LANE_WALL_THICKNESS = 0.12f;
// Only the visible rail is this low; the collider around it has the full END_WALL_HEIGHT.
constexpr float RAIL_HEIGHT = 0.5f;

// Each call makes a new material, so code that paints several objects alike calls it once and
// shares the result, as the rails do.
std::shared_ptr<Engine::Material> Paint(std::string name, Color color) {
  auto material = std::make_shared<Engine::Material>(std::move(name), color);
  material->SetSmoothness(0.3f);
  return material;
}

// What a builder needs of the level being built.
struct Track {
  // Held by reference, like the root: a Track is good only while BuildLevel runs and must not be
  // kept by anything it builds.
  const LevelFile& file;
  SceneObject& root;
  RaceAssets assets;
  // Worked out once from `file`, which is declared above it and so is already set when this
  // initializer runs. Moving it above `file` would read an unset reference.
  std::array<LaneShare, RUNNER_COLORS> shares = LaneShares(file);

  // Also called with the index just past the last platform, by the platform end and the lift, to
  // learn where that platform stops.
  float Start(int platform) const { return PlatformStart(file, platform); }
  // A spot's x is already a world x; only its z counts from the platform's start. On a platform
  // starting at 40, the spot (2, 5) lands at x 2, z 45.
  Vector3 World(int platform, LevelSpot spot, float y = 0.0f) const {
    return {spot.x, y, Start(platform) + spot.z};
  }
  // The lanes are listed in the order of UnitColor's values, which serve as the index here.
  float Lane(UnitColor color) const { return file.lanes[static_cast<std::size_t>(color)]; }
};

void BuildPlatform(const Track& track, int index) {
  const float length = track.file.platforms[static_cast<std::size_t>(index)].length;
  SceneObject& platform = track.root.CreateChild("Platform" + std::to_string(index + 1));
  // The slab is 0.5 thick and centred at -0.25, which puts its top at height 0, where runners and
  // items stand. Along the track it is centred half its length past its start.
  platform.GetTransform().SetPosition({0.0f, -0.25f, track.Start(index) + length * 0.5f});
  // Neighbouring platforms get different tones, so the seam between them shows.
  const Color tone = index % 2 == 0 ? Color(0.55f, 0.62f, 0.74f) : Color(0.60f, 0.57f, 0.72f);
  platform.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box({track.file.width, 0.5f, length}),
                                              Paint("Platform", tone));
  platform.AddComponent<Engine::BoxCollider>(Vector3(track.file.width, 0.5f, length));
}

// Posts and pinching blocks: solid, in a warm stone colour that stands out from the floor.
void BuildShape(const Track& track, int index) {
  const std::vector<ShapeBlock> blocks = ShapeBlocks(track.file, index);
  // A platform without blocks ends here, before a material is made for nothing.
  if (blocks.empty()) return;
  const bool posts = track.file.platforms[static_cast<std::size_t>(index)].shape == PlatformShape::Pillars;
  const auto paint =
      posts ? Paint("Pillar", Color(0.86f, 0.52f, 0.30f)) : Paint("Narrows", Color(0.78f, 0.45f, 0.36f));
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const ShapeBlock& block = blocks[i];
    SceneObject& o = track.root.CreateChild((posts ? "Pillar" : "Narrows") + std::to_string(i + 1));
    // Half the height puts the foot of the block on the floor.
    o.GetTransform().SetPosition(track.World(index, block.centre, SHAPE_HEIGHT * 0.5f));
    const Vector3 size{block.sizeX, SHAPE_HEIGHT, block.sizeZ};
    // A post is drawn round, with `sizeX` as its diameter, yet its collider below is the full box,
    // so a runner can touch a corner that isn't drawn.
    o.AddComponent<Engine::MeshRenderer>(
        posts ? Engine::PrimitiveMesh::Cylinder(block.sizeX * 0.5f, SHAPE_HEIGHT, 16)
              : Engine::PrimitiveMesh::Box(size),
        paint);
    o.AddComponent<Engine::BoxCollider>(size);
  }
}

// Puts out the grow items of each colour and returns references to them, which BuildLevel hands to
// the platform's holder.
std::vector<GrowItemRef> BuildItems(const Track& track, int index) {
  std::vector<GrowItemRef> items;
  for (int c = 0; c < RUNNER_COLORS; ++c) {
    const auto color = static_cast<UnitColor>(c);
    for (const LevelSpot spot : ItemSpots(track.file, index, color)) {
      items.emplace_back(&BuildGrowItem(track.root, track.assets, color, track.World(index, spot)));
    }
  }
  return items;
}

// Coins take their worth from the platform; keys have none to pass on.
void BuildPickups(const Track& track, int index) {
  const int worth = track.file.platforms[static_cast<std::size_t>(index)].coinWorth;
  for (const LevelSpot spot : CoinSpots(track.file, index))
    BuildCoin(track.root, track.assets, track.World(index, spot), worth);
  for (const LevelSpot spot : KeySpots(track.file, index))
    BuildKey(track.root, track.assets, track.World(index, spot));
}

// One barricade per runner where the platform's barricades begin, in the runner's lane, carrying
// it over to the next platform's holder.
std::vector<ProviderRef> BuildBarricades(const Track& track, int index) {
  const LevelPlatform& platform = track.file.platforms[static_cast<std::size_t>(index)];
  // Counted from the platform's start, not the track's; World adds the rest.
  const float front = BarricadeFront(track.file, index);
  std::vector<ProviderRef> providers;
  for (int c = 0; c < RUNNER_COLORS; ++c) {
    const auto color = static_cast<UnitColor>(c);
    BarricadeLane lane;
    lane.type = platform.barricades[static_cast<std::size_t>(c)].kind;
    lane.color = color;
    lane.front = track.World(index, {track.Lane(color), front});
    // From the front to the platform's end and one unit more: a platform 30 long with its front at
    // 20 gives 11, where 10 would only reach the edge.
    lane.length = platform.length - front + 1.0f;
    lane.walls = platform.barricades[static_cast<std::size_t>(c)].walls;
    const LaneShare share = track.shares[static_cast<std::size_t>(c)];
    // The barricade wants its share measured from its own lane. A share from -4 to -2 with the
    // lane at -3 becomes -1 to 1.
    lane.shareLeft = share.left - track.Lane(color);
    lane.shareRight = share.right - track.Lane(color);
    providers.emplace_back(&BuildBarricade(track.root, track.assets, lane));
  }
  return providers;
}

// The platform's end closed from wall to wall: a gate across each lane's share just short of its
// barricade that only the runner of that colour passes, and walls between the shares from the
// gates on to the next platform (or the finish), low rails showing where they run.
void BuildPlatformEnd(const Track& track, int index) {
  // World z, unlike the front itself, since the platform's start is added.
  const float gateZ = track.Start(index) + BarricadeFront(track.file, index) - GATE_SETBACK;
  const float end = track.Start(index + 1);
  for (int c = 0; c < RUNNER_COLORS; ++c) {
    const auto color = static_cast<UnitColor>(c);
    const LaneShare share = track.shares[static_cast<std::size_t>(c)];
    SceneObject& gate = track.root.CreateChild(std::string(CoreLogic::ToString(color)) + "Gate");
    gate.GetTransform().SetPosition({(share.left + share.right) * 0.5f, END_WALL_HEIGHT * 0.5f, gateZ});
    // The collider's layer, one for each colour, decides who is let through; the gate has no mesh
    // and is not seen.
    gate.AddComponent<Engine::BoxCollider>(Vector3{share.Width(), END_WALL_HEIGHT, GATE_DEPTH})
        .SetLayer(InteractableObjects::GateLayer(color));
    gate.AddComponent<Barricades::BarricadeGate>().SetContent({color});
  }
  std::array<float, RUNNER_COLORS> edges{};
  // Taking only right edges gives one wall between two neighbouring shares, where taking both
  // edges would give two in the same place.
  for (int c = 0; c < RUNNER_COLORS; ++c) edges[static_cast<std::size_t>(c)] = track.shares[static_cast<std::size_t>(c)].right;
  const float length = end - gateZ;
  const auto rail = Paint("LaneRail", Color(0.86f, 0.88f, 0.93f));
  for (const float x : edges) {
    // On a track 8 wide, an edge at 2 gets a wall and one at 4 is skipped.
    if (x >= track.file.width * 0.5f) continue;  // the side wall closes the outermost share
    SceneObject& wall = track.root.CreateChild("LaneWall");
    wall.GetTransform().SetPosition({x, END_WALL_HEIGHT * 0.5f, gateZ + length * 0.5f});
    wall.AddComponent<Engine::BoxCollider>(Vector3{LANE_WALL_THICKNESS, END_WALL_HEIGHT, length});
    SceneObject& look = wall.CreateChild("Rail");
    // Relative to the wall's centre, which is 1 above the floor: 0.25 - 1 = -0.75 puts the rail's
    // centre at 0.25, so its 0.5 of height rests on the floor.
    look.GetTransform().SetLocalPosition({0.0f, RAIL_HEIGHT * 0.5f - END_WALL_HEIGHT * 0.5f, 0.0f});
    look.AddComponent<Engine::MeshRenderer>(
        Engine::PrimitiveMesh::Box({LANE_WALL_THICKNESS, RAIL_HEIGHT, length}), rail);
  }
}

// Unseen walls along the sides and behind the start keep every runner on the track; the finish
// closes the far end.
void BuildWalls(const Track& track) {
  const float width = track.file.width;
  // The side walls run past the last platform to cover the finish stretch too. A track from -5 to
  // 95 gives 100 + 12 = 112, centred at 51.
  const float length = TrackEnd(track.file) - TRACK_START + FINISH_STRETCH;
  const float middle = TRACK_START + length * 0.5f;
  struct Wall {
    const char* name;
    Vector3 centre;
    Vector3 size;
  };
  // Each centre lies half a wall's thickness outside the track, so the inner face is flush with
  // the edge and takes no running space: a track 8 wide has its right wall from 4 to 4.5.
  const std::array<Wall, 3> walls{{
      {"WallLeft", {-width * 0.5f - 0.25f, 1.0f, middle}, {0.5f, 2.0f, length}},
      {"WallRight", {width * 0.5f + 0.25f, 1.0f, middle}, {0.5f, 2.0f, length}},
      {"WallBack", {0.0f, 1.0f, TRACK_START - 0.25f}, {width, 2.0f, 0.5f}},
  }};
  for (const Wall& wall : walls) {
    SceneObject& o = track.root.CreateChild(wall.name);
    o.GetTransform().SetPosition(wall.centre);
    o.AddComponent<Engine::BoxCollider>(wall.size);
  }
}

// A chevron on the track ahead of the player, pointing the way and bobbing back and forth.
void BuildTutorialArrow(const Track& track) {
  SceneObject& arrow = track.root.CreateChild("TutorialArrow");
  // In the red lane, which is the player's, 3.5 ahead of where the runners start. The small height
  // keeps the bars clear of the floor, so the two surfaces don't flicker through each other.
  arrow.GetTransform().SetLocalPosition({track.Lane(UnitColor::Red), 0.08f, TRACK_START + START_Z + 3.5f});
  const auto bar = Engine::PrimitiveMesh::Box({0.35f, 0.06f, 1.6f});
  const auto paint = Paint("Arrow", Color(1.0f, 0.80f, 0.22f));
  for (const float side : {-1.0f, 1.0f}) {
    SceneObject& half = arrow.CreateChild(side < 0.0f ? "Left" : "Right");
    half.GetTransform().SetLocalPosition({side * 0.5f, 0.0f, 0.0f});
    // The halves turn opposite ways so that their ends meet. A bar 1.6 long at 45 degrees reaches
    // about 0.57 sideways from its centre, which is 0.5 out, so the tips just overlap in the
    // middle.
    half.GetTransform().SetLocalEulerAngles({0.0f, -side * 45.0f, 0.0f});
    half.AddComponent<Engine::MeshRenderer>(bar, paint);
  }
  arrow.AddComponent<Assets::TutorialArrow>();
}

// The lift beside a platform's barricades: a pad with a button short of them near the side,
// rails up, over the barricades and down short of the next platform's holder (or of the finish
// line, which would take over a runner still riding), and a skip manager for every barricade it
// passes.
void BuildElevator(const Track& track, const LevelElevator& lift, const std::vector<ProviderRef>& passed) {
  constexpr float TOP = 4.5f;
  const float x = ElevatorPadX(track.file, lift.side);
  const float front = track.Start(lift.platform) + BarricadeFront(track.file, lift.platform);
  const float end = track.Start(lift.platform + 1);
  // Straight up from the pad, level, then down at a slope. With the front at 20 and the end at 30,
  // the ride rises at z 16, leaves the top at 26.5 and touches down at 27.5.
  const std::array<Vector3, 4> path{
      {{x, 0.0f, front - 4.0f}, {x, TOP, front - 4.0f}, {x, TOP, end - 3.5f}, {x, 0.0f, end - 2.5f}}};
  SceneObject& elevator = track.root.CreateChild("Elevator");
  // Raised by 1 so that the trigger added below, 2 high and centred on this object, reaches from
  // the floor to 2. The children are placed in world coordinates, so this lift does not shift
  // them.
  elevator.GetTransform().SetPosition(path.front() + Vector3(0.0f, 1.0f, 0.0f));
  SceneObject& pad = elevator.CreateChild("Pad");
  pad.GetTransform().SetPosition(path.front() + Vector3(0.0f, 0.05f, 0.0f));
  pad.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Cylinder(0.6f, 0.1f, 20),
                                         Paint("ElevatorPad", Color(0.35f, 0.38f, 0.45f)));
  SceneObject& button = elevator.CreateChild("ElevatorButton");
  button.GetTransform().SetPosition(path.front() + Vector3(0.0f, 0.14f, 0.0f));
  button.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Cylinder(0.25f, 0.08f, 16),
                                            Paint("ElevatorButton", Color(0.95f, 0.2f, 0.18f)));
  // Two rails along every leg of the ride.
  const auto rail = Paint("ElevatorRail", Color(0.85f, 0.68f, 0.2f));
  std::vector<Engine::Ref<SceneObject>> points;
  for (std::size_t i = 0; i < path.size(); ++i) {
    SceneObject& point = elevator.CreateChild("ElevatorPoint" + std::to_string(i + 1));
    point.GetTransform().SetPosition(path[i]);
    points.emplace_back(&point);
    // The first point has no leg leading to it.
    if (i == 0) continue;
    const Vector3 run = path[i] - path[i - 1];
    // A bar is made along z and tipped to follow its leg: rising 4.5 with no z gives -90 degrees,
    // the level leg 0, and falling 4.5 over 1 about 77.
    const float pitch = std::atan2(-run.y, std::abs(run.z)) * 180.0f / 3.14159265f;
    for (const float side : {-0.45f, 0.45f}) {
      SceneObject& bar = elevator.CreateChild("Rail");
      bar.GetTransform().SetPosition((path[i] + path[i - 1]) * 0.5f + Vector3(side, 0.0f, 0.0f));
      bar.GetTransform().SetLocalEulerAngles({pitch, 0.0f, 0.0f});
      bar.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box({0.1f, 0.1f, run.Magnitude()}), rail);
    }
  }
  // `passed` holds the providers of all four lanes, so the manager gets the barricades of every
  // runner on this platform, not just those nearest the lift.
  Barricades::BarricadesSkipManager::Content skipped;
  for (const auto& provider : passed) {
    if (!provider) continue;
    for (Barricades::Barricade* b :
         provider->GetSceneObject().GetComponentsInChildren<Barricades::Barricade>(true))
      skipped.barricads.emplace_back(b);
  }
  auto& skipper = elevator.AddComponent<Barricades::BarricadesSkipManager>();
  skipper.SetContent(std::move(skipped));
  // A trigger, so a runner can step onto the pad instead of bumping into it.
  elevator.AddComponent<Engine::BoxCollider>(Vector3(1.0f, 2.0f, 1.0f)).SetIsTrigger(true);
  elevator.AddComponent<InteractableObjects::ScriptedActions::ElevatorScriptedAction>().SetContent(
      {std::move(points), &button, &skipper});
}

// The token that fills a runner's weight: a golden cube.
void BuildElevatorItem(const Track& track, const LevelElevator& lift) {
  SceneObject& item = track.root.CreateChild("ElevatorItem");
  // Half a unit up: the cube floats a quarter above the floor, while its trigger, 1 high, reaches
  // down to it.
  item.GetTransform().SetPosition(track.World(lift.itemPlatform, lift.itemPosition, 0.5f));
  item.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box({0.5f, 0.5f, 0.5f}),
                                          Paint("ElevatorItem", Color(1.0f, 0.82f, 0.25f)));
  item.AddComponent<Engine::BoxCollider>(Vector3(0.7f, 1.0f, 0.7f)).SetIsTrigger(true);
  item.AddComponent<InteractableObjects::ScriptedActions::ElevatorItemScriptedAction>();
}

// A snow ramp down the lane, its foot in the trigger of the lane's first barricade; the longer
// the ramp, the higher it starts and the longer the ride.
void BuildSlide(const Track& track, const LevelSlide& slide) {
  const float x = track.Lane(slide.lane);
  // The same line that BuildBarricades uses as the lane's front, which is what makes ramp and
  // barricade meet.
  const float front = track.Start(slide.platform) + BarricadeFront(track.file, slide.platform);
  // Grows with the length from the foot's 0.4: a ramp 9 long starts at 0.4 + 1.2 = 1.6.
  const float height = 0.4f + slide.length * (1.2f / 9.0f);
  auto& ride = BuildMountainSlide(track.root, {x, height, front - slide.length}, {x, 0.4f, front},
                                  slide.length / 6.0f, 0.9f);
  // The ramp is the lane's runner's alone: a rival wandering into it is not carried off.
  auto content = ride.GetContent();
  // The content is read back and only the rider changed, because setting a fresh one would lose
  // what BuildMountainSlide has filled in.
  content.rider = slide.lane;
  ride.SetContent(std::move(content));
}

// A camera that trails a moving object, looking half a unit above it and 4 ahead, so more of the
// track in front is in view than behind.
Engine::VirtualCamera& Camera(SceneObject& root, std::string name, SceneObject* follow, Vector3 offset) {
  SceneObject& o = root.CreateChild(std::move(name));
  auto& camera = o.AddComponent<Engine::VirtualCamera>();
  camera.SetFollow(follow);
  camera.SetFollowOffset(offset);
  camera.SetLookAt(follow);
  camera.SetLookAtOffset({0.0f, 0.5f, 4.0f});
  camera.SetFieldOfView(55.0f);
  return camera;
}

// A camera standing `offset` from a fixed point of the track and looking at it.
Engine::VirtualCamera& ViewCamera(SceneObject& root, std::string name, SceneObject* view, Vector3 offset) {
  SceneObject& o = root.CreateChild(std::move(name));
  auto& camera = o.AddComponent<Engine::VirtualCamera>();
  camera.SetFollow(view);
  camera.SetFollowOffset(offset);
  camera.SetLookAt(view);
  camera.SetFieldOfView(55.0f);
  return camera;
}

// Builds everything under `root`. `file` must stay alive for the length of the call, which the
// template's own copy sees to.
void BuildLevel(SceneObject& root, const LevelFile& file) {
  auto& level = root.AddComponent<CoreLogic::Level>();
  const int platforms = static_cast<int>(file.platforms.size());
  level.SetContent({platforms, Engine::Sprite{file.icon}});
  // One set of assets for the whole level, so its pieces share meshes and materials, and
  // RunnerPaint and MarkPulse below get the very materials the pieces are made with.
  const Track track{file, root, MakeRaceAssets()};
  root.AddComponent<InteractableObjects::Units::RunnerPaint>().SetContent(
      {{track.assets.colors[0], track.assets.colors[1], track.assets.colors[2], track.assets.colors[3]}});
  root.AddComponent<InteractableObjects::Units::MarkPulse>().SetContent({track.assets.marks->rim});
  for (int p = 0; p < platforms; ++p) {
    BuildPlatform(track, p);
    BuildShape(track, p);
    std::vector<GrowItemRef> items = BuildItems(track, p);
    BuildPickups(track, p);
    // Measured from the platform's start, as the centre below shows: a stretch from 1 to 21 on a
    // platform starting at 40 is centred at 51 and is 20 long.
    const Stretch area = HolderStretch(p);
    auto& holder =
        BuildPlatformHolder(root, {0.0f, HOLDER_HEIGHT * 0.5f, track.Start(p) + (area.from + area.to) * 0.5f},
                            {file.width, HOLDER_HEIGHT, area.to - area.from}, std::move(items));
    // Needed twice: the lift reads these references, and then the holder takes them over, so the
    // move must stay last.
    auto barricades = BuildBarricades(track, p);
    BuildPlatformEnd(track, p);
    if (file.elevator && file.elevator->platform == p) BuildElevator(track, *file.elevator, barricades);
    // The holder was first given its items alone. Setting its content again replaces the whole,
    // and `items` has been moved from, so they are read back from the holder to go in beside the
    // barricades.
    holder.SetContent({holder.GetContent().growItemsOnPlatform, std::move(barricades)});
  }
  if (file.elevator) BuildElevatorItem(track, *file.elevator);
  for (const LevelSlide& slide : file.slides) BuildSlide(track, slide);
  BuildWalls(track);
  BuildTutorialArrow(track);

  FinishLayout finishLayout;
  // The line lies half a unit past the end of the last platform.
  finishLayout.lineZ = TrackEnd(file) + 0.5f;
  finishLayout.trackWidth = file.width;
  finishLayout.kickRow = file.finish.blocks;
  finishLayout.finishItems = file.finish.items;
  const FinishPieces finish = BuildFinish(root, track.assets, finishLayout);

  // Indexed by colour; the cameras below count on red, blue, green and purple being 0 to 3.
  std::array<SceneObject*, RUNNER_COLORS> runners{};
  for (int c = 0; c < RUNNER_COLORS; ++c) {
    const auto color = static_cast<UnitColor>(c);
    // Red is the one colour the player runs in; the other runners are bots.
    const RunnerRole role = color == UnitColor::Red ? RunnerRole::Player : RunnerRole::Bot;
    runners[static_cast<std::size_t>(c)] =
        &BuildRunner(root, track.assets, role, color, {track.Lane(color), 0.0f, TRACK_START + START_Z});
  }
  auto& switcher = root.AddComponent<CoreLogic::CameraSwitcher>();
  // These fill the switcher's content by position, so their order must match its fields. Where the
  // finish has no throne view, the throne camera follows the player instead, from 8 ahead and
  // looking back.
  switcher.SetContent({
      &Camera(root, "PlayerCamera", runners[0], {0.0f, 7.0f, -9.0f}),
      &ViewCamera(root, "RouletteCamera", finish.rouletteView, finish.rouletteViewOffset),
      finish.throneView ? &ViewCamera(root, "ThroneCamera", finish.throneView, {0.0f, 1.2f, -7.5f})
                        : &Camera(root, "ThroneCamera", runners[0], {0.0f, 5.0f, 8.0f}),
      &Camera(root, "BlueBotCamera", runners[1], {0.0f, 6.0f, -8.0f}),
      &Camera(root, "GreenBotCamera", runners[2], {0.0f, 6.0f, -8.0f}),
      &Camera(root, "PurpleBotCamera", runners[3], {0.0f, 6.0f, -8.0f}),
  });
  // Added once the level, the switcher and the runners are in place, as it is handed references to
  // the first two.
  root.AddComponent<CoreLogic::LevelInstaller>().SetContent({&level, &switcher, file.config});
}

}  // namespace

Engine::Template LevelTemplate(const LevelFile& level, std::string name) {
  // The template may be built long after the caller's level is gone, as with the list loaded
  // below, so it keeps a copy of its own. Copies of the template share that one, and being const
  // it is the same at each build.
  auto kept = std::make_shared<const LevelFile>(level);
  return {std::move(name), [kept](SceneObject& root) { BuildLevel(root, *kept); }};
}

Engine::Template LevelTemplate(const LevelFile& level) { return LevelTemplate(level, level.name); }

const std::vector<Engine::Template>& ListedLevelTemplates() {
  // The list is read at the first call and kept for the rest of the program, so later edits to the
  // file are not seen. If loading throws, nothing is kept and the next call tries again.
  static const std::vector<Engine::Template> templates = [] {
    std::vector<Engine::Template> loaded;
    for (const LevelFile& level : LoadLevelList(LevelsFolder() / "levels.json"))
      loaded.push_back(LevelTemplate(level));
    return loaded;
  }();
  return templates;
}

}  // namespace Tolvane::Content
