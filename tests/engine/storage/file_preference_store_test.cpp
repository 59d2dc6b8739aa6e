/*
 * Tests a preference store that keeps string keys and values in a JSON file with a ".bak" copy of
 * the previous version beside it. A test usually changes values through the store and then reads
 * the files back with RecordIn, which parses them without the store, so that a mistake shared by
 * its reading and writing would still show. Failures come from a fault hook on the steps of a
 * write, or from real causes such as a file size limit, a tiny file system or folder permissions.
 * A second store on a file is refused while the first lives, so a store must be destroyed before
 * its file is reopened.
 */
#include "engine/storage/file_preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/json_reader.h"
#include "storage_test_support.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::CapturedLog;
using Testing::ReadText;
using Testing::Temporaries;
using Testing::TempFolder;
using Testing::WriteText;
using Values = std::map<std::string, std::string>;

// What a store file holds, read without the store: nullopt unless it is an object of strings.
std::optional<Values> RecordIn(const fs::path& path) {
  const auto text = ReadText(path);
  // An unreadable file and an unparsable one both give nullopt, so comparing the result with an
  // expected map fails cleanly in either case.
  if (!text) return std::nullopt;
  const auto document = ParseJson(*text);
  if (!document || !document.Value().is_object()) return std::nullopt;
  Values values;
  for (const auto& [key, value] : document.Value().items()) {
    // One member that is not a string rejects the whole record, whereas the store skips such
    // members on reading. A match therefore also proves that the store wrote nothing but strings.
    if (!value.is_string()) return std::nullopt;
    values[key] = value.get<std::string>();
  }
  return values;
}

// The test framework builds a new fixture for every test, so folder and log start empty. A test
// that loops over cases has to clear both by itself.
class FilePreferenceStoreTest : public testing::Test {
 protected:
  fs::path Prefs() const { return _folder.Path() / "prefs.json"; }
  fs::path Backup() const { return _folder.Path() / "prefs.json.bak"; }
  // A store file and its backup as two successive writes leave them.
  void WriteTwoGenerations() {
    // Local on purpose: the store must be gone on return, or the store the caller opens on the
    // same path would throw PreferenceFileInUse.
    FilePreferenceStore store(Prefs(), _log.Get());
    store.SetString("Coins", "10");
    // The first write found no file to back up. This one copies the record with 10 to the backup
    // and then puts 20 in the file, so the two generations can be told apart by value.
    store.SetString("Coins", "20");
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(RecordIn(Prefs()), (Values{{"Coins", "20"}}));
    ASSERT_EQ(RecordIn(Backup()), (Values{{"Coins", "10"}}));
  }

  TempFolder _folder;
  CapturedLog _log;
};

TEST_F(FilePreferenceStoreTest, ValuesRoundTripAndPersistAcrossInstances) {
  // Covers what JSON must escape (quotes, newline, tab, backslash), text outside ASCII, an empty
  // key, an empty value and a value of 262144 characters.
  const Values values = {
      {"Name", "Zoë \"the\" runner\n\t\\"}, {"", "empty key"}, {"Empty", ""}, {"Big", std::string(1 << 18, 'x')}};
  {
    FilePreferenceStore store(Prefs(), _log.Get());
    for (const auto& [key, value] : values) store.SetString(key, value);
    store.SetString("Gone", "soon");
    store.DeleteKey("Gone");
    // Deleting a key that was never set must stay quiet: the log is expected to be empty at the
    // end.
    store.DeleteKey("NeverThere");
    EXPECT_EQ(store.GetString("Name"), values.at("Name"));
    EXPECT_EQ(store.GetString("Missing", "fallback"), "fallback");
    EXPECT_FALSE(store.HasKey("Gone"));
    // No Save() was called, so this holds only because each change is written as it is made.
    EXPECT_FALSE(store.HasUnsavedChanges());
  }
  // Compares the whole map, so a leftover "Gone" would fail here as well as a lost value.
  EXPECT_EQ(RecordIn(Prefs()), values);

  FilePreferenceStore reopened(Prefs(), _log.Get());
  for (const auto& [key, value] : values) {
    EXPECT_TRUE(reopened.HasKey(key));
    EXPECT_EQ(reopened.GetString(key), value);
  }
  EXPECT_FALSE(reopened.HasKey("Gone"));
  EXPECT_TRUE(_log.Entries().empty());
  EXPECT_TRUE(Temporaries(_folder.Path()).empty());
}

