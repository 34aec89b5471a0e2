/*
 * Runs one search from banner to teardown, its steps sharing one SearchState. The database path is
 * settled before the data files are opened, because their names are built from it; the query comes
 * next, and the report then reads the match list in date-key order. Answers from the settings are
 * put in the state before the run starts, and decide between a data report and a text report and
 * how the run ends.
 */
#include "search/driver.h"

#include "common/colours.h"
#include "common/date.h"
#include "common/screen.h"
#include "common/text.h"
#include "platform/file_io.h"
#include "search/locate.h"
#include "search/max_rin.h"
#include "search/query.h"
#include "search/report.h"
#include "search/report_data.h"

namespace search {
namespace {

// The files are a few MiB at most, as their record numbers are 16-bit;
// holding them whole spares a system call for every record the scan reads.
constexpr std::size_t kInMemoryLimit = std::size_t{64} << 20;

void ShowBanner(platform::Console& screen) {
  screen.ClrScr();
  screen.TextColor(common::kTitle);
  common::WriteCenteredLn(screen, "N U P T R A X");
  screen.TextColor(common::kOrdinaryText);
  common::WriteCenteredLn(screen, "Version - 1.3, 15 Apr 1991");
}

void OpenDataFiles(SearchState& state) {
  state.IndivFile.Open(DatabaseFile(state.DataPath, "INDIV2.DAT"));
  // A failed open of these two does not end the run here: the first error is kept with its path,
  // and a second one never replaces it.
  for (auto [file, name] : {std::pair{&state.NameFile, "NAME2.DAT"}, std::pair{&state.MarrFile, "MARR2.DAT"}}) {
    platform::FileName path = DatabaseFile(state.DataPath, name);
    int error = file->TryOpen(path);
    if (error != 0 && !state.PendingOpenError) state.PendingOpenError.emplace(error, "open of " + path.Text());
  }
  for (platform::RecordFile* file : {&state.IndivFile, &state.NameFile, &state.MarrFile}) {
    file->KeepInMemory(kInMemoryLimit);
  }
}

void WriteReport(SearchState& state) {
  // How many entries ahead the texts are asked for.
  constexpr std::size_t kLookAhead = 8;
  // This sorts the list's entries in place and gives a view of them, so index i means the same
  // marriage in nodes and in PrefetchMatch; the list must not change while the loop runs.
  MatchNodes nodes = OrderedMatches(state.Matches);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // Near the end this asks for entries past the last, which PrefetchMatch ignores.
    PrefetchMatch(state.Matches, i + kLookAhead);
    WriteMatch(state, nodes[i]);
  }
}

// A run without the dialogue ends with what its count showed.
void TellTheCount(const SearchState& state) {
  platform::WriteToStream(2, std::string(kProgramName) + ": " + common::IntToText(state.MatchCount) +
                                 " marriages found\n");
}

}  // namespace

void RunSearchProgram(platform::Console& console) { RunSearchProgramWith(console, RunSettings{}); }

void RunSearchProgramWith(platform::Console& console, const RunSettings& settings) {
  SearchState state(console);
  state.Answers = settings.Answers;
  state.Utf8Report = settings.Utf8;
  RunSearch(state);
}

void RunSearch(SearchState& state) {
  platform::Console& screen = state.Screen;
  state.PageNumber = 0;
  state.LineCount = 0;
  state.NameFileSize = 0;
  ShowBanner(screen);
  LocateDatabase(state);
  state.ReportDate = common::TodayDate(2);
  CheckMaxRin(state);
  OpenDataFiles(state);
  state.Matches = MatchList{};
  QueryMarriages(state);
  try {
    if (state.Answers && state.Answers->Format != ReportFormat::kText) {
      WriteDataReport(state);
    } else {
      ChooseDestination(state);
      WriteReport(state);
      screen.HighVideo();
      screen.WriteLn();
      screen.TextColor(common::kOrdinaryText);
      screen.TextBackground(common::kOrdinaryBackground);
      if (state.Destination == ReportDestination::kPrinter) state.Report->FormFeed();
      state.Report->Close();
    }
  } catch (platform::SignalStop& stop) {
    // A name is added only for a disk report already begun; stop is caught by reference, so the
    // bare throw passes it on changed.
    if (state.Destination == ReportDestination::kDiskFile && state.Report) {
      stop.IncompleteOutput = DiskReportName(state);
    }
    throw;
  }
  if (state.Answers) {
    if (!state.Answers->Quiet) TellTheCount(state);
  } else {
    SayWhereTheReportWent(state);
  }
  state.IndivFile.Close();
  state.NameFile.Close();
  state.MarrFile.Close();
  state.Matches = MatchList{};
}

}  // namespace search
