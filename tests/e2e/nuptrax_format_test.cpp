// The marriage report as data: csv and tsv rows of the same marriages, in
// the same order, going where the text report goes.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/run_program.h"
#include "tools/paf_database.h"

namespace {

using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::ScriptedRun;
using testing_support::TempDir;
using tools::PackDate;
using tools::PafDatabase;

using Rows = std::vector<std::vector<std::string>>;

// Kept in sorted order, because the tests compare it directly with dir.Names() and sort again
// after adding an output file.
const std::vector<std::string> kDatabaseNames = {"INDIV2.DAT", "MARR2.DAT", "NAMADD2.DAT", "NAME2.DAT"};
// Ends every usage error expected here, as a second line after the one that names the option.
const std::string kTryHelp = "Try 'nuptrax --help'.\n";

// Gives the program arguments and no keys, so the criteria and the place of the output have to
// come from the command line.
RunResult Nuptrax(const TempDir& dir, const std::vector<std::string>& arguments) {
  RunOptions options;
  options.Arguments = arguments;
  return RunProgram(NUPTRAX_PATH, dir.Path(), "", options);
}

// Five marriages with what the rows must take care of: commas and quotes,
// CP437 letters, a day and a year the report aligns with blanks, a key
// holding a blank, no date, no husband.
PafDatabase Chapel() {
  PafDatabase db;
  // The expected rows rely on the order of these calls: people are numbered from 1, so Johann is
  // RIN 1 and Luise RIN 8, and the marriages below get the MRINs 1 to 5 in the same way.
  int johann = db.AddPerson({"Holtmann", "Johann", "Peter", "", ""});
  int anna = db.AddPerson({"Kessler", "Anna", "", "", ""});
  int margaretha = db.AddPerson({"Lindner", "Margaretha", "", "", ""});
  int friedrich = db.AddPerson({"Adler", "Friedrich", "", "", ""});
  // In CP437 \x81 is ü and \x94 is ö; the rows give both in UTF-8. A hex escape takes in every hex
  // digit that follows, so it can stand directly before l or r but not before a letter from a to
  // f.
  int joerg = db.AddPerson({"M\x81ller", "J\x94rg", "", "", ""});
  int elise = db.AddPerson({"Baumann", "Elise", "", "", ""});
  int willi = db.AddPerson({"Adler", "Wilhelm \"Willi\"", "", "", ""});
  int luise = db.AddPerson({"Brandt, geb. Vogt", "Luise", "", "", ""});
  db.AddMarriage(johann, anna, PackDate(1850, 6, 12), {"Springfield", "Greene", "Missouri", ""});
  db.AddMarriage(friedrich, margaretha, PackDate(1849, 0, 0, tools::kAbout), {"Ozark", "", "", ""});
  db.AddMarriage(joerg, elise, PackDate(1877, 10, 4), {"K\x94ln", "", "", ""});
  // Husband 0 is nobody on record: the row reads Unknown with RIN 0. Without a date the date field
  // is empty and the key is eight zeros.
  db.AddMarriage(0, margaretha, tools::NoDate());
  // The last argument makes it a double date, 850/851. The key keeps four places for the year, so
  // 850 is filled up with a blank, and a blank has a lower byte value than the digit 0.
  db.AddMarriage(willi, luise, PackDate(850, 0, 0, tools::kBefore, 1), {"Ozark", "", "", ""});
  db.SetHeaderFromCount();
  return db;
}

// The rows of Chapel() as they read back: the key " 8500000" sorts before
// the undated "00000000".
const Rows kChapelFields = {
    {"mrin", "date", "date_key", "place", "husband", "husband_rin", "wife", "wife_rin"},
    {"5", "Bef 850/851", " 8500000", "Ozark", "Wilhelm \"Willi\" Adler", "7", "Luise Brandt, geb. Vogt", "8"},
    {"4", "", "00000000", "", "Unknown", "0", "Margaretha Lindner", "3"},
    {"2", "Abt 1849", "18490000", "Ozark", "Friedrich Adler", "4", "Margaretha Lindner", "3"},
    {"1", "12 Jun 1850", "18500612", "Springfield, Greene, Missouri", "Johann Peter Holtmann", "1", "Anna Kessler",
     "2"},
    {"3", "4 Oct 1877", "18771004", "Köln", "Jörg Müller", "5", "Elise Baumann", "6"},
};

// Only a field holding a comma or a quote is quoted, and a quote inside it is doubled. The blank
// that starts the key of marriage 5 calls for no quotes.
const std::vector<std::string> kChapelCsv = {
    "mrin,date,date_key,place,husband,husband_rin,wife,wife_rin",
    "5,Bef 850/851, 8500000,Ozark,\"Wilhelm \"\"Willi\"\" Adler\",7,\"Luise Brandt, geb. Vogt\",8",
    "4,,00000000,,Unknown,0,Margaretha Lindner,3",
    "2,Abt 1849,18490000,Ozark,Friedrich Adler,4,Margaretha Lindner,3",
    "1,12 Jun 1850,18500612,\"Springfield, Greene, Missouri\",Johann Peter Holtmann,1,Anna Kessler,2",
    "3,4 Oct 1877,18771004,Köln,Jörg Müller,5,Elise Baumann,6",
};

// Tabs part the fields, so commas and quotes stand as they are, neither quoted nor doubled.
const std::vector<std::string> kChapelTsv = {
    "mrin\tdate\tdate_key\tplace\thusband\thusband_rin\twife\twife_rin",
    "5\tBef 850/851\t 8500000\tOzark\tWilhelm \"Willi\" Adler\t7\tLuise Brandt, geb. Vogt\t8",
    "4\t\t00000000\t\tUnknown\t0\tMargaretha Lindner\t3",
    "2\tAbt 1849\t18490000\tOzark\tFriedrich Adler\t4\tMargaretha Lindner\t3",
    "1\t12 Jun 1850\t18500612\tSpringfield, Greene, Missouri\tJohann Peter Holtmann\t1\tAnna Kessler\t2",
    "3\t4 Oct 1877\t18771004\tKöln\tJörg Müller\t5\tElise Baumann\t6",
};

// The lines picked, each ended by lineEnd.
std::string Joined(const std::vector<std::string>& lines, const std::vector<std::size_t>& picked,
                   const std::string& lineEnd) {
  // Index 0 is the heading, so picking 0, 1, 3 and 4 gives the heading and three rows. Each index
  // must be below lines.size(), as none is checked. The last line gets its line end too.
  std::string text;
  for (std::size_t i : picked) text += lines[i] + lineEnd;
  return text;
}

const std::vector<std::size_t> kAllLines = {0, 1, 2, 3, 4, 5};

// RFC 4180 as a reader takes it: fields between commas, a quoted field
// taking commas, CR LF and doubled quotes, each record ended by CR LF.
Rows ParseCsv(std::string_view text) {
  Rows rows;
  std::vector<std::string> row;
  std::string field;
  // The first is true between an opening and its closing quote. The second stays true until the
  // field ends, so that text after a closing quote is noticed: in "a"b the b arrives with
  // wasQuoted set and fails the check in the last branch.
  bool quoted = false, wasQuoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        // Two quotes inside a quoted field are one quote of the text, and the second is skipped so
        // that it does not close the field: ""Willi"" reads as "Willi".
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"' && field.empty() && !wasQuoted) {
      quoted = wasQuoted = true;
    } else if (c == ',' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      // A comma or a CR LF outside quotes ends the field, even an empty one, so two commas in a
      // row give an empty string. A CR without its LF goes to the last branch and fails there.
      row.push_back(field);
      field.clear();
      wasQuoted = false;
      if (c == '\r') {
        rows.push_back(row);
        row.clear();
        ++i;
      }
    } else {
      // A quote, CR or LF outside quotes, or text after a closing quote.
      EXPECT_TRUE(c != '"' && c != '\r' && c != '\n' && !wasQuoted) << "at byte " << i;
      field += c;
    }
  }
  // An opening quote that is never closed would swallow all the rest as one field; it shows here.
  EXPECT_FALSE(quoted);
  EXPECT_TRUE(row.empty() && field.empty()) << "the last record has no line end";
  return rows;
}

