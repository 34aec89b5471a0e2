// Runs the built converter in scripted mode in a fresh directory and
// compares the files it writes byte for byte and its final screen.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/date.h"
#include "tests/support/run_program.h"
#include "tests/support/samples.h"
#include "tools/research_data.h"

namespace {

using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using tools::DatFields;

// Drives the converter through its console dialogue and checks what a user would be left with:
// exit code, error text, final screen and files. The tests build their input in a fresh directory,
// hand a string of keys to Convert, and then read the result back. Several share the records of
// ThreeRecords, whose expected ASCII form comes from AsciiLines. Screen rows count from 1, so a
// message that moves by one line fails a test even when its wording is unchanged.
const std::vector<std::string> kBanner = {
    "                         Varnhold Conversion Utility",
    "                           Version 1.3, 3 Sep 1991",
};

// The keys are the whole console input of the run. Menu and yes/no keys act at once, while names
// and orientation answers need "\n", so "afamily\nout\n" is the key a, then two names. If the keys
// run out while a question is open, the run ends with exit code 100.
RunResult Convert(const TempDir& dir, const std::string& keys) { return RunProgram(CORVENNA_PATH, dir.Path(), keys); }

// The values carry the awkward cases: commas inside places and relatives, two leading blanks
// before Mary Smith, quotes around Nan, and empty fields between filled ones. Several tests take
// only the first record or cut the list short, so a change of order or content reaches their
// expected results too.
std::vector<DatFields> ThreeRecords() {
  return {
      {"KEY-1", "John Henry Smith", "M", "1234", "BIRTH", "12 MAR 1850", "Springfield, Greene, Missouri", "",
       "", "", "", "Family bible"},
      {"KEY-2", "  Mary Smith", "F", "", "Died", "1901", "Boston", "H-John Henry Smith", "1234", "", "", ""},
      {"KEY-3", "Ann \"Nan\" Wood", "F", "7", "MARR", "", "", "F-Tom Wood, Sr. M-Eve", "", "", "9", "x"},
  };
}

// An ASCII line is the record's own bytes followed by CR LF, so the expected text is built with
// the same DatBytes that gives a record its form in the input. An empty list gives an empty
// string, which the header count test relies on for its zero cases.
std::string AsciiLines(const std::vector<DatFields>& records) {
  std::string text;
  for (const DatFields& record : records) text += tools::DatBytes(record) + "\r\n";
  return text;
}

TEST(CorvennaRun, AsciiFileRepeatsEveryRecordAndShowsTheTotals) {
  TempDir dir;
  dir.Write("FAMILY.DAT", tools::DatFile("3", ThreeRecords()));
  // Neither name is typed with an extension: the data file is found as FAMILY.DAT and the output
  // is created as out.txt. The box on the screen shows both names in capitals, while the file on
  // disk keeps the typed case.
  RunResult run = Convert(dir, "afamily\nout\n");

  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(dir.Read("out.txt"), AsciiLines(ThreeRecords()));
  std::vector<std::string> screen = {
      kBanner[0],
      kBanner[1],
      "",
      "",
      "╔══════════════════════════════════════════════════════════════════════════════╗",
      "║                                                                              ║",
      "║                                 FAMILY.DAT                                   ║",
      "║                                  OUT.TXT                                     ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "╚══════════════════════════════════════════════════════════════════════════════╝",
      "",
      "",
      "                        VRH Records in file:           3",
      "                        VRH records read:              3",
      "                        ASCII lines written            3",
      "                        MRINs created:                 0",
      "                        GedCom lines written:          0",
      "",
      "",
      "",
      "             Ascii/Delimited file finished, no errors discovered.",
      "",
      "",
  };
  // The whole screen is compared, blank rows included, so this is the reference for the row
  // numbers used elsewhere: the data file name is on row 7, the counters fill rows 15 to 19 and
  // the end message is on row 23.
  EXPECT_EQ(run.Lines(), screen);
}

TEST(CorvennaRun, DelimitedFileQuotesEveryFieldAndDoublesQuotes) {
  TempDir dir;
  std::vector<DatFields> records = ThreeRecords();
  records.push_back(DatFields{});  // all blank
  // The runs of 51 and 49 letters must come out at full length, with nothing cut off or spilled
  // into a neighbouring field.
  records.push_back({"K", "N", "M", "", "", "", "", std::string(51, 'R'), "", "", "", std::string(49, 'Z')});
  dir.Write("in.dat", tools::DatFile("5", records));
  RunResult run = Convert(dir, "Cin.dat\nout.csv\n");

  EXPECT_EQ(run.ExitCode, 0);
  // Every field is quoted, even an empty one, so the blank record still gives twelve pairs of
  // quotes. A quote inside a field is doubled: Ann "Nan" Wood becomes "Ann ""Nan"" Wood". Leading
  // blanks stay, as in "  Mary Smith", and no heading line comes first.
  EXPECT_EQ(dir.Read("out.csv"),
            "\"KEY-1\",\"John Henry Smith\",\"M\",\"1234\",\"BIRTH\",\"12 MAR 1850\","
            "\"Springfield, Greene, Missouri\",\"\",\"\",\"\",\"\",\"Family bible\"\r\n"
            "\"KEY-2\",\"  Mary Smith\",\"F\",\"\",\"Died\",\"1901\",\"Boston\",\"H-John Henry Smith\","
            "\"1234\",\"\",\"\",\"\"\r\n"
            "\"KEY-3\",\"Ann \"\"Nan\"\" Wood\",\"F\",\"7\",\"MARR\",\"\",\"\",\"F-Tom Wood, Sr. M-Eve\","
            "\"\",\"\",\"9\",\"x\"\r\n"
            "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
            "\"K\",\"N\",\"M\",\"\",\"\",\"\",\"\",\"" + std::string(51, 'R') + "\",\"\",\"\",\"\",\"" +
                std::string(49, 'Z') + "\"\r\n");
  EXPECT_EQ(run.Row(17), "                        Delimited lines written        5");
}

// The header's count decides how many records are converted, but never
// more than the file holds.
TEST(CorvennaRun, HeaderCountDecidesHowManyRecordsAreWritten) {
  struct Case {
    std::string CountText;
    std::size_t Records;  // data records in the file
    std::size_t Written;
  };
  // A count that isn't a plain number converts nothing: "25x" gives 0 records, not 25. Blanks
  // around the digits and leading zeros do no harm. A count above the real number, such as 10 with
  // three records, stops at the end of the file without an error, and a negative one writes
  // nothing.
  const Case cases[] = {
      {"2", 3, 2},     {"   3   ", 3, 3}, {"000000000000003", 3, 3}, {"25x", 3, 0},
      {"abc", 3, 0},   {"", 3, 0},        {"10", 3, 3},              {"-4", 3, 0},
      {"99999999999", 3, 0},  // beyond 32 bits
      {"12345678901234567", 3, 0},  // digits past the 15th character count for nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("count text '" + c.CountText + "'");
    TempDir dir;
    std::vector<DatFields> records = ThreeRecords();
    records.resize(c.Records);
    dir.Write("f.dat", tools::DatFile(c.CountText, records));
    RunResult run = Convert(dir, "af.dat\nout\n");
    EXPECT_EQ(run.ExitCode, 0);
    // Written may not exceed Records in the table, or this range would run past the end of the
    // vector.
    std::vector<DatFields> written(records.begin(), records.begin() + static_cast<long>(c.Written));
    EXPECT_EQ(dir.Read("out.txt"), AsciiLines(written));
  }
}

// One missing byte is enough to drop the last record: the header still says 3, but only two whole
// records remain. The run writes those two and ends normally instead of reporting a read error.
TEST(CorvennaRun, ShortLastRecordIsNotARecord) {
  TempDir dir;
  std::string bytes = tools::DatFile("3", ThreeRecords());
  dir.Write("f.dat", bytes.substr(0, bytes.size() - 1));
  RunResult run = Convert(dir, "af.dat\nout\n");
  EXPECT_EQ(run.ExitCode, 0);
  std::vector<DatFields> two = ThreeRecords();
  two.resize(2);
  EXPECT_EQ(dir.Read("out.txt"), AsciiLines(two));
}

TEST(CorvennaRun, FileErrorsEndWithTheRunTimeErrorReport) {
  struct Case {
    std::string Name;
    std::string DatBytes;
    std::string Keys;
    int ExitCode;
    std::string Report;
  };
  // The report repeats the name as typed plus any extension added by the program, not the name on
  // disk: "ah" gives h.DAT although the file is h.dat. An input without a single data record is a
  // read error even when its header count is 0. The last two cases end the keys at the menu and in
  // the middle of a name.
  const Case cases[] = {
      {"header only", tools::HeaderBytes("0"), "ah\nout\n", 100, "Runtime error 100 at read of h.DAT."},
      {"empty file", "", "ah.dat\nout\n", 100, "Runtime error 100 at read of h.dat."},
      {"output directory missing", tools::DatFile("1", {DatFields{}}), "ah.dat\nnowhere\\out\n", 3,
       "Runtime error 3 at create of nowhere\\out.txt."},
      {"output is a directory", tools::DatFile("1", {DatFields{}}), "ah.dat\nsub.txt\n", 5,
       "Runtime error 5 at create of sub.txt."},
      {"output that cannot grow", tools::DatFile("1", {DatFields{}}), "ah.dat\nfull.txt\n", 101,
       "Runtime error 101 at write to full.txt."},
      {"keys run out at the menu", "", "", 100, "Runtime error 100 at console input."},
      {"keys run out in a name", tools::DatFile("1", {DatFields{}}), "ah.d", 100,
       "Runtime error 100 at console input."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    dir.Write("h.dat", c.DatBytes);
    ::mkdir(dir.File("sub.txt").c_str(), 0755);
    // The device opens normally and refuses each write for lack of space. That is why this case
    // reports error 101 at write, while the directory named sub.txt already fails at create with
    // error 5.
    ASSERT_EQ(::symlink("/dev/full", dir.File("full.txt").c_str()), 0);
    RunResult run = Convert(dir, c.Keys);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_EQ(run.Err, c.Report + "\n");
    // On the screen the report starts in column 1, where it may wrap.
    EXPECT_NE(run.Out.find("Runtime"), std::string::npos);
    // Whatever the failure, the input must be left byte for byte as it was.
    EXPECT_EQ(dir.Read("h.dat"), c.DatBytes);
  }
}

TEST(CorvennaRun, TheRunTimeErrorReportStartsARowOfItsOwn) {
  struct Case {
    std::string Name;
    std::string Keys;
    int Row;  // of the report
    std::string Above;
    std::string Report;
  };
  // The three cases leave the cursor in different places: behind a counter on row 19, behind a
  // question on row 11, and already in column 1 after the Enter that closed a name. In the last
  // one the report takes row 15 directly below the name on row 14, with no empty row between.
  const Case cases[] = {
      {"after a counter", "af\nfull.txt\n", 20, "                        GedCom lines written:          0",
       "Runtime error 101 at write to full.txt."},
      {"after a question", "", 12, "        Would you like a Gedcom, Ascii, Comma delimited file, or Quit -",
       "Runtime error 100 at console input."},
      {"in column 1 after a typed name", "af\nnowhere\\out\n", 15,
       "  Enter name of ASCII/Delimited file to write - nowhere\\out", "Runtime error 3 at create of nowhere\\out.txt."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    dir.Write("f.dat", tools::DatFile("3", ThreeRecords()));
    ASSERT_EQ(::symlink("/dev/full", dir.File("full.txt").c_str()), 0);
    RunResult run = Convert(dir, c.Keys);
    EXPECT_EQ(run.Err, c.Report + "\n");
    EXPECT_EQ(run.Row(c.Row - 1), c.Above);
    EXPECT_EQ(run.Row(c.Row), c.Report);
    EXPECT_EQ(run.Row(c.Row + 1), "");
  }
}

TEST(CorvennaRun, MenuRepeatsUntilAValidKeyAndQuitCreatesNothing) {
  TempDir dir;
  // The keys x, 7 and Enter are all refused, and q then quits without an Enter of its own. The
  // question must still stand on row 11 with none of these keys echoed behind it.
  RunResult run = Convert(dir, "x7\nq");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Row(11),
            "        Would you like a Gedcom, Ascii, Comma delimited file, or Quit -");
  EXPECT_EQ(run.Row(1), kBanner[0]);
  EXPECT_EQ(run.Row(2), kBanner[1]);
  EXPECT_TRUE(dir.Names().empty());
}

TEST(CorvennaRun, DataFileNotFoundAsksAgainOrStops) {
  TempDir dir;
  dir.Write("family.dat", tools::DatFile("1", {ThreeRecords()[0]}));
  // 'y' asks again; the second name is found case-insensitively.
  RunResult again = Convert(dir, "amissing\nyFAMILY\nout\n");
  EXPECT_EQ(again.ExitCode, 0);
  EXPECT_EQ(dir.Read("out.txt"), AsciiLines({ThreeRecords()[0]}));
  EXPECT_EQ(again.Row(7), "║                                 FAMILY.DAT                                   ║");

  TempDir other;
  ::mkdir(other.File("folder.dat").c_str(), 0755);
  // A directory whose name fits is treated as a file that was not found: the same question comes
  // up, and n ends the run with exit code 0.
  RunResult directory = Convert(other, "afolder\nn");
  EXPECT_EQ(directory.ExitCode, 0);
  EXPECT_EQ(directory.Row(11), "           Enter name of the DAT file to read - folder");
  EXPECT_EQ(other.Names(), std::vector<std::string>{"folder.dat"});
  ::rmdir(other.File("folder.dat").c_str());

  RunResult stop = Convert(other, "amissing\nn");
  EXPECT_EQ(stop.ExitCode, 0);
  EXPECT_EQ(stop.Row(11), "           Enter name of the DAT file to read - missing");
  // After n the question is gone from row 22. In the run below, where the keys end before an
  // answer, it is still there and the error report follows on row 23.
  EXPECT_EQ(stop.Row(22), "");
  EXPECT_TRUE(other.Names().empty());

  RunResult asked = Convert(other, "amissing\n");
  EXPECT_EQ(asked.ExitCode, 100);
  EXPECT_EQ(asked.Row(22), "              File not found, do you wish to continue (Yes/No) ? -");
  EXPECT_EQ(asked.Row(23), "Runtime error 100 at console input.");
}

TEST(CorvennaRun, FlatNameWithAnInputExtensionIsRefusedBeforeAnythingIsCreated) {
  // The check ignores letter case and doesn't need the extension to match exactly: "my.data" is
  // refused because it contains ".dat". The refusal is a normal end with exit code 0.
  for (std::string name : {"my.data", "notes.Doc"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    dir.Write("f.dat", tools::DatFile("1", {DatFields{}}));
    RunResult run = Convert(dir, "af\n" + name + "\n");
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Row(14), "  Enter name of ASCII/Delimited file to write - " + name);
    EXPECT_EQ(run.Row(15), "                        Do not use this file extension");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"f.dat"});
  }
}

