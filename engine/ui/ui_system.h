#pragma once
// The user interface: routes queued input to the elements under the pointer (frame step 2), lays
// the canvases out (frame step 7) and lists what the renderer draws.
//
// Draw order, which is also hit order reversed: canvases by ascending sort order (ties: the one
// created later on top); within a canvas, the object tree depth first, a parent before its
// children and earlier siblings before later ones; on one object, graphics in component order.
// The topmost element is the one drawn last.
//
// Pointer routing:
// - Only one pointer drives the interface: the first to go down. Other pointers are ignored until
//   it is released (a second finger neither clicks nor steals the drag). Moves with no pointer
//   down only update the polled pointer position.
// - A press is raycast against active, enabled graphics with the raycast-target flag; the topmost
//   hit decides everything. From it the event climbs the object tree to the nearest object with
//   an active component implementing the handler interface in question. A hit with no handler
//   above it swallows the press.
// - Down goes to the nearest down handler; up goes to that same object on release, wherever the
//   pointer is then. A click is sent when the release lands on the same click handler as the
//   press.
// - The drag handler is fixed at the press (nearest object implementing any drag interface). The
//   drag begins on the first move at least DragThreshold screen pixels from the press position;
//   that move delivers OnBeginDrag with the current position, then OnDrag; every later move
//   delivers OnDrag; the release (or FocusLost) delivers OnEndDrag. The drag stays with its handler
//   when the pointer leaves it. A drag beginning on a different object than the press's click
//   handler cancels the click.
// - FocusLost ends the press and the drag cleanly (up and end-drag, no click) and ends text
//   editing.
//
// Keyboard and gamepad focus (apart from the text field being edited):
// - A control is an object with a click handler. The focus reaches a control that is shown
//   (active, on screen, interactable) and uncovered: a press at its centre would reach it.
// - Tab order is reading order: top to bottom, then left to right. Direction keys move the focus
//   to the nearest control that way, unless the game has them steer (a race); they are held in
//   Input either way.
// - Enter and Space press the focused control as a tap would; back presses the back control the
//   game names, if the focus could reach it. While a field is edited, its keys go to it instead.
// - The focus frame shows from the first key that moves or uses the focus until the pointer goes
//   down again, so touch players never see it.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/input/input.h"
#include "engine/input/input_queue.h"
#include "engine/math/vector2.h"
#include "engine/ui/focus_style.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_draw_item.h"

namespace Engine {

class Canvas;
class Component;
class Graphic;
class SceneObject;
class TextInput;
class Transform;
class UIRect;

class UISystem final : public System {
 public:
  // Screen pixels a pointer must travel from its press before a drag begins.
  static constexpr float DefaultDragThreshold = 10.0f;
  // The pointer id a click made by a key carries.
  static constexpr int KeyboardPointer = -1;

  // The UI system of the component's world, or nullptr.
  static UISystem* Of(const Component& component);

  // --- For the front end. ---
  InputQueue& GetInputQueue() { return _queue; }
  // Drawable size in pixels; non-positive or non-finite sizes (a minimised window) are ignored.
  void SetScreenSize(float width, float height);
  Vector2 ScreenSize() const { return _screenSize; }
  // How far each edge of the screen is covered (a notch, rounded corners, a home bar), in
  // drawable pixels. Elements pinned to a point of their parent are laid out inside the
  // uncovered part; stretched ones (backgrounds, fades) still reach the edges. Negative or
  // non-finite values count as 0.
  struct Insets {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    constexpr bool operator==(const Insets&) const = default;
  };
  void SetSafeInsets(Insets insets);
  Insets SafeInsets() const { return _safeInsets; }
  // Every visible element, back to front.
  void CollectDrawList(std::vector<UIDrawItem>& out);
  // A text input has focus: show the on-screen keyboard and deliver text events.
  bool WantsTextInput() const { return static_cast<bool>(_focused); }

  // --- For game code. ---
  const Input& GetInput() const { return _input; }
  float DragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float pixels);
  // The topmost raycast target at a screen point, or nullptr.
  SceneObject* Raycast(Vector2 screen);
  // The screen rectangle of the topmost element named `name` that the interface shows now (active,
  // under an enabled canvas, at least partly on screen), or nullopt. Covered elements count.
  std::optional<Rect> VisibleElementRect(std::string_view name);
  bool IsDragging() const { return _press.dragging; }
  TextInput* FocusedTextInput() const { return _focused.Get(); }
  // Moves focus to `input` (ending the edit of the previous one).
  void Focus(TextInput& input);
  // Ends the edit in progress, raising EndEdit.
  void ClearFocus();
  // Removes focus from `input` without raising EndEdit (it is being hidden or destroyed).
  void DropFocus(TextInput& input);

  // The control the keyboard focus is on, or nullptr; it may be out of reach for now.
  SceneObject* SelectedControl() const { return _selected.Get(); }
  // Puts the keyboard focus on `control` (nullptr: on none).
  void Select(SceneObject* control);
  // The control the back key presses (nullptr: none).
  void SetBackControl(SceneObject* control);
  SceneObject* BackControl() const { return _backControl.Get(); }
  // While on, the direction keys only steer; otherwise they move the focus too.
  void SetDirectionsSteer(bool steer) { _directionsSteer = steer; }
  bool DirectionsSteer() const { return _directionsSteer; }
  // Whether the focus frame is drawn now.
  bool IsFocusShown();
  // Whether the keyboard focus can reach `control` now.
  bool IsFocusable(SceneObject& control);
  // The controls the focus can reach now, in tab order.
  std::vector<SceneObject*> FocusableControls();
  const FocusStyle& GetFocusStyle() const { return _focusStyle; }
  void SetFocusStyle(const FocusStyle& style) { _focusStyle = style; }

