#pragma once
// Words for standard error that wait for the end of the run, as on a
// terminal they would be drawn over or spoil the screen: RunConsoleProgram
// writes them once the terminal is restored, whatever the end.
#include <string>
#include <string_view>

namespace platform {

// Keeps a note for the end; one that does not end its line is given a line
// end. An empty note is no note.
void KeepEndNote(std::string_view note);

// The notes kept so far, in the order they came; they are kept no longer.
std::string TakeEndNotes();

}  // namespace platform