TEST(CorvennaRun, OutputThatIsTheDataFileIsRefusedAndTheDataFileKept) {
  TempDir dir;
  std::string bytes = tools::DatFile("1", {ThreeRecords()[0]});
  dir.Write("f.dat", bytes);
  // The link makes out.txt and f.dat the same file under two names, so comparing names alone would
  // miss it. Opening the output for writing would empty the data file before it was read.
  ASSERT_EQ(::symlink("f.dat", dir.File("out.txt").c_str()), 0);
  RunResult flat = Convert(dir, "af\nout\n");
  EXPECT_EQ(flat.ExitCode, 0);
  EXPECT_EQ(flat.Row(15), "Cannot open OUT.TXT.  Program halted");
  EXPECT_EQ(dir.Read("f.dat"), bytes);

  // A GEDCOM name holding both extensions names the data file itself.
  dir.Write("c.ged.dat", bytes);
  RunResult ged = Convert(dir, "gc.ged.dat\n\nc.ged.dat\n");
  EXPECT_EQ(ged.ExitCode, 0);
  EXPECT_EQ(ged.Row(15), "Cannot open C.GED.DAT.  Program halted");
  EXPECT_EQ(dir.Read("c.ged.dat"), bytes);
  EXPECT_FALSE(dir.Exists("$$VRH$$.GED"));
}

