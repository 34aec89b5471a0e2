#include "converter/individual.h"

#include <string>
#include <string_view>

#include "common/text.h"
#include "converter/doc_notes.h"
#include "converter/event_fields.h"
#include "converter/families.h"
#include "converter/ged_file.h"
#include "converter/missing_sex.h"
#include "converter/names.h"

namespace converter {
namespace {

bool IsEmptyField(std::string_view field) { return field[0] == ' '; }

// The tag of an event that the individual record itself holds; none for a
// marriage, which goes into a family record, nor for an unknown word.
std::string_view EventTag(EventKind kind) {
  switch (kind) {
    case EventKind::kBirth:
      return "1 BIRT";
    case EventKind::kChristening:
      return "1 CHR";
    case EventKind::kDeath:
      return "1 DEAT";
    case EventKind::kBurial:
      return "1 BURI";
    case EventKind::kNoEvent:
    case EventKind::kMarriage:
      break;
  }
  return {};
}

void WriteEvent(ConverterState& state) {
  state.EventWritten = false;
  std::string_view tag = EventTag(state.Event);
  if (tag.empty()) return;
  const DatRecord& record = state.Record;
  WriteGedLine(state, tag);
  if (!IsEmptyField(record.EventDate())) WriteGedLine(state, {"2 DATE ", record.EventDate()});
  if (!IsEmptyField(record.EventPlace())) WriteGedLine(state, {"2 PLAC ", record.EventPlace()});
  state.EventWritten = true;
}

void WriteMarriageStep(ConverterState& state) {
  state.IsDivorce = false;
  if (state.Event != EventKind::kMarriage) return;
  state.EventWritten = true;
  state.HasSpouse = true;
  state.IsDivorce = common::ContainsText(common::UpCaseText(state.Record.EventWord()), "DIV");
}

// The first non-empty note line opens the note, so that a continuation
// never follows an unrelated line.
void WriteDocNote(ConverterState& state) {
  bool opened = false;
  for (const std::string& text : state.NoteText) {
    if (text.empty()) continue;
    WriteGedLine(state, {opened ? "2 CONT " : "1 NOTE ", text});
    opened = true;
  }
}

void WriteContLine(ConverterState& state, std::string_view field) {
  if (!IsEmptyField(field)) WriteGedLine(state, {"2 CONT ", field});
}

void WriteNotes(ConverterState& state) {
  const DatRecord& record = state.Record;
  if (state.DocFound) WriteDocNote(state);
  if (state.EventWritten && !state.IsDivorce) {
    if (!IsEmptyField(record.Remarks())) WriteGedLine(state, {"1 NOTE ", record.Remarks()});
    return;
  }
  WriteGedLine(state, {"1 NOTE ", record.EventWord()});
  WriteContLine(state, record.EventDate());
  WriteContLine(state, record.EventPlace());
  if (!state.HasFather && !state.HasMother && !state.HasSpouse) WriteContLine(state, record.Relations());
  WriteContLine(state, record.Remarks());
}

}  // namespace

void WriteIndividual(ConverterState& state) {
  DatRecord& record = state.Record;
  FindDocNotes(state);
  state.Event = ClassifyEvent(record.EventWord());
  if (state.Event == EventKind::kMarriage && record.Sex()[0] == ' ') MissingSexDialogue(state);

  state.SelfNumber = state.IndiCounter;
  WriteGedLine(state, {"0 @I", common::IntToText(state.SelfNumber), "@ INDI"});
  WriteName(state, record.PersonName());
  AlignEventDate(record);
  NormaliseEventPlace(record, state.PlacesReversed);
  if (!IsEmptyField(record.Sex())) WriteGedLine(state, "1 SEX " + common::UpCaseText(record.Sex()));
  WriteEvent(state);
  if (!IsEmptyField(record.RefNumber())) WriteGedLine(state, {"1 REFN ", record.RefNumber()});
  ScanRelations(state);
  WriteMarriageStep(state);
  WriteNotes(state);
  WriteFamilies(state);
}

}  // namespace converter
