#pragma once
// Where the weight of a runner knocked down goes: the track's items pusher, a component beside the
// runner, throws it out as neutral items.
namespace Tolvane::Units {

class WeightSpill {
 public:
  // Spills `count` items, each worth `weight`.
  virtual void Push(int count, float weight) = 0;

 protected:
  ~WeightSpill() = default;
};

}  // namespace Tolvane::Units
