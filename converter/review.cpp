/*
 * Keeps the list of findings: places where the conversion had to guess, change or leave out
 * something of a record. OpenReviewList picks the destination and switches the list on; until then
 * the Review functions that report on a record do nothing. Most findings are written at once
 * through AddFinding, which names the record in the buffer, so they must be made while that record
 * is still there. Sex findings are gathered in the state instead, and FinishRecordReview writes
 * them as one line.
 */
#include "converter/review.h"

#include <algorithm>
#include <vector>

#include "common/text.h"
#include "converter/output_files.h"
#include "platform/ascii_case.h"
#include "platform/end_notes.h"
#include "platform/error_lines.h"
#include "platform/program.h"

namespace converter {
namespace {

using common::TrimBlanks;

// The relative as the findings name it.
struct Relative {
  const char* Whose;  // "the father's name"
  const char* For;    // " for the father"
};

// For the record's own person the "For" part is empty, so the finding reads "no name; written with
// an empty NAME line", while a father gives "no name for the father; written with an empty NAME
// line".
Relative RelativeOf(Named whose) {
  switch (whose) {
    case Named::kFather:
      return {"the father's name", " for the father"};
    case Named::kMother:
      return {"the mother's name", " for the mother"};
    case Named::kSpouse:
      return {"the spouse's name", " for the spouse"};
    case Named::kPerson:
      break;
  }
  return {"the name", ""};
}

constexpr const char* kSpouseAsHusband = "the spouse family names the spouse as husband";

// UnknownSex must hold a value, as it is dereferenced without a test. For example, a sex of 'X'
// written unchanged gives: unknown sex "X"; written as 1 SEX X. Without a recorded written value a
// question mark takes its place.
void AddSexFinding(ConverterState& state) {
  const ReviewList& review = state.Review;
  if (*review.UnknownSex == ' ') {
    // No SEX line either way: the spouse family says the rest.
    return AddFinding(state, {"no sex; ", review.SpouseAsHusband ? kSpouseAsHusband : "no SEX line written"});
  }
  std::string_view sex(&*review.UnknownSex, 1);
  std::string_view written = review.SexWritten ? std::string_view(&*review.SexWritten, 1) : std::string_view("?");
  AddFinding(state, {"unknown sex \"", sex, "\"; written as 1 SEX ", written,
                     review.SpouseAsHusband ? ", and " : "", review.SpouseAsHusband ? kSpouseAsHusband : ""});
}

// Works on a copy, so the state's own list keeps only the inputs. The output identities are those
// the two writers have at the time of the call.
std::vector<platform::FileId> FilesOfTheRun(const ConverterState& state) {
  std::vector<platform::FileId> files = state.InputFiles;
  files.push_back(state.GedFile.Identity());
  files.push_back(state.FamFile.Identity());
  return files;
}

// The brackets hold whichever of key and name is not blank: key "A1" without a name gives "record
// 12 (A1): ", and with both blank the line starts "record 12: ". Only parts marked OfRecord are
// converted from code page 437; the program's own words go in as they are.
void AppendReviewLine(std::string& line, std::int64_t recordNumber, std::string_view recordKey,
                      std::string_view personName, std::initializer_list<FindingPart> finding) {
  line += "record ";
  line += common::NumberText(recordNumber);
  std::string_view key = TrimBlanks(recordKey);
  std::string_view name = TrimBlanks(personName);
  if (!key.empty() || !name.empty()) {
    line += " (";
    platform::AppendShownCp437Text(line, key);
    if (!key.empty() && !name.empty()) line += ' ';
    platform::AppendShownCp437Text(line, name);
    line += ')';
  }
  line += ": ";
  for (const FindingPart& part : finding) {
    if (part.OfRecord) {
      platform::AppendShownCp437Text(line, part.Text);
    } else {
      line += part.Text;
    }
  }
}

}  // namespace

// Inputs are compared by file identity, which is used only when IdentityOf succeeds. The GEDCOM
// and family files are compared by name, and the GEDCOM name is left out when the run writes to
// standard output.
void RefuseReviewOverRunFiles(ConverterState& state) {
  const std::optional<ReviewRequest>& request = state.Review.Request;
  if (!request || request->ToStandardError) return;
  const platform::FileName& name = request->Name;
  platform::FileId id;
  bool overInput = platform::IdentityOf(name, id) &&
                   std::find(state.InputFiles.begin(), state.InputFiles.end(), id) != state.InputFiles.end();
  bool overGed = !WritesStandardOutput(state) && platform::NamesSameFile(name, state.GedName);
  if (overInput || overGed || platform::NamesSameFile(name, kFamFileName)) CheckCanOpen(state, name);
}

void OpenReviewList(ConverterState& state) {
  ReviewList& review = state.Review;
  if (!review.Request) return;
  review.Findings = 0;
  if (!review.Request->ToStandardError) {
    CreateOutput(state, review.File, review.Request->Name, FilesOfTheRun(state),
                 CreateRules{.KeepContent = true, .RefuseAnyFailure = true});
  } else if (state.Batch || !platform::DialogueOnTerminal()) {
    using Result = platform::TextWriter::CreateResult;
    if (review.File.TryOpenStandardError(FilesOfTheRun(state)) == Result::kIsProtected) {
      RefuseOutput(state, platform::kStandardErrorName);
    }
  } else {
    // The dialogue is using the terminal, so findings are held as end notes and the review file
    // stays unopened.
    review.HeldForEnd = true;
  }
  // Comes last, so a refused or failed opening, which throws, does not switch the list on.
  review.On = true;
}

// The file was opened with its old content kept, so this has to run before findings are written,
// or they would be cut off too. Standard error is left alone, and a held list has no open file.
void EmptyReviewList(ConverterState& state) {
  if (state.Review.File.IsOpen() && !state.Review.Request->ToStandardError) {
    EmptyOutput(state.Review.File, state.Review.Request->Name);
  }
}

void CloseReviewList(ConverterState& state) { state.Review.File.Close(); }

// Starts with a comma because it continues a longer message, as in ", 1 finding on standard
// error". It is empty when the list is off.
std::string ReviewTotals(const ConverterState& state) {
  const ReviewList& review = state.Review;
  if (!review.On) return {};
  std::string totals = ", " + common::IntToText(review.Findings) + (review.Findings == 1 ? " finding" : " findings");
  if (review.Request->ToStandardError) return totals + " on standard error";
  return totals + " in " + platform::ShownHostText(review.Request->Name.HostPath());
}

std::string ReviewLine(std::int64_t recordNumber, std::string_view recordKey, std::string_view personName,
                       std::initializer_list<FindingPart> finding) {
  std::string line;
  AppendReviewLine(line, recordNumber, recordKey, personName, finding);
  return line;
}

// Does not test whether the list is on; callers do that first. Line is cleared and reused as the
// buffer for each finding.
void AddFinding(ConverterState& state, std::initializer_list<FindingPart> finding) {
  ReviewList& review = state.Review;
  const DatRecord& record = state.Record;
  review.Line.clear();
  // The record being converted comes after those read so far.
  AppendReviewLine(review.Line, state.RecordsRead + 1, record.RecordKey(), record.PersonName(), finding);
  review.Line += '\n';
  if (review.HeldForEnd) {
    platform::KeepEndNote(review.Line);
  } else {
    review.File.Append(review.Line);
  }
  ++review.Findings;
}

void ReviewNotesNotFound(ConverterState& state, std::string_view notesKey) {
  if (!state.Review.On) return;
  AddFinding(state, {"notes key \"", TrimBlanks(notesKey), "\" not in the DOC file; no notes from it"});
}

void ReviewMissingSexAnswer(ConverterState& state, char answer) {
  if (!state.Review.On) return;
  AddFinding(state, {"no sex; ", std::string_view(&answer, 1),
                     state.Batch ? " given by --missing-sex" : " given at the missing-sex question"});
}

void ReviewMissingSexStop(ConverterState& state) {
  if (!state.Review.On) return;
  AddFinding(state, {state.Batch ? "no sex; the run was stopped, as no --missing-sex was given"
                                 : "no sex; the run was stopped at the missing-sex question"});
}

// Both findings can come from one name: "Jr." alone, given names first, is taken as a title and
// leaves neither given names nor a surname.
void ReviewName(ConverterState& state, const ParsedName& name, Named whose) {
  if (!state.Review.On) return;
  if (name.IsEmpty()) AddFinding(state, {"no name", RelativeOf(whose).For, "; written with an empty NAME line"});
  if (!name.Title.empty()) {
    AddFinding(state, {"title \"", TrimBlanks(name.Title), "\" taken from ", RelativeOf(whose).Whose,
                       "; written as 1 TITL"});
  }
}

// Only stores the value, because the finding also depends on what the spouse family does later.
// Lower-case 'm' and 'f' count as known; a blank is stored and reported as no sex.
void ReviewSex(ConverterState& state, char sex, std::optional<char> written) {
  ReviewList& review = state.Review;
  if (!review.On) return;
  char upper = platform::UpCaseAscii(sex);
  if (upper == 'M' || upper == 'F') return;
  review.UnknownSex = sex;
  review.SexWritten = written;
}

void ReviewSpouseAsHusband(ConverterState& state) {
  if (state.Review.On) state.Review.SpouseAsHusband = true;
}

void ReviewUnknownEvent(ConverterState& state, std::string_view eventWord) {
  if (!state.Review.On) return;
  std::string_view word = TrimBlanks(eventWord);
  if (!word.empty()) AddFinding(state, {"unknown event \"", word, "\"; kept in a note"});
}

// One recognised code is enough to skip the finding, as is a blank text. A spouse taken from the
// text outranks keptInNote when the outcome is worded.
void ReviewRelationsWithoutCode(ConverterState& state, const RelationCodes& codes, bool keptInNote) {
  if (!state.Review.On || codes.HasFather || codes.HasMother || codes.SpousePos > 0) return;
  std::string_view relations = TrimBlanks(state.Record.Relations());
  if (relations.empty()) return;
  // A marriage record has a spouse all the same: its name is the text.
  const char* done = codes.HasSpouse ? "the spouse's name taken from it" : keptInNote ? "kept in a note" : "left out";
  AddFinding(state, {"relationship text \"", relations, "\" has no code; ", done});
}

void ReviewSpouseWord(ConverterState& state, std::string_view word, std::string_view replacement) {
  if (!state.Review.On) return;
  std::string_view text = TrimBlanks(replacement);
  if (text.empty()) {
    AddFinding(state, {"spouse named \"", word, "\"; no text before it to take as the name"});
  } else {
    AddFinding(state, {"spouse named \"", word, "\"; the text before it, \"", text, "\", taken as the name"});
  }
}

void ReviewDate(ConverterState& state, std::string_view date, const GedcomDate& written) {
  if (!state.Review.On) return;
  date = TrimBlanks(date);
  // Without Utf8 the finding rests on the date text itself. With it, the outcome recorded in
  // written decides, and an empty Text means that no DATE line was written.
  if (!state.Utf8) {
    if (!IsGedcomDateText(date)) {
      AddFinding(state, {"date \"", date, "\" is not a GEDCOM date; written as it stands"});
    }
    return;
  }
  if (IsGedcomDate(written.Change)) return;
  if (written.Text.empty()) {
    return AddFinding(state, {"date \"", date, "\" is not a GEDCOM date; no DATE line written"});
  }
  bool phrase = written.Change == DateChange::kPhrase;
  bool dropped = written.Change == DateChange::kRangeApproximationDropped;
  AddFinding(state, {"date \"", date, "\" is not a GEDCOM date; written as ", phrase ? "the date phrase " : "",
                     std::string_view(written.Text), dropped ? ", the approximation dropped" : ""});
}

// To be called once the record's sex and spouse family are done. The finding views the stored
// characters, so they are reset only after it is written, which also keeps them from being
// reported for the next record.
void FinishRecordReview(ConverterState& state) {
  ReviewList& review = state.Review;
  if (!review.UnknownSex) return;
  AddSexFinding(state);
  review.UnknownSex.reset();
  review.SexWritten.reset();
  review.SpouseAsHusband = false;
}

}  // namespace converter
