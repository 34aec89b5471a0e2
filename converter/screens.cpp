/*
 * Draws the converter's banner and status box and asks the two orientation questions, through the
 * Console in ConverterState. AskOrientation stores both answers in the state, from the keyboard or
 * from Batch, and then has ShowStatusBox rebuild the screen, beginning with ShowBanner. Positions
 * are relative to the console's current window, so a routine that draws in a box goes back to the
 * full screen when it finishes normally.
 */
#include "converter/screens.h"

#include <optional>
#include <string>

#include "common/colours.h"
#include "common/screen.h"
#include "common/text.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/line_input.h"

namespace converter {
namespace {

using platform::Console;

// The file names stand out in red on light grey inside the status box.
constexpr int kFileNameColour = 4;
constexpr int kFileNameBackground = 7;

// Asks one orientation question until it is answered with Y or N; a run
// given its answer takes that.
bool AskYesNo(ConverterState& state, int questionX, int questionY, std::string_view before,
              std::string_view highlighted, std::string_view after, int promptY, std::optional<bool> given) {
  Console& screen = state.Screen;
  for (;;) {
    screen.GotoXY(questionX, questionY);
    screen.TextColor(common::kOrdinaryText);
    screen.Write(before);
    screen.TextColor(common::kTitle);
    screen.Write(highlighted);
    screen.TextColor(common::kOrdinaryText);
    screen.Write(after);
    screen.GotoXY(15, promptY);
    screen.Write("          Enter (");
    common::WriteKeyWord(screen, 'Y', ")es, (", kKeyLetterColour);
    common::WriteKeyWord(screen, 'N', ")o, or (", kKeyLetterColour);
    common::WriteKeyWord(screen, 'Q', ")uit - ", kKeyLetterColour);
    // The question is drawn even when the answer is given; just the reading is skipped.
    if (given) return *given;
    // Only the first character counts; the echo stops before the frame.
    platform::LineRules rules;
    rules.MaxLength = static_cast<std::size_t>(platform::CellsBeforeRightFrame(screen));
    rules.BellWhenFull = true;
    std::string line = platform::ReadLine(screen, rules);
    // An empty line counts as Enter, which matches none of the letters, so the question is written
    // again at the same place; "Yes" is taken as Y.
    int answer = platform::UpCaseKey(line.empty() ? platform::kKeyEnter : static_cast<std::uint8_t>(line[0]));
    // The exception passes through AskOrientation, so the status screen is not redrawn, and a
    // first answer already given stays in the state.
    if (answer == 'Q') throw platform::ProgramStop{};
    if (answer == 'Y') return true;
    if (answer == 'N') return false;
  }
}

}  // namespace

// Clears just the current window, so the full screen must be selected first.
void ShowBanner(ConverterState& state) {
  Console& screen = state.Screen;
  screen.ClrScr();
  screen.TextColor(common::kTitle);
  common::WriteCenteredLn(screen, "Varnhold Conversion Utility");
  screen.TextColor(common::kOrdinaryText);
  common::WriteCenteredLn(screen, "Version 1.3, 3 Sep 1991");
  screen.WriteLn();
}

void ShowStatusBox(ConverterState& state) {
  Console& screen = state.Screen;
  ShowBanner(state);
  screen.TextColor(common::kOrdinaryText);
  common::DrawBox(screen, 1, 5, 80, 14, false);
  screen.TextBackground(kFileNameBackground);
  screen.TextColor(kFileNameColour);
  const platform::FileName* names[] = {&state.DatName, &state.FlatName, &state.DocName, &state.GedName};
  int boxRow = 3;
  for (const platform::FileName* name : names) {
    screen.GotoXY(1, boxRow++);
    common::WriteCentered(screen, common::UpCaseText(name->Text()));
  }
  screen.TextBackground(common::kOrdinaryBackground);
  screen.TextColor(common::kOrdinaryText);
  // ShowRunTotals counts its rows from the top of the screen, so the box's window must not stay
  // selected.
  screen.FullScreenWindow();
}

void AskOrientation(ConverterState& state) {
  Console& screen = state.Screen;
  // Screen positions inside the box's window, which starts at column 2, row 16.
  common::DrawBox(screen, 2, 16, 78, 24, false);
  const std::optional<BatchAnswers>& batch = state.Batch;
  state.NamesReversed =
      AskYesNo(state, 3, 2, "Are the names reversed ", "(last name first)", " in the name and related fields?", 3,
               batch ? std::optional<bool>(batch->NamesReversed) : std::nullopt);
  state.PlacesReversed =
      AskYesNo(state, 6, 5, "Are the places reversed ", "(state, county, town)", " in the place field?", 6,
               batch ? std::optional<bool>(batch->PlacesReversed) : std::nullopt);
  // ClrScr reaches no further than the window, so the window is widened first.
  screen.FullScreenWindow();
  screen.ClrScr();
  ShowStatusBox(state);
}

}  // namespace converter
