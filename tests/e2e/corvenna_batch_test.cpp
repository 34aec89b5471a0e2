// The converter's command line: --help, --version, usage errors, and runs
// whose questions are answered by options, compared with the dialogue.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/date.h"
#include "common/text.h"
#include "platform/cp437.h"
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

// Runs the converter with nothing to read on standard input, so a question it asked would get no
// typed answer: whatever it needs has to come from the arguments. The size limit is handed to
// RunProgram, and one row of the stops test sets it to make a write fail.
RunResult Batch(const TempDir& dir, std::vector<std::string> arguments, unsigned long fileSizeLimit = 0) {
  RunOptions options;
  options.Arguments = std::move(arguments);
  options.FileSizeLimit = fileSizeLimit;
  return RunProgram(CORVENNA_PATH, dir.Path(), "", options);
}

// The counterpart of Batch: the answers arrive as typed keys, one line per question, and the
// arguments carry switches such as --utf8. Tests run both in separate folders and compare the
// results.
RunResult Dialogue(const TempDir& dir, const std::string& keys, std::vector<std::string> arguments = {}) {
  RunOptions options;
  options.Arguments = std::move(arguments);
  return RunProgram(CORVENNA_PATH, dir.Path(), keys, options);
}

// A file without its "1 DATE" line, which holds the day of the run.
std::string WithoutDate(const std::string& text) {
  // The match includes the line break before the date line, so the line is cut from that break up
  // to the next one: "1 DEST PAF\r\n1 DATE 5 MAY 2001\r\n1 SUBM" becomes "1 DEST PAF\r\n1 SUBM".
  std::size_t date = text.find("\r\n1 DATE ");
  if (date == std::string::npos) return text;
  // The search for the end starts 2 past the match, because the match itself begins with "\r\n"
  // and would otherwise be found again, leaving the date in place.
  return text.substr(0, date) + text.substr(text.find("\r\n", date + 2));
}

// Both the set of file names and the contents must agree, so a leftover work file in one folder
// fails the check as well. ASSERT_EQ leaves this function before the loop if the names differ,
// which avoids reading files that are not there.
void ExpectSameFiles(const TempDir& expected, const TempDir& actual) {
  ASSERT_EQ(actual.Names(), expected.Names());
  for (const std::string& name : expected.Names()) {
    EXPECT_EQ(WithoutDate(actual.Read(name)), WithoutDate(expected.Read(name))) << name;
  }
}

