/*
 * Runs one conversion from the header to the last record, keeping its progress and counters in the
 * ConverterState that the calls share.
 */
#include "converter/convert.h"

#include "converter/flat_export.h"
#include "converter/individual.h"
#include "converter/run_totals.h"
#include "converter/screens.h"

namespace converter {
namespace {

void ConvertRecord(ConverterState& state) {
  switch (state.Output) {
    case OutputKind::kAscii:
      WriteAsciiLine(state);
      break;
    case OutputKind::kDelimited:
      WriteDelimitedLine(state);
      break;
    case OutputKind::kGedcom:
      WriteIndividual(state);
      break;
  }
}

}  // namespace

void ConvertRecords(ConverterState& state) {
  if (!state.DatFile.IsOpen()) state.DatFile.Open(state.DatName);
  // The file may be open already with its position moved on; the header must come from the start.
  state.DatFile.Rewind();
  DatRecord header;
  state.DatFile.ReadNext(header.Bytes.data());
  state.RecordCount = ParseRecordCount(header);
  ShowStatusBox(state);
  state.LabelsPending = true;

  state.RecordsRead = 0;
  state.IndiCounter = 1;
  state.FamCounter = 1;
  state.DatFile.ReadNext(state.Record.Bytes.data());
  while (state.RecordsRead < state.RecordCount) {
    ConvertRecord(state);
    ShowRunTotals(state, state.RecordCount, state.RecordsRead + 1);
    // FindDocNotes takes RecordsRead + 1 as the current record's number in the file, the header
    // being 0, so the count may rise only after the conversion.
    ++state.RecordsRead;
    ++state.IndiCounter;
    // A file with fewer records than announced ends the run at its end.
    if (state.DatFile.AtEnd()) break;
    state.DatFile.ReadNext(state.Record.Bytes.data());
  }
  state.DatFile.Close();
  // A GEDCOM run does not close its output here.
  if (state.Output != OutputKind::kGedcom) state.FlatFile.Close();
}

}  // namespace converter
