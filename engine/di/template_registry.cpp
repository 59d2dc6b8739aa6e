/*
 * Stores templates by name, refusing unusable or repeated ones on entry, so Get and Find only look
 * up.
 */
#include "engine/di/template_registry.h"

#include <stdexcept>

namespace Engine {

void TemplateRegistry::Add(Template tmpl) {
  if (tmpl.name.empty()) throw std::invalid_argument("a template needs a name");
  if (!tmpl.build) throw std::invalid_argument("template '" + tmpl.name + "' has no builder");
  if (_templates.contains(tmpl.name)) throw std::invalid_argument("template '" + tmpl.name + "' is registered twice");
  // The key needs its own copy, since tmpl is moved into the map with its name.
  std::string name = tmpl.name;
  _templates.emplace(std::move(name), std::move(tmpl));
}

const Template* TemplateRegistry::Find(std::string_view name) const {
  const auto it = _templates.find(name);
  // The pointer survives later Add calls: std::map never relocates its elements.
  return it == _templates.end() ? nullptr : &it->second;
}

const Template& TemplateRegistry::Get(std::string_view name) const {
  if (const Template* t = Find(name)) return *t;
  throw std::out_of_range("no template named '" + std::string(name) + "'");
}

}  // namespace Engine
