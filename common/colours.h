#pragma once
// The colours both programs give their screens, named for what they show.
// The console takes them by number: 0 to 15 for text, 0 to 7 behind it.

namespace common {

// Ordinary text and the frames.
inline constexpr int kOrdinaryText = 7;
// Bright white: what the user types.
inline constexpr int kBrightInput = 15;
// Yellow: titles, words that call for attention, and counters.
inline constexpr int kTitle = 14;
// Behind everything but the converter's file names.
inline constexpr int kOrdinaryBackground = 0;

}  // namespace common
