/*
 * Pins when an observable value tells its subscribers: after the new value is stored, on an
 * assignment that changes nothing, and on a reset.
 */
#include "game/core/observable_player_prefs_variable.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tolvane::Core {
namespace {

TEST(ObservablePlayerPrefsVariable, EveryAssignmentNotifiesAfterStoring) {
  ObservablePlayerPrefsVariable<int> money(0);
  std::vector<int> seen;
  // The handler gets no argument and reads the value itself. Notifying before storing would record
  // 0, 5, 5 instead of 5, 5, 0.
  money.Changed.Subscribe([&] { seen.push_back(money.Value()); });

  money.SetValue(5);
  money.SetValue(5);  // equal to the current value: still one notification
  money.SetValue(0);

  EXPECT_EQ(seen, (std::vector<int>{5, 5, 0}));
  EXPECT_EQ(money.DefaultValue(), 0);
}

TEST(ObservablePlayerPrefsVariable, ResetRestoresTheDefaultAndNotifies) {
  struct Case {
    bool defaultValue;
    bool changedTo;
  };
  for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    ObservablePlayerPrefsVariable<bool> setting(c.defaultValue);
    // Done before subscribing, so the count covers only the reset. In the last case the value
    // already equals the default and one notification is still due.
    setting.SetValue(c.changedTo);
    int notifications = 0;
    setting.Changed.Subscribe([&] {
      ++notifications;
      EXPECT_EQ(setting.Value(), c.defaultValue);
    });

    setting.Reset();

    EXPECT_EQ(setting.Value(), c.defaultValue);
    EXPECT_EQ(setting.DefaultValue(), c.defaultValue);
    EXPECT_EQ(notifications, 1);
  }
}

}  // namespace
}  // namespace Tolvane::Core
