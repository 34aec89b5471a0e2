// The marriage query's command line: what goes to which stream with which
// exit code, and the run without the dialogue, which must give the report
// that the dialogue gives for the same answers.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/date.h"
#include "tests/support/marriages.h"
#include "tests/support/run_program.h"
#include "tools/paf_database.h"

namespace {

using testing_support::Entry;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::ScriptedRun;
using testing_support::TempDir;
using tools::PackDate;
using tools::PafDatabase;

// Runs the built program against small databases written into temporary directories, then compares
// exit code, standard output, standard error and files with expected text. Parish() supplies the
// usual database and kParishReport its report, so a change to one needs the other changed, along
// with the counts that the criteria cases expect. Where dialogue and batch run are compared, the
// same criteria become keystrokes for one and options for the other. The last test starts the
// program without waiting for it, so that a signal can reach it in mid-run.
const std::vector<std::string> kDatabaseNames = {"INDIV2.DAT", "MARR2.DAT", "NAMADD2.DAT", "NAME2.DAT"};

// With no keys and at least one criterion or output option, this is a batch run. With keys and no
// arguments it is the dialogue, whose screen comes back in the result.
RunResult Nuptrax(const TempDir& dir, const std::vector<std::string>& arguments, const std::string& keys = "") {
  RunOptions options;
  options.Arguments = arguments;
  return RunProgram(NUPTRAX_PATH, dir.Path(), keys, options);
}

// Gives the directory as the dialogue shows it: "/tmp/a" becomes "C:\tmp\a\". The slash is added
// before the replacement, so that it too turns into a backslash.
std::string DosDir(const TempDir& dir) {
  std::string dos = "C:" + dir.Path() + "/";
  std::replace(dos.begin(), dos.end(), '/', '\\');
  return dos;
}

// The date is read when the header is built, which for kParishReport is at the start of the test
// program. The comparison therefore needs the tested run to fall on the same day.
std::string PaperHeader() {
  return common::TodayDate(2) + "             NUPTRAX - Version 1.3                Page - 1\r\n\r\n\r\n";
}

// Six marriages, names and a place with CP437 letters among them ("Jörg
// Müller" of "Köln").
PafDatabase Parish() {
  // RINs and MRINs count up from 1 in the order of the calls, and the expected report names them,
  // so a new person or marriage belongs at the end. By date the marriages come out as MRIN 4, 2,
  // 1, 6, 5, 3, so a report in file order would not match.
  PafDatabase db;
  int johann = db.AddPerson({"Holtmann", "Johann", "Peter", "", ""});
  int anna = db.AddPerson({"Kessler", "Anna", "", "", ""});
  int margaretha = db.AddPerson({"Lindner", "Margaretha", "", "", ""});
  int friedrich = db.AddPerson({"Adler", "Friedrich", "", "", ""});
  int joerg = db.AddPerson({"M\x81ller", "J\x94rg", "", "", ""});
  int elise = db.AddPerson({"Baumann", "Elise", "", "", ""});
  db.AddMarriage(johann, anna, PackDate(1850, 6, 12), {"Springfield", "Greene", "Missouri", ""});
  db.AddMarriage(friedrich, margaretha, PackDate(1849, 0, 0, tools::kAbout), {"Ozark", "", "", ""});
  db.AddMarriage(joerg, elise, PackDate(1875, 6, 15), {"K\x94ln", "", "", ""});
  // Husband 0 stands for nobody: the report prints "Unknown (0)", and the groom criterion "unk"
  // finds this marriage. Having no date, it sorts ahead of the dated ones.
  db.AddMarriage(0, margaretha, tools::NoDate());
  db.AddMarriage(johann, elise, PackDate(1872), {"Springfield", "Greene", "Missouri", ""});
  db.AddMarriage(friedrich, anna, PackDate(1860, 3, 1), {"Greene", "Missouri", "", ""});
  db.SetHeaderFromCount();
  return db;
}

// The report as standard output has it, from the disk file's form with
// its texts given in UTF-8.
std::string WithLineFeeds(std::string text) {
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\n");
  return text;
}

// The whole report of Parish() but its last entry, which holds the letters
// beyond ASCII.
const std::string kParishEntries =
    PaperHeader() + Entry("Unknown (0)", "Margaretha Lindner (3)", "(4)  - ") +
    Entry("Friedrich Adler (4)", "Margaretha Lindner (3)", "(2) Ozark - Abt 1849") +
    Entry("Johann Peter Holtmann (1)", "Anna Kessler (2)", "(1) Springfield, Greene, Missouri - 12 Jun 1850") +
    Entry("Friedrich Adler (4)", "Anna Kessler (2)", "(6) Greene, Missouri -  1 Mar 1860") +
    Entry("Johann Peter Holtmann (1)", "Elise Baumann (6)", "(5) Springfield, Greene, Missouri - 1872");
// The whole report in the disk file's form (CP437, CR LF) and on standard
// output (UTF-8, LF).
const std::string kParishReport =
    kParishEntries + Entry("J\x94rg M\x81ller (5)", "Elise Baumann (6)", "(3) K\x94ln - 15 Jun 1875");
const std::string kParishOnStandardOutput =
    WithLineFeeds(kParishEntries + Entry("Jörg Müller (5)", "Elise Baumann (6)", "(3) Köln - 15 Jun 1875"));

// The count of the dialogue's final screen.
std::string CountOnScreen(const RunResult& run) {
  // Takes the word that ends right before the label: in "   6 - Marriages Found" the label is
  // found at 4, the last space before it is at 2, and the result is "6". Without a space the
  // search gives npos, and adding 1 wraps to 0, the start of the row. "none" equals no expected
  // count, so a missing final screen fails the comparison.
  std::string row = run.Row(15);
  std::size_t end = row.find(" - Marriages Found");
  if (end == std::string::npos) return "none";
  std::size_t start = row.find_last_of(' ', end - 1) + 1;
  return row.substr(start, end - start);
}

TEST(NuptraxCommandLine, WordsAndUsageErrorsGoToTheirStreamsWithTheirExitCodes) {
  const std::string tryHelp = "Try 'nuptrax --help'.\n";
  struct Case {
    std::vector<std::string> Arguments;
    int ExitCode;
    std::string OutStart;  // what standard output starts with
    std::string Err;
  };
  const Case cases[] = {
      {{"--help"}, 0, "Usage: nuptrax [OPTION]...\n", ""},
      {{"--he", "--place", "x"}, 0, "Usage: nuptrax [OPTION]...\n", ""},
      {{"--version"}, 0, "nuptrax 1.3\n", ""},
      {{"--utf8", "--version"}, 0, "nuptrax 1.3\n", ""},
      {{"-h"}, 0, "Usage: nuptrax [OPTION]...\n", ""},
      {{"-V"}, 0, "nuptrax 1.3\n", ""},
      {{"--bogus"}, 64, "", "nuptrax: unrecognized option '--bogus'\n" + tryHelp},
      {{"-p", "x"}, 64, "", "nuptrax: unrecognized option '-p'\n" + tryHelp},
      {{"--place"}, 64, "", "nuptrax: option '--place' requires an argument\n" + tryHelp},
      {{"--utf8=yes"}, 64, "", "nuptrax: option '--utf8' doesn't allow an argument\n" + tryHelp},
      {{"NUPTRAX.TXT"}, 64, "", "nuptrax: unexpected argument 'NUPTRAX.TXT'\n" + tryHelp},
      {{"--help", "--", "--version"}, 64, "", "nuptrax: unexpected argument '--version'\n" + tryHelp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments[0]);
    TempDir dir;
    Parish().WriteTo(dir.Path());
    RunResult run = Nuptrax(dir, c.Arguments);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_EQ(run.Out.substr(0, c.OutStart.size()), c.OutStart);
    if (c.OutStart.empty()) {
      EXPECT_EQ(run.Out, "");
    }
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_EQ(dir.Names(), kDatabaseNames);
  }
  // --help and --version are all of standard output.
  TempDir dir;
  EXPECT_EQ(Nuptrax(dir, {"--version"}).Out, "nuptrax 1.3\n");
  std::string help = Nuptrax(dir, {"--help"}).Out;
  EXPECT_NE(help.find("\nDialogue keys: "), std::string::npos);
  EXPECT_EQ(help.back(), '\n');
}

// The dialogue's keys for the criteria, each field ended by Enter, and the
// disk file as the destination.
std::string DialogueKeys(const std::vector<std::string>& criteria) {
  // The criteria must be in the order of the dialogue's fields. For {"", "", "", "holt", "KESS"}
  // the keys are "u", three bare Enters, "holt" and Enter, "KESS" and Enter, then "d".
  std::string keys = "u";
  for (const std::string& field : criteria) keys += field + "\n";
  return keys + "d";
}

// The options for the criteria; an empty field is an option not given.
std::vector<std::string> BatchArguments(const std::vector<std::string>& criteria) {
  std::vector<std::string> arguments;
  const char* const kOptions[] = {"--place", "--from", "--to", "--groom", "--bride"};
  for (std::size_t i = 0; i < criteria.size(); ++i) {
    if (criteria[i].empty()) continue;
    arguments.push_back(kOptions[i]);
    arguments.push_back(criteria[i]);
  }
  return arguments;
}

TEST(NuptraxBatch, GivesTheDialoguesReportForTheSameCriteria) {
  struct Case {
    // Place, low date, high date, groom, bride: typed in the dialogue and
    // given as arguments.
    std::vector<std::string> Criteria;
    const char* Found;
  };
  const Case cases[] = {
      {{"", "", "", "", ""}, "6"},
      {{"missouri", "1850", "1879", "", ""}, "3"},
      {{"Springfield, Gree", "", "", "", ""}, "2"},
      // A short high date is filled with nines, "18609999".
      {{"", "18500612", "1860", "", ""}, "2"},
      {{"", "1850", "1850", "", ""}, "1"},
      {{"", "", "", "holt", "KESS"}, "1"},
      // UTF-8 for a CP437 letter is that letter.
      {{"K\xC3\xB6ln", "", "", "M\xC3\xBCller", ""}, "1"},
      // Its letters with two cases are found in either; an accent must be
      // the same.
      {{"K\xC3\x96LN", "", "", "j\xC3\xB6rg m\xC3\xBC", ""}, "1"},
      {{"", "", "", "MULLER", ""}, "0"},
      {{"", "", "", "unk", ""}, "1"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string>& criteria = c.Criteria;
    SCOPED_TRACE(criteria[0] + "|" + criteria[1] + "|" + criteria[2] + "|" + criteria[3] + "|" + criteria[4]);
    TempDir dir;
    Parish().WriteTo(dir.Path());
    RunResult dialogue = Nuptrax(dir, {}, DialogueKeys(criteria));
    ASSERT_EQ(dialogue.ExitCode, 0) << dialogue.Err;
    EXPECT_EQ(CountOnScreen(dialogue), c.Found);
    std::vector<std::string> arguments = BatchArguments(criteria);
    arguments.insert(arguments.end(), {"--output", "batch.txt"});
    RunResult batch = Nuptrax(dir, arguments);
    ASSERT_EQ(batch.ExitCode, 0) << batch.Err;
    EXPECT_EQ(batch.Out, "");
    EXPECT_EQ(batch.Err, "nuptrax: " + std::string(c.Found) + " marriages found\n");
    EXPECT_EQ(dir.Read("batch.txt"), dir.Read("NUPTRAX.TXT"));
  }
}

// The criteria the dialogue would cut, or that could not be met, are
// refused before anything is read or written.
TEST(NuptraxBatch, RefusesCriteriaTheDialogueWouldCut) {
  const std::string tryHelp = "Try 'nuptrax --help'.\n";
  struct Case {
    std::vector<std::string> Criteria;
    const char* FoundByTheDialogue;
    std::string Err;
  };
  const Case cases[] = {
      // Cut to "Springfield, Gree" in the dialogue, it finds Missouri.
      {{"Springfield, Greene, Illinois", "", "", "", ""}, "2",
       "nuptrax: option '--place' takes at most 17 characters\n"},
      {{"", "", "", "Johann Peter Holtmann", ""}, "2", "nuptrax: option '--groom' takes at most 17 characters\n"},
      {{"", "", "", "", "Margaretha Lindner"}, "2", "nuptrax: option '--bride' takes at most 17 characters\n"},
      // Cut to 8 characters, "18500612".
      {{"", "185006129", "1860", "", ""}, "2", "nuptrax: option '--from' takes 1 to 8 digits, not '185006129'\n"},
      {{"", "", "187x", "", ""}, "6", "nuptrax: option '--to' takes 1 to 8 digits, not '187x'\n"},
      {{"", "1861", "1860", "", ""}, "0", "nuptrax: option '--from' takes a date no later than '--to'\n"},
      // The dialogue does not take a character CP437 lacks, nor a control
      // character, and finds Köln and Müller.
      {{"K\xE2\x82\xAC\xC3\xB6ln", "", "", "\tM\xC3\xBCller", ""}, "1",
       "nuptrax: option '--place' holds a character that its field does not take (a control character, or one "
       "that code page 437 lacks)\n"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string>& criteria = c.Criteria;
    SCOPED_TRACE(criteria[0] + "|" + criteria[1] + "|" + criteria[2] + "|" + criteria[3] + "|" + criteria[4]);
    TempDir dir;
    Parish().WriteTo(dir.Path());
    RunResult dialogue = Nuptrax(dir, {}, DialogueKeys(criteria));
    ASSERT_EQ(dialogue.ExitCode, 0) << dialogue.Err;
    EXPECT_EQ(CountOnScreen(dialogue), c.FoundByTheDialogue);
    ::unlink(dir.File("NUPTRAX.TXT").c_str());
    std::vector<std::string> arguments = BatchArguments(criteria);
    arguments.insert(arguments.end(), {"--output", "batch.txt"});
    RunResult batch = Nuptrax(dir, arguments);
    EXPECT_EQ(batch.ExitCode, 64);
    EXPECT_EQ(batch.Out, "");
    EXPECT_EQ(batch.Err, c.Err + tryHelp);
    EXPECT_EQ(dir.Names(), kDatabaseNames);
  }
}

// Names and places with the letters that code page 437 has in both cases.
PafDatabase Zurich() {
  PafDatabase db;
  int hans = db.AddPerson({"Schr\x94" "der", "Hans", "", "", ""});
  int anna = db.AddPerson({"\x84rni", "Anna", "", "", ""});
  int karl = db.AddPerson({"Schroder", "Karl", "", "", ""});
  int eva = db.AddPerson({"Muller", "Eva", "", "", ""});
  int francois = db.AddPerson({"L\x81thi", "Fran\x87ois", "", "", ""});
  int ines = db.AddPerson({"Pe\xa4" "a", "In\x82s", "", "", ""});
  db.AddMarriage(hans, anna, PackDate(1880), {"Z\x81rich", "", "", ""});
  db.AddMarriage(karl, eva, PackDate(1881), {"Zurich", "", "", ""});
  db.AddMarriage(francois, ines, PackDate(1882), {"\x8f" "sa", "", "", ""});
  db.SetHeaderFromCount();
  return db;
}

TEST(NuptraxBatch, FindsTheLettersOfBothCasesInEitherCase) {
  const std::string hans = WithLineFeeds(Entry("Hans Schröder (1)", "Anna ärni (2)", "(1) Zürich - 1880"));
  const std::string karl = WithLineFeeds(Entry("Karl Schroder (3)", "Eva Muller (4)", "(2) Zurich - 1881"));
  const std::string francois = WithLineFeeds(Entry("François Lüthi (5)", "Inés Peña (6)", "(3) Åsa - 1882"));
  struct Case {
    std::vector<std::string> Arguments;
    std::string Entries;
  };
  const Case cases[] = {
      {{"--groom", "SCHRÖDER"}, hans},
      {{"--groom", "schröder"}, hans},
      {{"--groom", "SCHRODER"}, karl},
      {{"--place", "ZÜRICH"}, hans},
      {{"--place", "zurich"}, karl},
      {{"--bride", "ÄRNI"}, hans},
      {{"--bride", "MÜLLER"}, ""},
      {{"--groom", "FRANÇOIS LÜTHI", "--bride", "INÉS PEÑA", "--place", "åSA"}, francois},
      {{"--bride", "ines"}, ""},
  };
  TempDir dir;
  Zurich().WriteTo(dir.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments[1]);
    RunResult batch = Nuptrax(dir, c.Arguments);
    ASSERT_EQ(batch.ExitCode, 0) << batch.Err;
    EXPECT_EQ(batch.Out, WithLineFeeds(PaperHeader()) + c.Entries);
    EXPECT_EQ(batch.Err, std::string("nuptrax: ") + (c.Entries.empty() ? "0" : "1") + " marriages found\n");
  }
}

TEST(NuptraxBatch, WritesToStandardOutputAsUnixText) {
  // Pages of 60 lines, as in the disk file.
  TempDir dir;
  testing_support::Marriages(20).WriteTo(dir.Path());
  RunResult dialogue = Nuptrax(dir, {}, "u\n\n\n\n\nd");
  ASSERT_EQ(dialogue.ExitCode, 0) << dialogue.Err;
  std::string report = WithLineFeeds(dir.Read("NUPTRAX.TXT"));
  ASSERT_NE(report.find("Page - 2\n\n\n| Karl Holtmann (1)\n"), std::string::npos);
  ::unlink(dir.File("NUPTRAX.TXT").c_str());
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--place", ""}, std::vector<std::string>{"--output", "-"},
        std::vector<std::string>{"--output=-", "--utf8"}}) {
    SCOPED_TRACE(arguments[0]);
    RunResult batch = Nuptrax(dir, arguments);
    ASSERT_EQ(batch.ExitCode, 0) << batch.Err;
    EXPECT_EQ(batch.Out, report);
    EXPECT_EQ(batch.Err, "nuptrax: 20 marriages found\n");
    EXPECT_EQ(dir.Names(), kDatabaseNames);
  }
  // A regular file as standard output is standard output still.
  TempDir parish;
  Parish().WriteTo(parish.Path());
  RunOptions options;
  options.Arguments = {"-c", std::string("exec '") + NUPTRAX_PATH + "' --place '' > report.txt"};
  RunResult run = RunProgram("/bin/sh", parish.Path(), "", options);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(parish.Read("report.txt"), kParishOnStandardOutput);
}

