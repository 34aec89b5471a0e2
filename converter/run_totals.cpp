#include "converter/run_totals.h"

#include <string>
#include <string_view>

#include "common/colours.h"
#include "common/screen.h"
#include "common/text.h"

namespace converter {
namespace {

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

// Adds one to the digits in place; first gets the position of the first
// digit that changed. False when the number needs another column.
bool IncrementCountText(std::string& text, std::size_t& first) {
  for (std::size_t i = text.size(); i-- > 0;) {
    if (text[i] == '9') {
      text[i] = '0';
      continue;
    }
    first = i;
    if (text[i] == ' ') {
      text[i] = '1';
      return true;
    }
    if (text[i] < '0' || text[i] > '8') return false;
    ++text[i];
    return true;
  }
  return false;
}

}  // namespace

// Untouched since the last count, the row behind it is still clear.
void ShowGedLineCount(platform::Console& screen, GedLineCounter& counter) {
  bool untouched = screen.Revision() == counter.ShownRevision && screen.Background() == counter.ShownBackground &&
                   counter.ShownValue + 1 == counter.GedLineCount;
  std::size_t first = 0;
  if (untouched && IncrementCountText(counter.Shown, first)) {
    screen.WriteAt(49 + static_cast<int>(first), 19, std::string_view(counter.Shown).substr(first));
  } else {
    counter.Shown = common::FormatCount(counter.GedLineCount);
    WriteClearingRow(screen, 49, 19, counter.Shown);
  }
  counter.ShownValue = counter.GedLineCount;
  counter.ShownRevision = screen.Revision();
  counter.ShownBackground = screen.Background();
}

void ShowRunTotals(ConverterState& state, std::int64_t recordCount, std::int64_t recordOrdinal) {
  platform::Console& screen = state.Screen;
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
    WriteClearingRow(screen, 49, 15, common::FormatCount(recordCount));
    WriteClearingRow(screen, 49, 16, common::FormatCount(recordOrdinal));
    WriteClearingRow(screen, 49, 17, common::FormatCount(state.IndiCounter));
    WriteClearingRow(screen, 49, 18, common::FormatCount(state.FamCounter - 1));
    if (state.Output == OutputKind::kGedcom) {
      screen.GotoXY(1, 20);
      screen.ClrEol();
    } else {
      ShowGedLineCount(screen, state.GedLines);
    }
  }
  screen.TextColor(common::kOrdinaryText);
}

}  // namespace converter