// Repeats bytes, not characters: 61 times the two-byte "\xc3\xa9" gives 122 bytes but 61
// characters. The submitter tests use this to show that the limit of 60 counts characters.
std::string Repeated(const std::string& text, std::size_t times) {
  std::string repeated;
  for (std::size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// A usage error is two lines on standard error, the message and the pointer to --help. The table
// below compares standard error as a whole, so a change to the second line is made here once.
std::string Usage(const std::string& message) {
  return "corvenna: " + message + "\nTry 'corvenna --help'.\n";
}

TEST(CorvennaCommandLine, HelpVersionAndUsageErrorsDrawNoScreenAndTouchNoFile) {
  // Out is a beginning, so a help row need not repeat the whole text, while Err has to match in
  // full.
  struct Case {
    std::vector<std::string> Arguments;
    int ExitCode;
    std::string Out;  // what standard output starts with
    std::string Err;
  };
  // --help wins even beside complete conversion options, and --vers shows that a unique beginning
  // of a long name is enough. The submitter rows cover 61 characters, a byte that never occurs in
  // UTF-8 (ff), an overlong form (c0 af), a sequence cut short (c3) and two control characters, a
  // newline and U+0085. The literal "\xc0\xaf" "Ann" is split because a hex escape would take the
  // following A as another digit.
  const Case cases[] = {
      {{"--help"}, 0, "Usage: corvenna [--utf8] [--review FILE]\n", ""},
      {{"--version"}, 0, "corvenna 1.3\n", ""},
      {{"--vers"}, 0, "corvenna 1.3\n", ""},
      {{"-h"}, 0, "Usage: corvenna [--utf8] [--review FILE]\n", ""},
      {{"-V"}, 0, "corvenna 1.3\n", ""},
      {{"-q"}, 64, "", Usage("option '--quiet' needs --gedcom, --ascii or --csv")},
      {{"--ascii", "a", "-o"}, 64, "", Usage("option '-o' requires an argument")},
      {{"--gedcom", "x", "--output", "y", "--help"}, 0, "Usage: corvenna", ""},
      {{"--bogus"}, 64, "", Usage("unrecognized option '--bogus'")},
      {{"-g"}, 64, "", Usage("unrecognized option '-g'")},
      {{"--utf8=yes"}, 64, "", Usage("option '--utf8' doesn't allow an argument")},
      {{"--gedcom", "family", "--output"}, 64, "", Usage("option '--output' requires an argument")},
      {{"--gedcom", "--output", "o"}, 64, "", Usage("option '--gedcom' needs the name of a DAT file")},
      {{"--gedcom", "a", "--csv", "--output", "o"}, 64, "",
       Usage("only one of --gedcom, --ascii and --csv may be given")},
      {{"--gedcom", "a", "b", "--output", "o"}, 64, "", Usage("unexpected argument 'b'")},
      {{"--gedcom=a", "b", "--output", "o"}, 64, "", Usage("unexpected argument 'b'")},
      {{"--gedcom", "a"}, 64, "", Usage("option '--output' is needed with --gedcom")},
      {{"--ascii", "a", "--output", "o", "--notes", "n"}, 64, "", Usage("option '--notes' goes only with --gedcom")},
      {{"--csv", "a", "--output", "o", "--names-reversed"}, 64, "",
       Usage("option '--names-reversed' goes only with --gedcom")},
      {{"--gedcom", "a", "--output", "o", "--missing-sex", "x"}, 64, "",
       Usage("option '--missing-sex' takes M or F, not 'x'")},
      {{"--gedcom", "a", "--output", "o", "--submitter", "Ann"}, 64, "",
       Usage("option '--submitter' goes only with --utf8")},
      {{"--ascii", "a", "--output", "o", "--utf8", "--submitter", "Ann"}, 64, "",
       Usage("option '--submitter' goes only with --gedcom")},
      {{"--utf8", "--submitter", "Ann"}, 64, "", Usage("option '--submitter' needs --gedcom, --ascii or --csv")},
      {{"--gedcom", "a", "--output", "o", "--utf8", "--submitter="}, 64, "",
       Usage("option '--submitter' takes a name of 1 to 60 characters")},
      {{"--gedcom", "a", "--output", "o", "--utf8", "--submitter", "   "}, 64, "",
       Usage("option '--submitter' takes a name of 1 to 60 characters")},
      {{"--gedcom", "a", "--output", "o", "--utf8", "--submitter", Repeated("\xc3\xa9", 61)}, 64, "",
       Usage("option '--submitter' takes a name of 1 to 60 characters")},
      {{"--gedcom", "a", "--output", "o", "--utf8", "--submitter", "Ann\xff"}, 64, "",
       Usage("option '--submitter' takes a name in UTF-8")},
      {{"--gedcom", "a", "--output", "o", "--utf8", "--submitter", "\xc0\xaf" "Ann"}, 64, "",
       Usage("option '--submitter' takes a name in UTF-8")},
      {{"--gedcom", "a", "--output", "o", "--utf8", "--submitter", "Ann \xc3"}, 64, "",
       Usage("option '--submitter' takes a name in UTF-8")},
      {{"--gedcom", "a", "--output", "o", "--utf8", "--submitter", "Ann\nLee"}, 64, "",
       Usage("option '--submitter' takes a name without control characters")},
      {{"--gedcom", "a", "--output", "o", "--utf8", "--submitter", "Ann\xc2\x85Lee"}, 64, "",
       Usage("option '--submitter' takes a name without control characters")},
      {{"family.dat"}, 64, "", Usage("unexpected argument 'family.dat': give --gedcom, --ascii or --csv to convert it")},
      {{"--output", "o"}, 64, "", Usage("option '--output' needs --gedcom, --ascii or --csv")},
      {{"--ascii", "a", "--output", "o", "--review", "r"}, 64, "", Usage("option '--review' goes only with --gedcom")},
      {{"--csv", "a", "--output", "o", "--review=-"}, 64, "", Usage("option '--review' goes only with --gedcom")},
      {{"--review="}, 64, "", Usage("option '--review' needs the name of a file, or - for standard error")},
      {{"--gedcom", "a", "--output", "o", "--review="}, 64, "",
       Usage("option '--review' needs the name of a file, or - for standard error")},
      {{"--review", "r", "-q"}, 64, "", Usage("option '--quiet' needs --gedcom, --ascii or --csv")},
      {{"--review", "r", "--help"}, 0, "Usage: corvenna", ""},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& argument : c.Arguments) line += argument + " ";
    SCOPED_TRACE(line);
    // The folder starts empty, so inputs such as "a" and "family" do not exist. A row that gets
    // its usage message instead of "File not found" shows that the arguments are judged before the
    // input is looked for.
    TempDir dir;
    RunResult run = Batch(dir, c.Arguments);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_EQ(run.Out.substr(0, c.Out.size()), c.Out);
    // The comparison of beginnings above passes for any output when Out is empty, so silence on
    // standard output needs its own check.
    if (c.Out.empty()) {
      EXPECT_EQ(run.Out, "");
    }
    EXPECT_EQ(run.Err, c.Err);
    // No name at all may have appeared, neither an output nor a review file.
    EXPECT_TRUE(dir.Names().empty());
  }
}

TEST(CorvennaCommandLine, HelpFitsTheScreen) {
  TempDir dir;
  RunResult run = Batch(dir, {"--help"});
  std::size_t start = 0;
  // Walks the text one newline at a time; end - start is the length of a line without its newline,
  // and 79 leaves the last column of an 80-column screen free. Text after the final newline would
  // not be measured, as the loop stops when no newline is left.
  for (std::size_t end; (end = run.Out.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 79u) << run.Out.substr(start, end - start);
  }
  for (const char* option : {"--gedcom", "--ascii", "--csv", "--notes", "-o, --output", "--names-reversed",
                             "--places-reversed", "--missing-sex", "-q, --quiet", "--submitter", "--review", "--utf8",
                             "-h, --help", "-V, --version"}) {
    EXPECT_NE(run.Out.find(option), std::string::npos) << option;
  }
}

// The number at the end of a status screen row.
std::string CountOnRow(const RunResult& run, int row) {
  std::string text = run.Row(row);
  // For a row ending in " 228" this gives "228". Without a space, find_last_of returns npos, npos
  // + 1 wraps to 0 and the whole row comes back.
  return text.substr(text.find_last_of(' ') + 1);
}

// The status screen's totals as a run without the dialogue reports them.
std::string TotalsLine(const RunResult& dialogue, bool gedcom) {
  // Row 16 holds the records read for all output kinds, but row 17 depends on the kind:
  // individuals for GEDCOM, lines written for the other two. Rows 18 and 19 are read for GEDCOM
  // alone.
  std::string line = "corvenna: " + CountOnRow(dialogue, 16) + " records read, " + CountOnRow(dialogue, 17);
  if (!gedcom) return line + " lines written\n";
  return line + " individuals, " + CountOnRow(dialogue, 18) + " families, " + CountOnRow(dialogue, 19) +
         " GEDCOM lines\n";
}

// The same answers typed in the dialogue and given as options write the
// same files, byte for byte but for the date of the run.
TEST(CorvennaBatch, WritesWhatTheDialogueWritesForEveryOutputKind) {
  // One conversion told twice: Arguments for the run without questions, Keys for the dialogue.
  // DialogueArguments holds what the dialogue does not ask about, here --utf8.
  struct Case {
    std::vector<std::string> Arguments;
    std::string Keys;
    std::vector<std::string> DialogueArguments;
  };
  // The first key picks the kind (g, a or c). For GEDCOM the DAT name, the notes name, the output
  // name and the two yes-or-no answers on reversed names and places follow, one per line; the
  // other kinds take two names. An empty notes line matches "--notes=". The second row also puts
  // --output first and uses the = form, so order and spelling of the options are covered too.
  const Case cases[] = {
      {{"--gedcom", "family", "--notes", "family", "--output", "out"}, "gfamily\nfamily\nout\nn\nn\n", {}},
      {{"--output=out", "--gedcom=family", "--notes=", "--names-reversed", "--places-reversed"},
       "gfamily\n\nout\ny\ny\n",
       {}},
      {{"--utf8", "--gedcom", "FAMILY.DAT", "--notes", "FAMILY.DOC", "--output", "Out.ged"},
       "gFAMILY.DAT\nFAMILY.DOC\nOut.ged\nn\nn\n", {"--utf8"}},
      {{"--ascii", "family", "--output", "out"}, "afamily\nout\n", {}},
      {{"--csv", "family", "--output", "out.csv", "--utf8"}, "cfamily\nout.csv\n", {"--utf8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Keys);
    // Both runs write the same output name, so they need a folder each.
    TempDir dialogueDir, batchDir;
    CopySamples(dialogueDir);
    CopySamples(batchDir);
    RunResult dialogue = Dialogue(dialogueDir, c.Keys, c.DialogueArguments);
    ASSERT_EQ(dialogue.ExitCode, 0) << dialogue.Err;
    RunResult batch = Batch(batchDir, c.Arguments);
    EXPECT_EQ(batch.ExitCode, 0);
    EXPECT_EQ(batch.Out, "");
    // The expected totals are read off the dialogue's final screen, which ties the two ways of
    // reporting together. TotalsLine needs to know the kind, and the first key tells it.
    EXPECT_EQ(batch.Err, TotalsLine(dialogue, c.Keys[0] == 'g'));
    ExpectSameFiles(dialogueDir, batchDir);
    // Picks out the first row: it is the one with six arguments that starts with --gedcom. Its
    // totals are written out as numbers because the comparison with the dialogue would also pass
    // if both runs were wrong in the same way.
    if (c.Arguments.size() == 6 && c.Arguments[0] == "--gedcom") {
      EXPECT_EQ(batch.Err, "corvenna: 12 records read, 26 individuals, 11 families, 228 GEDCOM lines\n");
      // The census record of a person without a sex: she is the wife.
      EXPECT_NE(batchDir.Read("out.GED").find("\r\n0 @F8@ FAM\r\n1 HUSB @I17@\r\n1 WIFE @I16@\r\n"),
                std::string::npos);
    }
  }
}

TEST(CorvennaBatch, QuietLeavesOutTheTotalsAndShortOptionsAreTheLongOnes) {
  TempDir longDir, shortDir;
  CopySamples(longDir);
  CopySamples(shortDir);
  RunResult named = Batch(longDir, {"--gedcom", "family", "--notes", "family", "--output", "out"});
  ASSERT_EQ(named.ExitCode, 0) << named.Err;
  // "-qo out" is -q and -o in one word, with the value of -o in the next word.
  RunResult quiet = Batch(shortDir, {"--gedcom", "family", "--notes", "family", "-qo", "out"});
  EXPECT_EQ(quiet.ExitCode, 0);
  EXPECT_EQ(quiet.Out, "");
  EXPECT_EQ(quiet.Err, "");
  ExpectSameFiles(longDir, shortDir);

  // A stop still says why.
  RunResult missing = Batch(shortDir, {"--ascii", "none", "--quiet", "-o", "x"});
  // --quiet silences the totals and leaves both the message and the exit code of a failure alone.
  // The name is reported with the .DAT that the program added.
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_EQ(missing.Err, "corvenna: File not found: none.DAT\n");
}

// Every byte 128-255 in the research data, and in the notes.
std::vector<DatFields> HighByteRecords() {
  // Four records of 32 codes each, from 128, 160, 192 and 224, cover all 128 high bytes in the
  // last field. The name field gets the first eight of each group, so names are tested too. The
  // callers' record count "4" has to agree with this loop, and the notes file refers to the key
  // "K128" made here. Literals such as "P\x81" "blo " are split because b is a hex digit.
  std::vector<DatFields> records;
  for (int first = 128; first < 256; first += 32) {
    std::string bytes;
    for (int code = first; code < first + 32; ++code) bytes += static_cast<char>(code);
    records.push_back({"K" + std::to_string(first), "Jos\x82 P\x81" "blo " + bytes.substr(0, 8), "M", "1", "BIRTH",
                       "1850", "Pe\xa4" "a, Sm\x86land", "F-\x8f" "ke \x99" "st", "", "", "", bytes});
  }
  return records;
}

// Supplies the expected text, so the test below shows that the output agrees with the platform's
// conversion, not that the conversion itself is right.
std::string Cp437InUtf8(const std::string& text) { return platform::Cp437TextToUtf8(text); }

// Runs the same input with and without --utf8, converts the plain output as a whole and expects
// the UTF-8 output to equal it. A byte left unconverted, converted twice or changed elsewhere
// breaks the equality.
TEST(CorvennaBatch, Utf8WritesEachHighByteAsItsCp437CharacterAndNothingElseChanges) {
  struct Case {
    std::vector<std::string> Arguments;
    std::string Output;
  };
  const Case cases[] = {
      {{"--gedcom", "in", "--notes", "in", "--output", "out"}, "out.GED"},
      {{"--ascii", "in", "--output", "out"}, "out.txt"},
      {{"--csv", "in", "--output", "out"}, "out.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Output);
    TempDir plainDir, utf8Dir;
    for (const TempDir* dir : {&plainDir, &utf8Dir}) {
      dir->Write("in.DAT", tools::DatFile("4", HighByteRecords()));
      dir->Write("in.DOC", tools::DocBytes("K128", "Notes \x8e\x84", "\xe1\xfd"));
    }
    ASSERT_EQ(Batch(plainDir, c.Arguments).ExitCode, 0);
    std::vector<std::string> utf8Arguments = c.Arguments;
    // The runs differ in this one argument, so a difference between the files comes from it.
    utf8Arguments.push_back("--utf8");
    ASSERT_EQ(Batch(utf8Dir, utf8Arguments).ExitCode, 0);

    std::string plain = WithoutDate(plainDir.Read(c.Output));
    // Guards against an empty proof: if a byte never reached the plain output, the comparison
    // below could not show that it is converted. The cast matches the one in HighByteRecords, so
    // the codes compare equal whether char is signed or not.
    for (int code = 128; code < 256; ++code) {
      ASSERT_NE(plain.find(static_cast<char>(code)), std::string::npos) << "no byte " << code << " to convert";
    }
    std::string utf8 = WithoutDate(utf8Dir.Read(c.Output));
    // The GEDCOM file's header has its own test.
    if (c.Output == "out.GED") {
      // Both texts are cut at the first individual, since --utf8 changes the header in more than
      // its characters.
      plain = plain.substr(plain.find("0 @I1@"));
      utf8 = utf8.substr(utf8.find("0 @I1@"));
    }
    EXPECT_EQ(utf8, Cp437InUtf8(plain));
  }
}

// Ends the last line with a line break as well, as the converter's files do.
std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The header of a GEDCOM 5.5.1 file, with the day in capitals and the
// submitter's name exactly as given.
TEST(CorvennaBatch, Utf8GivesAGedcom551HeaderWithTheSubmitterGiven) {
  // Without a submitter the header says "Unknown". In the second row the blank after the name is
  // dropped, while the characters themselves pass through unchanged.
  struct Case {
    std::vector<std::string> Submitter;
    std::string Name;
  };
  // 60 characters in 120 bytes: the longest name accepted. The usage table refuses 61 characters,
  // so the two tests hold the limit from both sides.
  const std::string longest = Repeated("\xc5\x81", 60);  // "Ł", which CP437 lacks
  const Case cases[] = {
      {{}, "Unknown"},
      {{"--submitter", "\xc5\x81ukasz M\xc3\xbcller "}, "\xc5\x81ukasz M\xc3\xbcller"},
      {{"--submitter=" + longest}, longest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    dir.Write("in.DAT", tools::DatFile("1", {DatFields{"", "Ann Wood", "F", "", "", "", "", "", "", "", "", "x"}}));
    std::vector<std::string> arguments = {"--utf8", "--gedcom", "in", "--output", "Out.ged"};
    arguments.insert(arguments.end(), c.Submitter.begin(), c.Submitter.end());
    RunResult run = Batch(dir, arguments);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    std::string today = common::UpCaseText(common::TodayDate(0));
    // The complete file is compared, so an extra or missing line fails too. The FILE line shows
    // OUT.GED in capitals although the file on disk is Out.ged, and the note "x" of the record
    // becomes a NOTE with a CONT line.
    EXPECT_EQ(dir.Read("Out.ged"),
              CrLf({"0 HEAD", "1 SOUR VARNHOLD", "2 NAME Varnhold Conversion Utility", "2 VERS 1.3", "1 DEST PAF",
                    "1 DATE " + today, "1 SUBM @S1@", "1 FILE OUT.GED", "1 GEDC", "2 VERS 5.5.1",
                    "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8", "0 @S1@ SUBM", "1 NAME " + c.Name,
                    "1 NOTE This file was made with the program Corvenna by Tavisham", "0 @I1@ INDI",
                    "1 NAME Ann /Wood/", "1 SEX F", "1 NOTE", "2 CONT x", "0 TRLR"}));
  }
}

TEST(CorvennaBatch, ItsOwnStopsGoToStandardErrorWithExitCode1) {
  struct Case {
    std::vector<std::string> Arguments;
    int ExitCode;
    std::string Err;
    std::vector<std::string> Left;  // the files afterwards
    // Last and with a default, so that rows which need no limit can leave it out.
    unsigned long FileSizeLimit = 0;
  };
  // What remains when a run stops before it has created anything: the two sample files.
  const std::vector<std::string> samples = {"FAMILY.DAT", "FAMILY.DOC"};
  // Names are judged after the extension is added: "$$vrh$$" becomes $$VRH$$.GED, which is also
  // the name of the work file that the last row leaves behind. "FAMILY.DOC.txt" is refused
  // although it ends in .txt. "no/where" fails because there is no folder "no", and the exit code
  // is the number of the runtime error. In the last row the limit of 2000 bytes makes a write fail
  // midway, reported as a full disk, and the unfinished files stay.
  const Case cases[] = {
      {{"--gedcom", "nope", "--output", "o"}, 1, "corvenna: File not found: nope.DAT\n", samples},
      {{"--gedcom", "family", "--notes", "none", "--output", "o"}, 1, "corvenna: File not found: none.DOC\n", samples},
      {{"--csv", "family", "--output", "o.doc"}, 1, "corvenna: Do not use this file extension: o.doc\n", samples},
      {{"--gedcom", "family", "--output", "$$vrh$$"}, 1, "corvenna: Cannot open $$VRH$$.GED.  Program halted\n",
       samples},
      {{"--ascii", "family", "--output", "FAMILY.DOC.txt"}, 1,
       "corvenna: Do not use this file extension: FAMILY.DOC.txt\n", samples},
      {{"--ascii", "family", "--output", "no/where"}, 3, "corvenna: Runtime error 3 at create of no/where.txt.\n",
       samples},
      {{"--gedcom", "family", "--output", "o"}, 1, "corvenna: Error, disk full.  Program halted\n",
       {"$$VRH$$.GED", "FAMILY.DAT", "FAMILY.DOC", "o.GED"}, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Err);
    TempDir dir;
    CopySamples(dir);
    std::string dat = dir.Read("FAMILY.DAT");
    RunResult run = Batch(dir, c.Arguments, c.FileSizeLimit);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, c.Err);
    // The lists are compared in order, so a row gives its names sorted by byte: "$" before
    // capitals, capitals before small letters.
    EXPECT_EQ(dir.Names(), c.Left);
    // Whatever stopped the run, the research data must be unchanged.
    EXPECT_EQ(dir.Read("FAMILY.DAT"), dat);
  }
}

TEST(CorvennaBatch, AnOutputOverAnInputIsRefusedThroughALinkToo) {
  TempDir dir;
  CopySamples(dir);
  // The link's target is relative to its own folder, so o.txt leads to the sample DAT file.
  // Comparing the names alone would not reveal that the input and the output are one file.
  ASSERT_EQ(::symlink("FAMILY.DAT", dir.File("o.txt").c_str()), 0);
  std::string dat = dir.Read("FAMILY.DAT");
  RunResult run = Batch(dir, {"--ascii", "family", "--output", "o.txt"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, "corvenna: Cannot open O.TXT.  Program halted\n");
  // Opening the output for writing would have emptied the input through the link, so the contents
  // are checked besides the message.
  EXPECT_EQ(dir.Read("FAMILY.DAT"), dat);
}

// The second record is a marriage with an empty sex field, which raises the question. The first
// has a sex and raises none, which is why the last test can use it alone.
std::vector<DatFields> MarriageWithoutSex() {
  return {
      {"KEY-1", "John Smith", "M", "1", "BIRTH", "1850", "Boston", "", "", "", "", ""},
      {"KEY-2", "Mary Smith", "", "2", "MARR", "1872", "Boston", "H-John Smith", "1", "", "", ""},
  };
}

TEST(CorvennaBatch, AMarriageWithoutSexTakesTheGivenAnswerOrStopsNamingTheRecord) {
  struct Case {
    std::vector<std::string> Sex;
    std::string Typed;
    int ExitCode;
    std::string Err;
  };
  // The option and the typed answer are given in opposite case, so both are shown to accept
  // either. M and F produce the same totals, and it is the comparison of the files that tells them
  // apart.
  const Case cases[] = {
      {{"--missing-sex", "f"}, "F", 0, "corvenna: 2 records read, 3 individuals, 1 families, 31 GEDCOM lines\n"},
      {{"--missing-sex=M"}, "m", 0, "corvenna: 2 records read, 3 individuals, 1 families, 31 GEDCOM lines\n"},
      {{}, "q", 1,
       "corvenna: record 2 (KEY-2 Mary Smith) is a marriage without a sex; give --missing-sex M or F\n"
       "corvenna: OUT.GED is incomplete: the run was stopped at a marriage record without a sex.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    TempDir dialogueDir, batchDir;
    for (const TempDir* dir : {&dialogueDir, &batchDir}) dir->Write("in.DAT", tools::DatFile("2", MarriageWithoutSex()));
    // The empty line after "in" declines the notes file, and the two n answer the orientation
    // questions; the answer about the sex comes last, when the marriage is reached.
    RunResult dialogue = Dialogue(dialogueDir, "gin\n\nout\nn\nn\n" + c.Typed + "\n");
    ASSERT_EQ(dialogue.ExitCode, 0);
    // The dialogue's stop has its own words, and exit code 0.
    EXPECT_EQ(dialogue.Err, c.ExitCode == 0 ? ""
                                            : "corvenna: OUT.GED is incomplete: the run was stopped at the "
                                              "missing-sex question.\n");
    std::vector<std::string> arguments = {"--gedcom", "in", "--output", "out"};
    arguments.insert(arguments.end(), c.Sex.begin(), c.Sex.end());
    RunResult run = Batch(batchDir, arguments);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_EQ(run.Err, c.Err);
    // Also holds for the stopped run: both ways leave the same incomplete file under the same
    // name.
    ExpectSameFiles(dialogueDir, batchDir);
  }
}

// A name on the command line is a path as the system has it: no cut at 126
// characters, any character; the GEDCOM file shows it in CP437.
TEST(CorvennaBatch, NamesAreUsedAsGivenAndShownInCp437) {
  TempDir dir;
  dir.Write("in.DAT", tools::DatFile("1", {MarriageWithoutSex()[0]}));
  // 130 characters, longer than the cut at 126 but short enough for one folder name on the usual
  // file systems.
  const std::string folder(130, 'd');
  ASSERT_EQ(::mkdir(dir.File(folder).c_str(), 0700), 0);
  const std::string name = folder + "/\xc5\xbb" "ak \xc3\xa9";  // "Żak é": CP437 lacks the first letter
  RunResult run = Batch(dir, {"--gedcom", "in", "--output", name});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  ASSERT_TRUE(dir.Exists(name + ".GED"));
  std::string ged = dir.Read(name + ".GED");
  std::string upperFolder(130, 'D');
  // Capitals apply to the plain letters: "ak" becomes "AK", while é stays small as byte 82. The
  // letter that CP437 lacks becomes "?" in this line alone; the file on disk was found under its
  // full UTF-8 name above.
  EXPECT_NE(ged.find("\r\n1 FILE " + upperFolder + "/?AK \x82.GED\r\n"), std::string::npos);
}

}  // namespace