// The GEDCOM name may name neither an input nor the temporary family file.
TEST(CorvennaRun, GedcomNameOfAnInputOrTheFamilyFileIsRefused) {
  struct Case {
    std::string GedName, Message;
  };
  // The first name becomes the family file only after .GED is added. The other two already contain
  // .ged, so nothing is added and they name the notes file and the data file themselves. The
  // refusal must come before any file is created, which the directory listing below confirms.
  const Case cases[] = {
      {"$$VRH$$", "Cannot open $$VRH$$.GED.  Program halted"},
      {"n.ged.doc", "Cannot open N.GED.DOC.  Program halted"},
      {"f.ged.dat", "Cannot open F.GED.DAT.  Program halted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.GedName);
    TempDir dir;
    std::string data = tools::DatFile("1", {ThreeRecords()[0]});
    std::string notes = tools::DocBytes("KEY-1", "note");
    dir.Write("f.ged.dat", data);
    dir.Write("n.ged.doc", notes);
    RunResult run = Convert(dir, "gf.ged.dat\nn.ged.doc\n" + c.GedName + "\n");
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Row(15), c.Message);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"f.ged.dat", "n.ged.doc"}));
    EXPECT_EQ(dir.Read("f.ged.dat"), data);
    EXPECT_EQ(dir.Read("n.ged.doc"), notes);
  }
}

