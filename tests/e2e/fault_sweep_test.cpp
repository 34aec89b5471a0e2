// Every file call of a whole run failed in turn: the programs run with a
// file system that fails call N (fault-run), for every N of the run, and
// each failure must end as the programs promise for it, leave the inputs as
// they were and every output a prefix of the unfailed run's. A second
// sweep fails every call from the N-th on, as a disk that goes away does.
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/marriages.h"
#include "tests/support/run_program.h"
#include "tools/research_data.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using tools::DatFields;

using Files = std::map<std::string, std::string>;

enum class Outcome {
  // The failure is of no consequence: the run is the unfailed one.
  kRunGoesOn,
  // "File not found, do you wish to continue", answered by the next key,
  // which stops the run before anything is created.
  kNotFoundQuestion,
  // The program's own one-line message, exit code 0; without the dialogue
  // on standard error after the program's name, exit code 1.
  kOwnMessage,
  // The run-time error report.
  kRunError,
};

struct Expected {
  Outcome What = Outcome::kRunGoesOn;
  // The own message, or the place of the run-time error; "{DIR}" stands
  // for the run's directory as the program shows it.
  std::string Text;
  int Code = 0;
  // The temporary family file is left behind.
  bool FamFileKept = false;
};

Expected GoesOn() { return {}; }
Expected NotFound() { return {Outcome::kNotFoundQuestion, "", 0, false}; }
Expected Halted(const std::string& message, bool famFileKept = false) {
  return {Outcome::kOwnMessage, message, 0, famFileKept};
}
Expected Error(int code, const std::string& place, bool famFileKept = false) {
  return {Outcome::kRunError, place, code, famFileKept};
}

// What a failure of the occurrence-th call of an operation on a file leads
// to; occurrence 0 stands for every one.
struct CallRule {
  std::string Operation;
  std::string File;
  int Occurrence;
  Expected Result;
};

struct Scenario {
  std::string Program;
  Files Inputs;
  std::string Keys;
  std::vector<CallRule> Rules;
  // Further ends of a run whose every call fails from some call on: those
  // of the calls that a failure alone makes, such as the reads that a
  // failed read of a whole file falls back on.
  std::vector<Expected> LaterEnds = {};
  // The program's arguments: a run without the dialogue when there are any.
  std::vector<std::string> Arguments = {};
  bool Batch() const { return !Arguments.empty(); }
};

constexpr const char* kFam = "$$VRH$$.GED";

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::string DosDir(const std::string& path) {
  std::string dos = "C:" + path + "/";
  for (char& c : dos) c = c == '/' ? '\\' : c;
  return dos;
}

std::string WithDir(std::string text, const TempDir& dir) {
  std::size_t at = text.find("{DIR}");
  if (at != std::string::npos) text.replace(at, 5, DosDir(dir.Path()));
  return text;
}

// A GEDCOM file's "1 DATE" line holds today's date; a run that spans
// midnight would differ there alone.
std::string WithoutDate(std::string bytes) {
  std::size_t start = bytes.find("\r\n1 DATE ");
  if (start == std::string::npos) return bytes;
  std::size_t end = bytes.find("\r\n", start + 2);
  return bytes.replace(start, end - start, "\r\n1 DATE -");
}

struct Call {
  std::string Operation;
  std::string File;
};

struct LoggedRun {
  RunResult Result;
  std::vector<Call> Calls;
  Files Left;
};

LoggedRun FaultRun(const Scenario& scenario, const TempDir& dir, long failAt, int error, bool onward = false) {
  for (const auto& [name, bytes] : scenario.Inputs) dir.Write(name, bytes);
  TempDir logDir;
  RunOptions options;
  options.Arguments = {scenario.Program, std::to_string(failAt), std::to_string(error), logDir.File("calls"),
                       onward ? "onward" : "once"};
  options.Arguments.insert(options.Arguments.end(), scenario.Arguments.begin(), scenario.Arguments.end());
  LoggedRun run;
  run.Result = RunProgram(FAULT_RUN_PATH, dir.Path(), scenario.Keys, options);
  std::string log = ReadFile(logDir.File("calls"));
  for (std::size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = log.substr(at, end - at);
    std::size_t tab = line.find('\t');
    run.Calls.push_back({line.substr(0, tab), BaseName(line.substr(tab + 1))});
  }
  for (const std::string& name : dir.Names()) run.Left[name] = dir.Read(name);
  return run;
}