TEST(NuptraxBatch, QuietLeavesOutTheCountAndShortOptionsAreTheLongOnes) {
  TempDir dir;
  Parish().WriteTo(dir.Path());
  RunResult named = Nuptrax(dir, {"--place", "missouri", "--output", "long.txt"});
  ASSERT_EQ(named.ExitCode, 0) << named.Err;
  RunResult quiet = Nuptrax(dir, {"--place", "missouri", "-qo", "short.txt"});
  EXPECT_EQ(quiet.ExitCode, 0);
  EXPECT_EQ(quiet.Out, "");
  EXPECT_EQ(quiet.Err, "");
  EXPECT_EQ(dir.Read("short.txt"), dir.Read("long.txt"));
}

TEST(NuptraxBatch, TakesTheDatabaseGivenOrTheFirstPathTheDialogueOffers) {
  struct Case {
    std::vector<std::string> Arguments;
    std::string Config;  // PAF.CFG, "" for none
    // "" for the whole report; @ is the current directory as the dialogue
    // shows it.
    std::string Err;
  };
  TempDir dir;
  const Case cases[] = {
      {{"--database", "sub"}, "", ""},
      {{"--database=sub/"}, "", ""},
      {{"--database", dir.File("sub")}, "", ""},
      // Letter case is matched as for any existing file.
      {{"--database", "SUB"}, "", ""},
      // PAF.CFG's path, taken without a question, or passed over for the
      // one given.
      {{"--place", ""}, "sub\r\n", ""},
      {{"--database", "sub"}, "elsewhere\r\n", ""},
      {{"--place", ""}, "elsewhere\r\n", "nuptrax: Cannot find the PAF data files on elsewhere\\\n"},
      {{"--place", ""}, "", "nuptrax: Cannot find the PAF data files on @\n"},
      {{"--database", "nowhere"}, "", "nuptrax: Cannot find the PAF data files on nowhere/\n"},
  };
  ASSERT_EQ(::mkdir(dir.File("sub").c_str(), 0755), 0);
  Parish().WriteTo(dir.File("sub"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments[0] + " " + c.Arguments.back() + " with PAF.CFG " + c.Config);
    ::unlink(dir.File("PAF.CFG").c_str());
    if (!c.Config.empty()) dir.Write("PAF.CFG", c.Config);
    RunResult run = Nuptrax(dir, c.Arguments);
    if (c.Err.empty()) {
      EXPECT_EQ(run.ExitCode, 0) << run.Err;
      EXPECT_EQ(run.Out, kParishOnStandardOutput);
      EXPECT_EQ(run.Err, "nuptrax: 6 marriages found\n");
    } else {
      std::string err = c.Err;
      if (auto at = err.find('@'); at != std::string::npos) err.replace(at, 1, DosDir(dir));
      EXPECT_EQ(run.ExitCode, 1);
      EXPECT_EQ(run.Out, "");
      EXPECT_EQ(run.Err, err);
    }
    // Nothing is saved or written but the report.
    if (!c.Config.empty()) {
      EXPECT_EQ(dir.Read("PAF.CFG"), c.Config);
    }
    EXPECT_FALSE(dir.Exists("NUPTRAX.TXT"));
  }
}

