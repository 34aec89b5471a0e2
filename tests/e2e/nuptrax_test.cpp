// Runs the built marriage query in scripted mode in a fresh directory that
// holds a database made by us, and compares the report it writes byte for
// byte and its final screen.
#include <sys/stat.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/date.h"
#include "tests/support/marriages.h"
#include "tests/support/run_program.h"
#include "tools/paf_database.h"

namespace {

using testing_support::Entry;
using testing_support::Marriages;
using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using tools::NoDate;
using tools::PackDate;
using tools::PafDatabase;

// Takes the path shown, then leaves place, low date, high date, groom and bride empty, which
// selects every marriage. A test adds the key for the output: d for disk, p for printer, s for
// screen.
constexpr const char* kUseAndAll = "u\n\n\n\n\n";

// Plays the keys to the program in the given directory. When they run out while the program still
// asks for one, the run ends with error 100 at console input.
RunResult Nuptrax(const TempDir& dir, const std::string& keys, const RunOptions& options = {}) {
  return RunProgram(NUPTRAX_PATH, dir.Path(), keys, options);
}

// The path as the program shows it: /tmp/x becomes C:\tmp\x. No backslash is added at the end;
// DosDir does that for a directory.
std::string DosPath(const std::string& path) {
  std::string dos = "C:" + path;
  std::replace(dos.begin(), dos.end(), '/', '\\');
  return dos;
}
std::string DosDir(const TempDir& dir) { return DosPath(dir.Path()) + "\\"; }

// A row of a box drawn from column 5 to 75, the text at a column of its window.
std::string BoxRow(int column, const std::string& text) {
  // Column 1 of the window is the left frame itself, screen column 5, so text starts at column 2
  // or later. Column 30 gives 28 blanks after the frame and puts the text at screen column 34.
  std::string row = "    ║" + std::string(static_cast<std::size_t>(column - 2), ' ') + text;
  // The row is UTF-8: it is padded by characters, not bytes.
  std::size_t width = 0;
  // Counts each byte except the UTF-8 continuation bytes, whose top bits are 10. The frame
  // character is three bytes long but counts as one.
  for (unsigned char c : row) width += (c & 0xC0) != 0x80;
  // Fills up to screen column 74, so that the right frame lands in column 75.
  if (width < 74) row += std::string(74 - width, ' ');
  return row + "║";
}

std::string Header(int page) {
  return common::TodayDate(2) + "             NUPTRAX - Version 1.3                Page - " + std::to_string(page);
}
// The heading line and two blank lines, three lines in all, which is why a paper page with 19
// entries has 60 lines.
std::string PaperHeader(int page) { return Header(page) + "\r\n\r\n\r\n"; }

// Seven marriages: a tie, a husband or wife missing, no spouse at all, a
// spouse without a marriage link, a qualified and a double date.
PafDatabase Sample() {
  PafDatabase db;
  // People get the RINs 1 to 8 and marriages the MRINs 1 to 7 in the order of the calls. The
  // expected reports and the edits of single records below count on these numbers, so new people
  // or marriages belong at the end.
  int johann = db.AddPerson({"Holtmann", "Johann", "Peter", "", ""});
  int anna = db.AddPerson({"Kessler", "Anna", "", "", ""});
  int margaretha = db.AddPerson({"Lindner", "Margaretha", "", "", ""});
  int friedrich = db.AddPerson({"Adler", "Friedrich", "Wilhelm", "", "Sr."});
  int elise = db.AddPerson({"Baumann", "Elise", "", "", ""});
  int quist = db.AddPerson({"Quist", "", "", "", ""});
  int karl = db.AddPerson({"Holtmann", "Karl", "", "", ""});
  int georg = db.AddPerson({"Baumann", "Georg", "", "", ""});
  db.AddMarriage(johann, anna, PackDate(1850, 6, 12), {"Springfield", "Greene", "Missouri", ""});
  db.AddMarriage(friedrich, elise, PackDate(1849, 0, 0, tools::kAbout), {"Ozark", "", "", ""});
  db.AddMarriage(0, margaretha, NoDate());
  db.AddMarriage(quist, elise, PackDate(1850, 6, 12), {"", "Bremen", "", ""});
  db.AddMarriage(0, 0, PackDate(1700, 1, 1), {"Nowhere", "", "", ""});
  db.AddMarriage(karl, margaretha, PackDate(1875, 6, 15, tools::kExact, 1), {"Ozark", "Christian", "Missouri", "USA"});
  db.AddMarriage(georg, 0, PackDate(1880), {"Bremen", "", "", ""});
  // Set after Georg's marriage is added, so that the 0 is what stays in his record. Marriage 7
  // still names him as husband, but he no longer points back to it.
  db.SetMarriageLink(georg, 0);
  db.SetHeaderFromCount();
  return db;
}

// Marriages 5 and 7 were given a place and a date but show neither, because no spouse links to
// them; with marriage 3 they sort first, as undated. Marriages 1 and 4 fall on the same day and
// stand in MRIN order. A given name that is not there leaves its blank, as in " Quist".
const std::string kSampleReport =
    Entry("Unknown (0)", "Margaretha Lindner (3)", "(3)  - ") + Entry("Unknown (0)", "Unknown (0)", "(5)  - ") +
    Entry("Georg Baumann (8)", "Unknown (0)", "(7)  - ") +
    Entry("Friedrich Wilhelm Adler Sr. (4)", "Elise Baumann (5)", "(2) Ozark - Abt 1849") +
    Entry("Johann Peter Holtmann (1)", "Anna Kessler (2)", "(1) Springfield, Greene, Missouri - 12 Jun 1850") +
    Entry(" Quist (6)", "Elise Baumann (5)", "(4) , Bremen - 12 Jun 1850") +
    Entry("Karl Holtmann (7)", "Margaretha Lindner (3)", "(6) Ozark, Christian, Missouri, USA - 15 Jun 1875/1876");

// The MRINs of the report's entries, in report order.
std::vector<int> ReportedMrins(const std::string& report) {
  std::vector<int> mrins;
  // Static, so that the pattern is compiled once for all the cases that call this. The minus sign
  // is allowed for, although the MRINs expected here are all positive.
  static const std::regex entry("=========================>\\((-?[0-9]+)\\)");
  for (auto it = std::sregex_iterator(report.begin(), report.end(), entry); it != std::sregex_iterator(); ++it) {
    mrins.push_back(std::stoi((*it)[1]));
  }
  return mrins;
}

TEST(NuptraxRun, ReportsEveryMarriageSortedByDateToTheDiskFile) {
  TempDir dir;
  Sample().WriteTo(dir.Path());
  // Neither x nor the blank is one of the choices; the program has to pass over both and wait for
  // d.
  RunResult run = Nuptrax(dir, std::string(kUseAndAll) + "x d");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(dir.Read("NUPTRAX.TXT"), PaperHeader(1) + kSampleReport);
  // All 25 rows of the final screen, with no blanks kept at the end of a row. The keys passed over
  // leave no trace after "Quit -".
  std::vector<std::string> screen = {
      "                                N U P T R A X",
      "                          Version - 1.3, 15 Apr 1991",
      "",
      "",
      "    ╔═════════════════════════════════════════════════════════════════════╗",
      "    ║ _________________                                                   ║",
      "    ║          Enter marriage location to search for if desired.          ║",
      "    ║ ________ ________                                                   ║",
      "    ║          Enter low date/high date, as yyyymmdd, if desired.         ║",
      "    ║ _________________          _________________                        ║",
      "    ║          Enter a groom's/bride's name to search for if desired.     ║",
      "    ║                                                                     ║",
      "    ║                                                                     ║",
      "    ║                                                                     ║",
      "    ║                          7 - Marriages Found                        ║",
      "    ╚═════════════════════════════════════════════════════════════════════╝",
      "",
      "    ╔═════════════════════════════════════════════════════════════════════╗",
      "    ║                How do you want to output the file?                  ║",
      "    ║                  Screen, Print, Disk file, Quit -                   ║",
      "    ║                                                                     ║",
      "    ║                                                                     ║",
      "    ╚═════════════════════════════════════════════════════════════════════╝",
      "                        Report written to NUPTRAX.TXT",
      "",
  };
  EXPECT_EQ(run.Lines(), screen);
  // Only Save writes PAF.CFG; using a path once leaves no file.
  EXPECT_FALSE(dir.Exists("PAF.CFG"));
}

TEST(NuptraxRun, CriteriaSelectByPlaceDatesAndNames) {
  struct Case {
    const char *Place, *Low, *High, *Groom, *Bride;
    std::vector<int> Mrins;
  };
  // Names and places match anywhere in the text and in either case; "d, g" matches across the
  // comma of Springfield, Greene. "bremen" misses marriage 7, whose place is not shown. Undated
  // marriages pass any high date here but no low one. Dates are compared as text, so a low date of
  // "zz" lies above every key and finds nothing.
  const Case cases[] = {
      {"", "", "", "", "", {3, 5, 7, 2, 1, 4, 6}},
      {"bremen", "", "", "", "", {4}},
      {"d, g", "", "", "", "", {1}},
      {"", "1850", "", "", "", {1, 4, 6}},
      // A year as the high date takes in that whole year.
      {"", "", "1850", "", "", {3, 5, 7, 2, 1, 4}},
      {"", "1850", "1850", "", "", {1, 4}},
      {"", "18500613", "", "", "", {6}},
      {"", "", "18490000", "", "", {3, 5, 7, 2}},
      {"", "", "", "unk", "", {3, 5}},
      {"", "", "", "HOLTMANN", "", {1, 6}},
      {"", "", "", "", "baumann", {2, 4}},
      {"", "", "", "Holt", "kess", {1}},
      {"", "", "", " q", "", {4}},
      {"oz", "1800", "1860", "adler sr", "elise", {2}},
      {"", "zz", "", "", "", {}},
      {"", "", "", "Peter Holtmann X", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Place) + "|" + c.Low + "|" + c.High + "|" + c.Groom + "|" + c.Bride);
    TempDir dir;
    Sample().WriteTo(dir.Path());
    // Each of the five criteria ends with Enter, an empty one too; a line end too few would make
    // the d part of a criterion.
    RunResult run = Nuptrax(dir, std::string("u") + c.Place + "\n" + c.Low + "\n" + c.High + "\n" + c.Groom + "\n" +
                                     c.Bride + "\nd");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(ReportedMrins(dir.Read("NUPTRAX.TXT")), c.Mrins);
    char count[8];
    // The count is set to the right in four places, so 7 is printed as three blanks and the digit
    // and the words after it always start in the same column.
    std::snprintf(count, sizeof count, "%4zu", c.Mrins.size());
    EXPECT_EQ(run.Row(15), BoxRow(25, std::string(count) + " - Marriages Found"));
  }
}

