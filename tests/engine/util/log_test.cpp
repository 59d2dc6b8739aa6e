/*
 * Checks how a Log formats, filters and routes messages. SetSink returns a scope object: the sink
 * receives messages while that object lives, and its destruction brings back the previous sink or,
 * in the end, the console. Most tests capture messages into a vector of Entry and compare it
 * whole, so order counts as well as content; the console tests capture the standard streams
 * instead.
 */
#include "engine/util/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

struct Entry {
  LogLevel level;
  std::string context;
  std::string message;
  bool operator==(const Entry&) const = default;
};

// The returned sink keeps a reference to `entries`, so the vector must outlive the scope. The
// tests declare it before the scope, which is therefore destroyed first. Both views are copied
// into strings so that an entry does not depend on the caller's text.
LogSink CaptureInto(std::vector<Entry>& entries) {
  return [&entries](LogLevel level, std::string_view context, std::string_view message) {
    entries.push_back({level, std::string(context), std::string(message)});
  };
}

TEST(LogTest, FormatsLevelContextAndMessage) {
  EXPECT_EQ(Log::Format(LogLevel::Error, "Barricade", "no collider"), "[Error] Barricade: no collider");
  // An empty context drops the ": " separator too, while an empty message keeps it.
  EXPECT_EQ(Log::Format(LogLevel::Warning, "", "slow frame"), "[Warning] slow frame");
  EXPECT_EQ(Log::Format(LogLevel::Debug, "Unit", ""), "[Debug] Unit: ");
}

TEST(LogTest, SinkReceivesMessagesAtOrAboveTheMinimumLevel) {
  Log log;
  std::vector<Entry> entries;
  const auto scope = log.SetSink(CaptureInto(entries));

  log.Debug("A", "hidden by default");
  log.Info("A", "info");
  log.Warning("B", "warning");
  log.Error("", "error");
  // The level can change while a sink is installed; it applies to the messages that follow.
  log.SetMinimumLevel(LogLevel::Error);
  log.Warning("B", "filtered");
  log.SetMinimumLevel(LogLevel::Debug);
  log.Debug("A", "debug");

  const std::vector<Entry> expected = {{LogLevel::Info, "A", "info"},
                                       {LogLevel::Warning, "B", "warning"},
                                       {LogLevel::Error, "", "error"},
                                       {LogLevel::Debug, "A", "debug"}};
  EXPECT_EQ(entries, expected);
}

TEST(LogTest, SinkScopesNestAndRestoreThePreviousSink) {
  Log log;
  std::vector<Entry> outer;
  std::vector<Entry> inner;
  {
    const auto outerScope = log.SetSink(CaptureInto(outer));
    {
      const auto innerScope = log.SetSink(CaptureInto(inner));
      log.Error("", "to inner");
      {
        // A null sink discards messages; it does not fall back to the outer sink or the console.
        const auto silent = log.SetSink(nullptr);
        log.Error("", "dropped");
      }
      log.Error("", "to inner again");
    }
    log.Error("", "to outer");
  }
  EXPECT_EQ(inner.size(), 2u);
  ASSERT_EQ(outer.size(), 1u);
  EXPECT_EQ(outer[0].message, "to outer");

  // Both scopes have ended by now, so the message must reach stderr.
  testing::internal::CaptureStderr();
  log.Error("", "back on the console");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Error] back on the console\n");
}

TEST(LogTest, ASinkMayLogWithoutDeadlocking) {
  Log log;
  std::vector<Entry> entries;
  const auto scope = log.SetSink([&](LogLevel level, std::string_view context, std::string_view message) {
    entries.push_back({level, std::string(context), std::string(message)});
    // The nested message is of level Info, so it does not trigger another one and the recursion
    // ends after one step. The outer entry is stored first, which puts "saw an error" at index 1.
    if (level == LogLevel::Error) log.Info("Sink", "saw an error");
  });
  log.Error("X", "boom");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].message, "saw an error");
}

TEST(LogTest, ConsoleSendsWarningsAndErrorsToStderrAndTheRestToStdout) {
  Log log;
  log.SetMinimumLevel(LogLevel::Debug);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  log.Debug("Track", "d");
  log.Info("Track", "i");
  log.Warning("Track", "w");
  log.Error("Barricade", "e");
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "[Debug] Track: d\n[Info] Track: i\n");
  EXPECT_EQ(err, "[Warning] Track: w\n[Error] Barricade: e\n");
}

TEST(LogTest, FreeFunctionsGoToTheDefaultLog) {
  std::vector<Entry> entries;
  // The default log is shared by the whole process, so the scope also keeps this sink from
  // outliving the test.
  const auto scope = DefaultLog().SetSink(CaptureInto(entries));
  LogError("Barricade", "e");
  LogWarning("Barricade", "w");
  LogInfo("", "i");
  LogDebug("", "below the default minimum");
  const std::vector<Entry> expected = {
      {LogLevel::Error, "Barricade", "e"}, {LogLevel::Warning, "Barricade", "w"}, {LogLevel::Info, "", "i"}};
  EXPECT_EQ(entries, expected);
}

}  // namespace
}  // namespace Engine