// Nothing is quoted in tsv, so each tab and LF is a separator. A CR before the LF would stay in
// the last field and show up in the comparison.
Rows SplitTsv(std::string_view text) {
  Rows rows;
  std::vector<std::string> row;
  std::string field;
  for (char c : text) {
    if (c == '\t' || c == '\n') {
      row.push_back(field);
      field.clear();
      if (c == '\n') {
        rows.push_back(row);
        row.clear();
      }
    } else {
      field += c;
    }
  }
  EXPECT_TRUE(row.empty() && field.empty()) << "the last row has no line end";
  return rows;
}

TEST(NuptraxFormat, CsvAndTsvGoToTheFileOrStandardOutputByteForByte) {
  struct Case {
    std::vector<std::string> Arguments;
    std::string File;  // "" for standard output
    std::string Expected;
    std::string Err;
  };
  // The two forms differ in their line ends as well: CR LF for csv, LF alone for tsv.
  const std::string csv = Joined(kChapelCsv, kAllLines, "\r\n");
  const std::string tsv = Joined(kChapelTsv, kAllLines, "\n");
  // Expected on standard error, so that standard output holds nothing but rows. With -q this line
  // is left out too.
  const std::string found = "nuptrax: 5 marriages found\n";
  const Case cases[] = {
      {{"--format", "csv", "--output", "r.csv"}, "r.csv", csv, found},
      // CR LF on standard output too, and the same bytes with --utf8.
      {{"--format", "csv"}, "", csv, found},
      {{"--format=csv", "-o", "-", "--utf8"}, "", csv, found},
      {{"--utf8", "--format", "csv", "-o", "r.csv"}, "r.csv", csv, found},
      {{"--format", "tsv", "-o", "r.tsv"}, "r.tsv", tsv, found},
      {{"--format", "tsv", "--utf8"}, "", tsv, found},
      // The criteria choose the rows; "o" is not the "ö" of Köln.
      {{"--place", "o", "--format", "csv", "-q"}, "", Joined(kChapelCsv, {0, 1, 3, 4}, "\r\n"), ""},
      {{"--format", "tsv", "--groom", "nobody"}, "", Joined(kChapelTsv, {0}, "\n"),
       "nuptrax: 0 marriages found\n"},
  };
  for (const Case& c : cases) {
    // Reads the second argument, so each case above needs at least two.
    SCOPED_TRACE(c.Arguments[0] + " " + c.Arguments[1] + " " + c.Arguments.back());
    TempDir dir;
    Chapel().WriteTo(dir.Path());
    RunResult run = Nuptrax(dir, c.Arguments);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, c.Err);
    std::vector<std::string> names = kDatabaseNames;
    if (c.File.empty()) {
      EXPECT_EQ(run.Out, c.Expected);
    } else {
      EXPECT_EQ(run.Out, "");
      EXPECT_EQ(dir.Read(c.File), c.Expected);
      names.push_back(c.File);
      // Sorted again to match the order of dir.Names(). The comparison below also shows that a run
      // to standard output leaves no new file behind.
      std::sort(names.begin(), names.end());
    }
    EXPECT_EQ(dir.Names(), names);
  }
}