TEST_F(FilePreferenceStoreTest, MissingFileReadsAsEmptyAndTheFolderIsCreatedOnWrite) {
  // Two folder levels are missing, so creating just the last one would not be enough.
  const fs::path nested = _folder.Path() / "a" / "b" / "prefs.json";
  FilePreferenceStore store(nested, _log.Get());
  EXPECT_FALSE(store.HasKey("Coins"));
  EXPECT_FALSE(fs::exists(nested.parent_path()));  // reading alone creates nothing
  EXPECT_TRUE(_log.Entries().empty());

  store.SetString("Coins", "5");
  EXPECT_EQ(RecordIn(nested), (Values{{"Coins", "5"}}));
}

TEST_F(FilePreferenceStoreTest, DamagedFileFallsBackToTheBackup) {
  struct Case {
    const char* name;
    std::optional<std::string> contents;  // nullopt: the file is gone
  };
  // The cases with a NUL give their length, since a plain literal would end at the first NUL: the
  // garbage would become an empty string, and the 16 bytes of the text after a NUL (13 of object,
  // the NUL, then two more) would shrink to a valid record.
  const Case cases[] = {
      {"truncated", std::string(R"({"Coins":"2)")},
      {"empty", std::string()},
      {"array", std::string(R"(["Coins", "20"])")},
      {"garbage", std::string("\x00\x01\xff{{", 5)},
      {"repeated key", std::string(R"({"Coins":"2","Coins":"3"})")},
      {"text after a NUL", std::string("{\"Coins\":\"2\"}\0{}", 16)},
      {"missing", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The round before left 40 in the file and 30 in the backup. In the first round there is
    // nothing to remove, which fs::remove accepts.
    fs::remove(Prefs());
    fs::remove(Backup());
    WriteTwoGenerations();
    if (c.contents) {
      WriteText(Prefs(), *c.contents);
    } else {
      fs::remove(Prefs());
    }
    // Drops the messages of earlier rounds, so the warning looked for below must come from the
    // store opened next.
    _log.Clear();

    FilePreferenceStore store(Prefs(), _log.Get());
    // The backup wins even where the damaged file still holds something readable: the text after a
    // NUL follows a complete object with "2", yet the answer is 10.
    EXPECT_EQ(store.GetString("Coins"), "10");
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "read the backup"));

    // The damaged file must not replace the only good copy...
    store.SetString("Coins", "30");
    EXPECT_EQ(RecordIn(Prefs()), (Values{{"Coins", "30"}}));
    EXPECT_EQ(RecordIn(Backup()), (Values{{"Coins", "10"}}));
    // ...but once the file is good again, the next write backs it up as usual.
    store.SetString("Coins", "40");
    // Writing 30 left the backup at 10 because the file was damaged then; writing 40 finds a good
    // file with 30 and copies that.
    EXPECT_EQ(RecordIn(Backup()), (Values{{"Coins", "30"}}));
  }
}

TEST_F(FilePreferenceStoreTest, FileAndBackupBothDamagedReadsAsEmpty) {
  WriteText(Prefs(), "{");
  // Valid JSON, but a backup that is not an object counts as damaged too.
  WriteText(Backup(), "[1]");
  FilePreferenceStore store(Prefs(), _log.Get());
  EXPECT_FALSE(store.HasKey("Coins"));
  EXPECT_TRUE(_log.Contains(LogLevel::Error, "starting with no preferences"));
}