TEST(NuptraxBatch, OwnStopsExitWithOneAndRunTimeErrorsKeepTheirNumbers) {
  using Damage = std::function<void(const TempDir&)>;
  // Apply changes the files after Parish() is written, and nullptr leaves them whole. It returns
  // void, as the ASSERT macro in the symbolic link case requires.
  struct Case {
    const char* What;
    Damage Apply;
    std::vector<std::string> Arguments;
    int ExitCode;
    std::string Err;
  };
  // The returned function captures by value, since it runs after this call has ended. The pointer
  // it copies stays valid because the names are string literals.
  auto remove = [](const char* name) { return [=](const TempDir& d) { ::unlink(d.File(name).c_str()); }; };
  // Writes the whole database again with the given header text in place of the one made from the
  // count.
  auto header = [](const char* text) {
    return [=](const TempDir& d) {
      PafDatabase db = Parish();
      db.SetHeader(text);
      db.WriteTo(d.Path());
    };
  };
  // The program's own stops exit with 1. A run-time error exits with its own number, so 2, 3, 5
  // and 100 appear both in the message and as the exit code.
  const Case cases[] = {
      {"no INDIV2.DAT", remove("INDIV2.DAT"), {"--place", ""}, 1, "nuptrax: Cannot open INDIV2.DAT file\n"},
      {"no highest RIN", header("none"), {"--place", ""}, 1, "nuptrax: Error in reading maximum RIN\n"},
      {"no MARR2.DAT", remove("MARR2.DAT"), {"--database", "."}, 2,
       "nuptrax: Runtime error 2 at open of ./MARR2.DAT.\n"},
      {"a husband past the end",
       [](const TempDir& d) {
         PafDatabase db = Parish();
         // Record 0 is no marriage, so the record at twice the record size is MRIN 2, and its
         // first two bytes are the husband's RIN. There are six persons, so reading RIN 77 goes
         // past the end of INDIV2.DAT.
         tools::PutInt16(db.Marr, 2 * search::kMarrRecordSize, 77);
         db.WriteTo(d.Path());
       },
       {"--database", "."}, 100, "nuptrax: Runtime error 100 at read of ./INDIV2.DAT.\n"},
      // The report is never created over a database file, by any name.
      {"the report over MARR2.DAT", nullptr, {"--output", "MARR2.DAT"}, 5,
       "nuptrax: Runtime error 5 at create of MARR2.DAT.\n"},
      {"the report over a link to NAME2.DAT",
       [](const TempDir& d) { ASSERT_EQ(::symlink("NAME2.DAT", d.File("link").c_str()), 0); },
       {"--output", "link"}, 5, "nuptrax: Runtime error 5 at create of link.\n"},
      {"the report in a missing directory", nullptr, {"--output", "none/r.txt"}, 3,
       "nuptrax: Runtime error 3 at create of none/r.txt.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir dir;
    Parish().WriteTo(dir.Path());
    if (c.Apply) c.Apply(dir);
    std::vector<std::string> before;
    // Taken after the damage, so that only changes made by the run count. A missing file is
    // recorded as empty text here and in the comparison below.
    for (const std::string& name : kDatabaseNames) before.push_back(dir.Exists(name) ? dir.Read(name) : "");
    RunResult run = Nuptrax(dir, c.Arguments);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, c.Err);
    for (std::size_t i = 0; i < kDatabaseNames.size(); ++i) {
      EXPECT_EQ(dir.Exists(kDatabaseNames[i]) ? dir.Read(kDatabaseNames[i]) : "", before[i]) << kDatabaseNames[i];
    }
  }
}