  // --- For UI components. ---
  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  // Elements appeared, vanished or moved in the tree.
  void MarkStructureDirty() { _structureDirty = true; }
  // A rectangle or the screen changed.
  void InvalidateLayout() {
    ++_layoutVersion;
    _onlyPlacements = false;
  }
  // For UIRect::SetScreenPosition, which needs only what lies above `rect`: lays out first unless
  // every change since the last pass was such a placement of a rect outside `rect`'s ancestry.
  void EnsureLayoutAbove(const Transform& rect);
  // `rect` was just placed by SetScreenPosition: the layout is out of date below it only, as long
  // as nothing else changed since the last pass.
  void NotePlacement(const Transform& rect);
  // Lays out now if anything changed since the last pass.
  void EnsureLayout();

  // --- Frame hooks. ---
  void RouteInput() override;
  void LateFrame(float deltaTime) override;
  void ObjectDestroyed(SceneObject& object) override;
  void ObjectReparented(SceneObject& object, Transform* oldParent) override;
  void ComponentAttached(Component& component) override;

 private:
  enum HandlerBit : std::uint8_t {
    DownBit = 1,
    UpBit = 2,
    ClickBit = 4,
    BeginDragBit = 8,
    DragBit = 16,
    EndDragBit = 32,
    AnyDragBits = BeginDragBit | DragBit | EndDragBit,
  };
  // A canvas root or an object with a rectangle; parents come before their children.
  struct LayoutNode {
    UIRect* rect = nullptr;
    int parent = -1;
    Canvas* canvas = nullptr;
    Transform* transform = nullptr;
    Vector2 origin;
    Vector2 scale{1.0f, 1.0f};
    Rect local;
    Rect canvasRect;
    Rect screenRect;
    float canvasScale = 1.0f;
    UITurn turn;
    // The uncovered part of the screen in canvas units; an edge without an inset is unbounded.
    Vector2 safeMin;
    Vector2 safeMax;
  };
  // An object with pointer handler components, linked to the nearest such ancestor.
  struct HandlerNode {
    SceneObject* object = nullptr;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    int parent = -1;
    std::uint8_t bits = 0;
  };
  struct HandlerComponent {
    // Game components can be destroyed on their own without telling the interface.
    Ref<Component> component;
    std::uint8_t bits = 0;
  };
  // A visible element in draw order.
  struct Entry {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    int layout = 0;
    int handlers = -1;
  };
  // The pointer that drives the interface, from its press to its release.
  struct Press {
    bool down = false;
    int id = 0;
    Vector2 pressPosition;
    Vector2 position;
    Ref<SceneObject> hit;
    Ref<SceneObject> downHandler;
    Ref<SceneObject> clickHandler;
    Ref<SceneObject> dragHandler;
    bool clickEligible = false;
    bool dragging = false;
  };

  void RebuildStructure();
  void Visit(SceneObject& object, int layoutParent, int handlerParent, Canvas& canvas, bool isRoot);
  void RunLayout();
  static Rect AnchoringRect(const LayoutNode& parent, const UIRect& rect);
  bool Refresh();

  int RaycastIndex(Vector2 screen) const;
  SceneObject* HitObject(int entry) const { return entry >= 0 ? _entries[entry].object : nullptr; }
  SceneObject* NearestHandler(int entry, std::uint8_t bits) const;
  PointerEventData EventData(const Press& press, Vector2 delta, SceneObject* hit) const;

  void Handle(const PointerDown& event);
  void Handle(const PointerMove& event);
  void Handle(const PointerUp& event);
  void Handle(const TextTyped& event);
  void Handle(const KeyBack& event);
  void Handle(const KeyBackspace& event);
  void Handle(const KeyDelete& event);
  void Handle(const KeyEnter& event);
  void Handle(const KeyLeft& event);
  void Handle(const KeyRight& event);
  void Handle(const KeyHome& event);
  void Handle(const KeyEnd& event);
  void Handle(const KeySpace& event);
  void Handle(const FocusLost& event);
  void Handle(const DirectionDown& event);
  void Handle(const DirectionUp& event);
  void Handle(const FocusNext& event);
  void Handle(const FocusPrevious& event);
  void Handle(const StickMoved& event);
  void MovePressed(Vector2 position);
  void CancelPress();

  // Tab order: one step forwards or back, wrapping; from nowhere to the first or the last.
  void StepFocus(int step);
  void MoveFocus(Direction direction);
  // Taps `control` if the focus can reach it.
  void PressControl(SceneObject* control);
  void AddFocusFrame(std::vector<UIDrawItem>& out);

  InputQueue _queue;
  std::vector<InputEvent> _routing;
  Input _input;
  Press _press;
  Ref<TextInput> _focused;
  Ref<SceneObject> _selected;
  Ref<SceneObject> _backControl;
  bool _directionsSteer = false;
  bool _focusShown = false;
  FocusStyle _focusStyle;
  Vector2 _screenSize{1080.0f, 1920.0f};
  Insets _safeInsets;
  float _dragThreshold = DefaultDragThreshold;
  double _clock = 0.0;

  std::vector<Canvas*> _canvases;
  std::vector<Canvas*> _drawOrder;
  std::vector<LayoutNode> _layout;
  std::vector<HandlerNode> _handlerNodes;
  std::vector<HandlerComponent> _handlerComponents;
  std::vector<Entry> _entries;
  bool _structureDirty = true;
  std::uint64_t _layoutVersion = 1;
  std::uint64_t _laidOutVersion = 0;
  // Name tags follow their runners every frame: placing one must not lay out the whole interface
  // again before the next is placed. These are the rects placed since the last pass, when they
  // are the only changes.
  bool _onlyPlacements = false;
  std::vector<const Transform*> _placedSinceLayout;
};

}  // namespace Engine
