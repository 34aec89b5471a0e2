// The review list (--review) as a user gets it: from a batch run and from
// the dialogue, in a file or on standard error, refused over the run's own
// files, and holding what was found when the run stops.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/pty_run.h"
#include "tests/support/run_program.h"
#include "tests/support/samples.h"
#include "tools/research_data.h"

namespace {

using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::CopySamples;
using testing_support::TempDir;
using tools::DatFields;

// Runs the converter once in the test's directory. With no names among the arguments it holds the
// dialogue, and keys is what gets typed there. The size limit stays 0 in each call but the
// full-disk one, which passes 200000.
RunResult Corvenna(const TempDir& dir, std::vector<std::string> arguments, const std::string& keys = "",
                   unsigned long fileSizeLimit = 0) {
  RunOptions options;
  options.Arguments = std::move(arguments);
  options.FileSizeLimit = fileSizeLimit;
  return RunProgram(CORVENNA_PATH, dir.Path(), keys, options);
}

// The samples' findings of their own, without a notes file.
const std::string kSampleFindings =
    "record 7 (ADLR-0001-A Friedrich Wilhelm Adler Sr.): title \"Sr.\" taken from the name; written as 1 TITL\n"
    "record 8 (ADLR-0002-A Elise Baumann): unknown event \"Census\"; kept in a note\n"
    "record 8 (ADLR-0002-A Elise Baumann): no sex; the spouse family names the spouse as husband\n"
    "record 11 (BAUM-0001-A Georg Baumann): unknown event \"Emigrated\"; kept in a note\n";

// The key appears twice in the line, once beside the name and once in quotes as the key looked up.
// NoNotes(9, "HOLT-0007-A", "Karl Holtmann") starts "record 9 (HOLT-0007-A Karl Holtmann): notes
// key "HOLT-0007-A" not in".
std::string NoNotes(int record, const std::string& key, const std::string& name) {
  return "record " + std::to_string(record) + " (" + key + " " + name + "): notes key \"" + key +
         "\" not in the DOC file; no notes from it\n";
}

// With the samples' notes file, which has notes for a few records only.
const std::string kSampleFindingsWithNotes =
    NoNotes(2, "HOLT-0002-A", "Anna Maria Holtmann") + NoNotes(3, "HOLT-0003-A", "Heinrich Holtmann") +
    NoNotes(4, "HOLT-0004-A", "Anna Kessler") + NoNotes(5, "HOLT-0005-A", "Johann Peter Holtmann") +
    NoNotes(7, "ADLR-0001-A", "Friedrich Wilhelm Adler Sr.") +
    "record 7 (ADLR-0001-A Friedrich Wilhelm Adler Sr.): title \"Sr.\" taken from the name; written as 1 TITL\n"
    "record 8 (ADLR-0002-A Elise Baumann): unknown event \"Census\"; kept in a note\n"
    "record 8 (ADLR-0002-A Elise Baumann): no sex; the spouse family names the spouse as husband\n" +
    NoNotes(9, "HOLT-0007-A", "Karl Holtmann") + NoNotes(10, "HOLT-0008-A", "Maria \"Mollie\" Holtmann") +
    "record 11 (BAUM-0001-A Georg Baumann): unknown event \"Emigrated\"; kept in a note\n" +
    NoNotes(12, "ADLR-0003-A", "Wilhelmine Adler");

// Ends without a newline so that a test can append the count of findings and where they went.
const std::string kTotals = "corvenna: 12 records read, 26 individuals, 11 families, 228 GEDCOM lines";

// The list changes nothing else: the same GEDCOM file, the same screen.
TEST(CorvennaReview, ABatchRunAndTheDialogueListTheSameFindings) {
  // The run without --review is the baseline for the GEDCOM file. Both batch runs name their
  // output "family", so the header's "1 FILE" line agrees and the files can be compared whole.
  TempDir plain;
  CopySamples(plain);
  RunResult batchPlain = Corvenna(plain, {"--gedcom", "family", "--notes", "family", "--output", "family"});
  ASSERT_EQ(batchPlain.ExitCode, 0) << batchPlain.Err;

  TempDir batch;
  CopySamples(batch);
  RunResult run =
      Corvenna(batch, {"--gedcom", "family", "--notes", "family", "--output", "family", "--review", "review.txt"});
  EXPECT_EQ(run.ExitCode, 0);
  // Twelve is the 4 findings of the samples themselves plus 8 records whose key has no notes.
  EXPECT_EQ(run.Err, kTotals + ", 12 findings in review.txt\n");
  EXPECT_EQ(batch.Read("review.txt"), kSampleFindingsWithNotes);
  EXPECT_EQ(batch.Read("family.GED"), plain.Read("family.GED"));

  // The first key picks GEDCOM. Then come the data, notes and output names, the same as in the
  // batch run, and "n" to the two questions after them. The lists can match only because both runs
  // are given the notes file.
  const std::string keys = "gfamily\nfamily\nfamily\nn\nn\n";
  TempDir dialoguePlain;
  CopySamples(dialoguePlain);
  RunResult screenPlain = Corvenna(dialoguePlain, {}, keys);
  TempDir dialogue;
  CopySamples(dialogue);
  RunResult screen = Corvenna(dialogue, {"--review", "review.txt"}, keys);
  EXPECT_EQ(screen.ExitCode, 0);
  EXPECT_EQ(screen.Err, "");
  // The dialogue says nothing about the list on its screen, so the output must equal that of the
  // run without --review, byte for byte.
  EXPECT_EQ(screen.Out, screenPlain.Out);
  EXPECT_EQ(dialogue.Read("review.txt"), kSampleFindingsWithNotes);
  EXPECT_EQ(dialogue.Read("family.GED"), dialoguePlain.Read("family.GED"));
  EXPECT_EQ(dialogue.Names(), (std::vector<std::string>{"FAMILY.DAT", "FAMILY.DOC", "family.GED", "review.txt"}));
}

// These two kinds accept the option and finish normally, but no review.txt may appear, not even an
// empty one.
TEST(CorvennaReview, AnAsciiOrDelimitedDialogueWritesNoList) {
  for (const char* kind : {"a", "c"}) {
    TempDir dir;
    CopySamples(dir);
    RunResult run = Corvenna(dir, {"--review", "review.txt"}, std::string(kind) + "family\nout\n");
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"FAMILY.DAT", "FAMILY.DOC", "out.txt"}));
  }
}

