#pragma once
// The sun of a scene: a directional light that shines along its object's forward axis, with the
// sky and ground colours that light the sides it does not reach. The renderer lights the scene by
// the first active one it finds; a scene without one gets the renderer's daylight.
#include "engine/core/component.h"
#include "engine/math/color.h"

namespace Engine {

class Light : public Component {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  // Multiplies the colour; 1 is the renderer's usual daylight strength.
  float Intensity() const { return _intensity; }
  void SetIntensity(float intensity) { _intensity = intensity < 0.0f ? 0.0f : intensity; }
  Color SkyColor() const { return _sky; }
  void SetSkyColor(Color sky) { _sky = sky; }
  Color GroundColor() const { return _ground; }
  void SetGroundColor(Color ground) { _ground = ground; }

 private:
  Color _color{0.72f, 0.70f, 0.64f, 1.0f};
  float _intensity = 1.0f;
  Color _sky{0.42f, 0.46f, 0.54f, 1.0f};
  Color _ground{0.22f, 0.21f, 0.21f, 1.0f};
};

}  // namespace Engine