// Both forms are read back by simple readers and held against one table, so a quoting mistake that
// was also made in the expected csv lines would still show.
TEST(NuptraxFormat, CsvReadsBackToTheFieldsOfTheTsv) {
  TempDir dir;
  Chapel().WriteTo(dir.Path());
  RunResult csv = Nuptrax(dir, {"--format", "csv"});
  RunResult tsv = Nuptrax(dir, {"--format", "tsv"});
  ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
  ASSERT_EQ(tsv.ExitCode, 0) << tsv.Err;
  EXPECT_EQ(ParseCsv(csv.Out), kChapelFields);
  EXPECT_EQ(SplitTsv(tsv.Out), kChapelFields);
}

TEST(NuptraxFormat, TextIsTheReportAsItWas) {
  TempDir dir;
  Chapel().WriteTo(dir.Path());
  // An empty place sets no limit, so this is the report of all five marriages from a run that does
  // not name a form.
  RunResult plain = Nuptrax(dir, {"--place", ""});
  RunResult text = Nuptrax(dir, {"--format", "text"});
  ASSERT_EQ(plain.ExitCode, 0) << plain.Err;
  EXPECT_EQ(text.ExitCode, 0);
  EXPECT_EQ(text.Out, plain.Out);
  EXPECT_EQ(text.Err, "nuptrax: 5 marriages found\n");
  ASSERT_EQ(Nuptrax(dir, {"-o", "plain.txt"}).ExitCode, 0);
  ASSERT_EQ(Nuptrax(dir, {"-o", "text.txt", "--format", "text"}).ExitCode, 0);
  EXPECT_EQ(dir.Read("text.txt"), dir.Read("plain.txt"));
}

