/*
 * Reads real files through ReadFileText and pins its three outcomes: a success holding the bytes,
 * a success holding nothing when no file exists, and an error whose text begins with the path. A
 * missing file is thus kept apart from one that is refused.
 */
#include "engine/storage/file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "storage_test_support.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::TempFolder;
using Testing::WriteText;

TEST(FileReaderTest, ReadsTheWholeFileUpToTheLimit) {
  TempFolder folder;
  const fs::path path = folder.Path() / "four.bin";
  // The length is passed because the text holds a zero byte; without it the string would stop
  // after "a".
  const std::string bytes("a\0b\n", 4);
  WriteText(path, bytes);

  // Four bytes against a limit of 4: a file exactly at the limit is still read.
  const auto read = ReadFileText(path, 4);
  ASSERT_TRUE(read) << read.Error();
  ASSERT_TRUE(read.Value().has_value());
  EXPECT_EQ(*read.Value(), bytes);

  const auto missing = ReadFileText(folder.Path() / "none.json", 4);
  ASSERT_TRUE(missing) << missing.Error();
  EXPECT_FALSE(missing.Value().has_value());
}

TEST(FileReaderTest, RefusesWhatIsNotAReadableFileOfAllowedSize) {
  TempFolder folder;
  const fs::path file = folder.Path() / "file";
  WriteText(file, "12345");
  const fs::path pipe = folder.Path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

  struct Case {
    fs::path path;
    std::string error;
  };
  const Case cases[] = {
      {file, file.string() + ": is larger than 4 bytes"},
      {folder.Path(), folder.Path().string() + ": is not a regular file"},
      // Refused at once: opening a pipe that has no writer must not wait for one.
      {pipe, pipe.string() + ": is not a regular file"},
      {file / "child", (file / "child").string() + ": cannot be opened: Not a directory"},
  };
  // With the same limit of 4, the five bytes in `file` are one too many.
  for (const Case& c : cases) {
    const auto read = ReadFileText(c.path, 4);
    ASSERT_FALSE(read) << c.path;
    EXPECT_EQ(read.Error(), c.error);
  }
}

}  // namespace
}  // namespace Engine
