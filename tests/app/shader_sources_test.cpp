// The programs of a first frame (lit meshes, blob shadows, the interface) pass the same varyings
// from vertex to fragment stage: a software rasteriser builds its triangle set-up code for each
// set, so a program that strays costs every start a fresh compile.
#include "app/render/shader_sources.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Tolvane::App {
namespace {

struct Varying {
  std::string type, name;
  bool operator==(const Varying&) const = default;
};

// The declarations starting with `keyword` ("in" or "out") at the start of a line, in order;
// vertex inputs carry a layout qualifier and so are left out.
std::vector<Varying> Declared(std::string_view source, const std::string& keyword) {
  std::vector<Varying> found;
  std::istringstream lines{std::string(source)};
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first, type, name;
    if (!(words >> first >> type >> name) || first != keyword) continue;
    if (name.ends_with(';')) name.pop_back();
    found.push_back({type, name});
  }
  return found;
}

std::size_t Uses(std::string_view source, const std::string& name) {
  std::size_t count = 0;
  for (std::size_t at = source.find(name); at != std::string_view::npos; at = source.find(name, at + 1)) ++count;
  return count;
}

TEST(ShaderSources, TheFirstFramesProgramsShareOneSetOfVaryings) {
  struct Program {
    const char* name;
    std::string_view vertex, fragment;
  };
  const Program programs[] = {
      {"lit", ShaderSources::LitVertex, ShaderSources::LitFragment},
      {"shadow", ShaderSources::ShadowVertex, ShaderSources::ShadowFragment},
      {"ui", ShaderSources::UiVertex, ShaderSources::UiFragment},
  };
  const std::vector<std::string> shared{"vec2", "vec4"};
  for (const Program& p : programs) {
    const std::vector<Varying> outs = Declared(p.vertex, "out");
    const std::vector<Varying> ins = Declared(p.fragment, "in");
    EXPECT_EQ(outs, ins) << p.name << ": the stages disagree";
    std::vector<std::string> types;
    for (const Varying& v : ins) {
      types.push_back(v.type);
      // Declared and read: an unread varying is dropped by the compiler, changing the set.
      EXPECT_GE(Uses(p.fragment, v.name), 2u) << p.name << ": " << v.name << " is not read";
    }
    EXPECT_EQ(types, shared) << p.name;
  }
}

}  // namespace
}  // namespace Tolvane::App
