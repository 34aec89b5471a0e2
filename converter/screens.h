#pragma once
// The converter's screens: the banner, the status screen with the file
// names, and the orientation questions in their box.
#include "converter/state.h"

namespace converter {

// The converter's key letters are bright white.
inline constexpr int kKeyLetterColour = 15;

void ShowBanner(ConverterState& state);
void ShowStatusBox(ConverterState& state);
// Asks whether names and places are reversed, then shows the status screen.
void AskOrientation(ConverterState& state);

}  // namespace converter
