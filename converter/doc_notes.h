#pragma once
#include "converter/state.h"

namespace converter {

// Looks up the notes of the record in the buffer: the first notes record,
// in file order, whose key equals the first 15 characters of RecordKey.
// The notes file is read once, at the first lookup, into an index of its
// keys, and stays open for the records that are asked for. The record in
// the buffer is data record RecordsRead + 1, as in the conversion loop: a
// notes file too large to keep is read ahead for the data records after it.
// Gives DocFound, DocBuffer and NoteText, which views the lines in
// DocBuffer without copying them.
void FindDocNotes(ConverterState& state);

}  // namespace converter