// The form must match exactly, so capital CSV is refused. An empty value counts as a wrong form,
// while an option without any value has its own message.
TEST(NuptraxFormat, AnUnknownFormIsAUsageError) {
  struct Case {
    std::vector<std::string> Arguments;
    std::string Err;
  };
  const Case cases[] = {
      {{"--format", "xml"}, "nuptrax: option '--format' takes text, csv or tsv, not 'xml'\n"},
      {{"--format", "CSV", "-o", "r.csv"}, "nuptrax: option '--format' takes text, csv or tsv, not 'CSV'\n"},
      {{"--format="}, "nuptrax: option '--format' takes text, csv or tsv, not ''\n"},
      {{"--format"}, "nuptrax: option '--format' requires an argument\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments[0] + " " + c.Arguments.back());
    TempDir dir;
    Chapel().WriteTo(dir.Path());
    RunResult run = Nuptrax(dir, c.Arguments);
    EXPECT_EQ(run.ExitCode, 64);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, c.Err + kTryHelp);
    // The arguments are judged before any output is created: even the case with -o r.csv leaves
    // only the database files.
    EXPECT_EQ(dir.Names(), kDatabaseNames);
  }
}

// The MRINs of the text report's entries, in their order.
std::vector<std::string> ReportMrins(const std::string& report) {
  std::vector<std::string> mrins;
  const std::string arrow = std::string(25, '=') + ">(";
  // Each hit moves past the arrow and takes the text up to the closing bracket, so an arrow
  // followed by "12) Ozark" gives "12". The numbers stay strings because the fields of the rows
  // are strings.
  for (std::size_t at = 0; (at = report.find(arrow, at)) != std::string::npos;) {
    at += arrow.size();
    mrins.push_back(report.substr(at, report.find(')', at) - at));
  }
  return mrins;
}

TEST(NuptraxFormat, RowsComeInTheTextReportsOrder) {
  // Dates out of order, many of them the same, some missing or short.
  PafDatabase db;
  int husband = db.AddPerson({"Holtmann", "Karl", "", "", ""});
  int wife = db.AddPerson({"Lindner", "Anna", "", "", ""});
  for (int n = 1; n <= 500; ++n) {
    // For n = 1 this gives 1837, month 1, day 1; for n = 5 it gives 902, month 1, day 2; n = 17
    // has no date. A month or day of 0 is left out. Marriages n and n + 120 get the same date
    // unless one of them is a multiple of 17, so the order among equal dates is tested too.
    int year = n % 5 == 0 ? 900 + n % 3 : 1800 + n * 37 % 40;
    std::string date = n % 17 == 0 ? tools::NoDate() : PackDate(year, n % 4, n % 3);
    db.AddMarriage(husband, wife, date, {"Ozark", "", "", ""});
  }
  db.SetHeaderFromCount();
  TempDir dir;
  db.WriteTo(dir.Path());
  RunResult text = Nuptrax(dir, {"--place", ""});
  ASSERT_EQ(text.ExitCode, 0) << text.Err;
  std::vector<std::string> expected = ReportMrins(text.Out);
  // Without this count, a change in the look of the text report could leave an empty list to
  // compare with.
  ASSERT_EQ(expected.size(), 500u);
  for (const char* format : {"csv", "tsv"}) {
    SCOPED_TRACE(format);
    RunResult data = Nuptrax(dir, {"--format", format});
    ASSERT_EQ(data.ExitCode, 0) << data.Err;
    EXPECT_EQ(data.Err, "nuptrax: 500 marriages found\n");
    Rows rows = std::string(format) == "csv" ? ParseCsv(data.Out) : SplitTsv(data.Out);
    std::vector<std::string> mrins;
    // Row 0 is the heading. The call of at() throws on an empty row instead of reading past its
    // end.
    for (std::size_t i = 1; i < rows.size(); ++i) mrins.push_back(rows[i].at(0));
    EXPECT_EQ(mrins, expected);
  }
}