TEST(CorvennaRun, GedcomDialogueRunsToTheEndAndErasesTheFamilyFile) {
  TempDir dir;
  dir.Write("FAMILY.DAT", tools::DatFile("1", {ThreeRecords()[0]}));
  dir.Write("FAMILY.DOC", tools::DocBytes("KEY-1", "A note"));
  // Notes file: 'f' then 'amily'; orientation: an empty line and 'x' ask
  // again, then 'No thanks' and 'yes'.
  RunResult run = Convert(dir, "gfamily\nfamily\nc:out\n\nx\nNo thanks\nyes\n");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Row(7), "║                                 FAMILY.DAT                                   ║");
  EXPECT_EQ(run.Row(9), "║                                 FAMILY.DOC                                   ║");
  EXPECT_EQ(run.Row(10), "║                                 C:OUT.GED                                    ║");
  EXPECT_EQ(run.Row(17), "                        RINs created:");
  EXPECT_EQ(run.Row(23), "                 GedCom file finished, no errors discovered.");
  EXPECT_FALSE(dir.Exists("$$VRH$$.GED"));
  // The note from the notes file comes before the remark held in the record itself. The record
  // names no relatives, so no family follows the person.
  EXPECT_EQ(dir.Read("out.GED"),
            "0 HEAD\r\n1 SOUR Varnhold\r\n1 DEST PAF\r\n1 DATE " + common::TodayDate(0) +
                "\r\n1 FILE C:OUT.GED\r\n0 @S1@ SUBM\r\n"
                "1 COMM This file was made with the program Corvenna by Tavisham\r\n"
                "0 @I1@ INDI\r\n1 NAME John Henry /Smith/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 12 MAR 1850\r\n"
                "2 PLAC Missouri, Greene, Springfield\r\n1 REFN 1234\r\n1 NOTE A note\r\n1 NOTE Family bible\r\n"
                "0 TRLR\r\n");
}

