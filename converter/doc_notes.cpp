#include "converter/doc_notes.h"

#include "common/text.h"

namespace converter {

void FindDocNotes(ConverterState& state) {
  state.DocFound = false;
  for (std::string& note : state.NoteText) note.clear();
  if (!state.DocWanted) return;
  state.DocFile.Open(state.DocName);
  std::string_view key = state.Record.RecordKey().substr(0, 15);
  do {
    state.DocFile.ReadNext(state.DocBuffer.Bytes.data());
    if (state.DocBuffer.DocKey() == key) {
      state.DocFound = true;
      for (std::size_t line = 1; line <= 3; ++line) {
        state.NoteText[line - 1] = common::TrimTrailing(state.DocBuffer.NoteLine(line));
      }
    }
  } while (!state.DocFile.AtEnd() && !state.DocFound);
  state.DocFile.Close();
}

}  // namespace converter
