#pragma once
// A mistake in how the scopes are wired: an unbound type, a type bound twice, a dependency cycle,
// a template without the component asked for. The message names the types and objects involved.
#include <stdexcept>
#include <string>

namespace Engine {

class InjectionError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace Engine
