#pragma once
// Keeps an interface element over a point of the 3D scene: every frame its pivot is moved to
// where the main camera sees the point, and its graphics are hidden while the point is behind the
// camera. Screen-space, so the text always faces the viewer.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "engine/ui/graphic.h"

namespace Engine {

class WorldLabel : public Component {
 public:
  struct Content {
    Ref<SceneObject> target;
    // From the target's position, in world axes.
    Vector3 offset{};
    // Shown only while the point is in front of the camera.
    std::vector<Ref<Graphic>> graphics;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  bool IsShown() const { return _shown; }
  // Places the element now (the frame hook does the same).
  void Place();

  void OnFrame() override { Place(); }

 private:
  void Show(bool shown);

  Content _content;
  bool _shown = true;
};

}  // namespace Engine