TEST(NuptraxRun, CriteriaKeepToTheirFieldsAndEditingRestoresTheUnderscores) {
  TempDir dir;
  Sample().WriteTo(dir.Path());
  // The escape is split from the A because \x1bA would be read as one longer hex number. Esc
  // empties the field, so the bride is "A" and not "MariaA", and three backspaces turn Petersen
  // into Peter.
  RunResult run = Nuptrax(dir, "uSpringfield, Greene, Missouri\n18\n1900\nJohann Petersen\b\b\b\nMaria\x1b" "A\nq");
  ASSERT_EQ(run.ExitCode, 0);
  // A name or place field holds 17 characters and a date field 8. What is typed beyond that is
  // dropped, and cells not filled show underscores: "Johann Peter" has 12 letters and blanks, so
  // five remain.
  EXPECT_EQ(run.Row(6), "    ║ Springfield, Gree                                                   ║");
  EXPECT_EQ(run.Row(8), "    ║ 18______ 1900____                                                   ║");
  EXPECT_EQ(run.Row(10), "    ║ Johann Peter_____          A________________                        ║");
  // Only 'Springfield, Gree' counts, and it matches.
  EXPECT_EQ(run.Row(15), "    ║                          1 - Marriages Found                        ║");
  EXPECT_FALSE(dir.Exists("NUPTRAX.TXT"));
}