TEST_F(FilePreferenceStoreTest, UntrustedContentsNeverCrashAndOnlyStringMembersAreTaken) {
  struct Case {
    const char* name;
    std::string contents;
    // Both what the store must read and, with "After" added, what its next write must leave in the
    // file.
    Values expected;
  };
  std::string deepInside = R"({"Keep":"yes","Deep":)";
  // Ten opening and ten closing brackets make a valid array. It is parsed without trouble and then
  // skipped because it is not a string.
  for (int i = 0; i < 10; ++i) deepInside += "[";
  for (int i = 0; i < 10; ++i) deepInside += "]";
  deepInside += "}";
  // In the UTF-8 case, \xc3 announces a two-byte character but \x28 is a plain "(". The stray byte
  // becomes the replacement character EF BF BD and the bracket stays. The 200000 open brackets
  // would exhaust the stack of a parser that recurses without a limit; in the last case the member
  // before them must still be read.
  const Case cases[] = {
      {"mixed members", R"({"Name":"Ada","N":1,"F":2.5,"B":true,"Z":null,"A":["x"],"O":{"k":"v"}})",
       {{"Name", "Ada"}}},
      {"array top level", R"(["Name","Ada"])", {}},
      {"string top level", R"("Ada")", {}},
      {"number top level", "42", {}},
      {"invalid utf-8", "{\"Name\":\"\xc3\x28\"}", {{"Name", "\xef\xbf\xbd("}}},
      {"nesting within bounds", deepInside, {{"Keep", "yes"}}},
      {"hostile nesting", std::string(200000, '['), {}},
      {"hostile nesting in a member", R"({"Keep":"yes","D":)" + std::string(200000, '{'), {{"Keep", "yes"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A backup left from the round before could be read instead of the damaged file and hide what
    // the store makes of it.
    fs::remove(Backup());
    WriteText(Prefs(), c.contents);
    FilePreferenceStore store(Prefs(), _log.Get());
    for (const auto& [key, value] : c.expected) EXPECT_EQ(store.GetString(key), value);
    // The number under "N" must be dropped, not turned into the string "1".
    EXPECT_FALSE(store.HasKey("N"));
    if (c.expected.empty()) {
      EXPECT_FALSE(store.HasKey("Name") || store.HasKey("Keep"));
    }

    // The store stays usable and its next write replaces the file with a clean record.
    store.SetString("After", "1");
    Values written = c.expected;
    written["After"] = "1";
    EXPECT_EQ(RecordIn(Prefs()), written);
  }
}

TEST_F(FilePreferenceStoreTest, OversizedOrNonRegularFilesAreRefused) {
  {
    // Sparse, so the test costs no disk space; the size alone must make the store refuse it.
    std::ofstream(Prefs()).put('{');
    // One byte past the limit must already bring the warning. The stream above is a temporary,
    // closed at the end of its statement, so its byte is in the file before the resize.
    fs::resize_file(Prefs(), FilePreferenceStore::MaxFileBytes + 1);
    FilePreferenceStore store(Prefs(), _log.Get());
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "is larger than"));
  }
  fs::remove(Prefs());
  // A folder now stands where the file should be. The store of the block above is already gone, so
  // the path is free to change.
  fs::create_directory(Prefs());
  FilePreferenceStore store(Prefs(), _log.Get());
  EXPECT_TRUE(_log.Contains(LogLevel::Warning, "not a regular file"));
  store.SetString("Coins", "1");  // cannot replace a folder: logged, kept in memory
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(store.GetString("Coins"), "1");
}

// Pairs a step of the write with the state the file must be in when that step fails: the old
// bytes, or the new record if fileReplaced is set.
struct FaultCase {
  AtomicWriteStep step;
  const char* name;
  bool fileReplaced;  // the failure comes after the rename
};

// Adds the parameter to the common fixture, so every step is tried as a test of its own with a
// fresh folder and log.
class FilePreferenceStoreFaultTest : public FilePreferenceStoreTest,
                                     public testing::WithParamInterface<FaultCase> {};

TEST_P(FilePreferenceStoreFaultTest, FailedWriteKeepsTheOldFileAndIsRetriedFromMemory) {
  const FaultCase& fault = GetParam();
  WriteTwoGenerations();
  // Raw bytes rather than a parsed record: a failed write must not even reformat the file.
  const auto fileBefore = ReadText(Prefs());
  _log.Clear();

  FilePreferenceStore store(Prefs(), _log.Get());
  // The store asks the hook about the steps of a write, and a step for which it returns true
  // fails.
  store.SetFaultHook([&](AtomicWriteStep step) { return step == fault.step; });
  store.SetString("Coins", "30");

  EXPECT_TRUE(_log.Contains(LogLevel::Error, "could not save"));
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(store.GetString("Coins"), "30");
  EXPECT_TRUE(Temporaries(_folder.Path()).empty());
  // When only the folder sync fails, the new record is already in place. The store still reports
  // unsaved changes, because without that sync the rename might not survive a power cut.
  if (fault.fileReplaced) {
    EXPECT_EQ(RecordIn(Prefs()), (Values{{"Coins", "30"}}));
  } else {
    EXPECT_EQ(ReadText(Prefs()), fileBefore);
  }
  // The failing step may come before or after the backup is renewed, so the old 10 and the newer
  // 20 are both acceptable. A missing or broken backup is not.
  const auto backup = RecordIn(Backup());
  EXPECT_TRUE(backup == (Values{{"Coins", "10"}}) || backup == (Values{{"Coins", "20"}}));

  // The next change writes everything held in memory, the failed value included.
  store.SetFaultHook(nullptr);
  store.SetString("Gems", "2");
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_EQ(RecordIn(Prefs()), (Values{{"Coins", "30"}, {"Gems", "2"}}));
}

TEST_F(FilePreferenceStoreTest, SaveRetriesAFailedWrite) {
  FilePreferenceStore store(Prefs(), _log.Get());
  store.SetFaultHook([](AtomicWriteStep step) { return step == AtomicWriteStep::SyncTemporary; });
  store.SetString("Coins", "1");
  store.SetString("Coins", "1");  // unchanged, but the file is behind: written (and failing) again
  // One error per attempt, so a count of 2 proves that the second call went to the disk again.
  EXPECT_EQ(_log.Count(LogLevel::Error), 2);
  store.SetFaultHook(nullptr);
  // No value changes here; the write happens because the earlier one is still owed.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(RecordIn(Prefs()), (Values{{"Coins", "1"}}));
}

// CopyBackup and ReplaceBackup are left out because their failure does not fail the save; the next
// test covers them. SyncFolder alone has fileReplaced set, as it comes after the rename. The
// lambda names each test after its step, and such names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryStep, FilePreferenceStoreFaultTest,
                         testing::Values(FaultCase{AtomicWriteStep::CreateFolder, "CreateFolder", false},
                                         FaultCase{AtomicWriteStep::CreateTemporary, "CreateTemporary", false},
                                         FaultCase{AtomicWriteStep::WriteTemporary, "WriteTemporary", false},
                                         FaultCase{AtomicWriteStep::SyncTemporary, "SyncTemporary", false},
                                         FaultCase{AtomicWriteStep::ReplaceFile, "ReplaceFile", false},
                                         FaultCase{AtomicWriteStep::SyncFolder, "SyncFolder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A nearly full disk has room for the new file but not for the copy that becomes the backup: the
// save still goes through, and the backup is made at the next save.
TEST_F(FilePreferenceStoreTest, ABackupThatCannotBeMadeDoesNotStopTheSave) {
  for (const AtomicWriteStep failing : {AtomicWriteStep::CopyBackup, AtomicWriteStep::ReplaceBackup}) {
    SCOPED_TRACE(static_cast<int>(failing));
    fs::remove(Prefs());
    fs::remove(Backup());
    WriteTwoGenerations();
    _log.Clear();
    FilePreferenceStore store(Prefs(), _log.Get());
    store.SetFaultHook([&](AtomicWriteStep step) { return step == failing; });
    store.SetString("Coins", "30");
    // The save counts as complete even though an error was logged: the new value is in the file,
    // and just the backup is behind.
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(RecordIn(Prefs()), (Values{{"Coins", "30"}}));
    // Before this save the file held 20 and the backup 10. With the backup step failing, the file
    // moves on to 30 and the backup stays at 10 instead of becoming 20.
    EXPECT_EQ(RecordIn(Backup()), (Values{{"Coins", "10"}}));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "could not back it up"));
    EXPECT_TRUE(Temporaries(_folder.Path()).empty());

    store.SetFaultHook(nullptr);
    store.SetString("Coins", "40");
    EXPECT_EQ(RecordIn(Prefs()), (Values{{"Coins", "40"}}));
    // The backup catches up with the file as it was just before this save, which is 30.
    EXPECT_EQ(RecordIn(Backup()), (Values{{"Coins", "30"}}));
  }
}

// The same on a real disk that is nearly full: a small file system of its own, filled until the
// new file fits but a copy of the old one beside it does not.
TEST(FilePreferenceStoreDiskTest, ANearlyFullDiskStillTakesTheSave) {
  Testing::TempFolder scratch;
  const fs::path disk = scratch.Path() / "disk";
  fs::create_directory(disk);
  if (::mount("tolvane-test", disk.c_str(), "tmpfs", 0, "size=256k") != 0) {
    GTEST_SKIP() << "mounting a small file system needs root";
  }
  // Locals are destroyed in reverse order, so the place of this guard matters. It comes before the
  // store, which thus goes first, since a file still open on the disk would make umount fail with
  // EBUSY; it comes after the scratch folder, which can be deleted only once nothing is mounted in
  // it.
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount(at.c_str()); }
  } unmount{disk};
  const fs::path prefs = disk / "prefs.json";
  // Makes a record a little over 18000 bytes, which takes five pages of 4096 bytes, or 20480, on
  // the small disk.
  const std::string big(18000, 'x');
  Testing::CapturedLog log;
  FilePreferenceStore store(prefs, log.Get());
  store.SetString("Coins", "1" + big);
  store.SetString("Coins", "2" + big);
  struct statvfs room {};
  ASSERT_EQ(::statvfs(disk.c_str(), &room), 0);
  // f_bavail counts blocks of f_frsize bytes. The cast widens the count before the multiplication.
  const auto freeBytes = static_cast<std::uintmax_t>(room.f_bavail) * room.f_frsize;
  // Also guards the unsigned subtraction below, which would wrap round to a huge filler size.
  ASSERT_GT(freeBytes, 24576u);
  // Leaves 24576 bytes, six pages of 4096. The new record takes five of them, and the one left
  // over cannot hold a five-page copy of the old file.
  WriteText(disk / "filler", std::string(freeBytes - 24576, 'f'));

  store.SetString("Coins", "3" + big);
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_EQ(RecordIn(prefs), (Values{{"Coins", "3" + big}}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could not back it up"));
  EXPECT_TRUE(Temporaries(disk).empty());

  // With the filler gone there is room again, so the next save can copy the file holding "3" to
  // the backup.
  fs::remove(disk / "filler");
  store.SetString("Coins", "4" + big);
  EXPECT_EQ(RecordIn(prefs.string() + ".bak"), (Values{{"Coins", "3" + big}}));
}

TEST_F(FilePreferenceStoreTest, BackupIsACopyOfItsOwn) {
  WriteTwoGenerations();
  // True for two names of one file, so this and the link counts below rule out a backup made as a
  // hard link, which would share its contents with the file.
  EXPECT_FALSE(fs::equivalent(Prefs(), Backup()));
  EXPECT_EQ(fs::hard_link_count(Prefs()), 1u);
  EXPECT_EQ(fs::hard_link_count(Backup()), 1u);
  EXPECT_TRUE(_log.Entries().empty());
}

TEST_F(FilePreferenceStoreTest, FullDiskLeavesTheOldFileIntact) {
  // A file size limit makes write() fail with EFBIG the way a full disk fails with ENOSPC, and
  // unlike permissions it holds for root too.
  WriteTwoGenerations();
  const auto fileBefore = ReadText(Prefs());
  FilePreferenceStore store(Prefs(), _log.Get());
  {
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets write() return the error that the
    // store has to handle.
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges. It binds the
    // whole process, hence the short block around the one write of 100000 characters.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    store.SetString("Coins", std::string(100000, '9'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previousHandler);
  }
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_TRUE(_log.Contains(LogLevel::Error, "could not save"));
  EXPECT_EQ(ReadText(Prefs()), fileBefore);
  // Still 10 and not 20: the write failed before the backup was touched.
  EXPECT_EQ(RecordIn(Backup()), (Values{{"Coins", "10"}}));
  EXPECT_TRUE(Temporaries(_folder.Path()).empty());
}

TEST_F(FilePreferenceStoreTest, ReadOnlyFolderFailsCleanly) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions; the fault tests cover this path";
  WriteTwoGenerations();
  const auto fileBefore = ReadText(Prefs());
  FilePreferenceStore store(Prefs(), _log.Get());
  // Set after the store was opened normally. The folder can still be listed and its files read,
  // but no entry can be created, renamed or removed.
  fs::permissions(_folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  store.SetString("Coins", "30");
  // Given back before the checks, so that the folder can be emptied afterwards even if one of them
  // fails.
  fs::permissions(_folder.Path(), fs::perms::owner_all);
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_TRUE(_log.Contains(LogLevel::Error, "could not save"));
  EXPECT_EQ(ReadText(Prefs()), fileBefore);
  EXPECT_EQ(store.GetString("Coins"), "30");
}

TEST_F(FilePreferenceStoreTest, FolderThatCannotBeCreatedFailsCleanly) {
  // A regular file where a folder is needed stops root as well, so this test needs no skip.
  WriteText(_folder.Path() / "file", "not a folder");
  FilePreferenceStore store(_folder.Path() / "file" / "prefs.json", _log.Get());
  store.SetString("Coins", "1");
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_TRUE(_log.Contains(LogLevel::Error, "cannot create folder"));
  EXPECT_EQ(store.GetString("Coins"), "1");
}

TEST_F(FilePreferenceStoreTest, TemporariesLeftByAKilledWriterAreRemovedOnOpen) {
  WriteTwoGenerations();
  WriteText(_folder.Path() / "prefs.json.tmp.a1B2c3", "half a rec");
  WriteText(_folder.Path() / "prefs.json.tmp.backup", "{}");
  // Belongs to another file in the same folder. The clean-up must go by the store's own file name,
  // not by ".tmp." alone.
  WriteText(_folder.Path() / "other.json.tmp.a1B2c3", "someone else's");
  FilePreferenceStore store(Prefs(), _log.Get());
  EXPECT_EQ(Temporaries(_folder.Path()), std::vector<std::string>{"other.json.tmp.a1B2c3"});
  // The record itself is untouched, and neither leftover was taken for it.
  EXPECT_EQ(store.GetString("Coins"), "20");
}

// Sets or clears an environment variable for one test.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : _name(name) {
    // Copied into a string before Set runs, because changing the environment may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name)) _old = old;
    Set(value);
  }
  ~ScopedEnvironment() { Set(_old ? _old->c_str() : nullptr); }

 private:
  void Set(const char* value) {
    if (value != nullptr) {
      ::setenv(_name, value, 1);
    } else {
      ::unsetenv(_name);
    }
  }
  // Kept as a pointer, not copied, so the name must outlive this object; the string literals
  // passed here do.
  const char* _name;
  // nullopt means the variable was not set and is to be unset again, which differs from one set to
  // an empty string.
  std::optional<std::string> _old;
};