TEST(CorvennaReview, TheListOnStandardErrorComesAsTheRunGoes) {
  TempDir dir;
  CopySamples(dir);
  RunResult batch = Corvenna(dir, {"--gedcom", "family", "--output", "family", "--review", "-"});
  EXPECT_EQ(batch.ExitCode, 0);
  // No notes file is given here, so the 8 missing-key findings drop out and 4 remain. The totals
  // come last, after the findings, on the same stream.
  EXPECT_EQ(batch.Err, kSampleFindings +
                           "corvenna: 12 records read, 26 individuals, 11 families, 220 GEDCOM lines, 4 findings on "
                           "standard error\n");
  // The option also takes its value after "=". The empty second line in the keys declines a notes
  // file, which keeps the findings to the same four.
  RunResult scripted = Corvenna(dir, {"--review=-", "--utf8"}, "gfamily\n\nfamily\nn\nn\n");
  EXPECT_EQ(scripted.ExitCode, 0);
  // The dialogue writes no totals to standard error, so the list is all there is.
  EXPECT_EQ(scripted.Err, kSampleFindings);
  // "./-" is a file.
  RunResult file = Corvenna(dir, {"--gedcom", "family", "--output", "family", "--review", "./-", "-q"});
  // With -q the totals are gone too, and the findings went to the file named "-", which leaves
  // standard error empty.
  EXPECT_EQ(file.Err, "");
  EXPECT_EQ(dir.Read("-"), kSampleFindings);
}