// The database in a subdirectory "sub", and a second, empty one where the
// program starts when wanted.
void SampleInSub(const TempDir& dir, bool databaseHereToo) {
  ::mkdir(dir.File("sub").c_str(), 0755);
  // With databaseHereToo the program finds data files where it starts and asks to confirm that
  // path; without it the program asks for a path first. Criteria runs tell the two apart, since
  // the second database has no marriages.
  Sample().WriteTo(dir.File("sub"));
  if (databaseHereToo) PafDatabase().WriteTo(dir.Path());
}

TEST(NuptraxLocation, ConfirmsTheCurrentDirectoryAndQuits) {
  TempDir dir;
  Sample().WriteTo(dir.Path());
  for (const char* quit : {"q", "Q", "\x1b"}) {
    // The x is no answer, yet it is echoed as a capital and the question waits on. The key after
    // it quits.
    RunResult run = Nuptrax(dir, std::string("x") + quit);
    EXPECT_EQ(run.ExitCode, 0);
    std::vector<std::string> lines = run.Lines();
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[12], BoxRow(30, DosDir(dir)));
    // Esc is echoed as the arrow that CP437 has for byte 0x1B. Other keys are shown as capitals.
    std::string shown =
        std::string(quit) == "\x1b" ? "X←" : std::string("X") + static_cast<char>(std::toupper(quit[0]));
    EXPECT_EQ(lines[14], BoxRow(7, "Would you like to Quit, Change, Save, or Use this path - " + shown));
    // These are screen rows counted from 1, while lines counts from 0. The rows around the path
    // and the question have to be blank inside the frame.
    for (int row : {6, 7, 8, 9, 10, 11, 12, 14}) EXPECT_EQ(lines[static_cast<std::size_t>(row - 1)], BoxRow(2, ""));
    EXPECT_FALSE(dir.Exists("NUPTRAX.TXT"));
  }
}

TEST(NuptraxLocation, SaveWritesThePathIntoPafCfg) {
  TempDir dir;
  Sample().WriteTo(dir.Path());
  // Save goes straight on to the criteria without asking for the path again, so five line ends
  // follow and q answers the question about the output.
  RunResult run = Nuptrax(dir, "s\n\n\n\n\nq");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(dir.Read("PAF.CFG"), DosDir(dir) + "\r\n");
  // The next run takes the saved path and still asks.
  run = Nuptrax(dir, "u\n\n\n\n\nd");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(dir.Read("NUPTRAX.TXT"), PaperHeader(1) + kSampleReport);

  // A PAF.CFG that cannot be created is the run-time error report.
  TempDir blocked;
  Sample().WriteTo(blocked.Path());
  ::mkdir(blocked.File("PAF.CFG").c_str(), 0755);
  run = Nuptrax(blocked, "s");
  EXPECT_EQ(run.ExitCode, 5);
  EXPECT_EQ(run.Err, "Runtime error 5 at create of PAF.CFG.\n");
}

TEST(NuptraxLocation, PafCfgNamesTheDirectory) {
  struct Case {
    std::string Config, Shown;
  };
  TempDir dir;
  // Only the first line counts, and byte 0x1A ends it like a line end. A backslash is added unless
  // one is there; a slash at the end does not count as one, so "sub/" is shown as "sub/\". The
  // name SUB finds the directory sub, but the path is shown as it was written.
  const Case cases[] = {
      {"sub\r\nignored\r\n", "sub\\"},
      {"sub", "sub\\"},
      {"sub\\\n", "sub\\"},
      {"sub\x1a\\", "sub\\"},
      {DosPath(dir.Path()) + "\\SUB\r\n", DosPath(dir.Path()) + "\\SUB\\"},
      {dir.Path() + "/sub\n", dir.Path() + "/sub\\"},
      {dir.Path() + "/sub/\n", dir.Path() + "/sub/\\"},
      {"./SUB\r\n", "./SUB\\"},
  };
  SampleInSub(dir, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Config);
    dir.Write("PAF.CFG", c.Config);
    RunResult run = Nuptrax(dir, "u\n\n\n\n\nd");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(dir.Read("NUPTRAX.TXT"), PaperHeader(1) + kSampleReport);
    RunResult quit = Nuptrax(dir, "q");
    EXPECT_EQ(quit.Row(13), BoxRow(30, c.Shown));
    // Neither using the path nor quitting rewrites the file, whatever form its text has.
    EXPECT_EQ(dir.Read("PAF.CFG"), c.Config);
  }
}

// A path as a box with room for so many cells shows it: its end when it
// does not fit.
std::string ShownInBox(const std::string& path, std::size_t cells) {
  // The three dots count as cells: with 22 cells, a path of 30 characters is shown as "..." and
  // its last 19.
  return path.size() <= cells ? path : "..." + path.substr(path.size() - (cells - 3));
}

