// Seeded random databases, whole and damaged, through the built program:
// every run ends with a report or the run-time error report, and a report
// holds every marriage once, in date order.
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "search/marriage_date.h"
#include "tests/support/run_program.h"
#include "tools/paf_database.h"

namespace {

using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;

std::string DosDir(const TempDir& dir) {
  std::string dos = "C:" + dir.Path() + "/";
  std::replace(dos.begin(), dos.end(), '/', '\\');
  return dos;
}

// The date keys of the marriages, by MRIN.
std::vector<std::string> DateKeys(const tools::PafDatabase& db) {
  // Starts with one empty key, so that the index is the MRIN; record 0 of the file holds no
  // marriage.
  std::vector<std::string> keys(1);
  for (int mrin = 1; mrin <= db.MarriageCount(); ++mrin) {
    search::BoundedText<search::kMaxDateWidth> text;
    search::BoundedText<search::kDateKeyWidth> key;
    // Bytes 6 to 9 of a marriage record are its packed date. It is decoded by the program's own
    // function, so the tests check the order of the keys and not the decoding.
    search::DecodeDate(std::string_view(db.Marr).substr(mrin * search::kMarrRecordSize + 6, 4), text, key);
    keys.emplace_back(key.View());
  }
  return keys;
}

void Damage(std::mt19937& random, std::string& file) {
  // An empty file has no byte to change, and the remainder by its size below would divide by zero.
  if (file.empty()) return;
  // Overwrites up to five bytes, then in about one case of three cuts the file to a length between
  // 0 and its full size.
  for (auto i = random() % 6; i > 0; --i) file[random() % file.size()] = static_cast<char>(random());
  if (random() % 3 == 0) file.resize(random() % (file.size() + 1));
}

TEST(NuptraxRandom, WholeDatabasesAreReportedInDateOrder) {
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    tools::PafDatabase db = tools::RandomDatabase(seed, 50, 120);
    TempDir dir;
    db.WriteTo(dir.Path());
    // The keys take the path shown, leave the five criteria empty and choose the disk file.
    RunResult run = RunProgram(NUPTRAX_PATH, dir.Path(), "u\n\n\n\n\nd");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    std::string report = dir.Read("NUPTRAX.TXT");
    std::vector<std::string> keys = DateKeys(db);
    static const std::regex entry("=========================>\\(([0-9]+)\\)");
    std::vector<int> mrins;
    for (auto it = std::sregex_iterator(report.begin(), report.end(), entry); it != std::sregex_iterator(); ++it) {
      mrins.push_back(std::stoi((*it)[1]));
    }
    ASSERT_EQ(mrins.size(), 120u);
    for (std::size_t i = 1; i < mrins.size(); ++i) {
      const std::string& before = keys[static_cast<std::size_t>(mrins[i - 1])];
      const std::string& after = keys[static_cast<std::size_t>(mrins[i])];
      // Equal dates must follow in rising MRIN. As this is strict, no MRIN can come twice, and
      // with 120 entries none is left out.
      ASSERT_TRUE(before < after || (before == after && mrins[i - 1] < mrins[i])) << mrins[i - 1] << " " << mrins[i];
    }
    // Page 2 starts after 19 marriages and 60 lines.
    std::size_t page2 = report.find("Page - 2\r\n");
    ASSERT_NE(page2, std::string::npos);
    // Three lines of page heading and 19 entries of three lines each make 60.
    EXPECT_EQ(std::count(report.begin(), report.begin() + static_cast<long>(page2), '\n'), 60);
  }
}

TEST(NuptraxRandom, DamagedDatabasesEndWithAReportOrAReadError) {
  const std::regex readError("Runtime error 100 at read of .*(INDIV2|MARR2)\\.DAT\\.\n");
  int reports = 0, errors = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    // Both sizes run from 1 to 37: seed 9 gives 1 + 2 * 6 = 13 and 1 + 4 * 9 = 37.
    tools::PafDatabase db = tools::RandomDatabase(seed, 1 + seed % 7 * 6, 1 + seed % 5 * 9);
    Damage(random, db.Marr);
    Damage(random, db.Names);
    if (seed % 4 == 0) Damage(random, db.Indiv);
    // Comes after the damage, since a header without a readable number would end the run with exit
    // code 0 and no report.
    db.SetHeaderFromCount();
    TempDir dir;
    db.WriteTo(dir.Path());
    RunResult run = RunProgram(NUPTRAX_PATH, dir.Path(), "u\n\n\n\n\nd", 30);
    ASSERT_EQ(run.Signal, 0);
    if (run.ExitCode == 100) {
      ++errors;
      EXPECT_TRUE(std::regex_match(run.Err, readError)) << run.Err;
      EXPECT_NE(run.Err.find(DosDir(dir)), std::string::npos);
      continue;
    }
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    ++reports;
    std::string report = dir.Read("NUPTRAX.TXT");
    // The division drops a record cut short at the end, and record 0 is taken off below: nine
    // whole records and a part of a tenth give eight entries.
    std::size_t marriages = db.Marr.size() / search::kMarrRecordSize;
    std::size_t entries = 0;
    for (std::size_t at = report.find("\r\n=====================");
         at != std::string::npos; at = report.find("\r\n=====================", at + 2)) {
      ++entries;
    }
    EXPECT_EQ(entries, marriages > 0 ? marriages - 1 : 0);
  }
  // Both endings have to occur among the 40 seeds, or one branch above would have tested nothing.
  EXPECT_GT(reports, 0);
  EXPECT_GT(errors, 0);
}

}  // namespace
