#include "content/finish/finish_pieces.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "content/ui_kit.h"
#include "content/visuals/model_parts.h"
#include "content/visuals/runner_visuals.h"
#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/world_label.h"
#include "game/actions/bot_finish_action.h"
#include "game/actions/player_finish_action.h"
#include "game/track/finish_grow_items.h"
#include "game/ui/shown_on_victory_run.h"

namespace Tolvane::Content {
namespace {

using Engine::Color;
using Engine::PrimitiveMesh;
using Engine::SceneObject;
using Engine::Vector3;

constexpr float WHEEL_RADIUS = 2.2f;
constexpr float WHEEL_HEIGHT = 10.0f;  // the hub: the rim stays above the chase camera as runners pass under
constexpr float WHEEL_AHEAD = 9.0f;    // past the line
constexpr float ROULETTE_POINT_AHEAD = 4.0f;
constexpr float KICK_ROW_AHEAD = 16.0f;
constexpr float KICK_SPACING = 5.0f;
// How near the camera must come before a kick-row opponent idles (farther, it holds its pose).
constexpr float OPPONENT_ANIMATION_REACH = 30.0f;
// The finish line's trigger, from the floor up: above the top of any mountain a runner climbs.
constexpr float FINISH_LINE_HEIGHT = 12.0f;
// The arch's banner, from the floor. Above the eye of the camera that follows the player (7 units
// up), so it never comes between that camera, which looks down, and the runner past the line;
// and above the top of the wheel as the roulette camera sees it from behind the line.
constexpr float ARCH_BANNER_HEIGHT = 12.8f;
// The roulette camera's place: 11 units behind the line at 5.5 up, tilted up by 2 degrees. From
// there the runner at the roulette point stands at the bottom of the picture and the wheel turns
// in its upper part, clear of the level caption.
constexpr Vector3 ROULETTE_CAMERA_AT{0.0f, 5.5f, -11.0f};  // from the line
constexpr Vector3 ROULETTE_CAMERA_LOOK{0.0f, 6.0f, 4.0f};  // from the line

// Makes an empty child and places it in world space, wherever the parent stands. AddPart, in
// contrast, takes offsets from the parent, so the two kinds of coordinates must not be mixed up
// when a piece is moved.
SceneObject& Point(SceneObject& parent, std::string name, Vector3 position) {
  SceneObject& o = parent.CreateChild(std::move(name));
  o.GetTransform().SetPosition(position);
  return o;
}

// A visible slab with its top at height zero, closed in by box colliders on both sides and at the
// far end. The walls have no renderer, so they are not seen.
void BuildFloor(SceneObject& root, const FinishLayout& layout) {
  // From just before the line, where the track before it is meant to end.
  const float length = layout.runLength + 0.5f;
  const float start = layout.lineZ - 0.5f;
  // Boxes are centred on their object. With the line at 100 and a run of 40, the slab is 40.5
  // long, centred at 119.75, and spans 99.5 to 140.
  SceneObject& floor = Point(root, "FinishFloor", {0.0f, -0.25f, start + length * 0.5f});
  floor.AddComponent<Engine::MeshRenderer>(PrimitiveMesh::Box({layout.trackWidth, 0.5f, length}),
                                           PlainMaterial("FinishFloor", Color(0.78f, 0.74f, 0.62f)));
  floor.AddComponent<Engine::BoxCollider>(Vector3(layout.trackWidth, 0.5f, length));
  // Half of the wall's 0.5 thickness is added so that its inner face lies on the edge of the
  // track: for a width of 10 the centres are at 5.25 on either side and the inner faces at 5.
  const float half = layout.trackWidth * 0.5f + 0.25f;
  for (const float side : {-half, half}) {
    SceneObject& wall =
        Point(root, side < 0.0f ? "FinishWallLeft" : "FinishWallRight", {side, 1.0f, start + length * 0.5f});
    wall.AddComponent<Engine::BoxCollider>(Vector3(0.5f, 2.0f, length));
  }
  // Moved out by half its own thickness, so the near face meets the far edge of the floor.
  SceneObject& end = Point(root, "FinishWallEnd", {0.0f, 1.0f, start + length + 0.25f});
  end.AddComponent<Engine::BoxCollider>(Vector3(layout.trackWidth, 2.0f, 0.5f));
}

Actions::UnitFinishAction& BuildLine(SceneObject& root, const FinishLayout& layout) {
  SceneObject& line = Point(root, "FinishLine", {0.0f, 1.0f, layout.lineZ});
  // A chequered band on the track and an arch of two posts and a banner over it.
  const auto square = PrimitiveMesh::Box({0.5f, 0.04f, 0.5f});
  const auto white = PlainMaterial("FinishWhite", Color(0.97f, 0.97f, 0.99f));
  const auto black = PlainMaterial("FinishBlack", Color(0.12f, 0.12f, 0.14f));
  const int columns = static_cast<int>(layout.trackWidth / 0.5f);
  for (int row = 0; row < 2; ++row) {
    for (int c = 0; c < columns; ++c) {
      const float x = -layout.trackWidth * 0.5f + 0.25f + 0.5f * static_cast<float>(c);
      AddPart(line, "Square", square, (row + c) % 2 == 0 ? white : black,
              {{x, -0.99f, -0.25f + 0.5f * static_cast<float>(row)}});
    }
  }
  // The line's object stands 1 above the floor.
  const float postHeight = ARCH_BANNER_HEIGHT + 0.3f;
  const auto post = PrimitiveMesh::Cylinder(0.15f, postHeight, 12);
  const auto red = PlainMaterial("FinishArch", Color(0.88f, 0.22f, 0.2f));
  for (const float side : {-1.0f, 1.0f})
    AddPart(line, "Post", post, red,
            {{side * (layout.trackWidth * 0.5f - 0.2f), postHeight * 0.5f - 1.0f, 0.0f}});
  AddPart(line, "Banner", PrimitiveMesh::Box({layout.trackWidth, 0.6f, 0.15f}), red,
          {{0.0f, ARCH_BANNER_HEIGHT - 1.0f, 0.0f}});
  // Tall: a runner carried up a mountain at the last platform crosses the line high above the floor.
  auto& trigger =
      line.AddComponent<Engine::BoxCollider>(Vector3(layout.trackWidth, FINISH_LINE_HEIGHT, 0.6f));
  trigger.SetCenter({0.0f, FINISH_LINE_HEIGHT * 0.5f - 1.0f, 0.0f});
  trigger.SetIsTrigger(true);
  return line.AddComponent<Actions::UnitFinishAction>();
}

// A small gold bar that flies from the wheel to the player; it has no trigger, so no one takes it.
Engine::Template BoostItemTemplate() {
  return {"BoostItem", [](SceneObject& o) {
            // Both statics are made with the first item and shared by every later one, so spawning
            // many items creates no further meshes or materials. A change to the material would
            // show on all of them.
            static const auto mesh = PrimitiveMesh::Box({0.35f, 0.35f, 0.35f});
            static const auto gold = PlainMaterial("BoostItem", Color(1.0f, 0.8f, 0.2f), 0.7f);
            o.AddComponent<Engine::MeshRenderer>(mesh, gold);
          }};
}

void BuildRoulette(SceneObject& root, const FinishLayout& layout, FinishPieces& pieces) {
  const float z = layout.lineZ + WHEEL_AHEAD;
  SceneObject& stand = Point(root, "RouletteStand", {0.0f, 0.0f, z});
  const auto post = PrimitiveMesh::Cylinder(0.18f, WHEEL_HEIGHT + 0.6f, 12);
  const auto steel = PlainMaterial("RouletteStand", Color(0.35f, 0.37f, 0.42f), 0.6f);
  for (const float side : {-1.0f, 1.0f})
    AddPart(stand, "Post", post, steel, {{side * (WHEEL_RADIUS + 0.5f), (WHEEL_HEIGHT + 0.6f) * 0.5f, 0.3f}});
  AddPart(stand, "Beam", PrimitiveMesh::Box({2.0f * WHEEL_RADIUS + 1.4f, 0.3f, 0.3f}), steel,
          {{0.0f, WHEEL_HEIGHT + 0.6f, 0.3f}});

  SceneObject& rouletteObject = Point(root, "Roulette", {0.0f, WHEEL_HEIGHT, z});
  auto& roulette = rouletteObject.AddComponent<Actions::BoostRoulette>();
  SceneObject& wheel = rouletteObject.CreateChild("Wheel");
  std::vector<std::shared_ptr<Engine::Material>> paints;
  for (int k = 0; k < Actions::BoostRoulette::SECTOR_COUNT; ++k)
    paints.push_back(PlainMaterial("Sector" + std::to_string(k), SectorColor(k), 0.4f));
  paints.push_back(PlainMaterial("WheelRim", Color(0.95f, 0.85f, 0.4f), 0.7f));
  auto& disc = wheel.AddComponent<Engine::MeshRenderer>(
      PrimitiveMesh::Disc(WHEEL_RADIUS, 0.3f, Actions::BoostRoulette::SECTOR_COUNT, 6),
      paints[0]);
  disc.SetSharedMaterials(paints);
  AddPart(wheel, "Hub", PrimitiveMesh::Cylinder(0.3f, 0.5f, 16), paints.back(), {{}, {90.0f, 0.0f, 0.0f}});
  // A marker on each sector's centre line, as many studs as the sector's value (a cross for a loss).
  for (int k = 0; k < Actions::BoostRoulette::SECTOR_COUNT; ++k) {
    const float angle = static_cast<float>(k) * Actions::BoostRoulette::SECTOR_DEGREES;
    SceneObject& spoke = ChildObject(wheel, "Spoke" + std::to_string(k), {{}, {0.0f, 0.0f, angle}});
    const int value = Actions::BoostRoulette::ValueOf(k);
    const auto stud = PrimitiveMesh::Sphere(0.09f, 8, 6);
    const auto white = PlainMaterial("Stud", Color(1.0f, 1.0f, 1.0f));
    if (value > 0) {
      for (int i = 0; i < value; ++i)
        AddPart(spoke, "Stud", stud, white, {{0.0f, 0.7f + 0.13f * static_cast<float>(i), -0.2f}});
    } else {
      const auto bar = PrimitiveMesh::Box({0.5f, 0.1f, 0.05f});
      AddPart(spoke, "Cross", bar, white, {{0.0f, 1.4f, -0.2f}, {0.0f, 0.0f, 45.0f}});
      AddPart(spoke, "Cross", bar, white, {{0.0f, 1.4f, -0.2f}, {0.0f, 0.0f, -45.0f}});
    }
  }
  // The fixed pointer at the top, pointing down at the sector that wins.
  AddPart(rouletteObject, "Pointer", PrimitiveMesh::Cone(0.25f, 0.6f, 12),
          PlainMaterial("Pointer", Color(0.9f, 0.1f, 0.1f)),
          {{0.0f, WHEEL_RADIUS + 0.2f, -0.25f}, {180.0f, 0.0f, 0.0f}});
  roulette.SetContent({wheel, BoostItemTemplate()});

  pieces.roulette = &roulette;
  pieces.wheel = &wheel;
  pieces.roulettePoint = &Point(root, "RoulettePoint", {0.0f, 0.0f, layout.lineZ + ROULETTE_POINT_AHEAD});
  pieces.rouletteView =
      &Point(root, "RouletteView", {0.0f, ROULETTE_CAMERA_LOOK.y, layout.lineZ + ROULETTE_CAMERA_LOOK.z});
  pieces.rouletteViewOffset = ROULETTE_CAMERA_AT - ROULETTE_CAMERA_LOOK;
}

// Down the middle of the strip, where the running player passes them.
void BuildFinishItems(SceneObject& root, const FinishLayout& layout) {
  const auto mesh = PrimitiveMesh::Sphere(0.3f, 12, 8);
  const auto gold = PlainMaterial("FinishItem", Color(1.0f, 0.75f, 0.15f), 0.7f);
  for (int i = 0; i < layout.finishItems; ++i) {
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * 0.3f;
    SceneObject& item = Point(root, "FinishItem" + std::to_string(i),
                              {x, 0.5f, layout.lineZ + WHEEL_AHEAD + 2.0f + 1.2f * static_cast<float>(i)});
    item.AddComponent<Engine::MeshRenderer>(mesh, gold);
    auto& trigger = item.AddComponent<Engine::SphereCollider>(0.6f);
    trigger.SetIsTrigger(true);
    item.AddComponent<Track::FinishGrowItems>().SetContent(
        {&trigger, FINISH_ITEM_WEIGHT});
  }
}

SceneObject& BuildOpponent(SceneObject& parent, const RaceAssets& assets, Vector3 position) {
  SceneObject& o = parent.CreateChild("Opponent");
  o.GetTransform().SetPosition(position);
  o.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  // One look of the six, and only that one built: the plain athlete.
  const RunnerVisuals look =
      BuildRunnerVisuals(o, assets.colors[static_cast<std::size_t>(Core::UnitColor::Common)],
                         {.onlySkin = Core::SkinType::Normal, .meshes = assets.runnerMeshes.get()});
  auto& animator = o.AddComponent<Engine::Animator>(MakeOpponentAnimatorController());
  // It only idles until the winner comes to kick it: seen from down the track it may stand still.
  animator.SetCullDistance(OPPONENT_ANIMATION_REACH);
  BindRunnerLimbs(animator, look);
  return o;
}

void BuildKickRow(SceneObject& root, const RaceAssets& assets, const FinishLayout& layout,
                  FinishPieces& pieces) {
  SceneObject& labels = root.CreateChild("KickLabels");
  labels.AddComponent<Engine::Canvas>().SetSortOrder(-1);
  root.AddComponent<UI::ShownOnVictoryRun>().SetContent({&labels});
  const auto plinth = PrimitiveMesh::Box({layout.trackWidth, 0.2f, 1.6f});
  for (std::size_t i = 0; i < layout.kickRow.size(); ++i) {
    const KickBlockLayout& wanted = layout.kickRow[i];
    const float z = layout.lineZ + KICK_ROW_AHEAD + KICK_SPACING * static_cast<float>(i);
    SceneObject& block = Point(root, "KickBlock" + std::to_string(i + 1), {0.0f, 1.0f, z});
    const float t = layout.kickRow.size() > 1
                        ? static_cast<float>(i) / static_cast<float>(layout.kickRow.size() - 1)
                        : 0.0f;
    AddPart(
        block, "Plinth", plinth,
        PlainMaterial("KickPlinth", Color::Lerp(Color(0.45f, 0.75f, 0.45f), Color(0.85f, 0.3f, 0.25f), t)),
        {{0.0f, -0.9f, 0.9f}});
    auto& trigger = block.AddComponent<Engine::BoxCollider>(Vector3(layout.trackWidth, 2.0f, 0.5f));
    trigger.SetIsTrigger(true);
    SceneObject& opponent = BuildOpponent(block, assets, {0.0f, 0.0f, z + 1.0f});
    SceneObject& tag = Ui::Element(labels, "Label" + std::to_string(i + 1), {0.5f, 0.5f}, {260.0f, 110.0f});
    Engine::Text& text = Ui::Label(tag, "Text", "", 84.0f, Color(1.0f, 0.92f, 0.3f));
    text.SetBold(true);
    tag.AddComponent<Engine::WorldLabel>().SetContent({opponent, {0.0f, 2.6f, 0.0f}, {&text}});
    auto& action = block.AddComponent<Actions::FinishUnitKickScriptedAction>();
    action.SetOnlyPlayer(true);
    action.SetContent(
        {*opponent.GetComponent<Engine::Animator>(), wanted.specialWeight, wanted.multiplier, text, trigger});
    pieces.kickBlocks.push_back(&action);
  }
}

}  // namespace

Color SectorColor(int sector) {
  const int value = Actions::BoostRoulette::ValueOf(sector);
  if (value < 0) return Color(0.45f, 0.05f, 0.08f);
  switch (value) {
    case 10:
      return Color(1.0f, 0.78f, 0.1f);
    case 7:
      return Color(0.2f, 0.7f, 0.3f);
    case 5:
      return Color(0.2f, 0.5f, 0.95f);
    default:
      return Color(0.65f, 0.35f, 0.9f);
  }
}

// Works on a copy, so the longer run reaches both the floor and `endZ` while the caller's layout
// stays as it was asked for.
FinishPieces BuildFinish(SceneObject& root, const RaceAssets& assets, const FinishLayout& asked) {
  // The floor runs on past the last kick block, however long the row.
  FinishLayout layout = asked;
  // An empty row must not get inside: size() is unsigned, and size() - 1 would wrap round to a
  // huge number.
  if (!layout.kickRow.empty()) {
    // Three blocks end at 26 and need a run of 31, so the default 40 stands. Five end at 36 and
    // need 41, so the run grows by 1.
    const float lastBlock = KICK_ROW_AHEAD + KICK_SPACING * static_cast<float>(layout.kickRow.size() - 1);
    layout.runLength = std::max(layout.runLength, lastBlock + KICK_SPACING);
  }
  FinishPieces pieces;
  BuildFloor(root, layout);
  pieces.line = &BuildLine(root, layout);
  BuildRoulette(root, layout, pieces);
  BuildFinishItems(root, layout);
  SceneObject& actions = root.CreateChild("FinishActions");
  auto& botWin = actions.AddComponent<Actions::BotFinishAction>();
  auto& playerWin = actions.AddComponent<Actions::PlayerFinishAction>();
  // Depends on the pointers BuildRoulette stored, so this cannot move above that call.
  playerWin.SetContent({*pieces.roulette, *pieces.roulettePoint});
  pieces.line->SetContent({playerWin, botWin});
  if (layout.kickRow.empty()) {
    // The throne stands 20 past the line and its back reaches to about 21.5. Only a kick row
    // lengthens the run, so a layout with a throne must itself ask for enough floor.
    pieces.throne = &BuildThrone(root, {0.0f, 0.0f, layout.lineZ + KICK_ROW_AHEAD + 4.0f}, layout.trackWidth);
    pieces.throneView = pieces.throne->GetContent().thronePoint.Get();
  } else {
    BuildKickRow(root, assets, layout, pieces);
  }
  // Uses the lengthened run, so it matches the far edge BuildFloor made.
  pieces.endZ = layout.lineZ + layout.runLength;
  return pieces;
}

// The parts are offset from the throne, but the seat point and the trigger are placed in the
// world, hence `position +`. The returned action sits on the trigger object, 2 before the throne,
// not on the throne itself.
Actions::ThroneScriptedAction& BuildThrone(SceneObject& parent, Vector3 position, float trackWidth) {
  SceneObject& throne = parent.CreateChild("Throne");
  throne.GetTransform().SetPosition(position);
  const auto gold = PlainMaterial("ThroneGold", Color(0.95f, 0.75f, 0.2f), 0.8f);
  const auto velvet = PlainMaterial("ThroneVelvet", Color(0.6f, 0.08f, 0.15f), 0.2f);
  const auto stone = PlainMaterial("ThroneStone", Color(0.8f, 0.78f, 0.74f));
  // Steps up to a dais, the seat with its cushion, the back with a crown on top, and armrests.
  AddPart(throne, "Step", PrimitiveMesh::Box({3.6f, 0.3f, 1.0f}), stone, {{0.0f, 0.15f, -1.2f}});
  AddPart(throne, "Dais", PrimitiveMesh::Box({3.6f, 0.6f, 2.4f}), stone, {{0.0f, 0.3f, 0.4f}});
  AddPart(throne, "Seat", PrimitiveMesh::Box({1.8f, 0.5f, 1.4f}), gold, {{0.0f, 0.85f, 0.6f}});
  AddPart(throne, "Cushion", PrimitiveMesh::Box({1.5f, 0.2f, 1.2f}), velvet, {{0.0f, 1.2f, 0.55f}});
  AddPart(throne, "Back", PrimitiveMesh::Box({1.8f, 2.6f, 0.3f}), gold, {{0.0f, 2.1f, 1.35f}});
  AddPart(throne, "BackPanel", PrimitiveMesh::Box({1.4f, 2.0f, 0.1f}), velvet, {{0.0f, 2.1f, 1.18f}});
  for (const float side : {-1.0f, 1.0f}) {
    AddPart(throne, "Arm", PrimitiveMesh::Box({0.25f, 0.25f, 1.4f}), gold, {{side * 0.95f, 1.55f, 0.6f}});
    AddPart(throne, "ArmPost", PrimitiveMesh::Cylinder(0.1f, 0.5f, 10), gold, {{side * 0.95f, 1.25f, 0.0f}});
    AddPart(throne, "Finial", PrimitiveMesh::Sphere(0.18f, 10, 8), gold, {{side * 0.9f, 3.5f, 1.35f}});
  }
  AddPart(throne, "Crown", PrimitiveMesh::Torus(0.35f, 0.08f, 20, 8), gold,
          {{0.0f, 3.55f, 1.35f}, {90.0f, 0.0f, 0.0f}});
  // Five cones stand 72 degrees apart on the ring's radius of 0.35, the first at the top. Turning
  // each by minus its angle makes its tip point outward: the second sits toward positive x and
  // leans that way by 72 degrees.
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 72.0f * 3.14159265f / 180.0f;
    AddPart(throne, "CrownPoint", PrimitiveMesh::Cone(0.08f, 0.3f, 8), gold,
            {{0.35f * std::sin(a), 3.55f + 0.35f * std::cos(a) + 0.1f, 1.35f},
             {0.0f, 0.0f, -static_cast<float>(i) * 72.0f}});
  }
  // At 1.3 up, the point lies on the top of the cushion, which is centred at 1.2 and 0.2 thick.
  SceneObject& seatPoint = Point(throne, "ThronePoint", position + Vector3(0.0f, 1.3f, 0.6f));
  // As wide as the track, so it cannot be passed at the side. Its 0.6 depth ends 1.7 before the
  // throne, just where the step begins.
  SceneObject& trigger = Point(throne, "ThroneTrigger", position + Vector3(0.0f, 1.0f, -2.0f));
  trigger.AddComponent<Engine::BoxCollider>(Vector3(trackWidth, 2.0f, 0.6f)).SetIsTrigger(true);
  auto& action = trigger.AddComponent<Actions::ThroneScriptedAction>();
  action.SetOnlyPlayer(true);
  action.SetContent({seatPoint});
  return action;
}