TEST(NuptraxLocation, AsksForAPathWhenTheFilesAreNotFound) {
  TempDir dir;
  SampleInSub(dir, false);
  const std::vector<std::string> dialogue = {
      "    ╔═════════════════════════════════════════════════════════════════════╗",
      BoxRow(15, "Cannot find the PAF data files on " + ShownInBox(DosDir(dir), 22)),
      BoxRow(2, ""),
      BoxRow(10, "They must be located on a different disk or directory."),
      BoxRow(9, "Would you like to enter a path to the PAF files (Y/N)"),
  };
  // Esc counts as No, and the z before n is passed over because it answers nothing.
  for (const char* no : {"n", "N", "\x1b", "zn"}) {
    RunResult run = Nuptrax(dir, no);
    EXPECT_EQ(run.ExitCode, 0);
    std::vector<std::string> lines = run.Lines();
    // Screen rows 5 to 9: the top frame and the four rows below it.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 9), dialogue);
    EXPECT_EQ(lines[15], "    ╚═════════════════════════════════════════════════════════════════════╝");
  }

  // The typed path is found and then still has to be confirmed, hence the u before the five
  // criteria.
  RunResult run = Nuptrax(dir, "ysub\nu\n\n\n\n\nd");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(dir.Read("NUPTRAX.TXT"), PaperHeader(1) + kSampleReport);

  // A path that names nothing brings the question back with that path.
  run = Nuptrax(dir, "ynowhere\nn");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Row(6), BoxRow(15, "Cannot find the PAF data files on nowhere\\"));
  // An empty path, or an empty PAF.CFG, is the root of the drive.
  run = Nuptrax(dir, "y\nn");
  EXPECT_EQ(run.Row(6), BoxRow(15, "Cannot find the PAF data files on \\"));
  dir.Write("PAF.CFG", "");
  run = Nuptrax(dir, "n");
  EXPECT_EQ(run.Row(6), BoxRow(15, "Cannot find the PAF data files on \\"));
}

TEST(NuptraxLocation, PathDialogueShowsItsExamples) {
  TempDir dir;
  // The keys end where the path should be typed, so the run stops with the dialogue still on the
  // screen.
  RunResult run = Nuptrax(dir, "y");
  EXPECT_EQ(run.ExitCode, 100);
  EXPECT_EQ(run.Row(11), BoxRow(5, "For example, if your PAF files are on drive A, then enter - A:"));
  EXPECT_EQ(run.Row(12), BoxRow(3, "Or if your PAF files are on drive C and directory PAF, then enter - "));
  EXPECT_EQ(run.Row(13), BoxRow(30, "C:\\PAF\\"));
  EXPECT_EQ(run.Row(15), BoxRow(5, "Enter new path -"));
  // The report starts in column 1 of the box's window, over its frame.
  EXPECT_EQ(run.Row(16).substr(0, 39), "    Runtime error 100 at console input.");
}

TEST(NuptraxLocation, ChangeAsksForAnotherPath) {
  TempDir dir;
  SampleInSub(dir, true);
  // The current directory holds a database, so the typed path is
  // confirmed in the same pass.
  RunResult run = Nuptrax(dir, "cysub\nq");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Row(13), BoxRow(30, "sub\\"));
  run = Nuptrax(dir, "cysub\nu\n\n\n\n\nd");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(dir.Read("NUPTRAX.TXT"), PaperHeader(1) + kSampleReport);
  // After a Change the question comes without the lines above it.
  run = Nuptrax(dir, "cn");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Row(6), BoxRow(2, ""));
  EXPECT_EQ(run.Row(8), BoxRow(2, ""));
  EXPECT_EQ(run.Row(9), BoxRow(9, "Would you like to enter a path to the PAF files (Y/N)"));

  // Without a database here the typed path is probed in the next pass.
  TempDir other;
  SampleInSub(other, false);
  other.Write("PAF.CFG", "sub\r\n");
  // Here the first path comes from PAF.CFG, and the same name is typed again after the change.
  run = Nuptrax(other, "cysub\nu\n\n\n\n\nd");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(other.Read("NUPTRAX.TXT"), PaperHeader(1) + kSampleReport);
}

TEST(NuptraxLocation, ADeepDirectoryIsFoundAndItsPathShownInsideTheBox) {
  TempDir top;
  const std::string relative = "family_records_of_the_holtmann_and_kessler_lines/copied_from_the_old_machine_in_spring";
  // Made one level at a time, since mkdir creates only the last part of a path.
  ASSERT_EQ(::mkdir(top.File("family_records_of_the_holtmann_and_kessler_lines").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(top.File(relative).c_str(), 0755), 0);
  Sample().WriteTo(top.File(relative));
  const std::string deep = DosPath(top.File(relative)) + "\\";
  // Makes sure the path is far longer than the box can show, wherever the temporary directory
  // lies.
  ASSERT_GT(deep.size(), 100u);

  // Started there: the box shows the path's end, and Save keeps it whole.
  RunResult run = RunProgram(NUPTRAX_PATH, top.File(relative), "q", RunOptions{});
  // The path has 41 cells from column 30: three dots, the 37 letters of the last directory and a
  // backslash.
  EXPECT_EQ(run.Row(13), BoxRow(30, "...copied_from_the_old_machine_in_spring\\"));
  run = RunProgram(NUPTRAX_PATH, top.File(relative), "s\n\n\n\n\nd", RunOptions{});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // The cut is for the screen only; the file gets every character, or the next start could not
  // find the directory.
  EXPECT_EQ(ReadFile(top.File(relative) + "/PAF.CFG"), deep + "\r\n");
  EXPECT_EQ(ReadFile(top.File(relative) + "/NUPTRAX.TXT"), PaperHeader(1) + kSampleReport);

  // Typed at the question: all of a 126-character line counts.
  std::string path = relative + "/./././././././././././././.";
  // Filled up with slashes to exactly 126 characters. Repeated slashes and "/." lead to the same
  // directory, so the path is still valid, and cutting off even part of the name would make it
  // fail. The text before must not be longer than 126, or the unsigned difference would wrap
  // around.
  path += std::string(126 - path.size(), '/');
  run = Nuptrax(top, "y" + path + "\nu\n\n\n\n\nd");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(top.Read("NUPTRAX.TXT"), PaperHeader(1) + kSampleReport);

  // The echo goes on below the frame, between its columns. The report of
  // the end of input, on the window's last row, scrolls the box up a row.
  run = Nuptrax(top, "y" + path.substr(0, 100));
  EXPECT_EQ(run.ExitCode, 100);
  // The prompt leaves 49 cells before the frame. The other 51 of the 100 characters follow two
  // rows further down, starting one column inside the frame.
  EXPECT_EQ(run.Row(14), "    ║   Enter new path - " + path.substr(0, 49) + "║");
  EXPECT_EQ(run.Row(15), "    ╚═════════════════════════════════════════════════════════════════════╝");
  EXPECT_EQ(run.Row(16).substr(0, 56), "     " + path.substr(49, 51));

  // Named by PAF.CFG in another directory.
  top.Write("PAF.CFG", deep + "\r\n");
  run = Nuptrax(top, "u\n\n\n\n\nd");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(top.Read("NUPTRAX.TXT"), PaperHeader(1) + kSampleReport);
}

}  // namespace

