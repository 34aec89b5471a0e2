/*
 * Supplies the two tables of functions that give a run either the PAF or the GEDCOM 5.5.1 form:
 * header, sex value, date value and whether empty notes are kept. Writers call through state.Form
 * and so need no test of their own for the form. DateLineValue lets the form fill the caller's
 * GedcomDate, then hands that same object to the review. SubmitterNameFault judges a submitter's
 * name; the 5.5.1 header writes the one in state.Batch, or "Unknown".
 */
#include "converter/gedcom_form.h"

#include "common/text.h"
#include "converter/ged_file.h"
#include "converter/gedcom_date.h"
#include "converter/review.h"
#include "converter/state.h"
#include "platform/cp437.h"

namespace converter {
namespace {

constexpr std::string_view kMadeWith = "This file was made with the program Corvenna by Tavisham";

void WriteFileLine(ConverterState& state, const std::optional<platform::FileName>& fileName) {
  if (fileName) WriteGedLine(state, "1 FILE " + common::UpCaseText(fileName->Text()));
}

void WritePafHeader(ConverterState& state, const std::optional<platform::FileName>& fileName) {
  WriteGedLine(state, "0 HEAD");
  WriteGedLine(state, "1 SOUR Varnhold");
  WriteGedLine(state, "1 DEST PAF");
  WriteGedLine(state, "1 DATE " + state.Today);
  WriteFileLine(state, fileName);
  WriteGedLine(state, "0 @S1@ SUBM");
  WriteGedLine(state, {"1 COMM ", kMadeWith});
}

std::string_view SubmitterName(const ConverterState& state) {
  // No personal data goes into a file unasked.
  if (!state.Batch || !state.Batch->Submitter) return "Unknown";
  return *state.Batch->Submitter;
}

// The name is UTF-8 already, so it is written as it is, not as CP437.
void WriteSubmitterName(ConverterState& state) {
  state.GedFile.WriteUtf8(false);
  WriteGedLine(state, {"1 NAME ", SubmitterName(state)});
  // Back to the run's own setting, since the lines after this one go through the same file.
  state.GedFile.WriteUtf8(state.Utf8);
}

void WriteGedcom551Header(ConverterState& state, const std::optional<platform::FileName>& fileName) {
  WriteGedLine(state, "0 HEAD");
  WriteGedLine(state, "1 SOUR VARNHOLD");
  WriteGedLine(state, "2 NAME Varnhold Conversion Utility");
  WriteGedLine(state, "2 VERS 1.3");
  WriteGedLine(state, "1 DEST PAF");
  WriteGedLine(state, "1 DATE " + common::UpCaseText(state.Today));
  // This pointer must match the identifier of the SUBM record that ends the header.
  WriteGedLine(state, "1 SUBM @S1@");
  WriteFileLine(state, fileName);
  WriteGedLine(state, "1 GEDC");
  WriteGedLine(state, "2 VERS 5.5.1");
  WriteGedLine(state, "2 FORM LINEAGE-LINKED");
  WriteGedLine(state, "1 CHAR UTF-8");
  WriteGedLine(state, "0 @S1@ SUBM");
  WriteSubmitterName(state);
  WriteGedLine(state, {"1 NOTE ", kMadeWith});
}

char PafSex(char upperSex) { return upperSex; }

// 5.5.1 knows M, F and U for unknown.
char Gedcom551Sex(char upperSex) { return upperSex == 'M' || upperSex == 'F' ? upperSex : 'U'; }

// Leaves room untouched, so its Change stays kNone when the caller passes a fresh one.
std::string_view PafDate(std::string_view date, GedcomDate&) { return date; }

// Every date of the field, a phrase of doubled "@" among them, fits the
// grammar's longest date value.
static_assert(DatRecord::kFields[DatRecord::kEventDate].Width <= 16);

// The result points into room, which must therefore outlive it and stay unchanged until the line
// is written.
std::string_view Gedcom551Date(std::string_view date, GedcomDate& room) {
  room = ToGedcomDate(common::TrimBlanks(date));
  return room.Text;
}

bool IsControlCharacter(long codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0); }

}  // namespace

const GedcomForm kPafForm = {WritePafHeader, PafSex, true, PafDate};
const GedcomForm kGedcom551Form = {WriteGedcom551Header, Gedcom551Sex, false, Gedcom551Date};

std::optional<std::string> SubmitterNameFault(std::string_view utf8) {
  std::size_t characters = 0;
  for (std::string_view rest = utf8; !rest.empty(); ++characters) {
    long codePoint = 0;
    // Stepping by whole characters makes the limit count characters, not bytes: 40 two-byte
    // letters count as 40. A length of 0 must return here, as the loop would otherwise never
    // advance.
    std::size_t length = platform::Utf8CharacterAt(rest, codePoint);
    if (length == 0) return "takes a name in UTF-8";
    // A line break would end the file's line.
    if (IsControlCharacter(codePoint)) return "takes a name without control characters";
    rest.remove_prefix(length);
  }
  // Blanks alone would leave the name empty in the file.
  if (characters > kMaxSubmitterLength || common::TrimBlanks(utf8).empty()) {
    return "takes a name of 1 to " + std::to_string(kMaxSubmitterLength) + " characters";
  }
  return std::nullopt;
}

std::string_view DateLineValue(ConverterState& state, std::string_view date, GedcomDate& room) {
  // Must come before ReviewDate, which is given the room filled here.
  std::string_view value = state.Form->DateValue(date, room);
  ReviewDate(state, date, room);
  return value;
}

}  // namespace converter
