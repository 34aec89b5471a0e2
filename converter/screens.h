#pragma once
// The converter's screens: the banner, the status screen with the file
// names, and the orientation questions in their box.
#include "common/colours.h"
#include "converter/state.h"

namespace converter {

// The converter's key letters are bright white, as typed input is.
inline constexpr int kKeyLetterColour = common::kBrightInput;

void ShowBanner(ConverterState& state);
void ShowStatusBox(ConverterState& state);
// Asks whether names and places are reversed, then shows the status screen.
void AskOrientation(ConverterState& state);

}  // namespace converter
