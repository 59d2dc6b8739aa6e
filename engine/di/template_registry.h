#pragma once
// Templates by name, for content that refers to a template by the name a data file gives.
#include <map>
#include <string>
#include <string_view>

#include "engine/di/template.h"

namespace Engine {

class TemplateRegistry {
 public:
  // A template needs a name and a builder; a name is registered once.
  void Add(Template tmpl);
  // nullptr when no template has that name.
  const Template* Find(std::string_view name) const;
  // Throws std::out_of_range naming the missing template.
  const Template& Get(std::string_view name) const;
  std::size_t Size() const { return _templates.size(); }

 private:
  std::map<std::string, Template, std::less<>> _templates;
};

}  // namespace Engine
