/*
 * Sends the matches to the screen, the printer or a file, and splits the text form into numbered
 * pages. ChooseDestination must come first: it opens state.Report, sets the page length and starts
 * page one, after which WriteMatch adds entries and starts further pages. Both lean on LineCount,
 * which StartPage resets and WriteMatch raises. OpenDataReport is the other way in: it opens the
 * report but starts no page and sets no page length, so its caller writes the rows straight to
 * state.Report.
 */
#include "search/report.h"

#include "common/colours.h"
#include "common/screen.h"
#include "common/text.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "search/colours.h"
#include "search/locate.h"

namespace search {
namespace {

using platform::Console;

// The last row a screen page writes on; the prompt stands on row 25.
constexpr int kLastReportRow = 23;
// A page header's lines: the header and one blank line on the screen, two
// on paper.
constexpr int kScreenHeaderLines = 2;
constexpr int kPaperHeaderLines = 3;
// Below the destination box's frame, which ends on row 23.
constexpr int kEndWordRow = 24;

// None for Q; keys that are none of S, P, D and Q are passed over.
ReportDestination ReadDestination(Console& screen) {
  for (;;) {
    switch (platform::UpCaseKey(screen.ReadKey())) {
      case 'S':
        return ReportDestination::kScreen;
      case 'P':
        return ReportDestination::kPrinter;
      case 'D':
        return ReportDestination::kDiskFile;
      case 'Q':
        return ReportDestination::kNone;
      default:
        break;
    }
  }
}

// The open files and every database file the path names now.
std::vector<platform::FileId> ProtectedFiles(const SearchState& state) {
  // A file opened earlier need not be the one the path names now, so the identities of the open
  // files are added to those found by path. The functions that open a report get the whole list.
  std::vector<platform::FileId> files = DatabaseFiles(state.DataPath);
  for (const platform::RecordFile* file : {&state.IndivFile, &state.NameFile, &state.MarrFile}) {
    if (file->IsOpen()) files.push_back(file->Identity());
  }
  return files;
}

std::unique_ptr<ReportFile> OpenDiskReport(const SearchState& state) {
  // Without the dialogue, an answer that names no output selects standard output, and the UTF-8
  // choice is passed on for named files alone.
  if (!state.Answers) return DiskReport(kDiskFileName, ProtectedFiles(state), state.Utf8Report);
  if (!state.Answers->Output) return StandardOutputReport(ProtectedFiles(state));
  return DiskReport(platform::FileName::FromHostPath(*state.Answers->Output), ProtectedFiles(state),
                    state.Utf8Report);
}

void PauseScreen(SearchState& state) {
  Console& screen = state.Screen;
  screen.GotoXY(1, 25);
  screen.TextColor(kHighlightColour);
  screen.Write("Press ");
  screen.TextColor(kKeyLetterColour);
  screen.Write("Enter");
  screen.TextColor(kHighlightColour);
  screen.Write(" to Continue or ");
  screen.TextColor(kKeyLetterColour);
  screen.Write("Esc");
  screen.TextColor(kHighlightColour);
  screen.Write(" to Quit");
  screen.GotoXY(1, 25);
  // Esc leaves by exception, so nothing after the pause runs. Any other key, not just Enter, goes
  // on to a cleared screen, where StartPage then writes the header.
  if (screen.ReadKey() == platform::kKeyEsc) throw platform::ProgramStop{};
  screen.TextColor(common::kOrdinaryText);
  screen.ClrScr();
}

// The rows a line takes on the screen: the cursor moves on after the 80th
// column, and again at the line's end.
int ScreenRows(std::size_t length) { return static_cast<int>(length / 80) + 1; }

// An entry in the report's colours, on the page that it fits.
void WriteMatchOnScreen(SearchState& state, const MatchNode& node) {
  Console& screen = state.Screen;
  static const std::string kArrow = common::CharString('=', 25) + ">";
  // A page that holds nothing but its header takes the entry however long it is; a new page would
  // offer no more room.
  if (state.LineCount > kScreenHeaderLines) {
    std::size_t dateLineLength = kArrow.size() + node.Heading.size() + 3 + node.DateText.size();
    // The 2 is the "| " before each name, and the 3 in the date line's length is the " - ". With
    // three rows to write, an entry starting on row 21 ends on row 23 and stays; one starting on
    // row 22 would reach row 24 and moves to a new page.
    int rows = ScreenRows(2 + node.HusbandLine.size()) + ScreenRows(2 + node.WifeLine.size()) +
               ScreenRows(dateLineLength);
    // Long lines take more rows than they count as lines.
    if (screen.CursorRow() + rows - 1 > kLastReportRow) StartPage(state);
  }
  ReportFile& report = *state.Report;
  for (std::string_view name : {node.HusbandLine, node.WifeLine}) {
    screen.TextColor(kHighlightColour);
    report.Write("| ");
    screen.TextColor(kReportNameColour);
    report.Write(name);
    report.EndLine();
  }
  screen.TextColor(kHighlightColour);
  report.Write(kArrow);
  report.Write(node.Heading);
  report.Write(" - ");
  report.Write(node.DateText);
  report.EndLine();
}

}  // namespace

void ChooseDestination(SearchState& state) {
  Console& screen = state.Screen;
  common::DrawBox(screen, 5, 18, 75, 25, true);
  screen.TextColor(common::kOrdinaryText);
  screen.WriteAt(18, 2, "How do you want to output the file?");
  screen.WriteAt(3, 5, "");
  screen.GotoXY(20, 3);
  common::WriteKeyWord(screen, 'S', "creen, ", kKeyLetterColour);
  common::WriteKeyWord(screen, 'P', "rint, ", kKeyLetterColour);
  common::WriteKeyWord(screen, 'D', "isk file, ", kKeyLetterColour);
  common::WriteKeyWord(screen, 'Q', "uit - ", kKeyLetterColour);
  // With given answers no key is read, though the box is still drawn.
  state.Destination = state.Answers ? ReportDestination::kDiskFile : ReadDestination(screen);
  // The box's window must be gone before the report starts, since the page prompt is placed by
  // full-screen rows.
  screen.FullScreenWindow();
  switch (state.Destination) {
    case ReportDestination::kScreen:
      screen.ClrScr();
      state.Report = ConsoleReport(screen);
      state.PageLines = kScreenPageLines;
      break;
    case ReportDestination::kDiskFile:
      state.Report = OpenDiskReport(state);
      state.PageLines = kPaperPageLines;
      break;
    case ReportDestination::kPrinter:
      state.Report = PrinterReport();
      state.PageLines = kPaperPageLines;
      break;
    case ReportDestination::kNone:
      // Q stops the program here, before a report is opened or a page begun.
      throw platform::ProgramStop{};
  }
  StartPage(state);
}

void OpenDataReport(SearchState& state, std::string_view lineEnd) {
  std::optional<platform::FileName> name;
  // Needs state.Answers to be set. The name stays empty when no output was given, which stands for
  // standard output.
  if (state.Answers->Output) name = platform::FileName::FromHostPath(*state.Answers->Output);
  state.Destination = ReportDestination::kDiskFile;
  state.Report = DataReport(name, ProtectedFiles(state), lineEnd);
}

std::string DiskReportName(const SearchState& state) {
  if (!state.Answers) return kDiskFileName;
  if (!state.Answers->Output) return "standard output";
  return platform::FileName::FromHostPath(*state.Answers->Output).Text();
}

void StartPage(SearchState& state) {
  Console& screen = state.Screen;
  ReportFile& report = *state.Report;
  // Counted before the tests below, so that page 1 gets neither a form feed nor a pause.
  ++state.PageNumber;
  state.LineCount = 0;
  if (state.Destination == ReportDestination::kPrinter && state.PageNumber > 1) report.FormFeed();
  // The pause clears the screen and therefore has to come before the header is written.
  if (state.Destination == ReportDestination::kScreen && state.PageNumber > 1) PauseScreen(state);
  screen.TextColor(common::kTitle);
  report.Write(state.ReportDate);
  report.Write("             NUPTRAX - Version 1.3                Page - ");
  report.Write(common::IntToText(state.PageNumber));
  report.EndLine();
  screen.TextColor(common::kOrdinaryText);
  report.EndLine();
  if (state.Destination != ReportDestination::kScreen) report.EndLine();
  // The header counts towards the page, so LineCount starts at 2 on the screen and at 3 on paper.
  state.LineCount += state.Destination == ReportDestination::kScreen ? kScreenHeaderLines : kPaperHeaderLines;
}

void WriteMatch(SearchState& state, const MatchNode& node) {
  // The screen needs each line in its own colours and may have to change the page first; paper and
  // file take the entry as one block.
  if (state.Destination == ReportDestination::kScreen) {
    WriteMatchOnScreen(state, node);
  } else {
    // The lines as the list keeps them: one write for the whole entry.
    state.Report->Write(node.Lines);
  }
  state.Screen.TextColor(common::kOrdinaryText);
  state.LineCount += 3;
  // An entry counts as three lines however many rows it wraps to. On the screen 2 + 7 * 3 = 23
  // exceeds 21, so the seventh entry fills a page; on paper 3 + 19 * 3 = 60 exceeds 58, so the
  // nineteenth does. The next page starts at once, even when no entry follows.
  if (state.LineCount > state.PageLines) StartPage(state);
}

void SayWhereTheReportWent(SearchState& state) {
  // A report on the screen has already been seen there, so nothing is said about it.
  if (state.Destination == ReportDestination::kScreen) return;
  Console& screen = state.Screen;
  std::string word = state.Destination == ReportDestination::kDiskFile
                         ? std::string("Report written to ") + kDiskFileName
                         : "Report sent to the printer";
  screen.GotoXY(1, kEndWordRow);
  screen.TextColor(common::kTitle);
  common::WriteCenteredLn(screen, word);
  screen.TextColor(common::kOrdinaryText);
}

}  // namespace search
