#pragma once
// The two forms of the GEDCOM file: the one PAF reads, written without
// --utf8, and GEDCOM 5.5.1, written with it for today's genealogy programs.
// A run chooses its form once; the writers read it where the forms differ.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "converter/gedcom_date.h"
#include "platform/dos_names.h"

namespace converter {

struct ConverterState;

struct GedcomForm {
  // The header and the submitter record. A file without a name of its own
  // gets no "1 FILE" line.
  void (*WriteHeader)(ConverterState& state, const std::optional<platform::FileName>& fileName);
  // The value of the "1 SEX" line for a sex that is no blank, upper-cased.
  char (*SexValue)(char upperSex);
  // A note whose every line is empty is written all the same.
  bool KeepsEmptyNotes;
  // The value of a "2 DATE" line for a date field that is no blank, or a
  // view of room.Text holding it; empty for no line. Only a form that
  // changes dates says in room.Change what it made of the date.
  std::string_view (*DateValue)(std::string_view date, GedcomDate& room);
};

extern const GedcomForm kPafForm;
extern const GedcomForm kGedcom551Form;

inline const GedcomForm& GedcomFormFor(bool utf8) { return utf8 ? kGedcom551Form : kPafForm; }

// The value of the "2 DATE" line for the record's date field, which is no
// blank, as the run's form writes it, or a view of room holding it; empty
// for no line. A date that is not one of GEDCOM goes into the review list.
std::string_view DateLineValue(ConverterState& state, std::string_view date, GedcomDate& room);

// The submitter's name of a 5.5.1 file, UTF-8, up to this many characters.
inline constexpr std::size_t kMaxSubmitterLength = 60;
// What keeps the text from being the submitter's name, as the rest of a
// sentence on the option; none when it can be.
std::optional<std::string> SubmitterNameFault(std::string_view utf8);

}  // namespace converter
