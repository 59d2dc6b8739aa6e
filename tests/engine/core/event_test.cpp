/*
 * Checks how Event treats listeners that come and go, above all while Raise is still running.
 * Listeners push numbers into a vector or bump a counter, and the tests compare the outcome after
 * each Raise. The last two tests also let the event die before its connection, or in the middle of
 * its own raise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/event.h"

namespace Engine {
namespace {

TEST(Event, ListenersRunInSubscriptionOrderAndRaisingWithNoneIsHarmless) {
  Event<int> e;
  e.Raise(1);
  std::vector<int> calls;
  e.Subscribe([&](int v) { calls.push_back(v * 10 + 1); });
  const auto second = e.Subscribe([&](int v) { calls.push_back(v * 10 + 2); });
  e.Raise(3);
  e.Unsubscribe(second);
  e.Raise(4);
  EXPECT_EQ(calls, (std::vector<int>{31, 32, 41}));
}

TEST(Event, ChangesDuringARaiseTakeEffectAfterIt) {
  Event<> e;
  std::vector<int> calls;
  // Declared ahead of the first listener, which captures it by reference, and filled in before the
  // first Raise.
  Event<>::ListenerId second = 0;
  e.Subscribe([&] {
    calls.push_back(1);
    e.Subscribe([&] { calls.push_back(3); });  // not called in this raise
    e.Unsubscribe(second);                      // removed at once
  });
  second = e.Subscribe([&] { calls.push_back(2); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  // The first raise dropped the second listener and added one that pushes 3, so this one logs 1
  // and 3. The listener added now has to wait again.
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

TEST(Event, ConnectionCutsTheListenerWhenItDies) {
  Event<> e;
  int calls = 0;
  {
    Connection c = e.Connect([&] { ++calls; });
    e.Raise();
  }
  e.Raise();
  EXPECT_EQ(calls, 1);
  // A connection that outlives its event is harmless.
  auto owner = std::make_unique<Event<>>();
  Connection late = owner->Connect([&] { ++calls; });
  owner.reset();
  late.Disconnect();
  EXPECT_FALSE(late.Connected());
}

TEST(Event, ListenerMayDestroyTheEventsOwnerDuringARaise) {
  auto owner = std::make_unique<Event<>>();
  int calls = 0;
  owner->Subscribe([&] {
    ++calls;
    owner.reset();
  });
  owner->Subscribe([&] { ++calls; });
  owner->Raise();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Engine
