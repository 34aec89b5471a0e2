// The converter's two full-disk stops, met for real: the program runs with
// a limit on the size of the files it writes, so that a write fails once a
// file would grow past it.
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/run_program.h"
#include "tools/research_data.h"

namespace {

using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using tools::DatFields;

const std::string kKeys = "gin\n\nout\nn\nn\n";

// Research records that make no families.
std::vector<DatFields> SingleRecords(std::size_t count) {
  std::vector<DatFields> records;
  for (std::size_t i = 0; i < count; ++i) {
    std::string n = std::to_string(i);
    records.push_back({"KEY-" + n, "Johann Peter Holtmann " + n, i % 2 ? "F" : "M", n, "Birth", "12 MAR 1850",
                       "Springfield, Greene, Missouri", "", "", "", "", "Family bible, page " + n});
  }
  return records;
}

// Research records of which each makes a family of its own.
std::vector<DatFields> FamilyRecords(std::size_t count) {
  std::vector<DatFields> records;
  for (std::size_t i = 0; i < count; ++i) {
    std::string n = std::to_string(i);
    if (i % 2 == 0) {
      records.push_back({"KEY-" + n, "John Clark " + n, "M", n, "Born", "1 JAN 1878", "Ozark",
                         "F-Thomas Clark " + n + " M-Ann Wood " + n, "", "", "", ""});
    } else {
      records.push_back({"KEY-" + n, "Peter Clark " + n, "M", n, "MARR", "15 JUN 1875", "Ozark",
                         "W-Mary Clark " + n, "", "", "", ""});
    }
  }
  return records;
}

// The file with its "1 DATE" line, today's date, made the same for every run.
std::string WithoutDate(std::string ged) {
  std::size_t start = ged.find("\r\n1 DATE ");
  if (start == std::string::npos) return ged;
  std::size_t end = ged.find("\r\n", start + 2);
  if (end == std::string::npos) end = ged.size();
  return ged.replace(start, end - start, "\r\n1 DATE -");
}

// The 1-based rows of the final screen that hold the text.
std::vector<int> RowsWith(const RunResult& run, const std::string& text) {
  std::vector<int> rows;
  std::vector<std::string> lines = run.Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(text) != std::string::npos) rows.push_back(static_cast<int>(i + 1));
  }
  return rows;
}

// A stop during the run or at the last flush, when the files are closed:
// either way the message starts on the line below the cursor and the end
// message never appears.
struct Limit {
  std::string Name;
  std::size_t Records;
  unsigned long Bytes;
  bool DuringTheRun;
  int MessageRow;
};

TEST(DiskFull, GedcomFileThatCannotGrowStopsTheRunAndKeepsWhatWasWritten) {
  const Limit limits[] = {
      {"during the run", 2000, 100 * 1024, true, 20},
      {"at the last flush", 100, 4 * 1024, false, 20},
  };
  for (const Limit& limit : limits) {
    SCOPED_TRACE(limit.Name);
    std::string dat = tools::DatFile(std::to_string(limit.Records), SingleRecords(limit.Records));
    TempDir unlimited;
    unlimited.Write("in.DAT", dat);
    RunResult whole = RunProgram(CORVENNA_PATH, unlimited.Path(), kKeys);
    ASSERT_EQ(whole.ExitCode, 0);
    std::string wholeGed = unlimited.Read("out.GED");
    // Past the limit by more than the 64 KiB the converter buffers, or
    // within one buffer.
    if (limit.DuringTheRun) {
      ASSERT_GT(wholeGed.size(), limit.Bytes + 65536);
    } else {
      ASSERT_GT(wholeGed.size(), limit.Bytes);
      ASSERT_LT(wholeGed.size(), 65536u);
    }

    TempDir full;
    full.Write("in.DAT", dat);
    RunOptions options;
    options.FileSizeLimit = limit.Bytes;
    RunResult run = RunProgram(CORVENNA_PATH, full.Path(), kKeys, options);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, "");
    std::vector<int> rows = RowsWith(run, "disk full");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(run.Row(rows[0]), "Error, disk full.  Program halted");
    EXPECT_EQ(rows[0], 20);
    EXPECT_EQ(RowsWith(run, "GedCom file finished"), std::vector<int>{});

    std::string ged = full.Read("out.GED");
    EXPECT_EQ(ged.size(), limit.Bytes);
    EXPECT_EQ(WithoutDate(ged), WithoutDate(wholeGed).substr(0, WithoutDate(ged).size()));
    // The family file is left behind, as the stop comes before its part is copied.
    EXPECT_TRUE(full.Exists("$$VRH$$.GED"));
  }
}

TEST(DiskFull, FamilyFileThatCannotGrowStopsTheRunAndIsErased) {
  const Limit limits[] = {
      {"during the run", 3000, 64 * 1024, true, 20},
      {"at the last flush", 100, 2 * 1024, false, 21},
  };
  for (const Limit& limit : limits) {
    SCOPED_TRACE(limit.Name);
    TempDir dir;
    dir.Write("in.DAT", tools::DatFile(std::to_string(limit.Records), FamilyRecords(limit.Records)));
    // The GEDCOM file goes to a device, which no size limit holds back.
    ASSERT_EQ(::symlink("/dev/null", dir.File("out.GED").c_str()), 0);
    RunOptions options;
    options.FileSizeLimit = limit.Bytes;
    RunResult run = RunProgram(CORVENNA_PATH, dir.Path(), kKeys, options);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, "");
    std::vector<int> rows = RowsWith(run, "Disk full");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(run.Row(rows[0]), "Error.  Disk full.  Program halted");
    EXPECT_EQ(rows[0], limit.MessageRow);
    EXPECT_EQ(RowsWith(run, "GedCom file finished"), std::vector<int>{});
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"in.DAT", "out.GED"}));
  }
}

}  // namespace
