#include "converter/screens.h"

#include <string>

#include "common/screen.h"
#include "common/text.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/line_input.h"

namespace converter {
namespace {

using platform::Console;

// Asks one orientation question until it is answered with Y or N.
bool AskYesNo(ConverterState& state, int questionX, int questionY, std::string_view before,
              std::string_view highlighted, std::string_view after, int promptY) {
  Console& screen = state.Screen;
  for (;;) {
    screen.GotoXY(questionX, questionY);
    screen.TextColor(7);
    screen.Write(before);
    screen.TextColor(14);
    screen.Write(highlighted);
    screen.TextColor(7);
    screen.Write(after);
    screen.GotoXY(15, promptY);
    screen.Write("          Enter (");
    common::WriteKeyWord(screen, 'Y', ")es, (", kKeyLetterColour);
    common::WriteKeyWord(screen, 'N', ")o, or (", kKeyLetterColour);
    common::WriteKeyWord(screen, 'Q', ")uit - ", kKeyLetterColour);
    // Only the first character counts; the echo stops before the frame.
    platform::LineRules rules;
    rules.MaxLength = static_cast<std::size_t>(platform::CellsBeforeRightFrame(screen));
    rules.BellWhenFull = true;
    std::string line = platform::ReadLine(screen, rules);
    int answer = platform::UpCaseKey(line.empty() ? platform::kKeyEnter : static_cast<std::uint8_t>(line[0]));
    if (answer == 'Q') throw platform::ProgramStop{0};
    if (answer == 'Y') return true;
    if (answer == 'N') return false;
  }
}

}  // namespace

void ShowBanner(ConverterState& state) {
  Console& screen = state.Screen;
  screen.ClrScr();
  screen.TextColor(14);
  common::WriteCenteredLn(screen, "Varnhold Conversion Utility");
  screen.TextColor(7);
  common::WriteCenteredLn(screen, "Version 1.3, 3 Sep 1991");
  screen.WriteLn();
}

void ShowStatusBox(ConverterState& state) {
  Console& screen = state.Screen;
  ShowBanner(state);
  screen.TextColor(7);
  common::DrawBox(screen, 1, 5, 80, 14, false);
  screen.TextBackground(7);
  screen.TextColor(4);
  const std::string* names[] = {&state.DatName, &state.FlatName, &state.DocName, &state.GedName};
  int boxRow = 3;
  for (const std::string* name : names) {
    screen.GotoXY(1, boxRow++);
    common::WriteCentered(screen, common::UpCaseText(*name));
  }
  screen.TextBackground(0);
  screen.TextColor(7);
  screen.FullScreenWindow();
}

void AskOrientation(ConverterState& state) {
  Console& screen = state.Screen;
  // Screen positions inside the box's window, which starts at column 2, row 16.
  common::DrawBox(screen, 2, 16, 78, 24, false);
  state.NamesReversed = AskYesNo(state, 3, 2, "Are the names reversed ", "(last name first)",
                                 " in the name and related fields?", 3);
  state.PlacesReversed = AskYesNo(state, 6, 5, "Are the places reversed ", "(state, county, town)",
                                  " in the place field?", 6);
  screen.FullScreenWindow();
  screen.ClrScr();
  ShowStatusBox(state);
}

}  // namespace converter
