/*
 * Writes small files into a temporary directory and reads them back through `RecordFile`, in
 * records of 4 bytes numbered from 0. `TryOpen` gives its result as a number, while a read outside
 * the records throws `RunError`. Reading in order and reading by number move one shared position,
 * and `KeptRecord` looks at what is in memory without reading.
 */
#include "platform/record_file.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "tests/support/run_program.h"

namespace {

using platform::RecordFile;
using testing_support::TempDir;

TEST(RecordFile, HoldsSizeDivRecordSizeRecordsAndReadsPastTheEndFail) {
  TempDir dir;
  dir.Write("r.dat", "aaaabbbbcc");
  RecordFile file(4);
  ASSERT_EQ(file.TryOpen(dir.File("r.dat")), 0);
  // 10 div 4 is 2: the last bytes, "cc", make no record, so number 2 is already out of range
  // below.
  EXPECT_EQ(file.RecordCount(), 2);
  char buffer[4];
  file.ReadNext(buffer);
  EXPECT_EQ(std::string(buffer, 4), "aaaa");
  file.ReadAt(1, buffer);
  EXPECT_EQ(std::string(buffer, 4), "bbbb");
  // Reading by number moves the position too: after record 1 of 2 nothing is left for `ReadNext`.
  EXPECT_TRUE(file.AtEnd());
  for (std::int64_t number : {std::int64_t{2}, std::int64_t{-1}}) {
    try {
      file.ReadAt(number, buffer);
      FAIL() << number;
    } catch (const platform::RunError& error) {
      EXPECT_EQ(error.Code, 100);
    }
  }
  file.Rewind();
  file.ReadNext(buffer);
  EXPECT_EQ(std::string(buffer, 4), "aaaa");
}

TEST(RecordFile, KeptInMemoryReadsTheSameAndFailsPastWhatCame) {
  TempDir dir;
  dir.Write("r.dat", "aaaabbbbccccdd");
  RecordFile file(4);
  ASSERT_EQ(file.TryOpen(dir.File("r.dat")), 0);
  // The file shrinks between opening and reading.
  ASSERT_EQ(::truncate(dir.File("r.dat").c_str(), 9), 0);
  file.KeepInMemory(1 << 20);
  char buffer[4];
  for (auto [number, text] : {std::pair{1, "bbbb"}, std::pair{0, "aaaa"}}) {
    file.ReadAt(number, buffer);
    EXPECT_EQ(std::string(buffer, 4), text);
  }
  // At opening there were 14 div 4 = 3 records, but only 9 bytes were left to load. Two whole
  // records came, so number 2 fails although it was in range at opening.
  EXPECT_THROW(file.ReadAt(2, buffer), platform::RunError);

  // Too large for the limit: read by record from the file.
  RecordFile large(4);
  ASSERT_EQ(large.TryOpen(dir.File("r.dat")), 0);
  large.KeepInMemory(4);
  large.ReadAt(1, buffer);
  EXPECT_EQ(std::string(buffer, 4), "bbbb");
}

// What is in memory already can be looked at ahead by number; what is not
// read yet is none, never a read.
TEST(RecordFile, KeptRecordShowsOnlyRecordsInMemory) {
  TempDir dir;
  dir.Write("r.dat", "aaaabbbbccccdd");
  auto shown = [](const char* record) { return record == nullptr ? std::string("none") : std::string(record, 4); };
  RecordFile file(4);
  ASSERT_EQ(file.TryOpen(dir.File("r.dat")), 0);
  EXPECT_EQ(shown(file.KeptRecord(0)), "none");
  char buffer[4];
  file.ReadNext(buffer);
  // Reading record 0 brought the records after it into memory as well.
  EXPECT_EQ(shown(file.KeptRecord(1)), "bbbb");
  EXPECT_EQ(shown(file.KeptRecord(2)), "cccc");
  EXPECT_EQ(shown(file.KeptRecord(3)), "none");  // past the last whole record
  EXPECT_EQ(shown(file.KeptRecord(-1)), "none");
  file.ReadAt(2, buffer);
  EXPECT_EQ(shown(file.KeptRecord(1)), "bbbb");

  RecordFile kept(4);
  ASSERT_EQ(kept.TryOpen(dir.File("r.dat")), 0);
  kept.KeepInMemory(1 << 20);
  // `KeepInMemory` loads the records itself, so record 2 shows before any read call.
  EXPECT_EQ(shown(kept.KeptRecord(2)), "cccc");
  kept.Close();
  EXPECT_EQ(shown(kept.KeptRecord(0)), "none");
}

TEST(RecordFile, OpenFailuresGiveTheClassicNumbers) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.File("sub").c_str(), 0755), 0);
  RecordFile file(256);
  EXPECT_EQ(file.TryOpen(dir.File("missing.dat")), 2);
  EXPECT_EQ(file.TryOpen(dir.File("nodir/missing.dat")), 3);
  EXPECT_EQ(file.TryOpen(dir.File("sub")), 5);
  // The length 3 keeps the zero byte in the name. As a C string the name would end after "a" and
  // could mean another file.
  EXPECT_EQ(file.TryOpen(std::string("a\0b", 3)), 2);
  EXPECT_FALSE(file.IsOpen());
}

}  // namespace
