#pragma once
// How a surface looks: an opaque base colour (its alpha is not drawn), the light it gives off and
// how smooth it is, the values the renderer's one lit shader understands. Renderers share
// materials through std::shared_ptr, so a change to a shared material shows on everything that
// uses it; code that wants its own takes a Clone (or asks the renderer for a slot of its own with
// MeshRenderer::GetMaterialCopy).
#include <cmath>
#include <memory>
#include <string>

#include "engine/math/color.h"

namespace Engine {

class Material {
 public:
  explicit Material(std::string name = "Material", Color color = Color::White())
      : _name(std::move(name)), _color(color) {}

  // A new material with the same values, shared by nobody yet.
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  // Light the surface gives off by itself, added after lighting.
  Color Emission() const { return _emission; }
  void SetEmission(Color emission) { _emission = emission; }
  // 0 rough to 1 mirror-like; values outside are clamped.
  float Smoothness() const { return _smoothness; }
  void SetSmoothness(float v) { _smoothness = std::isfinite(v) ? Mathf::Clamp01(v) : 0.0f; }

 private:
  std::string _name;
  Color _color;
  Color _emission = Color::Black();
  float _smoothness = 0.5f;
};

}  // namespace Engine