// Both output files are created before the orientation questions are asked. Quitting there leaves
// them behind: the GEDCOM file empty and the family file not erased, unlike a run that reaches its
// end.
TEST(CorvennaRun, QuitAtTheOrientationQuestionsLeavesTheCreatedFiles) {
  TempDir dir;
  dir.Write("f.dat", tools::DatFile("1", {DatFields{}}));
  RunResult run = Convert(dir, "gf\n\nout\nquit\n");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Row(17), " ║ Are the names reversed (last name first) in the name and related fields?  ║");
  EXPECT_EQ(run.Row(18), " ║                       Enter (Y)es, (N)o, or (Q)uit - quit                 ║");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"$$VRH$$.GED", "f.dat", "out.GED"}));
  EXPECT_EQ(dir.Read("out.GED"), "");
}

TEST(CorvennaRun, TypedKeysKeepToTheBoxAndToTheCharacterSet) {
  TempDir dir;
  dir.Write("f.dat", tools::DatFile("1", {DatFields{}}));
  // A euro sign and a z with a dot above have no CP437 form: they are not
  // taken into the names. The answer's echo stops before the frame.
  RunResult run = Convert(dir, "gf\xe2\x82\xac\n\nout\xc5\xbc\nquit" + std::string(30, 'x') + "\n");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Row(18), " ║                       Enter (Y)es, (N)o, or (Q)uit - quitxxxxxxxxxxxxxxxxx║");
  EXPECT_EQ(run.Row(19), " ║                                                                           ║");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"$$VRH$$.GED", "f.dat", "out.GED"}));
}

