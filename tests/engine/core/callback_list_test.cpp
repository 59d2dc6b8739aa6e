#include "engine/core/callback_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Engine {
namespace {

struct Target : Object {
  std::vector<std::string>* log = nullptr;
  std::string name;
  void Hit() { log->push_back(name); }
};

// Content copies wired lists around (a template's reactions into each instance), and reactions change
// the lists they run from; each copy keeps its own wiring and a running list its own entries.
TEST(CallbackList, CopiesAndChangesDuringInvokeKeepTheirOwnEntries) {
  std::vector<std::string> log;
  Target a, b, c;
  a.log = b.log = c.log = &log;
  a.name = "a", b.name = "b", c.name = "c";

  CallbackList list;
  list.Invoke();  // empty: harmless
  list.Add<Target>(&a, &Target::Hit);
  CallbackList copy = list;
  copy.Add<Target>(&b, &Target::Hit);
  list.Invoke();
  copy.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b"}));

  // An entry that adds to and clears its own list: the running Invoke finishes with what it had.
  log.clear();
  list.Add<Target>(Ref<Target>(&c), [&](Target& t) {
    t.Hit();
    list.Clear();
    list.Add<Target>(&b, &Target::Hit);
  });
  list.Add<Target>(&a, &Target::Hit);
  list.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "a"}));
  log.clear();
  list.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  EXPECT_EQ(list.Size(), 1u);
  EXPECT_EQ(copy.Size(), 2u);
}

TEST(CallbackList, ADeadTargetIsSkippedAndTheListMayDieInItsOwnEntry) {
  std::vector<std::string> log;
  Target alive;
  alive.log = &log;
  alive.name = "alive";
  auto list = std::make_unique<CallbackList>();
  {
    auto doomed = std::make_unique<Target>();
    list->Add<Target>(doomed.get(), &Target::Hit);
  }
  list->Add<Target>(Ref<Target>(&alive), [&](Target& t) {
    list.reset();
    t.Hit();
  });
  list->Add<Target>(&alive, &Target::Hit);
  list->Invoke();
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"alive", "alive"}));
}

}  // namespace
}  // namespace Engine
