#pragma once
// Lines for standard error. What they quote comes from data, file names
// and the command line, and a control byte in it must never reach the
// user's terminal as such: an ESC would be taken for the start of a
// terminal command. So each is written as the picture the screen shows
// for it.
#include <string>
#include <string_view>

namespace platform {

// CP437 text as the screen shows it, in UTF-8: 0 as a blank, 1-31 and 127
// as their PC symbols, 128-255 as their characters.
std::string ShownCp437Text(std::string_view cp437);
// The same, appended to shown.
void AppendShownCp437Text(std::string& shown, std::string_view cp437);

// Text from the command line, already in the host's own encoding: only its
// control bytes (0-31 and 127) become the screen's pictures.
std::string ShownHostText(std::string_view text);

// Writes the CP437 text as it is shown, and a line end, to standard error.
// Every line the programs write there from CP437 text goes through here.
void WriteErrorLine(std::string_view cp437Line);

}  // namespace platform
