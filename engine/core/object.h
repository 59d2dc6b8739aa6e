#pragma once
// Identity shared by scene objects and components: a lifeline that references can watch, so a
// reference knows when what it points to has been destroyed.
#include <memory>

namespace Engine {

struct Lifeline {
  bool alive = true;
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { _lifeline->alive = false; }

  bool IsAlive() const { return _lifeline->alive; }
  const std::shared_ptr<const Lifeline>& GetLifeline() const { return _readOnlyLifeline; }

 protected:
  void MarkDestroyed() { _lifeline->alive = false; }

 private:
  std::shared_ptr<Lifeline> _lifeline = std::make_shared<Lifeline>();
  std::shared_ptr<const Lifeline> _readOnlyLifeline = _lifeline;
};

}  // namespace Engine