// The first rule for the call, or none.
const CallRule* RuleFor(const Scenario& scenario, const Call& call, int occurrence) {
  for (const CallRule& rule : scenario.Rules) {
    if (rule.Operation == call.Operation && rule.File == call.File &&
        (rule.Occurrence == 0 || rule.Occurrence == occurrence)) {
      return &rule;
    }
  }
  return nullptr;
}

std::string LastScreenLine(const RunResult& result) {
  std::vector<std::string> lines = result.Lines();
  while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
  return lines.empty() ? "" : lines.back();
}

// A row whose text begins with the text, at the left of the window the
// program writes in; the rest of the row may hold what was there.
bool ScreenHasRow(const RunResult& result, const std::string& text) {
  for (const std::string& line : result.Lines()) {
    std::size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos && line.compare(first, text.size(), text) == 0) return true;
  }
  return false;
}

// The run is the unfailed one, byte for byte.
void CheckRunWentOn(const LoggedRun& whole, const LoggedRun& failed) {
  EXPECT_EQ(failed.Result.ExitCode, whole.Result.ExitCode);
  EXPECT_EQ(failed.Result.Err, whole.Result.Err);
  EXPECT_EQ(failed.Result.Out, whole.Result.Out);
  EXPECT_EQ(failed.Left.size(), whole.Left.size());
  for (const auto& [name, bytes] : whole.Left) {
    auto left = failed.Left.find(name);
    ASSERT_NE(left, failed.Left.end()) << name;
    EXPECT_EQ(WithoutDate(left->second), WithoutDate(bytes)) << name;
  }
}

void CheckDialogueEnd(const RunResult& result, const Expected& expected, const std::string& text) {
  switch (expected.What) {
    case Outcome::kRunGoesOn:
      return;
    case Outcome::kNotFoundQuestion:
      EXPECT_EQ(result.ExitCode, 0);
      EXPECT_EQ(result.Err, "");
      // The answer cleared the question; the name asked for stays.
      EXPECT_NE(LastScreenLine(result).find(" - IN"), std::string::npos) << result.Out;
      return;
    case Outcome::kOwnMessage:
      EXPECT_EQ(result.ExitCode, 0);
      EXPECT_EQ(result.Err, "");
      EXPECT_TRUE(ScreenHasRow(result, text)) << result.Out;
      return;
    case Outcome::kRunError: {
      std::string report = "Runtime error " + std::to_string(expected.Code) + " at " + text + ".";
      EXPECT_EQ(result.ExitCode, expected.Code);
      EXPECT_EQ(result.Err, report + "\n");
      EXPECT_TRUE(ScreenHasRow(result, report)) << result.Out;
      return;
    }
  }
}

// A run without the dialogue draws no screen: its words go to standard
// error after the program's name.
void CheckBatchEnd(const Scenario& scenario, const RunResult& result, const Expected& expected,
                   const std::string& text) {
  bool runError = expected.What == Outcome::kRunError;
  std::string words = runError ? "Runtime error " + std::to_string(expected.Code) + " at " + text + "." : text;
  EXPECT_EQ(result.ExitCode, runError ? expected.Code : 1);
  EXPECT_EQ(result.Err, scenario.Program + ": " + words + "\n");
  EXPECT_EQ(result.Out, "");
}

// Whether the run tried to erase the file from call number from on, when
// every call failed: a file that is to go then stays.
bool EraseFailed(const LoggedRun& failed, long from, const std::string& name) {
  for (auto i = static_cast<std::size_t>(from - 1); i < failed.Calls.size(); ++i) {
    if (failed.Calls[i].Operation == "erase" && failed.Calls[i].File == name) return true;
  }
  return false;
}