std::vector<fs::path> DamagedCopies(const fs::path& folder, const std::string& prefix = "prefs.json.damaged-") {
  std::vector<fs::path> copies;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(prefix)) copies.push_back(entry.path());
  }
  // Directory order is unspecified. Sorting by name gives a fixed order, which the test of the
  // newest copies relies on to run from oldest to newest.
  std::sort(copies.begin(), copies.end());
  return copies;
}

// A file with no backup to fall back on (a first day of play, a file copied alone) that the store
// cannot take as it is: the bytes are kept aside before any write, and what can be read is kept.
TEST_F(FilePreferenceStoreTest, ADamagedFileIsKeptAsideAndWhatItHoldsIsSalvaged) {
  // Already escaped for use inside a JSON string: the file holds {\"Money\":5}, and the value read
  // from it is {"Money":5}.
  const std::string record = R"({\"Money\":5})";
  const std::string member = "\"game_savedata\":\"" + record + "\"";
  struct Case {
    const char* name;
    std::string contents;
    Values expected;
  };
  const Values both = {{"game_savedata", R"({"Money":5})"}, {"Name", "Ada"}};
  // A member repeated with the same value is taken once, but with two different values neither is
  // chosen. A string cut off before its closing quote is dropped, not kept as "Ad". The bytes \xff
  // and \xfe become one replacement character each, and a record that is a number or an object is
  // skipped while "Name" is still read.
  const Case cases[] = {
      {"zeros after the object", "{" + member + ",\"Name\":\"Ada\"}" + std::string(4096, '\0'), both},
      {"garbage after the object", "{" + member + ",\"Name\":\"Ada\"}}x{\"", both},
      {"the same member twice", "{" + member + "," + member + ",\"Name\":\"Ada\"}", both},
      {"two different copies of a member", "{" + member + ",\"game_savedata\":\"{}\",\"Name\":\"Ada\"}",
       {{"Name", "Ada"}}},
      {"cut after the record", "{" + member + ",\"Name\":\"Ad", {{"game_savedata", R"({"Money":5})"}}},
      {"invalid UTF-8 in a name", "{" + member + ",\"Name\":\"Ad\xff\xfe\"}",
       {{"game_savedata", R"({"Money":5})"}, {"Name", "Ad\xef\xbf\xbd\xef\xbf\xbd"}}},
      {"the record as a number", "{\"game_savedata\":12,\"Name\":\"Ada\"}", {{"Name", "Ada"}}},
      {"the record as an object", "{\"game_savedata\":{\"Money\":5},\"Name\":\"Ada\"}", {{"Name", "Ada"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& copy : DamagedCopies(_folder.Path())) fs::remove(copy);
    // With a backup present the store would read that and salvage nothing.
    fs::remove(Backup());
    WriteText(Prefs(), c.contents);
    _log.Clear();
    {
      FilePreferenceStore store(Prefs(), _log.Get());
      for (const auto& [key, value] : c.expected) EXPECT_EQ(store.GetString(key), value) << key;
      EXPECT_EQ(store.HasKey("game_savedata"), c.expected.contains("game_savedata"));
      const auto copies = DamagedCopies(_folder.Path());
      // Opening the store is enough to make the copy; nothing has been written yet. The ASSERT
      // also guards the access to copies[0].
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_EQ(ReadText(copies[0]), c.contents);
      EXPECT_TRUE(_log.Contains(LogLevel::Warning, copies[0].string()));
      // Two saves: the file and then its backup are replaced; the copy aside stays.
      store.SetString("Saved", "1");
      store.SetString("Saved", "2");
    }
    Values saved = c.expected;
    saved["Saved"] = "2";
    EXPECT_EQ(RecordIn(Prefs()), saved);
    const auto copies = DamagedCopies(_folder.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadText(copies[0]), c.contents);
  }
}

TEST_F(FilePreferenceStoreTest, ATooLargeFileIsKeptAsideAndItsStartIsRead) {
  // Sparse: the zeros past the object cost no disk space, in the file or in its copy.
  WriteText(Prefs(), R"({"Coins":"7"})");
  fs::resize_file(Prefs(), FilePreferenceStore::MaxFileBytes + (1u << 20));
  {
    FilePreferenceStore store(Prefs(), _log.Get());
    EXPECT_EQ(store.GetString("Coins"), "7");
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "is larger than"));
    store.SetString("Coins", "8");
  }
  const auto copies = DamagedCopies(_folder.Path());
  ASSERT_EQ(copies.size(), 1u);
  // The copy has the full length, although only the start of the file was read.
  EXPECT_EQ(fs::file_size(copies[0]), FilePreferenceStore::MaxFileBytes + (1u << 20));
  EXPECT_EQ(RecordIn(Prefs()), (Values{{"Coins", "8"}}));
}