TEST(CorvennaReview, TheTotalsCountTheFindings) {
  struct Case {
    std::vector<DatFields> Records;
    std::string Totals;
  };
  DatFields plain{"K1", "Ann Smith", "F", "1", "Birth", "1850", "Boston", "", "", "", "", ""};
  // The copy keeps the key K1, and the totals still count two individuals.
  DatFields titled = plain;
  // "Jr." is what makes the one finding: it is taken from the name as a title.
  titled.PersonName = "John Smith Jr.";
  titled.Sex = "M";
  // Only the word for findings follows the number: "0 findings" but "1 finding", while "1 records"
  // and "1 individuals" keep their plural.
  const Case cases[] = {
      {{plain}, "corvenna: 1 records read, 1 individuals, 0 families, 15 GEDCOM lines, 0 findings in r.txt\n"},
      {{plain, titled}, "corvenna: 2 records read, 2 individuals, 0 families, 23 GEDCOM lines, 1 finding in r.txt\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("IN.DAT", tools::DatFile(std::to_string(c.Records.size()), c.Records));
    RunResult run = Corvenna(dir, {"--gedcom", "IN", "--output", "out", "--review", "r.txt"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, c.Totals);
  }
}

// Refused as an output over one of the run's files is: nothing is created,
// nothing changes.
TEST(CorvennaReview, AListOverAFileOfTheRunIsRefused) {
  // Name is what --review is given; Shown is how the message prints it, in capitals. "family.dat"
  // checks that case does not matter, "link" that another name for the data file is recognised,
  // and "out.GED" that the output counts before it exists.
  struct Case {
    std::string Name, Shown;
  };
  const Case cases[] = {
      {"FAMILY.DAT", "FAMILY.DAT"}, {"family.dat", "FAMILY.DAT"}, {"FAMILY.DOC", "FAMILY.DOC"},
      {"out.GED", "OUT.GED"},       {"$$VRH$$.GED", "$$VRH$$.GED"}, {"link", "LINK"},
  };
  for (bool batch : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Name + (batch ? "" : " in the dialogue"));
      TempDir dir;
      CopySamples(dir);
      // The link has a name unlike any of the run's files, so a comparison of names alone would
      // let it through and the list would overwrite the data.
      ASSERT_EQ(::symlink("FAMILY.DAT", dir.File("link").c_str()), 0);
      const std::string message = "Cannot open " + c.Shown + ".  Program halted";
      RunResult run = batch ? Corvenna(dir, {"--gedcom", "family", "--notes", "family", "--output", "out",
                                             "--review", c.Name})
                            : Corvenna(dir, {"--review", c.Name}, "gfamily\nfamily\nout\nn\nn\n");
      // The same refusal ends a batch run with exit code 1 and a line on standard error; the
      // dialogue shows it on the screen and exits with 0.
      if (batch) {
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Err, "corvenna: " + message + "\n");
      } else {
        EXPECT_EQ(run.ExitCode, 0);
        EXPECT_EQ(run.Err, "");
        EXPECT_NE(run.Out.find(message), std::string::npos) << run.Out;
      }
      // Neither the output, the temporary file nor a list may be left behind.
      EXPECT_EQ(dir.Names(), (std::vector<std::string>{"FAMILY.DAT", "FAMILY.DOC", "link"}));
      TempDir samples;
      CopySamples(samples);
      EXPECT_EQ(dir.Read("FAMILY.DAT"), samples.Read("FAMILY.DAT"));
      EXPECT_EQ(dir.Read("FAMILY.DOC"), samples.Read("FAMILY.DOC"));
    }
  }
}