// onwardFrom is the first failed call when every call from it on failed,
// else 0.
void CheckFailedRun(const Scenario& scenario, const LoggedRun& whole, const LoggedRun& failed, const Expected& expected,
                    const TempDir& dir, long onwardFrom = 0) {
  if (expected.What == Outcome::kRunGoesOn) return CheckRunWentOn(whole, failed);
  std::string text = WithDir(expected.Text, dir);
  if (scenario.Batch()) {
    CheckBatchEnd(scenario, failed.Result, expected, text);
  } else {
    CheckDialogueEnd(failed.Result, expected, text);
  }
  bool famFileMayStay = onwardFrom > 0 && EraseFailed(failed, onwardFrom, kFam);
  if (!famFileMayStay) {
    EXPECT_EQ(failed.Left.count(kFam), expected.FamFileKept ? 1u : 0u);
  }
  for (const auto& [name, bytes] : failed.Left) {
    if (name == kFam && (expected.FamFileKept || famFileMayStay)) continue;
    auto input = scenario.Inputs.find(name);
    if (input != scenario.Inputs.end()) {
      EXPECT_EQ(bytes, input->second) << name << " changed";
      continue;
    }
    auto unfailed = whole.Left.find(name);
    ASSERT_NE(unfailed, whole.Left.end()) << name << " is not an output of the unfailed run";
    std::string output = WithoutDate(bytes);
    EXPECT_EQ(output, WithoutDate(unfailed->second).substr(0, output.size()))
        << name << " is no prefix of the unfailed output";
  }
  for (const auto& input : scenario.Inputs) EXPECT_EQ(failed.Left.count(input.first), 1u) << input.first;
}

std::string Described(const Call& call, int occurrence) {
  return call.Operation + " " + call.File + " #" + std::to_string(occurrence);
}

// Whether the run ended as the outcome promises, on its screen or
// standard error, with its exit code.
bool EndsAs(const Scenario& scenario, const LoggedRun& whole, const RunResult& result, const Expected& expected,
            const TempDir& dir) {
  std::string text = WithDir(expected.Text, dir);
  std::string report = "Runtime error " + std::to_string(expected.Code) + " at " + text + ".";
  switch (expected.What) {
    case Outcome::kRunGoesOn:
      return result.ExitCode == whole.Result.ExitCode && result.Err == whole.Result.Err &&
             result.Out == whole.Result.Out;
    case Outcome::kNotFoundQuestion:
      return !scenario.Batch() && result.ExitCode == 0 && result.Err.empty() &&
             LastScreenLine(result).find(" - IN") != std::string::npos;
    case Outcome::kOwnMessage:
      if (scenario.Batch()) return result.ExitCode == 1 && result.Err == scenario.Program + ": " + text + "\n";
      return result.ExitCode == 0 && result.Err.empty() && ScreenHasRow(result, text);
    case Outcome::kRunError:
      if (scenario.Batch()) return result.ExitCode == expected.Code && result.Err == scenario.Program + ": " + report + "\n";
      return result.ExitCode == expected.Code && result.Err == report + "\n" && ScreenHasRow(result, report);
  }
  return false;
}

// When every call from the n-th on fails and the n-th alone is of no
// consequence, the run ends as one of the other failures does, whichever
// comes first: it must end as one of the outcomes that the rules promise.
void CheckOnwardRun(const Scenario& scenario, const LoggedRun& whole, const LoggedRun& failed, const TempDir& dir, long from) {
  std::vector<Expected> ends = scenario.LaterEnds;
  for (const CallRule& rule : scenario.Rules) ends.push_back(rule.Result);
  for (const Expected& end : ends) {
    if (!EndsAs(scenario, whole, failed.Result, end, dir)) continue;
    CheckFailedRun(scenario, whole, failed, end, dir, from);
    return;
  }
  ADD_FAILURE() << "an end that no rule promises: exit code " << failed.Result.ExitCode << "\n"
                << failed.Result.Out << failed.Result.Err;
}

