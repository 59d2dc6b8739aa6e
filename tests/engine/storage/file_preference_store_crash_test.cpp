// The store's central promise, tested the hard way: a process that is writing is killed at random
// moments, and after every kill the file is a complete record holding old or new values, never a
// torn one, and every write that had returned before the kill is in it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/storage/file_preference_store.h"
#include "engine/util/json_reader.h"
#include "engine/util/random.h"
#include "storage_test_support.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Large enough that a write takes a while and a kill often lands inside one; the length varies
// with the generation so that a record cut short cannot pass for a whole one.
std::string ValueFor(int generation) {
  const std::size_t length = 40000 + static_cast<std::size_t>(generation) * 7919 % 40000;
  std::string value = std::to_string(generation) + ":";
  value.append(length, static_cast<char>('a' + generation % 26));
  return value;
}

// The generation a value was written for, or -1 when it is not exactly such a value.
int GenerationOf(const std::string& value) {
  int generation = -1;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), generation);
  if (error != std::errc() || end == value.data() || *end != ':' || generation < 1) return -1;
  return ValueFor(generation) == value ? generation : -1;
}

// The child: continues from what the file holds and writes both keys, generation after generation,
// sending one byte up the pipe after each pair has been written. Never returns.
[[noreturn]] void RunWriter(const fs::path& prefs, int reportFd) {
  try {
    FilePreferenceStore store(prefs);
    int generation = store.HasKey("A") ? GenerationOf(store.GetString("A")) : 0;
    if (generation < 0) ::_exit(3);
    while (true) {
      ++generation;
      store.SetString("A", ValueFor(generation));
      store.SetString("B", ValueFor(generation));
      if (store.HasUnsavedChanges() || ::write(reportFd, "w", 1) != 1) ::_exit(4);
    }
  } catch (...) {
    ::_exit(5);
  }
}

// The generations of "A" and "B" in a file, which must parse and hold complete values. "A" is
// always written first, so "B" is never newer.
struct FileState {
  int a = 0;
  int b = 0;
};

testing::AssertionResult ReadState(const fs::path& path, FileState& state) {
  const auto text = Testing::ReadText(path);
  if (!text) return testing::AssertionFailure() << path << " cannot be read";
  const auto document = ParseJson(*text);
  if (!document) return testing::AssertionFailure() << path << " does not parse: " << document.Error();
  const auto a = ReadString(document.Value(), "A");
  const auto b = ReadString(document.Value(), "B", "");
  if (!a || !b) return testing::AssertionFailure() << path << ": " << a.Error() << b.Error();
  state.a = GenerationOf(a.Value());
  state.b = b.Value().empty() ? 0 : GenerationOf(b.Value());
  if (state.a < 1 || state.b < 0) return testing::AssertionFailure() << path << " holds a torn value";
  if (state.b > state.a) return testing::AssertionFailure() << path << ": B is newer than A";
  return testing::AssertionSuccess();
}

