#pragma once
// The review list of a GEDCOM run (--review): a line for each thing that
// the conversion of a record had to decide on its own, in record order, so
// that the user can check those records in the genealogy program:
//
//   record 8 (ADLR-0002-A Elise Baumann): no sex; the spouse family names the spouse as husband
//
// The list is written as the run goes, so that a run that stops leaves the
// findings up to that point. Each finding is told by the step that takes
// its decision, through one of the routines below, which do nothing when
// the run writes no list.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "converter/families.h"
#include "converter/gedcom_date.h"
#include "converter/names.h"
#include "converter/state.h"

namespace converter {

// A list named as the run's data, notes, GEDCOM or temporary file is
// refused before any output is opened, so that nothing is touched.
void RefuseReviewOverRunFiles(ConverterState& state);
// Opens the list once the GEDCOM and temporary files are open; an existing
// file keeps what it holds until EmptyReviewList, as the GEDCOM file does.
void OpenReviewList(ConverterState& state);
void EmptyReviewList(ConverterState& state);
void CloseReviewList(ConverterState& state);
// The end of a batch run's totals line: ", 5 findings in review.txt"; empty
// without a list.
std::string ReviewTotals(const ConverterState& state);

// A piece of a finding's text: the program's own words, plain ASCII, or a
// text of the record, in code page 437, which is shown as the screen shows
// it. Only the latter need that care, and most of a line is the former.
struct FindingPart {
  constexpr FindingPart(const char* ownWords) : Text(ownWords), OfRecord(false) {}
  constexpr FindingPart(std::string_view recordText) : Text(recordText), OfRecord(true) {}
  std::string_view Text;
  bool OfRecord;
};

// A finding's line as the list holds it, without its line end: UTF-8, each
// control byte of the record's texts shown as the screen's picture. The
// finding comes in parts, written one after the other: what was found and,
// after "; ", what the conversion did with it.
std::string ReviewLine(std::int64_t recordNumber, std::string_view recordKey, std::string_view personName,
                       std::initializer_list<FindingPart> finding);
// Adds a finding of the record in the buffer.
void AddFinding(ConverterState& state, std::initializer_list<FindingPart> finding);

// The findings, each for the record in the buffer.
void ReviewNotesNotFound(ConverterState& state, std::string_view notesKey);
void ReviewMissingSexAnswer(ConverterState& state, char answer);
void ReviewMissingSexStop(ConverterState& state);
void ReviewName(ConverterState& state, const ParsedName& name, Named whose);
// The sex field's character and the "1 SEX" value written for it, none
// for no line.
void ReviewSex(ConverterState& state, char sex, std::optional<char> written);
void ReviewSpouseAsHusband(ConverterState& state);
void ReviewUnknownEvent(ConverterState& state, std::string_view eventWord);
// keptInNote: the person's note holds the relationship text.
void ReviewRelationsWithoutCode(ConverterState& state, const RelationCodes& codes, bool keptInNote);
void ReviewSpouseWord(ConverterState& state, std::string_view word, std::string_view replacement);
// date: the record's date field, no blank first; written: what the run's
// form made of it, when the form changes dates.
void ReviewDate(ConverterState& state, std::string_view date, const GedcomDate& written);
// The findings that wait for the record's end.
void FinishRecordReview(ConverterState& state);

}  // namespace converter