// Fails every file call of the scenario's run in turn, and every write
// once more as a full disk; then every call from each one on.
void Sweep(const Scenario& scenario) {
  TempDir wholeDir;
  LoggedRun whole = FaultRun(scenario, wholeDir, 0, 0);
  ASSERT_EQ(whole.Result.ExitCode, 0) << whole.Result.Out << whole.Result.Err;
  ASSERT_FALSE(whole.Calls.empty());
  std::map<std::string, int> seen;
  std::set<const CallRule*> used;
  for (std::size_t n = 1; n <= whole.Calls.size(); ++n) {
    const Call& call = whole.Calls[n - 1];
    int occurrence = ++seen[call.Operation + "\t" + call.File];
    SCOPED_TRACE("call " + std::to_string(n) + ": " + Described(call, occurrence));
    const CallRule* rule = RuleFor(scenario, call, occurrence);
    ASSERT_NE(rule, nullptr) << "no rule for this call";
    used.insert(rule);
    std::vector<std::pair<int, bool>> failures{{EIO, false}, {EIO, true}};
    if (call.Operation == "write") failures.push_back({ENOSPC, false});
    for (auto [error, onward] : failures) {
      SCOPED_TRACE(std::string(onward ? "from it on, " : "") + "errno " + std::to_string(error));
      TempDir dir;
      LoggedRun failed = FaultRun(scenario, dir, static_cast<long>(n), error, onward);
      // The calls before the failed one are those of the unfailed run.
      ASSERT_GE(failed.Calls.size(), n);
      for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(failed.Calls[i].Operation + " " + failed.Calls[i].File,
                  whole.Calls[i].Operation + " " + whole.Calls[i].File);
      }
      if (onward && rule->Result.What == Outcome::kRunGoesOn) {
        CheckOnwardRun(scenario, whole, failed, dir, static_cast<long>(n));
      } else {
        CheckFailedRun(scenario, whole, failed, rule->Result, dir, onward ? static_cast<long>(n) : 0);
      }
    }
  }
  // A rule that no call met stands for a call the run no longer makes.
  for (const CallRule& rule : scenario.Rules) {
    EXPECT_EQ(used.count(&rule), 1u) << "no call for the rule " << rule.Operation << " " << rule.File << " #"
                                     << rule.Occurrence;
  }
}

DatFields Record(const std::string& key, const std::string& name, const std::string& sex,
                 const std::string& event, const std::string& relations) {
  return {key, name, sex, "1", event, "12 MAR 1850", "Springfield", relations, "", "", "", "Family bible"};
}

std::string ResearchData() {
  return tools::DatFile("3", {Record("K1", "Johann Holtmann", "M", "Birth", "F-Heinrich Holtmann M-Anna Kessler"),
                              Record("K2", "Peter Clark", "M", "MARR", "W-Mary Wood"),
                              Record("K3", "Anna Kessler", "F", "Death", "")});
}

std::string Notes() { return tools::DocBytes("K1", "Baptised the same month.", "Sponsors: the Kesslers."); }

// A GEDCOM run's calls with the notes file IN.DOC; a data or notes file
// not found ends as missingDat or missingDoc says.
std::vector<CallRule> GedcomRunCalls(const Expected& missingDat, const Expected& missingDoc) {
  const std::string halted = "Cannot open OUT.GED.  Program halted";
  const std::string famFull = "Error.  Disk full.  Program halted";
  const std::string gedFull = "Error, disk full.  Program halted";
  const std::string fam = kFam;
  return {
      // The two inputs; the DOC file is opened again for the conversion.
      {"open", "IN.DAT", 0, missingDat},
      {"status", "IN.DAT", 0, missingDat},
      {"open", "IN.DOC", 1, missingDoc},
      {"status", "IN.DOC", 1, missingDoc},
      {"open", "IN.DOC", 2, Error(5, "open of IN.DOC", true)},
      {"status", "IN.DOC", 2, Error(5, "open of IN.DOC", true)},
      {"read at", "IN.DAT", 0, Error(100, "read of IN.DAT", true)},
      {"read at", "IN.DOC", 0, Error(100, "read of IN.DOC", true)},
      // Inputs that are done with; and the lock, without which the run
      // goes on.
      {"close", "IN.DAT", 0, GoesOn()},
      {"close", "IN.DOC", 0, GoesOn()},
      {"open", kFam, 1, GoesOn()},
      {"open", kFam, 2, GoesOn()},
      {"status", kFam, 1, GoesOn()},
      {"lock", kFam, 0, GoesOn()},
      // The GEDCOM file is refused as one that cannot be opened; the
      // family file made for the lock goes with it.
      {"open", "OUT.GED", 0, Halted(halted)},
      {"status", "OUT.GED", 0, Halted(halted)},
      {"truncate", "OUT.GED", 0, Error(5, "create of OUT.GED", true)},
      {"write", "OUT.GED", 0, Halted(gedFull, true)},
      {"close", "OUT.GED", 0, Halted(gedFull, true)},
      // The family file: created, written, read back, erased.
      {"open", kFam, 3, Error(5, "create of " + fam, true)},
      {"status", kFam, 2, Error(5, "create of " + fam, true)},
      {"truncate", kFam, 0, Error(5, "create of " + fam, true)},
      {"write", kFam, 0, Halted(famFull)},
      {"close", kFam, 1, Halted(famFull)},
      {"open", kFam, 4, Error(5, "open of " + fam, true)},
      {"status", kFam, 3, Error(5, "open of " + fam, true)},
      {"read", kFam, 0, Error(100, "read of " + fam, true)},
      // The reader's close and the lock's release.
      {"close", kFam, 0, GoesOn()},
      {"erase", kFam, 0, Error(5, "erase of " + fam, true)},
  };
}