// The ramp is only drawn and has no collider; the action gets the two end points and the duration
// instead. The trigger sits on the slide object itself, at `from`.
Actions::ScriptedMountainSlide& BuildMountainSlide(SceneObject& parent, Vector3 from, Vector3 to,
                                                   float duration, float width) {
  SceneObject& slide = parent.CreateChild("MountainSlide");
  slide.GetTransform().SetPosition(from);
  const Vector3 run = to - from;
  const float length = run.Magnitude();
  // A positive pitch tips the far end down: a drop of 5 over 5 forward gives 45 degrees. Only the
  // pitch is set, so the ramp lines up with its points when both share the same x and `to` has the
  // greater z.
  const float pitch = std::atan2(-run.y, std::sqrt(run.x * run.x + run.z * run.z)) * 180.0f / 3.14159265f;
  // Lowered by 0.3, a little more than half the ramp's 0.4 thickness, so the straight path between
  // the points runs just above the surface on slopes up to about 48 degrees.
  SceneObject& ramp = Point(slide, "Ramp", (from + to) * 0.5f - Vector3(0.0f, 0.3f, 0.0f));
  ramp.GetTransform().SetLocalEulerAngles({pitch, 0.0f, 0.0f});
  ramp.AddComponent<Engine::MeshRenderer>(PrimitiveMesh::Box({width, 0.4f, length}),
                                          PlainMaterial("SlideSnow", Color(0.92f, 0.95f, 1.0f), 0.6f));
  SceneObject& start = Point(slide, "SlideFrom", from);
  SceneObject& end = Point(slide, "SlideTo", to);
  slide.AddComponent<Engine::BoxCollider>(Vector3(width, 2.0f, 0.6f)).SetIsTrigger(true);
  auto& action = slide.AddComponent<Actions::ScriptedMountainSlide>();
  action.SetContent({start, end, duration});
  return action;
}

}  // namespace Tolvane::Content