// A list that cannot be created stops the run before it converts anything;
// the temporary file goes.
TEST(CorvennaReview, AListThatCannotBeCreatedStopsTheRun) {
  TempDir dir;
  CopySamples(dir);
  // The directory "none" does not exist, so the list cannot be opened.
  RunResult run = Corvenna(dir, {"--gedcom", "family", "--output", "out", "--review", "none/r.txt"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, "corvenna: Cannot open NONE/R.TXT.  Program halted\n");
  EXPECT_FALSE(dir.Exists("$$VRH$$.GED"));
  EXPECT_EQ(dir.Read("out.GED"), "");
}

// A run that stops leaves the list with the findings up to the stop.
TEST(CorvennaReview, AStopInMidRunLeavesTheFindingsSoFar) {
  // The first record gives a finding and lets the run go on, the second stops at the missing sex,
  // and the third gives a finding only if the run gets past the second.
  DatFields titled{"K1", "John Smith Jr.", "M", "1", "Birth", "1850", "Boston", "", "", "", "", ""};
  DatFields unmarked{"K2", "Ann Smith", "", "2", "MARR", "1870", "Boston", "H-Tom Wood", "", "", "", ""};
  DatFields census{"K3", "Tom Wood", "M", "3", "Census", "1880", "Boston", "", "", "", "", ""};
  TempDir dir;
  dir.Write("IN.DAT", tools::DatFile("3", {titled, unmarked, census}));
  const std::string before = "record 1 (K1 John Smith Jr.): title \"Jr.\" taken from the name; written as 1 TITL\n";

  RunResult batch = Corvenna(dir, {"--gedcom", "IN", "--output", "out", "--review", "r.txt"});
  EXPECT_EQ(batch.ExitCode, 1);
  EXPECT_EQ(dir.Read("r.txt"), before + "record 2 (K2 Ann Smith): no sex; the run was stopped, as no --missing-sex was given\n");

  // "q" answers the missing-sex question by stopping. Unlike the batch run, which has nobody to
  // ask, this exits with 0 and reports the incomplete output after the list.
  RunResult dialogue = Corvenna(dir, {"--review", "-"}, "gIN\n\nout\nn\nn\nq\n");
  EXPECT_EQ(dialogue.ExitCode, 0);
  EXPECT_EQ(dialogue.Err, before + "record 2 (K2 Ann Smith): no sex; the run was stopped at the missing-sex question\n"
                          "corvenna: OUT.GED is incomplete: the run was stopped at the missing-sex question.\n");

  // "f" supplies the sex, so record 3 is reached. The list reuses the name r.txt, and the
  // comparison of the whole file shows that the batch run's list was replaced, not added to.
  RunResult answered = Corvenna(dir, {"--review", "r.txt"}, "gIN\n\nout\nn\nn\nf\n");
  EXPECT_EQ(answered.ExitCode, 0);
  EXPECT_EQ(dir.Read("r.txt"), before + "record 2 (K2 Ann Smith): no sex; F given at the missing-sex question\n"
                                        "record 3 (K3 Tom Wood): unknown event \"Census\"; kept in a note\n");

  // A full disk: the GEDCOM file, which grows faster, fills it first.
  census.EventPlace = std::string(40, 'p');
  // The long place and remarks swell each record's GEDCOM lines but not its finding. The full list
  // would be about 131,000 bytes, under the limit of 200000, so the list itself never reaches it.
  census.Remarks = std::string(49, 'r');
  std::vector<DatFields> many(2000, census);
  dir.Write("BIG.DAT", tools::DatFile("2000", many));
  RunResult full = Corvenna(dir, {"--gedcom", "BIG", "--output", "big", "--review", "big.txt"}, "", 200000);
  EXPECT_EQ(full.ExitCode, 1);
  EXPECT_EQ(full.Err, "corvenna: Error, disk full.  Program halted\n");
  std::string kept = dir.Read("big.txt");
  std::string all;
  // Builds the list of an unstopped run. What was kept must be a beginning of it, neither empty
  // nor complete, and must end with a whole line.
  for (int record = 1; record <= 2000; ++record) {
    all += "record " + std::to_string(record) + " (K3 Tom Wood): unknown event \"Census\"; kept in a note\n";
  }
  EXPECT_GT(kept.size(), 0u);
  EXPECT_LT(kept.size(), all.size());
  EXPECT_EQ(kept, all.substr(0, kept.size()));
  EXPECT_TRUE(kept.ends_with("\n"));
}

// On a terminal the list waits until the terminal is restored, below the
// last screen.
TEST(CorvennaReview, TheListOnStandardErrorFollowsTheRestoredTerminal) {
  testing_support::PtyRun run;
  CopySamples(run.Directory());
  run.SetArguments({"--review", "-"});
  ASSERT_TRUE(run.Start(80, 25));
  // Keys are sent only once the title is on the screen, when the program is known to be running.
  ASSERT_TRUE(run.ReadUntil("Varnhold Conversion Utility")) << run.Output();
  // Enter on a terminal sends a carriage return, where the piped runs use a newline.
  run.Send("gfamily\r\rfamily\rn\rn\r");
  ASSERT_TRUE(run.ReadToEnd()) << run.Output();
  int status = run.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::string lines = kSampleFindings;
  // The terminal turns each newline into "\r\n", so the expected text gets the same. After the
  // insertion the newline sits at at + 1, and the step of 2 passes it; a step of 1 would find it
  // again and never end.
  for (std::size_t at = 0; (at = lines.find('\n', at)) != std::string::npos; at += 2) lines.insert(at, "\r");
  const std::string& out = run.Output();
  // On failure only the last 600 bytes are shown; the minimum keeps the start from going below
  // zero when there is less output.
  EXPECT_TRUE(out.ends_with(lines)) << out.substr(out.size() - std::min<std::size_t>(out.size(), 600));
  // After the terminal shows its cursor again.
  EXPECT_GT(out.rfind(lines), out.rfind("\x1b[?25h"));
}

}  // namespace