TEST(FaultSweep, EveryFailedFileCallOfAGedcomRunWithNotesEndsAsPromised) {
  Scenario scenario{"corvenna",
                    {{"IN.DAT", ResearchData()}, {"IN.DOC", Notes()}},
                    "gIN\nIN\nOUT\nn\nn\n",
                    GedcomRunCalls(NotFound(), NotFound())};
  Sweep(scenario);
}

TEST(FaultSweep, EveryFailedFileCallOfAFlatRunEndsAsPromised) {
  Scenario scenario{"corvenna",
                    {{"IN.DAT", ResearchData()}},
                    "cIN\nOUT\n",
                    {
                        {"open", "IN.DAT", 0, NotFound()},
                        {"status", "IN.DAT", 0, NotFound()},
                        {"read at", "IN.DAT", 0, Error(100, "read of IN.DAT")},
                        {"close", "IN.DAT", 0, GoesOn()},
                        {"open", "OUT.txt", 0, Error(5, "create of OUT.txt")},
                        {"status", "OUT.txt", 0, Error(5, "create of OUT.txt")},
                        {"truncate", "OUT.txt", 0, Error(5, "create of OUT.txt")},
                        {"write", "OUT.txt", 0, Error(101, "write to OUT.txt")},
                        {"close", "OUT.txt", 0, Error(101, "write to OUT.txt")},
                    }};
  Sweep(scenario);
}

// A report's calls once the database is found: the highest RIN read, the
// three files opened and read, then the report written to report.
std::vector<CallRule> WithReportCalls(std::vector<CallRule> rules, const std::string& report) {
  const std::string create = "create of " + report;
  const std::string write = "write to " + report;
  std::vector<CallRule> calls = {
      {"read at", "INDIV2.DAT", 1, Error(100, "read of {DIR}INDIV2.DAT")},
      {"open", "INDIV2.DAT", 2, Error(5, "open of {DIR}INDIV2.DAT")},
      {"status", "INDIV2.DAT", 2, Error(5, "open of {DIR}INDIV2.DAT")},
      {"open", "NAME2.DAT", 0, Error(5, "open of {DIR}NAME2.DAT")},
      {"status", "NAME2.DAT", 0, Error(5, "open of {DIR}NAME2.DAT")},
      {"open", "MARR2.DAT", 0, Error(5, "open of {DIR}MARR2.DAT")},
      {"status", "MARR2.DAT", 0, Error(5, "open of {DIR}MARR2.DAT")},
      // A file read whole into memory that fails so is read record by
      // record instead.
      {"read at", "INDIV2.DAT", 2, GoesOn()},
      {"read at", "NAME2.DAT", 1, GoesOn()},
      {"read at", "MARR2.DAT", 1, GoesOn()},
      {"close", "INDIV2.DAT", 0, GoesOn()},
      {"close", "NAME2.DAT", 0, GoesOn()},
      {"close", "MARR2.DAT", 0, GoesOn()},
      {"open", report, 0, Error(5, create)},
      {"status", report, 0, Error(5, create)},
      {"truncate", report, 0, Error(5, create)},
      {"write", report, 0, Error(101, write)},
      {"close", report, 0, Error(101, write)},
  };
  rules.insert(rules.end(), calls.begin(), calls.end());
  return rules;
}