TEST(CorvennaRun, NotesFileNotFoundThenEnterMeansNoNotes) {
  TempDir dir;
  dir.Write("f.dat", tools::DatFile("1", {DatFields{}}));
  // After the missing notes file, y asks for the name again and the empty line that follows means
  // no notes. Row 9 of the box, where the notes file would be named, therefore stays blank.
  RunResult run = Convert(dir, "gf\nnotes\ny\nout\nn\nn\n");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Row(9), "║                                                                              ║");
  EXPECT_EQ(run.Row(10), "║                                  OUT.GED                                     ║");
}

TEST(CorvennaRun, RandomBytesNeverCrashTheConverter) {
  // The fixed seed gives the same bytes on every run, so a failing round can be repeated. The
  // arithmetic is unsigned, where overflow wraps by definition.
  unsigned seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<char>((seed >> 16) & 0xFF);
  };
  for (int round = 0; round < 8; ++round) {
    TempDir dir;
    // The sizes grow unevenly so that files also end in the middle of a record: round 0 has 256
    // bytes, round 1 has 512 + 37 = 549.
    std::string bytes(256 * static_cast<std::size_t>(round + 1) + static_cast<std::size_t>(round * 37), ' ');
    for (char& c : bytes) c = next();
    // Half the rounds get a readable count, so that records are converted.
    if (round % 2 == 0) bytes.replace(0, 4, std::to_string(round + 1) + "   ");
    dir.Write("r.dat", bytes);
    RunResult run = Convert(dir, round % 2 == 0 ? "cr.dat\nout\n" : "ar.dat\nout\n");
    SCOPED_TRACE(round);
    EXPECT_EQ(run.Signal, 0);
    // Random input may convert or end with the read error 100. Any other exit code, or death by a
    // signal, is a failure.
    EXPECT_TRUE(run.ExitCode == 0 || run.ExitCode == 100) << run.ExitCode;
    EXPECT_EQ(dir.Read("r.dat"), bytes);
  }
}

// The generator is run into an empty directory and its files are compared with the checked-in
// samples. Changing either one without the other fails here.
TEST(CorvennaExamples, GeneratorRemakesTheCommittedSamples) {
  TempDir dir;
  std::string command = std::string(MAKE_EXAMPLES_PATH) + " " + dir.Path();
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (std::string name : {"FAMILY.DAT", "FAMILY.DOC", "PAF/INDIV2.DAT", "PAF/NAME2.DAT", "PAF/MARR2.DAT",
                           "PAF/NAMADD2.DAT"}) {
    EXPECT_EQ(dir.Read(name), testing_support::SampleFile(name)) << name;
  }
}

// The sample conversion as a user runs it, with notes, compared with the
// checked-in files made by the program: one with the README's answers (names
// and places as stored), one with both orientations reversed. The "1 DATE"
// line holds the day of the run and is left out of the comparison.
TEST(CorvennaExamples, TheSampleConversionGivesTheExpectedGedcomFiles) {
  // The search for the end of the line starts at date + 2 to step over the line break in front of
  // "1 DATE"; otherwise it would find that same break and remove nothing. Event dates are level 2
  // lines and stay in the comparison.
  auto withoutDate = [](const std::string& ged) {
    std::size_t date = ged.find("\r\n1 DATE ");
    if (date == std::string::npos) return ged;
    return ged.substr(0, date) + ged.substr(ged.find("\r\n", date + 2));
  };
  const std::string examples = std::string(SOURCE_DIR) + "/examples/";
  struct Case {
    std::string Answers, Expected;
  };
  for (const Case& c : {Case{"n\nn\n", "FAMILY.GED"}, Case{"y\ny\n", "FAMILY-REVERSED.GED"}}) {
    SCOPED_TRACE(c.Expected);
    TempDir dir;
    for (const char* name : {"FAMILY.DAT", "FAMILY.DOC"}) {
      dir.Write(name, testing_support::ReadFile(examples + name));
    }
    RunResult run = Convert(dir, "gfamily\nfamily\nfamily\n" + c.Answers);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Row(23), "                 GedCom file finished, no errors discovered.");
    // The listing also proves that the temporary family file was erased. The output keeps the
    // typed lower case with the added extension in capitals, next to inputs named in capitals.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"FAMILY.DAT", "FAMILY.DOC", "family.GED"}));
    std::string expected = testing_support::ReadFile(examples + "expected/" + c.Expected);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(withoutDate(dir.Read("family.GED")), withoutDate(expected));
  }
}

}  // namespace
