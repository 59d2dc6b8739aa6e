// Files the user names for output (--dump, a script's dump step, --record): written through
// links and into devices and pipes, never replacing what is at the path; a folder refused.
#include "app/automation/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/file_preference_store.h"
#include "tests/engine/storage/storage_test_support.h"

namespace Tolvane::App {
namespace {

namespace fs = std::filesystem;

// A file that ReadText gives no value for reads as empty text, so comparing it with non-empty text
// fails instead of throwing.
std::string ReadAll(const fs::path& path) { return Engine::Testing::ReadText(path).value_or(""); }

// GoogleTest builds a new fixture for each test, so the links, pipes and folders one test makes
// through At are under its own TempFolder object.
struct OutputFile : ::testing::Test {
  Engine::Testing::TempFolder scratch;
  fs::path At(const char* name) const { return scratch.Path() / name; }
};

TEST_F(OutputFile, FilesAndLinksAreWrittenAndWhatIsThereStaysWhatItIs) {
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // write under test. These 33 bytes are replaced by the 23 of {"written":"old.json"} and its
  // newline; a write that did not truncate would leave ten old bytes behind and fail the
  // comparison.
  std::ofstream(At("old.json")) << "old contents, longer than the new";
  std::ofstream(At("target.json")) << "before";
  // Link targets are relative to the folder holding the link, so these names resolve inside the
  // scratch folder. The last target does not exist, and writing through its link has to create it.
  fs::create_symlink("target.json", At("link.json"));
  fs::create_symlink("link.json", At("link-to-link.json"));
  fs::create_symlink("made-by-writing.json", At("dangling.json"));

  for (const char* name : {"new.json", "old.json", "link.json", "link-to-link.json", "dangling.json"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(CheckOutputPath(At(name)));
    const std::string text = std::string("{\"written\":\"") + name + "\"}\n";
    const Engine::Status written = WriteOutputFile(At(name), text);
    ASSERT_TRUE(written) << written.Error();
    EXPECT_EQ(ReadAll(At(name)), text);
  }
  EXPECT_TRUE(fs::is_symlink(At("link.json")));
  EXPECT_TRUE(fs::is_symlink(At("link-to-link.json")));
  EXPECT_TRUE(fs::is_symlink(At("dangling.json")));
  // link.json and link-to-link.json both end at target.json, and the later name in the loop wins.
  // Had the write replaced link-to-link.json by a file, target.json would still hold the text
  // written for link.json and the two would differ.
  EXPECT_EQ(ReadAll(At("target.json")), ReadAll(At("link-to-link.json")));
  // symlink_status does not follow links, so this shows that the created target is itself a plain
  // file.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(At("made-by-writing.json"))));
}

TEST_F(OutputFile, ADeviceNodeIsWrittenInPlace) {
  // A node of the null device of our own, so the test needs no shared one; making it takes root.
  if (::mknod(At("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "making a device node needs root";
  }
  ASSERT_TRUE(WriteOutputFile(At("null"), "{}\n"));
  struct stat info {};
  // Reading the null device back gives nothing, so the kind of node is checked instead of its
  // contents.
  ASSERT_EQ(::stat(At("null").c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  // The node is the single entry expected in the folder; a second one would be a leftover of the
  // write.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1) << "no temporary left";
}

TEST_F(OutputFile, APipeIsWrittenInPlaceForItsReader) {
  ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0600), 0);
  // The reading end is open first, so the writer finds a reader; a pipe replaced by a file would
  // leave it with nothing to read instead of hanging the test.
  const int reader = ::open(At("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  // O_NONBLOCK lets the reading end open at once although no writer exists yet; a blocking open
  // would wait here for ever.
  ASSERT_GE(reader, 0);
  // Writer and reader share this one thread, which works because the 17 bytes fit in the pipe's
  // buffer and wait there for the read below.
  const Engine::Status written = WriteOutputFile(At("pipe"), "through the pipe\n");
  char buffer[64] = {};
  const ssize_t count = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  // Checked after the descriptor is closed, since a failed ASSERT leaves the test at once.
  ASSERT_TRUE(written) << written.Error();
  // A failed read returns -1, which must not become a huge unsigned length; it counts as no text
  // and the comparison fails.
  EXPECT_EQ(std::string(buffer, count > 0 ? static_cast<std::size_t>(count) : 0), "through the pipe\n");
  EXPECT_TRUE(fs::is_fifo(At("pipe")));
}

TEST_F(OutputFile, AFolderOrALinkLoopIsRefused) {
  fs::create_directory(At("folder"));
  fs::create_symlink("folder", At("link-to-folder"));
  // Creating a link does not need its target, so loop-a can point to loop-b before that exists.
  // Following either one then never reaches a file.
  fs::create_symlink("loop-b", At("loop-a"));
  fs::create_symlink("loop-a", At("loop-b"));
  struct Case {
    const char* name;
    const char* error;
  };
  for (const Case& c : {Case{"folder", "is a folder"}, Case{"link-to-folder", "is a folder"},
                        Case{"loop-a", "too many symbolic links"}}) {
    SCOPED_TRACE(c.name);
    const Engine::Status checked = CheckOutputPath(At(c.name));
    ASSERT_FALSE(checked);
    EXPECT_NE(checked.Error().find(c.error), std::string::npos) << checked.Error();
    // The write is tried even though the check has just refused the path: it has to refuse by
    // itself, with the same reason.
    const Engine::Status written = WriteOutputFile(At(c.name), "{}");
    ASSERT_FALSE(written);
    EXPECT_NE(written.Error().find(c.error), std::string::npos) << written.Error();
  }
  EXPECT_TRUE(fs::is_directory(At("folder")));
  // Still empty, so the refused write put nothing inside the folder either.
  EXPECT_TRUE(fs::is_empty(At("folder")));
}

struct RunResult {
  int exit = -1;
  std::string output;
};

// Changing folder first makes relative names in the arguments resolve there. The arguments go in
// unquoted so that the shell splits them into words, while the folder stands in single quotes and
// so must not contain one. The exit code stays -1 when the shell did not end normally.
RunResult RunIn(const fs::path& folder, const std::string& arguments) {
  const std::string command = "cd '" + folder.string() + "' && '" + TOLVANE_BINARY + "' " + arguments + " >out.txt 2>&1";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(folder / "out.txt")};
}

TEST_F(OutputFile, TheProgramWritesItsDumpThroughALinkAndRefusesAFolderBeforeItRuns) {
  std::ofstream(At("state.json")) << "";
  fs::create_symlink("state.json", At("state-link.json"));
  const RunResult linked = RunIn(scratch.Path(), "--headless --frames 2 --prefs p.json --dump state-link.json");
  ASSERT_EQ(linked.exit, 0) << linked.output;
  EXPECT_TRUE(fs::is_symlink(At("state-link.json")));
  // The target started empty, so a brace in it can only have come through the link.
  EXPECT_NE(ReadAll(At("state.json")).find('{'), std::string::npos);

  fs::create_directory(At("out"));
  for (const char* flag : {"--dump", "--record"}) {
    SCOPED_TRACE(flag);
    // The folder is named as the user would type it, because the message is expected to repeat the
    // flag and that name.
    const RunResult refused = RunIn(scratch.Path(), std::string("--headless --frames 2 --prefs p.json ") + flag + " out");
    EXPECT_EQ(refused.exit, 2) << refused.output;
    EXPECT_NE(refused.output.find(std::string(flag) + ": out: is a folder"), std::string::npos) << refused.output;
    EXPECT_EQ(refused.output.find("ran "), std::string::npos) << "refused before the run";
  }
}

TEST_F(OutputFile, ASecondProgramOnTheSamePreferenceFileSaysSoAndStops) {
  // This test program holds the file, as a running game would.
  Engine::FilePreferenceStore running(At("prefs.json"));
  // The store lives until the end of the test, so it still holds the file while the second program
  // starts and stops.
  running.SetString("game_savedata", R"({"Money":5})");
  const RunResult second = RunIn(scratch.Path(), "--headless --frames 2 --prefs prefs.json");
  EXPECT_EQ(second.exit, 1) << second.output;
  EXPECT_NE(second.output.find("in use by another running copy"), std::string::npos) << second.output;
  EXPECT_EQ(running.GetString("game_savedata"), R"({"Money":5})");
  // The stored value is itself JSON text, so its quotes appear escaped inside the outer object.
  // Comparing the whole file shows that the second program added nothing.
  EXPECT_EQ(ReadAll(At("prefs.json")), R"({"game_savedata":"{\"Money\":5}"})");
}

}  // namespace
}  // namespace Tolvane::App