// Owns the descriptor and closes it at the end of the scope, also when a failed ASSERT leaves the
// test early.
struct Fd {
  int Value;
  ~Fd() {
    if (Value >= 0) ::close(Value);
  }
};

TEST(NuptraxFormat, RefusedAndCutShortAsTheTextReportIs) {
  TempDir dir;
  Chapel().WriteTo(dir.Path());
  const std::string marriages = dir.Read("MARR2.DAT");
  RunResult over = Nuptrax(dir, {"--format", "csv", "-o", "MARR2.DAT"});
  EXPECT_EQ(over.ExitCode, 5);
  EXPECT_EQ(over.Out, "");
  EXPECT_EQ(over.Err, "nuptrax: Runtime error 5 at create of MARR2.DAT.\n");
  RunOptions options;
  // The shell must append: a plain > would empty MARR2.DAT before the program starts. With exec
  // the program takes the shell's place, so the exit code is its own.
  options.Arguments = {"-c", std::string("exec '") + NUPTRAX_PATH + "' --format tsv >> MARR2.DAT"};
  RunResult appended = RunProgram("/bin/sh", dir.Path(), "", options);
  EXPECT_EQ(appended.ExitCode, 5);
  EXPECT_EQ(appended.Err, "nuptrax: Runtime error 5 at create of standard output.\n");
  EXPECT_EQ(dir.Read("MARR2.DAT"), marriages);
  EXPECT_EQ(dir.Names(), kDatabaseNames);

  // Rows for a reader that takes nothing: the file is said to be cut short.
  TempDir big;
  PafDatabase many;
  int husband = many.AddPerson({"Holtmann", "Karl", "", "", ""});
  int wife = many.AddPerson({"Lindner", "Anna", "", "", ""});
  // At about 60 bytes a row this comes to some 300,000 bytes, far more than the 65536 waited for
  // below, so the program cannot finish writing.
  for (int n = 1; n <= 5000; ++n) {
    many.AddMarriage(husband, wife, PackDate(1800 + n % 100, 1, 1), {"Ozark", "", "", ""});
  }
  many.SetHeaderFromCount();
  many.WriteTo(big.Path());
  ASSERT_EQ(::mkfifo(big.File("r.fifo").c_str(), 0644), 0);
  // With O_NONBLOCK the open returns at once although nobody writes yet. The reader has to be
  // there before the program starts, or the program would wait in its own open.
  Fd reader{::open(big.File("r.fifo").c_str(), O_RDONLY | O_NONBLOCK)};
  ASSERT_GE(reader.Value, 0);
  options.Arguments = {"--format", "csv", "--output", "r.fifo"};
  ScriptedRun run(NUPTRAX_PATH, big.Path(), options);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int held = 0;
  // FIONREAD tells how many bytes lie unread in the pipe. Once 65536 are held, the program has
  // written part of its rows and the signal finds it in the middle of the output.
  while ((::ioctl(reader.Value, FIONREAD, &held) != 0 || held < 65536) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  run.Signal(SIGTERM);
  RunResult result = run.Finish(10);
  // Checked before the outcome: if the pipe never filled, the signal may have come too early to
  // say anything about a file cut short.
  ASSERT_GE(held, 65536) << result.Err;
  EXPECT_EQ(result.Signal, SIGTERM);
  EXPECT_EQ(result.Err, "nuptrax: r.fifo is incomplete: the run was interrupted.\n");
}

}  // namespace