TEST(FaultSweep, EveryFailedFileCallOfAReportToTheDiskFileEndsAsPromised) {
  tools::PafDatabase db = testing_support::Marriages(3);
  Files inputs{{"INDIV2.DAT", db.Indiv}, {"NAME2.DAT", db.Names}, {"MARR2.DAT", db.Marr}, {"NAMADD2.DAT", ""}};
  Expected openIndiv = Halted("Cannot open INDIV2.DAT file");
  Scenario scenario{
      "nuptrax",
      inputs,
      "u\n\n\n\n\nd",
      WithReportCalls({
          // No PAF.CFG: the current directory it is.
          {"open", "PAF.CFG", 0, GoesOn()},
          // The database is not found; the keys give no answer to the
          // question for a path.
          {"open", "NAMADD2.DAT", 0, Error(100, "console input")},
          {"status", "NAMADD2.DAT", 0, Error(100, "console input")},
          {"close", "NAMADD2.DAT", 0, GoesOn()},
          // The highest RIN is read alone, then the three files are opened.
          {"open", "INDIV2.DAT", 1, openIndiv},
          {"status", "INDIV2.DAT", 1, openIndiv},
      }, "NUPTRAX.TXT"),
      {Error(100, "read of {DIR}INDIV2.DAT"), Error(100, "read of {DIR}NAME2.DAT"),
       Error(100, "read of {DIR}MARR2.DAT")}};
  Sweep(scenario);
}

TEST(FaultSweep, EveryFailedFileCallOfAGedcomRunWithoutTheDialogueEndsAsPromised) {
  Scenario scenario{"corvenna",
                    {{"IN.DAT", ResearchData()}, {"IN.DOC", Notes()}},
                    "",
                    GedcomRunCalls(Halted("File not found: IN.DAT"), Halted("File not found: IN.DOC")),
                    {},
                    {"--gedcom", "IN", "--notes", "IN", "--output", "OUT"}};
  Sweep(scenario);
}

// The review list is an output like the others: refused when it cannot be
// opened, and at any stop a prefix of the unfailed run's list.
TEST(FaultSweep, EveryFailedFileCallOfAGedcomRunWithAReviewListEndsAsPromised) {
  std::vector<CallRule> rules = GedcomRunCalls(Halted("File not found: IN.DAT"), Halted("File not found: IN.DOC"));
  const std::string halted = "Cannot open R.TXT.  Program halted";
  rules.insert(rules.end(), {
                                {"open", "R.TXT", 0, Halted(halted)},
                                {"status", "R.TXT", 0, Halted(halted)},
                                {"truncate", "R.TXT", 0, Error(5, "create of R.TXT", true)},
                                {"write", "R.TXT", 0, Error(101, "write to R.TXT")},
                                {"close", "R.TXT", 0, Error(101, "write to R.TXT")},
                            });
  Scenario scenario{"corvenna",
                    {{"IN.DAT", ResearchData()}, {"IN.DOC", Notes()}},
                    "",
                    rules,
                    {},
                    {"--gedcom", "IN", "--notes", "IN", "--output", "OUT", "--review", "R.TXT"}};
  Sweep(scenario);
}

TEST(FaultSweep, EveryFailedFileCallOfAReportWithoutTheDialogueEndsAsPromised) {
  tools::PafDatabase db = testing_support::Marriages(3);
  Files inputs{{"INDIV2.DAT", db.Indiv}, {"NAME2.DAT", db.Names}, {"MARR2.DAT", db.Marr}, {"NAMADD2.DAT", ""}};
  // The rows of data go through the same calls as the text.
  using Arguments = std::vector<std::string>;
  for (const Arguments& arguments : {Arguments{"--output", "R.TXT"}, Arguments{"--format", "csv", "--output", "R.TXT"}}) {
    SCOPED_TRACE(arguments[0]);
    Scenario scenario{
        "nuptrax",
        inputs,
        "",
        WithReportCalls({
            {"open", "PAF.CFG", 0, GoesOn()},
            {"open", "NAMADD2.DAT", 0, Halted("Cannot find the PAF data files on {DIR}")},
            {"status", "NAMADD2.DAT", 0, Halted("Cannot find the PAF data files on {DIR}")},
            {"close", "NAMADD2.DAT", 0, GoesOn()},
            {"open", "INDIV2.DAT", 1, Halted("Cannot open INDIV2.DAT file")},
            {"status", "INDIV2.DAT", 1, Halted("Cannot open INDIV2.DAT file")},
        }, "R.TXT"),
        {Error(100, "read of {DIR}INDIV2.DAT"), Error(100, "read of {DIR}NAME2.DAT"),
         Error(100, "read of {DIR}MARR2.DAT")},
        arguments};
    Sweep(scenario);
  }
}