// A shell's ">>" onto a database file would add the report to it; the run
// refuses standard output there as it refuses --output.
TEST(NuptraxBatch, StandardOutputOntoADatabaseFileIsRefused) {
  TempDir dir;
  Parish().WriteTo(dir.Path());
  std::string marriages = dir.Read("MARR2.DAT");
  RunOptions options;
  // The shell opens MARR2.DAT itself, so the program gets only a descriptor and no name to
  // compare. The empty --place selects a batch run that reports on standard output.
  options.Arguments = {"-c", std::string("exec '") + NUPTRAX_PATH + "' --place '' >> MARR2.DAT"};
  RunResult run = RunProgram("/bin/sh", dir.Path(), "", options);
  EXPECT_EQ(run.ExitCode, 5);
  EXPECT_EQ(run.Err, "nuptrax: Runtime error 5 at create of standard output.\n");
  EXPECT_EQ(dir.Read("MARR2.DAT"), marriages);
}

// A stand-in lp that keeps what it is sent.
std::string FakeLp(const TempDir& dir) {
  ::mkdir(dir.File("bin").c_str(), 0755);
  // The script's output path is absolute and quoted, so it does not depend on the directory in
  // which lp is started.
  dir.Write("bin/lp", "#!/bin/sh\ncat > '" + dir.File("printed") + "'\n");
  ::chmod(dir.File("bin/lp").c_str(), 0755);
  return dir.File("bin") + ":/usr/bin:/bin";
}