namespace {

// The nth marriage of Marriages(): the same couple each time, on 1 January of 1800 + n. The dates
// rise with n, so the report has the entries in the order of their numbers. The day is aligned
// with a blank.
std::string MarriageEntry(int n) {
  return Entry("Karl Holtmann (1)", "Anna Lindner (2)", "(" + std::to_string(n) + ") Ozark -  1 Jan " +
                                                             std::to_string(1800 + n));
}
// Both ends are included; a first number above the last gives an empty text.
std::string MarriageEntries(int first, int last) {
  std::string text;
  for (int n = first; n <= last; ++n) text += MarriageEntry(n);
  return text;
}

// A stand-in lp that keeps its arguments and what it is sent.
std::string FakeLp(const TempDir& dir, const std::string& after = "") {
  ::mkdir(dir.File("bin").c_str(), 0755);
  // Writes its arguments one to a line, then copies its input until the end. The commands in after
  // run only once everything is received, so a failure there cannot cut the printed text short.
  dir.Write("bin/lp", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + dir.File("lp-args") + "'\ncat > '" +
                          dir.File("printed") + "'\n" + after);
  ::chmod(dir.File("bin/lp").c_str(), 0755);
  // Its own directory comes first, so this lp is found before one of the system; the others are
  // there for cat.
  return dir.File("bin") + ":/usr/bin:/bin";
}

TEST(NuptraxReport, PaperPagesHoldNineteenMarriages) {
  struct Case {
    int Matches;
    std::string Disk;
  };
  // The heading of the next page is written as soon as the 19th entry is out, so exactly 19
  // marriages end with an empty page 2. With 39 the pages hold 19, 19 and 1.
  const Case cases[] = {
      {0, PaperHeader(1)},
      {18, PaperHeader(1) + MarriageEntries(1, 18)},
      {19, PaperHeader(1) + MarriageEntries(1, 19) + PaperHeader(2)},
      {20, PaperHeader(1) + MarriageEntries(1, 19) + PaperHeader(2) + MarriageEntry(20)},
      {39, PaperHeader(1) + MarriageEntries(1, 19) + PaperHeader(2) + MarriageEntries(20, 38) + PaperHeader(3) +
               MarriageEntry(39)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Matches);
    TempDir dir;
    Marriages(c.Matches).WriteTo(dir.Path());
    RunResult run = Nuptrax(dir, std::string(kUseAndAll) + "d");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(dir.Read("NUPTRAX.TXT"), c.Disk);

    // The printer gets the same pages, a form feed before each page after
    // the first and one at the end.
    RunOptions options;
    options.Path = FakeLp(dir);
    run = Nuptrax(dir, std::string(kUseAndAll) + "p", options);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    std::string printed = c.Disk;
    // The printer's text is made from the disk text by putting a form feed before the headings of
    // pages 2 and 3, where they exist. Three pages are the most any case has.
    for (int page : {2, 3}) {
      std::size_t at = printed.find(Header(page));
      if (at != std::string::npos) printed.insert(at, "\f");
    }
    EXPECT_EQ(dir.Read("printed"), printed + "\f");
    // The one-per-line copy of the arguments: lp is called with -o and raw.
    EXPECT_EQ(dir.Read("lp-args"), "-o\nraw\n");
  }
}

TEST(NuptraxReport, HeadingsAreCutTo80Characters) {
  TempDir dir;
  std::string piece(17, 'P');
  Marriages(1000, {piece, piece, piece, piece}).WriteTo(dir.Path());
  // Low date 2800 picks marriage 1000 alone, as its year is 1800 + 1000. It is needed for its
  // number of four digits.
  RunResult run = Nuptrax(dir, "u\n2800\n\n\n\nd");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // "(1000) " and 74 characters of place make 81.
  std::string place = piece + ", " + piece + ", " + piece + ", " + piece;
  EXPECT_EQ(dir.Read("NUPTRAX.TXT"),
            PaperHeader(1) + Entry("Karl Holtmann (1)", "Anna Lindner (2)", "(1000) " + place.substr(0, 73) +
                                                                               " -  1 Jan 2800"));
}

TEST(NuptraxReport, PrinterFailuresAreRunTimeError160) {
  struct Case {
    std::string After;
    bool WithLp;
    std::string Message;
    int Row;  // where the cursor stood
  };
  // Without an lp to start, the opening fails. When lp ends with 3 the report is already sent, and
  // its exit code is known only at the close, so the message names that step.
  const Case cases[] = {
      {"", false, "Runtime error 160 at open of LPT1.", 1},
      {"exit 3\n", true, "Runtime error 160 at close of LPT1.", 2},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Marriages(3).WriteTo(dir.Path());
    RunOptions options;
    options.Path = c.WithLp ? FakeLp(dir, c.After) : dir.Path();
    RunResult run = Nuptrax(dir, std::string(kUseAndAll) + "p", options);
    EXPECT_EQ(run.ExitCode, 160);
    EXPECT_EQ(run.Err, c.Message + "\n");
    // Only the start of the row is compared, since the message is written over what stood there.
    EXPECT_EQ(run.Row(c.Row).substr(0, c.Message.size()), c.Message);
    // No word of a report sent.
    EXPECT_EQ(run.Row(24), "");
  }
}

TEST(NuptraxReport, ACompleteReportToDiskOrPrinterSaysWhereItWentBelowTheBox) {
  struct Case {
    const char* Key;
    std::string Row24;
  };
  // Each text is centred by a fixed number of blanks on row 24, directly below the lower frame of
  // the box on row 23.
  const Case cases[] = {
      {"d", std::string(24, ' ') + "Report written to NUPTRAX.TXT"},
      {"p", std::string(26, ' ') + "Report sent to the printer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    TempDir dir;
    Marriages(3).WriteTo(dir.Path());
    RunOptions options;
    options.Path = FakeLp(dir);
    RunResult run = Nuptrax(dir, std::string(kUseAndAll) + c.Key, options);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Row(23), "    ╚═════════════════════════════════════════════════════════════════════╝");
    EXPECT_EQ(run.Row(24), c.Row24);
    EXPECT_EQ(run.Row(25), "");
  }
}

TEST(NuptraxReport, WhatLpSaysOnStandardErrorFollowsTheRun) {
  struct Case {
    const char* What;
    std::string After;
    int ExitCode;
    std::string Err;
  };
  // What lp writes on standard error comes after the program's own message. The second text has no
  // line end, and one is added. A warning alone leaves the exit code at 0.
  const Case cases[] = {
      {"lp fails and says why", "echo 'lp: Error - no default destination available.' >&2\nexit 1\n", 160,
       "Runtime error 160 at close of LPT1.\nlp: Error - no default destination available.\n"},
      // Its standard output stays out of the final screen.
      {"lp prints and warns", "echo 'request id is LPT1-7 (1 file(s))'\nprintf 'lp: warning - printer paused' >&2\n",
       0, "lp: warning - printer paused\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir dir;
    Marriages(3).WriteTo(dir.Path());
    RunOptions options;
    options.Path = FakeLp(dir, c.After);
    RunResult run = Nuptrax(dir, std::string(kUseAndAll) + "p", options);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_EQ(run.Lines().size(), 25u);
    // Holds for the failing lp too, because it complains only after it has read everything.
    EXPECT_EQ(dir.Read("printed"), PaperHeader(1) + MarriageEntries(1, 3) + "\f");
  }
}

TEST(NuptraxReport, DiskFileFailuresAreRunTimeErrors) {
  TempDir dir;
  Marriages(3).WriteTo(dir.Path());
  ::mkdir(dir.File("NUPTRAX.TXT").c_str(), 0755);
  RunResult run = Nuptrax(dir, std::string(kUseAndAll) + "d");
  EXPECT_EQ(run.ExitCode, 5);
  EXPECT_EQ(run.Err, "Runtime error 5 at create of NUPTRAX.TXT.\n");

  // A full disk: what the system took stays.
  TempDir full;
  Marriages(40).WriteTo(full.Path());
  RunOptions limited;
  // The system takes no byte beyond 1000, so the write fails partway through the report, which is
  // longer than that.
  limited.FileSizeLimit = 1000;
  run = Nuptrax(full, std::string(kUseAndAll) + "d", limited);
  EXPECT_EQ(run.ExitCode, 101);
  EXPECT_EQ(run.Err, "Runtime error 101 at write to NUPTRAX.TXT.\n");
  std::string whole = PaperHeader(1) + MarriageEntries(1, 19) + PaperHeader(2) + MarriageEntries(20, 38) +
                      PaperHeader(3) + MarriageEntries(39, 40);
  // The file is neither removed nor emptied after the error: its content is exactly the first 1000
  // bytes of the full report.
  EXPECT_EQ(full.Read("NUPTRAX.TXT"), whole.substr(0, 1000));

  // Never over a database file.
  TempDir linked;
  Marriages(3).WriteTo(linked.Path());
  std::string before = linked.Read("MARR2.DAT");
  // The link has the output's name but leads to the marriages, so creating the report would empty
  // them.
  ASSERT_EQ(::symlink("MARR2.DAT", linked.File("NUPTRAX.TXT").c_str()), 0);
  run = Nuptrax(linked, std::string(kUseAndAll) + "d");
  EXPECT_EQ(run.ExitCode, 5);
  EXPECT_EQ(linked.Read("MARR2.DAT"), before);
}

// The screen rows of a report page: header, blank line, entries.
std::vector<std::string> ScreenPage(int page, const std::string& entries) {
  std::vector<std::string> rows = {Header(page), ""};
  std::size_t start = 0;
  for (std::size_t end; (end = entries.find("\r\n", start)) != std::string::npos; start = end + 2) {
    std::string line = entries.substr(start, end - start);
    // The screen wraps after 80 columns: a line of 100 characters gives rows of 80 and 20. A line
    // of exactly 80 is followed by an empty row, because its line end comes when the cursor has
    // already moved on. The body runs before the test, so that an empty line gives a row as well.
    do {
      rows.push_back(line.substr(0, 80));
      line = line.size() >= 80 ? line.substr(80) : std::string();
    } while (!line.empty() || rows.back().size() == 80);
    if (rows.back().size() == 80) rows.push_back("");
  }
  // Brings the page to the 25 rows of a screen, with empty ones after the last entry.
  rows.resize(25);
  return rows;
}

const char* const kPrompt = "Press Enter to Continue or Esc to Quit";

// Heading, blank line and seven entries of three lines fill 23 rows; the eighth would run into the
// row of the prompt.
TEST(NuptraxReport, ScreenPagesHoldSevenMarriagesAndWaitForAKey) {
  TempDir dir;
  Marriages(8).WriteTo(dir.Path());
  // Esc at the prompt ends the program at once.
  RunResult run = Nuptrax(dir, std::string(kUseAndAll) + "s\x1b");
  EXPECT_EQ(run.ExitCode, 0);
  std::vector<std::string> first = ScreenPage(1, MarriageEntries(1, 7));
  // Index 24 is row 25, the last of the screen.
  first[24] = kPrompt;
  EXPECT_EQ(run.Lines(), first);
  // Any other key goes on.
  run = Nuptrax(dir, std::string(kUseAndAll) + "sx");
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  // The last page ends the run without another prompt, so no further key is needed.
  EXPECT_EQ(run.Lines(), ScreenPage(2, MarriageEntry(8)));
  EXPECT_FALSE(dir.Exists("NUPTRAX.TXT"));

  TempDir seven;
  Marriages(7).WriteTo(seven.Path());
  run = Nuptrax(seven, std::string(kUseAndAll) + "S\r");
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  // As on paper, a full page brings up the heading of the next one even when no marriage is left.
  // Capital S and a carriage return do the same as s and any other key.
  EXPECT_EQ(run.Lines(), ScreenPage(2, ""));
}

TEST(NuptraxReport, LongEntriesStartANewScreenPageWhenTheyWouldNotFit) {
  TempDir dir;
  // Third lines of 25 + 1 + 79 + 3 + 11 characters take two rows each.
  std::string piece(17, 'P');
  // With such places an entry takes four rows. Heading, blank line and five entries make 22 rows,
  // and a sixth entry would need 26, so it moves to page 2 as a whole.
  Marriages(6, {piece, piece, piece, piece}).WriteTo(dir.Path());
  RunResult run = Nuptrax(dir, std::string(kUseAndAll) + "s ");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  std::string place = piece + ", " + piece + ", " + piece + ", " + piece;
  // Numbers below 10 keep the heading within 80 characters, so here the place is not cut.
  auto entry = [&](int n) {
    return Entry("Karl Holtmann (1)", "Anna Lindner (2)",
                 "(" + std::to_string(n) + ") " + place + " -  1 Jan " + std::to_string(1800 + n));
  };
  EXPECT_EQ(run.Lines(), ScreenPage(2, entry(6)));
  run = Nuptrax(dir, std::string(kUseAndAll) + "s\x1b");
  std::vector<std::string> first = ScreenPage(1, entry(1) + entry(2) + entry(3) + entry(4) + entry(5));
  first[24] = kPrompt;
  EXPECT_EQ(run.Lines(), first);
}

}  // namespace

namespace {

// Takes bytes off the end; drop must not be larger than the text.
std::string Cut(const std::string& bytes, std::size_t drop) { return bytes.substr(0, bytes.size() - drop); }

// The record number is the RIN or MRIN, as record 0 comes first and holds no person or marriage.
// The tests use offsets 0 and 2 of a marriage for husband and wife and 10 for the place, and
// offsets 0 and 2 of a person for surname and given name.
void SetInt16(std::string& file, std::size_t recordSize, int record, std::size_t offset, int value) {
  tools::PutInt16(file, static_cast<std::size_t>(record) * recordSize + offset, value);
}

TEST(NuptraxBadInput, EveryDamagedDatabaseEndsAsDocumented) {
  using Edit = std::function<void(PafDatabase&)>;
  using FileChange = std::function<void(const TempDir&)>;
  // Records changes the database in memory before it is written, and Files changes the directory
  // afterwards, so files can be removed or replaced. Either may be null.
  struct Case {
    const char* What;
    Edit Records;
    FileChange Files;
    int ExitCode;
    std::string Message;  // on standard error, or screen row 1 for exit 0; @ is the database path
  };
  const std::size_t kMarr = search::kMarrRecordSize;
  auto remove = [](std::vector<const char*> names) {
    // Captures the names by value, because the returned function is called long after the
    // parameter is gone.
    return [=](const TempDir& d) {
      for (const char* name : names) ::unlink(d.File(name).c_str());
    };
  };
  // Trouble with opening INDIV2.DAT or with its header is told on the screen with exit code 0, and
  // the rest are run-time errors. The case without both files shows that NAME2.DAT is opened
  // before MARR2.DAT. There are eight people, so husband 9 lies just past the end; a negative link
  // ends in the same way.
  const Case cases[] = {
      {"no INDIV2.DAT", nullptr, remove({"INDIV2.DAT"}), 0, "Cannot open INDIV2.DAT file"},
      {"INDIV2.DAT a directory", nullptr,
       [](const TempDir& d) {
         ::unlink(d.File("INDIV2.DAT").c_str());
         ::mkdir(d.File("INDIV2.DAT").c_str(), 0755);
       },
       0, "Cannot open INDIV2.DAT file"},
      {"empty INDIV2.DAT", [](PafDatabase& db) { db.Indiv.clear(); }, nullptr, 100,
       "Runtime error 100 at read of @INDIV2.DAT."},
      {"header without digits", [](PafDatabase& db) { db.SetHeader("no number"); }, nullptr, 0,
       "Error in reading maximum RIN"},
      {"twelve nines", [](PafDatabase& db) { db.SetHeader("RIN 999999999999"); }, nullptr, 0,
       "Error in reading maximum RIN"},
      {"no NAME2.DAT", nullptr, remove({"NAME2.DAT"}), 2, "Runtime error 2 at open of @NAME2.DAT."},
      {"no MARR2.DAT", nullptr, remove({"MARR2.DAT"}), 2, "Runtime error 2 at open of @MARR2.DAT."},
      {"neither", nullptr, remove({"NAME2.DAT", "MARR2.DAT"}), 2, "Runtime error 2 at open of @NAME2.DAT."},
      {"husband past the end", [&](PafDatabase& db) { SetInt16(db.Marr, kMarr, 1, 0, 9); }, nullptr, 100,
       "Runtime error 100 at read of @INDIV2.DAT."},
      {"negative wife", [&](PafDatabase& db) { SetInt16(db.Marr, kMarr, 2, 2, -3); }, nullptr, 100,
       "Runtime error 100 at read of @INDIV2.DAT."},
      {"INDIV2.DAT cut in its last record", [](PafDatabase& db) { db.Indiv = Cut(db.Indiv, 1); }, nullptr, 100,
       "Runtime error 100 at read of @INDIV2.DAT."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir dir;
    PafDatabase db = Sample();
    if (c.Records) c.Records(db);
    db.WriteTo(dir.Path());
    if (c.Files) c.Files(dir);
    RunResult run = Nuptrax(dir, std::string(kUseAndAll) + "d");
    std::string message = c.Message;
    if (auto at = message.find('@'); at != std::string::npos) message.replace(at, 1, DosDir(dir));
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    // In none of these cases does the program get as far as creating the report.
    EXPECT_FALSE(dir.Exists("NUPTRAX.TXT"));
    if (c.ExitCode == 0) {
      EXPECT_EQ(run.Err, "");
      EXPECT_EQ(run.Row(1), message);
    } else {
      EXPECT_EQ(run.Err, message + "\n");
    }
  }
}

TEST(NuptraxBadInput, AnUnopenedDataFileShowsInTheCriteriaBox) {
  TempDir dir;
  Sample().WriteTo(dir.Path());
  ::unlink(dir.File("MARR2.DAT").c_str());
  // No criteria follow, since the run ends at the opening of the files, before the first field is
  // asked for.
  RunResult run = Nuptrax(dir, "u");
  EXPECT_EQ(run.ExitCode, 2);
  std::string message = "Runtime error 2 at open of " + DosDir(dir) + "MARR2.DAT.";
  // The message starts at screen column 5, after four blanks, in a window 71 columns wide. A
  // longer one goes on in row 6, so both parts are joined; its length depends on the path of the
  // temporary directory.
  std::string shown = run.Row(5).substr(4) + (message.size() > 71 ? run.Row(6).substr(4) : "");
  EXPECT_EQ(shown, message);
  EXPECT_EQ(run.Row(2), "                          Version - 1.3, 15 Apr 1991");
}

TEST(NuptraxBadInput, ShortFilesAndStrayLinksGiveEmptyPieces) {
  struct Case {
    const char* What;
    std::function<void(PafDatabase&)> Apply;
    std::string Report;
  };
  const std::size_t kIndiv = search::kIndivRecordSize, kMarr = search::kMarrRecordSize;
  // Replaces the first occurrence. If the text to replace is not there, the call throws, so a
  // misspelt piece cannot pass as an unchanged report.
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // The sample report without marriage 7. Both cuts are made at the same point of an entry, so
  // what remains is made of whole entries.
  const std::string withoutLast = kSampleReport.substr(0, kSampleReport.find("| Georg")) +
                                  kSampleReport.substr(kSampleReport.find("| Friedrich"));
  // A stray link to a name or place gives an empty piece, unlike a stray link to a person, which
  // ends the run. The separators stay: a blank before Peter, a comma before Greene. One byte off
  // MARR2.DAT spoils only its last record, marriage 7, and without any marriage the page has just
  // its heading.
  const Case cases[] = {
      {"surname link past the end", [&](PafDatabase& db) { SetInt16(db.Indiv, kIndiv, 1, 0, 30000); },
       replaced(kSampleReport, "Johann Peter Holtmann", "Johann Peter")},
      {"negative given name link", [&](PafDatabase& db) { SetInt16(db.Indiv, kIndiv, 1, 2, -7); },
       replaced(kSampleReport, "Johann Peter Holtmann", " Peter Holtmann")},
      {"place link past the end", [&](PafDatabase& db) { SetInt16(db.Marr, kMarr, 1, 10, 32767); },
       replaced(kSampleReport, "(1) Springfield, Greene", "(1) , Greene")},
      {"MARR2.DAT with a short tail", [](PafDatabase& db) { db.Marr = Cut(db.Marr, 1); }, withoutLast},
      {"MARR2.DAT of record 0 alone", [](PafDatabase& db) { db.Marr.resize(kMarr); }, ""},
      {"empty MARR2.DAT", [](PafDatabase& db) { db.Marr.clear(); }, ""},
      {"empty NAME2.DAT", [](PafDatabase& db) { db.Names.clear(); },
       Entry("Unknown (0)", " (3)", "(3)  - ") + Entry("Unknown (0)", "Unknown (0)", "(5)  - ") +
           Entry(" (8)", "Unknown (0)", "(7)  - ") + Entry(" (4)", " (5)", "(2)  - Abt 1849") +
           Entry(" (1)", " (2)", "(1)  - 12 Jun 1850") + Entry(" (6)", " (5)", "(4)  - 12 Jun 1850") +
           Entry(" (7)", " (3)", "(6)  - 15 Jun 1875/1876")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir dir;
    PafDatabase db = Sample();
    c.Apply(db);
    db.WriteTo(dir.Path());
    RunResult run = Nuptrax(dir, std::string(kUseAndAll) + "d");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(dir.Read("NUPTRAX.TXT"), PaperHeader(1) + c.Report);
  }
}

// A path as long as the room before the box's frame is shown whole; one
// character more and it is shown as "..." and its end.
TEST(NuptraxLocation, APathThatJustFillsItsRoomIsShownWhole) {
  // Has 46 characters, enough for the longest name needed below, which is 41.
  const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";
  for (std::size_t extra : {0, 1}) {
    SCOPED_TRACE("one more: " + std::to_string(extra));
    // Not found: 22 cells after "Cannot find the PAF data files on ".
    TempDir missing;
    // With the backslash this is 22 characters, which fit, or 23, which are shown as three dots
    // and the last 19.
    std::string path = letters.substr(0, 21 + extra) + "\\";
    missing.Write("PAF.CFG", path + "\r\n");
    RunResult run = Nuptrax(missing, "n");
    EXPECT_EQ(run.Row(6), BoxRow(15, "Cannot find the PAF data files on " +
                                         (extra == 0 ? path : "..." + path.substr(path.size() - 19))));
    // Found: 41 cells from column 30.
    TempDir found;
    // Here it is 41 or 42 characters with the backslash; the longer one is shown as three dots,
    // the last 37 letters of the name and the backslash.
    std::string name = letters.substr(0, 40 + extra);
    ASSERT_EQ(::mkdir(found.File(name).c_str(), 0755), 0);
    Sample().WriteTo(found.File(name));
    found.Write("PAF.CFG", name + "\r\n");
    run = Nuptrax(found, "q");
    EXPECT_EQ(run.Row(13), BoxRow(30, extra == 0 ? name + "\\" : "..." + name.substr(name.size() - 37) + "\\"));
  }
}

}  // namespace
