#pragma once
// Keeps a template instance's child container alive for as long as the instance's root object.
// Added by Container::Instantiate; it has no hooks of its own.
#include <memory>
#include <utility>

#include "engine/core/component.h"

namespace Engine {

class Container;

class ContainerOwner final : public Component {
 public:
  explicit ContainerOwner(std::shared_ptr<Container> container) : _container(std::move(container)) {}
  Container& Owned() const { return *_container; }

 private:
  std::shared_ptr<Container> _container;
};

}  // namespace Engine
