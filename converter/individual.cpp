#include "converter/individual.h"

#include <array>
#include <string>
#include <string_view>

#include "common/text.h"
#include "converter/doc_notes.h"
#include "converter/event_fields.h"
#include "converter/families.h"
#include "converter/ged_file.h"
#include "converter/missing_sex.h"
#include "converter/names.h"
#include "converter/review.h"
#include "platform/ascii_case.h"
#include "platform/blanks.h"

namespace converter {
namespace {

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

// True when the individual record holds the event.
bool WriteEvent(ConverterState& state, EventKind kind) {
  std::string_view tag = EventTag(kind);
  if (tag.empty()) return false;
  const DatRecord& record = state.Record;
  WriteGedLine(state, tag);
  if (!StartsBlank(record.EventDate())) {
    GedcomDate room;
    std::string_view date = DateLineValue(state, record.EventDate(), room);
    if (!date.empty()) WriteGedLine(state, {"2 DATE ", date});
  }
  if (!StartsBlank(record.EventPlace())) WriteGedLine(state, {"2 PLAC ", record.EventPlace()});
  return true;
}

// "DIV" anywhere in the text, in any letter case.
bool ContainsDiv(std::string_view text) {
  for (std::size_t at = 0; at + 3 <= text.size(); ++at) {
    if (platform::UpCaseAscii(text[at]) == 'D' && platform::UpCaseAscii(text[at + 1]) == 'I' &&
        platform::UpCaseAscii(text[at + 2]) == 'V') {
      return true;
    }
  }
  return false;
}

// A marriage goes into the spouse family, written with or without a spouse
// code; "DIV" in the event word makes it a divorce.
void ApplyMarriageEvent(IndividualFacts& person, const DatRecord& record) {
  if (person.Event != EventKind::kMarriage) return;
  person.Relatives.HasSpouse = true;
  person.IsDivorce = ContainsDiv(record.EventWord());
}

void WriteSex(ConverterState& state, std::string_view sex) {
  static_assert(DatRecord::kFields[DatRecord::kSex].Width == 1);
  if (StartsBlank(sex)) {
    ReviewSex(state, sex[0], std::nullopt);
    return;
  }
  const char value = state.Form->SexValue(platform::UpCaseAscii(sex[0]));
  WriteGedLine(state, {"1 SEX ", std::string_view(&value, 1)});
  ReviewSex(state, sex[0], value);
}

// The first non-empty note line opens the note, so that a continuation
// never follows an unrelated line.
void WriteDocNote(ConverterState& state) {
  bool opened = false;
  for (std::string_view text : state.NoteText) {
    if (text.empty()) continue;
    WriteGedLine(state, {opened ? "2 CONT " : "1 NOTE ", text});
    opened = true;
  }
}

// The record's own texts as one note: the event word, then each other
// text that is not empty on a line of its own. True when the note holds
// the relationship text.
bool WriteOwnNote(ConverterState& state, const IndividualFacts& person) {
  const DatRecord& record = state.Record;
  std::array<std::string_view, 4> continued;
  std::size_t count = 0;
  auto keep = [&](std::string_view field) {
    if (!StartsBlank(field)) continued[count++] = field;
  };
  keep(record.EventDate());
  keep(record.EventPlace());
  const RelationCodes& codes = person.Relatives;
  bool keepsRelations = !codes.HasFather && !codes.HasMother && !codes.HasSpouse && !StartsBlank(record.Relations());
  if (keepsRelations) keep(record.Relations());
  keep(record.Remarks());
  bool empty = count == 0 && platform::LengthWithoutTrailingBlanks(record.EventWord()) == 0;
  if (empty && !state.Form->KeepsEmptyNotes) return false;
  WriteGedLine(state, {"1 NOTE ", record.EventWord()});
  if (person.Event == EventKind::kNoEvent) ReviewUnknownEvent(state, record.EventWord());
  for (std::size_t line = 0; line < count; ++line) WriteGedLine(state, {"2 CONT ", continued[line]});
  return keepsRelations;
}

// eventWritten: the event is held by the individual record or, for a
// marriage, by the family record; its word then needs no note. True when
// a note holds the relationship text.
bool WriteNotes(ConverterState& state, const IndividualFacts& person, bool eventWritten) {
  const DatRecord& record = state.Record;
  if (state.DocFound) WriteDocNote(state);
  if (eventWritten && !person.IsDivorce) {
    if (!StartsBlank(record.Remarks())) WriteGedLine(state, {"1 NOTE ", record.Remarks()});
    return false;
  }
  return WriteOwnNote(state, person);
}

}  // namespace

void WriteIndividual(ConverterState& state) {
  DatRecord& record = state.Record;
  FindDocNotes(state);
  IndividualFacts person(state.IndiCounter);
  person.Event = ClassifyEvent(record.EventWord());
  if (person.Event == EventKind::kMarriage && StartsBlank(record.Sex())) MissingSexDialogue(state);

  WriteGedLine(state, {"0 @I", person.SelfText, "@ INDI"});
  WriteName(state, record.PersonName(), Named::kPerson);
  AlignEventDate(record);
  NormaliseEventPlace(record, state.PlacesReversed);
  WriteSex(state, record.Sex());
  bool eventWritten = WriteEvent(state, person.Event) || person.Event == EventKind::kMarriage;
  if (!StartsBlank(record.RefNumber())) WriteGedLine(state, {"1 REFN ", record.RefNumber()});
  person.Relatives = ScanRelations(record);
  ApplyMarriageEvent(person, record);
  bool relationsInNote = WriteNotes(state, person, eventWritten);
  ReviewRelationsWithoutCode(state, person.Relatives, relationsInNote);
  WriteFamilies(state, person);
  FinishRecordReview(state);
}

}  // namespace converter
