/*
 * Draws the counts of a conversion run on the status screen. ShowRunTotals first has
 * ShowGedLineCount refresh row 19, then draws either the labels, while LabelsPending is set, or
 * the other counts beside them. The numbers go through ShowCount, which notes a value and leaves
 * the drawing for later.
 */
#include "converter/run_totals.h"

#include <string>
#include <string_view>

#include "common/colours.h"
#include "common/screen.h"
#include "common/text.h"

namespace converter {
namespace {

// Clears what stood to the right as well, so a label has to be drawn before the count in its row.
void WriteClearingRow(platform::Console& screen, int column, int row, std::string_view text) {
  screen.WriteAt(column, row, text);
  screen.ClrEol();
}

std::string_view LinesLabel(OutputKind kind) {
  switch (kind) {
    case OutputKind::kAscii:
      return "ASCII lines written  ";
    case OutputKind::kDelimited:
      return "Delimited lines written  ";
    case OutputKind::kGedcom:
      break;
  }
  return "RINs created:        ";
}

}  // namespace

void ShowGedLineCount(ConverterState& state) {
  GedLineCounter& lines = state.GedLines;
  if (lines.GedLineCount == lines.ShownCount) return;
  platform::Console& screen = state.Screen;
  int colour = screen.Foreground();
  screen.TextColor(common::kTitle);
  screen.ShowCount(49, 19, lines.GedLineCount, common::FormatCount);
  // The pending count has already noted the title colour, so the caller's colour can return before
  // it is drawn.
  screen.TextColor(colour);
  lines.ShownCount = lines.GedLineCount;
}

void ShowRunTotals(ConverterState& state, std::int64_t recordCount, std::int64_t recordOrdinal) {
  platform::Console& screen = state.Screen;
  ShowGedLineCount(state);
  screen.TextColor(common::kTitle);
  if (state.LabelsPending) {
    WriteClearingRow(screen, 25, 15, "VRH Records in file: ");
    WriteClearingRow(screen, 25, 16, "VRH records read:    ");
    WriteClearingRow(screen, 25, 17, LinesLabel(state.Output));
    WriteClearingRow(screen, 25, 18, "MRINs created:       ");
    WriteClearingRow(screen, 25, 19, "GedCom lines written:");
    screen.TextColor(common::kOrdinaryText);
    screen.GotoXY(1, 22);
    common::WriteCentered(screen, "");
    state.LabelsPending = false;
  } else {
    screen.ShowCount(49, 15, recordCount, common::FormatCount);
    screen.ShowCount(49, 16, recordOrdinal, common::FormatCount);
    screen.ShowCount(49, 17, state.IndiCounter, common::FormatCount);
    // FamCounter starts at 1, which shows as 0 families.
    screen.ShowCount(49, 18, state.FamCounter - 1, common::FormatCount);
    if (state.Output == OutputKind::kGedcom) {
      // Without a format ShowCount only clears the row, and the 0 is never shown.
      screen.ShowCount(1, 20, 0, nullptr);
    } else {
      screen.ShowCount(49, 19, state.GedLines.GedLineCount, common::FormatCount);
    }
  }
  screen.TextColor(common::kOrdinaryText);
}

}  // namespace converter