TEST(FilePreferenceStoreCrashTest, KilledWriterLeavesACompleteRecordEveryTime) {
  Testing::TempFolder folder;
  const fs::path prefs = folder.Path() / "prefs.json";
  Random random(20240601);
  FileState last;
  int killsLeavingATemporary = 0;
  int pairMicros = 3000;
  const int rounds = 50;

  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      RunWriter(prefs, pipeFds[1]);
    }
    ::close(pipeFds[1]);

    // Let the child finish a few pairs (sometimes none), then kill it at a random moment within the
    // time a pair takes, measured as we go so that slow builds are hit mid-write as often.
    const int pairsToWaitFor = random.Range(0, 4);
    int reported = 0;
    char byte = 0;
    auto previousReport = std::chrono::steady_clock::now();
    while (reported < pairsToWaitFor && ::read(pipeFds[0], &byte, 1) == 1) {
      const auto now = std::chrono::steady_clock::now();
      if (++reported >= 2) {
        pairMicros = static_cast<int>(
            std::chrono::duration_cast<std::chrono::microseconds>(now - previousReport).count());
      }
      previousReport = now;
    }
    ::usleep(static_cast<useconds_t>(random.Range(0, pairMicros + 1)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    while (::read(pipeFds[0], &byte, 1) == 1) ++reported;  // pairs finished before the kill landed
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself, status " << status;
    killsLeavingATemporary += !Testing::Temporaries(folder.Path()).empty();

    // The child went on from the file's "A"; every pair it reported must be on disk.
    const int lastReported = last.a + reported;
    const FileState atLeast = reported > 0 ? FileState{lastReported, lastReported} : last;
    if (!fs::exists(prefs)) {
      ASSERT_EQ(atLeast.a, 0) << "a finished write is missing";
      continue;
    }
    FileState file;
    ASSERT_TRUE(ReadState(prefs, file));
    ASSERT_GE(file.a, atLeast.a) << "a finished write was lost";
    ASSERT_GE(file.b, atLeast.b) << "a finished write was lost";
    ASSERT_LE(file.a, lastReported + 1) << "more generations than were written";
    if (fs::exists(prefs.string() + ".bak")) {
      ASSERT_FALSE(fs::equivalent(prefs, prefs.string() + ".bak")) << "the backup shares the file's storage";
      FileState backup;
      ASSERT_TRUE(ReadState(prefs.string() + ".bak", backup));
      ASSERT_LE(backup.a, file.a);
    }
    last = file;
  }

  Testing::CapturedLog log;
  FilePreferenceStore store(prefs, log.Get());
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_TRUE(Testing::Temporaries(folder.Path()).empty());
  EXPECT_GT(last.a, 0);
  std::cout << "generations written: " << last.a << ", kills that left a temporary file: " << killsLeavingATemporary
            << " of " << rounds << "\n";
}

// Runs `body` in a child process and waits for it; true when the child ended by SIGKILL.
template <class Body>
testing::AssertionResult KilledInChild(Body body) {
  const pid_t child = ::fork();
  if (child < 0) return testing::AssertionFailure() << "fork failed";
  if (child == 0) {
    try {
      body();
    } catch (...) {
    }
    ::_exit(4);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return testing::AssertionFailure() << "waitpid failed";
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the child was not killed, status " << status;
}

// Overwrites bytes in the middle of a file without replacing it, as a failing medium or a stray
// writer would.
void DamageInPlace(const fs::path& path) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(static_cast<std::streamoff>(fs::file_size(path) / 2));
  file.write("\xff\"}{", 4);
}

// The moment of a save when the backup is already in place and the file not yet replaced: a kill
// there leaves the old file and a backup that must still be two copies, so that damage to one
// leaves the other.
TEST(FilePreferenceStoreCrashTest, KillBetweenBackupAndReplaceLeavesTwoSeparateCopies) {
  Testing::TempFolder folder;
  const fs::path prefs = folder.Path() / "prefs.json";
  const fs::path backup = prefs.string() + ".bak";
  {
    FilePreferenceStore store(prefs);
    store.SetString("A", ValueFor(1));
    store.SetString("A", ValueFor(2));
  }
  ASSERT_TRUE(KilledInChild([&] {
    FilePreferenceStore store(prefs);
    store.SetFaultHook([](AtomicWriteStep step) {
      if (step == AtomicWriteStep::ReplaceFile) ::raise(SIGKILL);
      return false;
    });
    store.SetString("A", ValueFor(3));
  }));
  ASSERT_TRUE(fs::exists(backup));
  EXPECT_FALSE(fs::equivalent(prefs, backup));

  DamageInPlace(prefs);
  Testing::CapturedLog log;
  FilePreferenceStore store(prefs, log.Get());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "read the backup"));
  EXPECT_EQ(store.GetString("A"), ValueFor(2));
}

}  // namespace
}  // namespace Engine