TEST_F(FilePreferenceStoreTest, OnlyTheNewestDamagedCopiesAreKept) {
  for (int i = 0; i < 5; ++i) {
    // The closing brace is missing, so each round leaves a damaged file from which the value can
    // still be salvaged.
    WriteText(Prefs(), "{\"Coins\":\"" + std::to_string(i) + "\"");
    FilePreferenceStore store(Prefs(), _log.Get());
    EXPECT_EQ(store.GetString("Coins"), std::to_string(i));
  }
  const auto copies = DamagedCopies(_folder.Path());
  ASSERT_EQ(copies.size(), FilePreferenceStore::KeptDamagedCopies);
  EXPECT_EQ(ReadText(copies.back()), "{\"Coins\":\"4\"");
  // Of the values 0 to 4, the copies with 2, 3 and 4 remain; the older two were removed.
  EXPECT_EQ(ReadText(copies.front()), "{\"Coins\":\"2\"");
}

TEST_F(FilePreferenceStoreTest, ADamagedFileThatCannotBeCopiedIsMovedAsideBeforeTheFirstWrite) {
  // A file size limit stops the copy the way a full disk would; renaming needs no room.
  const std::string damaged = "{\"Coins\":\"7\"}" + std::string(8192, '\0');
  // 13 bytes of object and 8192 zeros, so a copy cannot fit under the limit of 4096 bytes set
  // below.
  WriteText(Prefs(), damaged);
  // An optional lets the store be built under the size limit and used after the limit is lifted.
  std::optional<FilePreferenceStore> store;
  {
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    store.emplace(Prefs(), _log.Get());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previousHandler);
  }
  EXPECT_TRUE(_log.Contains(LogLevel::Error, "could not keep a copy"));
  EXPECT_TRUE(DamagedCopies(_folder.Path()).empty());
  EXPECT_EQ(ReadText(Prefs()), damaged);
  // The failed copy left the damaged file in place. This first write must rename it aside before
  // putting the new record there, or its bytes would be lost.
  store->SetString("Coins", "8");
  const auto copies = DamagedCopies(_folder.Path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadText(copies[0]), damaged);
  EXPECT_EQ(RecordIn(Prefs()), (Values{{"Coins", "8"}}));
}