TEST(NuptraxUtf8, ReportFilesAreUtf8AndThePrinterKeepsCp437) {
  // Standard output is UTF-8 with LF line ends, with --utf8 or without.
  const std::string cp437 = PaperHeader() + Entry("J\x94rg M\x81ller (1)", "Elise Baumann (2)", "(1) K\x94ln - 1850");
  const std::string utf8 = PaperHeader() + Entry("Jörg Müller (1)", "Elise Baumann (2)", "(1) Köln - 1850");
  PafDatabase db;
  int joerg = db.AddPerson({"M\x81ller", "J\x94rg", "", "", ""});
  int elise = db.AddPerson({"Baumann", "Elise", "", "", ""});
  db.AddMarriage(joerg, elise, PackDate(1850), {"K\x94ln", "", "", ""});
  db.SetHeaderFromCount();
  struct Case {
    std::vector<std::string> Arguments;
    std::string Keys;  // for the dialogue
    const char* File;  // where the report goes, "" for standard output
    std::string Report;
  };
  const Case cases[] = {
      {{"--utf8", "--output", "r.txt"}, "", "r.txt", utf8},
      {{"--output", "r.txt"}, "", "r.txt", cp437},
      {{"--place", "", "--utf8"}, "", "", WithLineFeeds(utf8)},
      {{"--place", ""}, "", "", WithLineFeeds(utf8)},
      {{"--utf8"}, "u\n\n\n\n\nd", "NUPTRAX.TXT", utf8},
      {{"--utf8"}, "u\n\n\n\n\np", "printed", cp437 + "\f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments[0] + " " + c.Keys);
    TempDir dir;
    db.WriteTo(dir.Path());
    RunOptions options;
    options.Arguments = c.Arguments;
    options.Path = FakeLp(dir);
    RunResult run = RunProgram(NUPTRAX_PATH, dir.Path(), c.Keys, options);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(std::string(c.File).empty() ? run.Out : dir.Read(c.File), c.Report);
  }
}

// Closes the descriptor when the test leaves its scope, also through a failed ASSERT. A failed
// open leaves -1, which is skipped. A copy would close the same descriptor twice, so keep one
// object for each.
struct Fd {
  int Value;
  ~Fd() {
    if (Value >= 0) ::close(Value);
  }
};

// Polls until the condition holds, at most ten seconds; gives whether it did.
template <typename Condition>
bool WaitFor(Condition condition) {
  // A steady clock keeps the limit right when the system time is changed. The condition is tried
  // before the deadline, so one that already holds returns at once.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(NuptraxBatch, AStopSignalEndsTheScanAndTheWaitForTheReportsReader) {
  // Long enough a scan for the signal to come in the middle of it.
  TempDir big;
  testing_support::Marriages(200000).WriteTo(big.Path());
  RunOptions options;
  options.Arguments = {"--place", "nowhere", "--output", "r.txt"};
  ScriptedRun scan(NUPTRAX_PATH, big.Path(), options);
  // Until the program catches SIGTERM, the signal's default action would end it with the same
  // result and the test would prove nothing.
  bool listening = WaitFor([&] { return scan.Catches(SIGTERM); });
  scan.Signal(SIGTERM);
  // The run is finished before the wait is asserted, so a failed wait still ends the program and
  // can show its messages.
  RunResult result = scan.Finish(10);
  ASSERT_TRUE(listening) << result.Err;
  EXPECT_EQ(result.Signal, SIGTERM);
  // The scan is cut off before the report is begun, so there is neither a count nor a word about
  // an incomplete file.
  EXPECT_EQ(result.Err, "");

  // A report file whose reader takes nothing: the report is cut short.
  TempDir dir;
  testing_support::Marriages(2000).WriteTo(dir.Path());
  ASSERT_EQ(::mkfifo(dir.File("r.fifo").c_str(), 0644), 0);
  // A non-blocking open for reading succeeds without a writer, where a plain one would wait.
  // Holding it open lets the program open the pipe for writing, and as nothing is read, its writes
  // come to a stop.
  Fd reader{::open(dir.File("r.fifo").c_str(), O_RDONLY | O_NONBLOCK)};
  ASSERT_GE(reader.Value, 0);
  options.Arguments = {"--output", "r.fifo"};
  ScriptedRun report(NUPTRAX_PATH, dir.Path(), options);
  bool full = WaitFor([&] {
    int held = 0;
    // 65536 bytes is the usual capacity of a Linux pipe. Once that much is held, the program can
    // write no more and the signal meets it waiting.
    return ::ioctl(reader.Value, FIONREAD, &held) == 0 && held >= 65536;
  });
  report.Signal(SIGTERM);
  result = report.Finish(10);
  ASSERT_TRUE(full) << result.Err;
  // The program must end by the signal itself, not by an exit code, even though it first reports
  // the incomplete file.
  EXPECT_EQ(result.Signal, SIGTERM);
  EXPECT_EQ(result.Err, "nuptrax: r.fifo is incomplete: the run was interrupted.\n");
}

// Dates that differ only in their last digit, the day's units, are sorted
// by it; one date keeps the order of the MRINs.
TEST(NuptraxBatch, ReportOrderTellsDatesApartByTheirLastDigit) {
  PafDatabase db;
  int husband = db.AddPerson({"Holtmann", "Karl", "", "", ""});
  int wife = db.AddPerson({"Lindner", "Anna", "", "", ""});
  for (int day : {13, 12, 13, 11, 19}) db.AddMarriage(husband, wife, PackDate(1850, 6, day), {"Ozark", "", "", ""});
  db.SetHeaderFromCount();
  TempDir dir;
  db.WriteTo(dir.Path());
  RunResult run = Nuptrax(dir, {"-q", "--output", "report.txt"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  auto entry = [](int mrin, const std::string& date) {
    return Entry("Karl Holtmann (1)", "Anna Lindner (2)", "(" + std::to_string(mrin) + ") Ozark - " + date);
  };
  EXPECT_EQ(dir.Read("report.txt"), PaperHeader() + entry(4, "11 Jun 1850") + entry(2, "12 Jun 1850") +
                                        entry(1, "13 Jun 1850") + entry(3, "13 Jun 1850") +
                                        entry(5, "19 Jun 1850"));
}

}  // namespace
