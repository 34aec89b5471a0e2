#include "converter/families.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/text.h"
#include "converter/event_fields.h"
#include "converter/ged_file.h"
#include "converter/names.h"
#include "converter/review.h"
#include "platform/ascii_case.h"
#include "platform/blanks.h"

namespace converter {
namespace {

using common::TrimBlanks;

// The sex field is one character wide.
char UpperSex(const ConverterState& state) { return platform::UpCaseAscii(state.Record.Sex()[0]); }

// A relative's name runs from just after its code's hyphen to just before
// the next code found in the field, so that it never takes in another
// relative's code and name. Codes are held by the 1-based positions of
// their first letters.
std::string_view TextAfterCode(std::string_view relations, const RelationCodes& codes, std::size_t hyphenPos) {
  std::size_t end = relations.size();
  auto cutBefore = [&](std::size_t codeStart) {
    if (codeStart > hyphenPos) end = std::min(end, codeStart - 1);
  };
  if (codes.FatherPos > 0) cutBefore(codes.FatherPos - 1);
  if (codes.MotherPos > 0) cutBefore(codes.MotherPos - 1);
  cutBefore(codes.SpousePos);
  return relations.substr(hyphenPos, end - hyphenPos);
}

// A code's letters begin a code only at the start of the field or after a
// character that is no letter, so that the hyphen of a double-barrelled
// name such as 'Wolff-Smith' or 'Hans-Peter' makes no code of its own.
bool StartsCode(std::string_view relations, std::size_t codeStart) {
  return codeStart == 0 || !platform::IsCp437Letter(relations[codeStart - 1]);
}

void WriteRefLine(ConverterState& state, std::string_view ref) {
  if (!StartsBlank(ref)) WriteGedLine(state, {"1 REFN ", ref});
}

// A created relative's individual record: name, sex, reference number and
// the family in which it is a spouse. Each number is made text once, for
// all the lines it goes into: the family's by the caller, the relative's
// here, given back for the family record.
common::NumberText WriteRelative(ConverterState& state, Named whose, std::string_view nameText, std::string_view sex,
                                 std::string_view ref, std::string_view familyNumber) {
  ++state.IndiCounter;
  common::NumberText number(state.IndiCounter);
  WriteGedLine(state, {"0 @I", number, "@ INDI"});
  WriteName(state, nameText, whose);
  WriteGedLine(state, {"1 SEX ", sex});
  WriteRefLine(state, ref);
  WriteGedLine(state, {"1 FAMS @F", familyNumber, "@"});
  return number;
}

void WriteMarriageFact(ConverterState& state, const IndividualFacts& person) {
  if (person.Event != EventKind::kMarriage) return;
  if (person.IsDivorce) {
    WriteFamLine(state, "1 DIV Y");
    return;
  }
  GedcomDate room;
  std::string_view date = TrimBlanks(state.Record.EventDate());
  if (!date.empty()) date = DateLineValue(state, date, room);
  std::string_view place = TrimBlanks(state.Record.EventPlace());
  if (date.empty() && place.empty()) return;
  WriteFamLine(state, "1 MARR");
  if (!date.empty()) WriteFamFieldLine(state, "2 DATE ", date);
  if (!place.empty()) WriteFamFieldLine(state, "2 PLAC ", place);
}

std::string_view ParentSex(Parent parent) { return parent == Parent::kFather ? "M" : "F"; }
Named ParentNamed(Parent parent) { return parent == Parent::kFather ? Named::kFather : Named::kMother; }

// "Wife" or "Husband" with nothing but blanks around it stands for no name.
bool IsSpouseWord(std::string_view text) {
  text = common::WithoutLeadingBlanks(text);
  for (std::string_view word : {std::string_view("Wife"), std::string_view("Husband")}) {
    if (text.starts_with(word) && platform::LengthWithoutTrailingBlanks(text.substr(word.size())) == 0) return true;
  }
  return false;
}

}  // namespace

RelationCodes ScanRelations(const DatRecord& record) {
  std::string_view relations = record.Relations();
  auto upper = [&](std::size_t at) { return platform::UpCaseAscii(relations[at]); };
  auto takeFirst = [](std::size_t& position, std::size_t value) {
    if (position == 0) position = value;
  };
  // Every code ends in a hyphen: one pass over the hyphens finds the first
  // occurrence of each that starts a code, as 1-based positions.
  std::size_t father = 0, mother = 0, s = 0, h = 0, w = 0, wd = 0;
  for (std::size_t i = relations.find('-', 1); i != std::string_view::npos; i = relations.find('-', i + 1)) {
    bool isWd = i >= 2 && upper(i - 1) == 'D' && upper(i - 2) == 'W';
    if (!StartsCode(relations, isWd ? i - 2 : i - 1)) continue;
    switch (upper(i - 1)) {
      case 'F':
        takeFirst(father, i + 1);
        break;
      case 'M':
        takeFirst(mother, i + 1);
        break;
      case 'S':
        takeFirst(s, i);
        break;
      case 'H':
        takeFirst(h, i);
        break;
      case 'W':
        takeFirst(w, i);
        break;
      case 'D':
        if (isWd) takeFirst(wd, i - 1);
        break;
      default:
        break;
    }
  }
  RelationCodes codes;
  codes.FatherPos = father;
  codes.MotherPos = mother;
  // The later code of the list S-, H-, W-, WD- decides.
  codes.SpousePos = wd > 0 ? wd : w > 0 ? w : h > 0 ? h : s;
  codes.HasFather = codes.FatherPos > 0;
  codes.HasMother = codes.MotherPos > 0;
  codes.HasSpouse = codes.SpousePos > 0;
  return codes;
}

SpouseName SpouseNameOf(const DatRecord& record, const RelationCodes& codes) {
  std::string_view relations = record.Relations();
  std::string_view name;
  std::size_t before = 0;  // the characters before the spouse's code or hyphen
  // A spouse code ends in a hyphen: only a field without one can lack a
  // hyphen, and the field is then the name as it stands.
  if (codes.SpousePos > 0) {
    // The hyphen follows the code's one letter, or the D of WD-.
    std::size_t hyphenPos = relations[codes.SpousePos] == '-' ? codes.SpousePos + 1 : codes.SpousePos + 2;
    name = TextAfterCode(relations, codes, hyphenPos);
    before = codes.SpousePos - 1;
  } else if (std::size_t hyphen = relations.find('-'); hyphen != std::string_view::npos) {
    // No spouse code: the spouse is what follows the first hyphen.
    name = relations.substr(hyphen + 1);
    before = hyphen;
  } else {
    name = relations;
  }
  if (!IsSpouseWord(name)) return {name, {}};
  return {relations.substr(0, before), common::TrimBlanks(name)};
}

std::string_view ParentNameText(const DatRecord& record, const RelationCodes& codes, Parent parent) {
  return TextAfterCode(record.Relations(), codes, parent == Parent::kFather ? codes.FatherPos : codes.MotherPos);
}

void WriteFamilies(ConverterState& state, const IndividualFacts& person) {
  const RelationCodes& codes = person.Relatives;
  if (!codes.HasFather && !codes.HasMother) {
    if (codes.HasSpouse) WriteSpouseFamily(state, person);
    return;
  }
  // The parents' family is written right after the spouse family.
  common::NumberText parentsFamily(state.FamCounter + (codes.HasSpouse ? 1 : 0));
  WriteGedLine(state, {"1 FAMC @F", parentsFamily, "@"});
  if (codes.HasSpouse) WriteSpouseFamily(state, person);
  if (codes.HasFather && codes.HasMother) {
    WriteParentsFamily(state, person, parentsFamily);
  } else {
    WriteSingleParent(state, person, codes.HasFather ? Parent::kFather : Parent::kMother, parentsFamily);
  }
  ++state.FamCounter;
}

void WriteSpouseFamily(ConverterState& state, const IndividualFacts& person) {
  common::NumberText family(state.FamCounter);
  WriteGedLine(state, {"1 FAMS @F", family, "@"});
  WriteFamLine(state, {"0 @F", family, "@ FAM"});
  // A person whose sex is neither M nor F is taken as the wife, so that the
  // family still names both partners; the spouse is the husband.
  bool personIsHusband = UpperSex(state) == 'M';
  if (!personIsHusband && UpperSex(state) != 'F') ReviewSpouseAsHusband(state);
  SpouseName name = SpouseNameOf(state.Record, person.Relatives);
  if (!name.ReplacedWord.empty()) ReviewSpouseWord(state, name.ReplacedWord, name.Text);
  common::NumberText spouse = WriteRelative(state, Named::kSpouse, name.Text, personIsHusband ? "F" : "M",
                                            state.Record.RelRef1(), family);
  std::string_view husband = personIsHusband ? std::string_view(person.SelfText) : std::string_view(spouse);
  std::string_view wife = personIsHusband ? std::string_view(spouse) : std::string_view(person.SelfText);
  WriteFamLine(state, {"1 HUSB @I", husband, "@"});
  WriteFamLine(state, {"1 WIFE @I", wife, "@"});
  WriteMarriageFact(state, person);
  ++state.FamCounter;
}

void WriteParentsFamily(ConverterState& state, const IndividualFacts& person, std::string_view familyNumber) {
  const RelationCodes& codes = person.Relatives;
  bool fatherFirst = codes.FatherPos < codes.MotherPos || codes.MotherPos == 0;
  Parent first = fatherFirst ? Parent::kFather : Parent::kMother;
  Parent second = fatherFirst ? Parent::kMother : Parent::kFather;
  common::NumberText firstNumber = WriteRelative(state, ParentNamed(first), ParentNameText(state.Record, codes, first),
                                                 ParentSex(first), state.Record.RelRef1(), familyNumber);
  common::NumberText secondNumber = WriteRelative(state, ParentNamed(second), ParentNameText(state.Record, codes, second),
                                                  ParentSex(second), state.Record.RelRef2(), familyNumber);
  WriteFamLine(state, {"0 @F", familyNumber, "@ FAM"});
  WriteFamLine(state, {"1 HUSB @I", fatherFirst ? firstNumber : secondNumber, "@"});
  WriteFamLine(state, {"1 WIFE @I", fatherFirst ? secondNumber : firstNumber, "@"});
  WriteFamLine(state, {"1 CHIL @I", person.SelfText, "@"});
}

void WriteSingleParent(ConverterState& state, const IndividualFacts& person, Parent parent,
                       std::string_view familyNumber) {
  common::NumberText number = WriteRelative(state, ParentNamed(parent), ParentNameText(state.Record, person.Relatives, parent),
                                            ParentSex(parent), state.Record.RelRef1(), familyNumber);
  WriteFamLine(state, {"0 @F", familyNumber, "@ FAM"});
  WriteFamLine(state, {parent == Parent::kFather ? "1 HUSB @I" : "1 WIFE @I", number, "@"});
  WriteFamLine(state, {"1 CHIL @I", person.SelfText, "@"});
}

}  // namespace converter