// The number of the occurrence-th call of an operation on a file, from 1;
// 0 when the run made no such call.
long CallNumber(const LoggedRun& run, const std::string& operation, const std::string& file, int occurrence = 1) {
  for (std::size_t i = 0; i < run.Calls.size(); ++i) {
    if (run.Calls[i].Operation == operation && run.Calls[i].File == file && --occurrence == 0) {
      return static_cast<long>(i + 1);
    }
  }
  return 0;
}

// A file or the system that has too many files open is run-time error 4,
// whichever file the open was for.
TEST(FaultSweep, TooManyOpenFilesIsRunTimeError4) {
  struct Case {
    std::string Keys, Operation, File;
    int Occurrence, Error;
    std::string Place;
  };
  const Case cases[] = {
      {"gIN\nIN\nOUT\nn\nn\n", "open", "IN.DOC", 2, EMFILE, "open of IN.DOC"},
      {"gIN\nIN\nOUT\nn\nn\n", "open", "IN.DOC", 2, ENFILE, "open of IN.DOC"},
      {"gIN\nIN\nOUT\nn\nn\n", "open", kFam, 3, EMFILE, std::string("create of ") + kFam},
      {"cIN\nOUT\n", "open", "OUT.txt", 1, ENFILE, "create of OUT.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Keys + c.Operation + " " + c.File + " errno " + std::to_string(c.Error));
    Scenario scenario{"corvenna", {{"IN.DAT", ResearchData()}, {"IN.DOC", Notes()}}, c.Keys, {}};
    TempDir wholeDir;
    LoggedRun whole = FaultRun(scenario, wholeDir, 0, 0);
    long n = CallNumber(whole, c.Operation, c.File, c.Occurrence);
    ASSERT_GT(n, 0);
    TempDir dir;
    LoggedRun failed = FaultRun(scenario, dir, n, c.Error);
    CheckFailedRun(scenario, whole, failed, Error(4, c.Place, c.File != "OUT.txt"), dir);
  }
}

// A lock that cannot be had for another reason than another run leaves the
// run to go on without it; the family file made for it goes at once, so a
// GEDCOM name refused then leaves the directory as it was.
TEST(FaultSweep, AFamilyFileMadeForALockThatFailedGoesWithARefusedGedcomName) {
  struct Case {
    std::string Operation;
    int Error;
  };
  const Case cases[] = {{"lock", ENOLCK}, {"lock", EIO}, {"status", EIO}};
  for (bool batch : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(batch ? "without the dialogue, " : "") + c.Operation + " errno " +
                   std::to_string(c.Error));
      Scenario scenario{"corvenna", {{"IN.DAT", ResearchData()}}, batch ? "" : "gIN\n\nOUT\nn\nn\n", {}};
      if (batch) scenario.Arguments = {"--gedcom", "IN", "--output", "OUT"};
      TempDir wholeDir;
      LoggedRun whole = FaultRun(scenario, wholeDir, 0, 0);
      long n = CallNumber(whole, c.Operation, kFam);
      ASSERT_GT(n, 0);
      TempDir dir;
      ASSERT_EQ(::mkdir(dir.File("OUT.GED").c_str(), 0755), 0);
      LoggedRun failed = FaultRun(scenario, dir, n, c.Error);
      const std::string halted = "Cannot open OUT.GED.  Program halted";
      if (batch) {
        EXPECT_EQ(failed.Result.Err, "corvenna: " + halted + "\n");
        EXPECT_EQ(failed.Result.ExitCode, 1);
      } else {
        EXPECT_TRUE(ScreenHasRow(failed.Result, halted)) << failed.Result.Out;
        EXPECT_EQ(failed.Result.ExitCode, 0);
      }
      EXPECT_EQ(dir.Names(), (std::vector<std::string>{"IN.DAT", "OUT.GED"}));
    }
  }
}

}  // namespace
