#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Engine {
namespace {

struct Probe : Object {
  int value = 0;
};
struct Special : Probe {};

// One piece of storage that objects are built in one after another, so a newcomer sits exactly
// where the previous one died.
class ReusedStorage {
 public:
  ReusedStorage() = default;
  ReusedStorage(const ReusedStorage&) = delete;
  ReusedStorage& operator=(const ReusedStorage&) = delete;
  ~ReusedStorage() { Free(); }
  Probe& Make() {
    Free();
    _live = std::construct_at(reinterpret_cast<Probe*>(_bytes));
    return *_live;
  }
  void Free() {
    if (_live) std::destroy_at(std::exchange(_live, nullptr));
  }

 private:
  alignas(Probe) std::byte _bytes[sizeof(Probe)];
  Probe* _live = nullptr;
};

TEST(RefTest, IdentityOutlivesTheAddress) {
  ReusedStorage storage;
  const Ref<Probe> dead = storage.Make();
  const Ref<Probe> deadToo = dead;
  Probe& newcomer = storage.Make();
  const Ref<Probe> fresh = newcomer;
  ASSERT_EQ(static_cast<const void*>(dead.Raw()), static_cast<const void*>(&newcomer));

  EXPECT_FALSE(dead);
  EXPECT_TRUE(fresh);
  EXPECT_FALSE(dead == fresh);
  EXPECT_FALSE(fresh == dead);
  EXPECT_FALSE(dead == &newcomer);
  EXPECT_TRUE(dead == deadToo);  // two references to one gone object stay equal
  EXPECT_TRUE(dead == nullptr);
  EXPECT_EQ(dead.Get(), nullptr);
}

TEST(RefTest, ReferencesThroughABaseNameTheSameObject) {
  Special special;
  Probe other;
  const Ref<Special> derived = &special;
  const Ref<Probe> base = derived;
  EXPECT_TRUE(base == derived);
  EXPECT_TRUE(derived == base);
  EXPECT_FALSE(base == Ref<Probe>(&other));
  EXPECT_TRUE(Ref<Probe>() == Ref<Probe>(nullptr));
  EXPECT_FALSE(Ref<Probe>() == base);
}

}  // namespace
}  // namespace Engine