TEST_F(FilePreferenceStoreTest, ASecondStoreOnTheSameFileIsRefusedWhileTheFirstLives) {
  // Held in an optional so that reset() can end its life in the middle of the test.
  std::optional<FilePreferenceStore> first(std::in_place, Prefs(), _log.Get());
  first->SetString("Coins", "1");
  EXPECT_THROW(FilePreferenceStore(Prefs(), _log.Get()), PreferenceFileInUse);
  first.reset();
  FilePreferenceStore second(Prefs(), _log.Get());
  EXPECT_EQ(second.GetString("Coins"), "1");
}

TEST_F(FilePreferenceStoreTest, AStoreWhoseFolderIsMadeLaterLocksAtItsFirstWrite) {
  const fs::path nested = _folder.Path() / "a" / "prefs.json";
  FilePreferenceStore first(nested, _log.Get());
  FilePreferenceStore second(nested, _log.Get());  // no folder yet: neither holds a lock
  first.SetString("Coins", "1");
  second.SetString("Coins", "2");
  // The first store took the lock when its write created the folder. The second finds it taken, so
  // its value 2 stays in memory and the file keeps 1.
  EXPECT_TRUE(second.HasUnsavedChanges());
  EXPECT_TRUE(_log.Contains(LogLevel::Error, "in use by another"));
  EXPECT_EQ(RecordIn(nested), (Values{{"Coins", "1"}}));
}

TEST(DefaultPreferencePathTest, FollowsTheXdgDataFolderRules) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  };
  // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all lead to
  // .local/share under HOME.
  const Case cases[] = {
      {"/data", "/home/ada", "/data/Tolvane/prefs.json"},
      {nullptr, "/home/ada", "/home/ada/.local/share/Tolvane/prefs.json"},
      {"", "/home/ada", "/home/ada/.local/share/Tolvane/prefs.json"},
      {"relative/data", "/home/ada", "/home/ada/.local/share/Tolvane/prefs.json"},
  };
  for (const Case& c : cases) {
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnvironment home("HOME", c.home);
    // Streaming a null const char* is undefined, so the unset case prints a word instead.
    EXPECT_EQ(DefaultPreferencePath("Tolvane"), fs::path(c.expected)) << (c.xdgDataHome ? c.xdgDataHome : "unset");
  }
}

}  // namespace
}  // namespace Engine
