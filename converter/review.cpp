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

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted += TrimBlanks(text);
  quoted += '"';
  return quoted;
}

// The relative as the finding names it: "the father's name".
std::string_view NameOf(Named whose) {
  switch (whose) {
    case Named::kFather:
      return "the father's name";
    case Named::kMother:
      return "the mother's name";
    case Named::kSpouse:
      return "the spouse's name";
    case Named::kPerson:
      break;
  }
  return "the name";
}

std::string_view ForRelative(Named whose) {
  switch (whose) {
    case Named::kFather:
      return " for the father";
    case Named::kMother:
      return " for the mother";
    case Named::kSpouse:
      return " for the spouse";
    case Named::kPerson:
      break;
  }
  return "";
}

std::string SexFinding(const ReviewList& review) {
  std::string finding;
  if (*review.UnknownSex == ' ') {
    finding = "no sex; ";
    // The spouse family says all: no SEX line either way.
    if (review.SpouseAsHusband) return finding + "the spouse family names the spouse as husband";
    return finding + "no SEX line written";
  }
  finding = "unknown sex " + Quoted(std::string_view(&*review.UnknownSex, 1)) + "; ";
  finding += review.SexWritten ? "written as 1 SEX " + std::string(1, *review.SexWritten) : "no SEX line written";
  if (review.SpouseAsHusband) finding += ", and the spouse family names the spouse as husband";
  return finding;
}

std::vector<platform::FileId> FilesOfTheRun(const ConverterState& state) {
  std::vector<platform::FileId> files = state.InputFiles;
  files.push_back(state.GedFile.Identity());
  files.push_back(state.FamFile.Identity());
  return files;
}

}  // namespace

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
    review.HeldForEnd = true;
  }
  review.On = true;
}

void EmptyReviewList(ConverterState& state) {
  if (state.Review.File.IsOpen() && !state.Review.Request->ToStandardError) {
    EmptyOutput(state.Review.File, state.Review.Request->Name);
  }
}

void CloseReviewList(ConverterState& state) { state.Review.File.Close(); }

std::string ReviewTotals(const ConverterState& state) {
  const ReviewList& review = state.Review;
  if (!review.On) return {};
  std::string totals = ", " + common::IntToText(review.Findings) + (review.Findings == 1 ? " finding" : " findings");
  if (review.Request->ToStandardError) return totals + " on standard error";
  return totals + " in " + platform::ShownHostText(review.Request->Name.HostPath());
}

std::string ReviewLine(std::int64_t recordNumber, std::string_view recordKey, std::string_view personName,
                       std::string_view finding) {
  std::string line = "record " + common::IntToText(recordNumber);
  std::string_view key = TrimBlanks(recordKey);
  std::string_view name = TrimBlanks(personName);
  if (!key.empty() || !name.empty()) {
    line += " (";
    line += key;
    if (!key.empty() && !name.empty()) line += ' ';
    line += name;
    line += ')';
  }
  line += ": ";
  line += finding;
  return platform::ShownCp437Text(line);
}

void AddFinding(ConverterState& state, std::string_view finding) {
  ReviewList& review = state.Review;
  const DatRecord& record = state.Record;
  // The record being converted comes after those read so far.
  std::string line = ReviewLine(state.RecordsRead + 1, record.RecordKey(), record.PersonName(), finding) + "\n";
  if (review.HeldForEnd) {
    platform::KeepEndNote(line);
  } else {
    review.File.Append(line);
  }
  ++review.Findings;
}

void ReviewNotesNotFound(ConverterState& state, std::string_view notesKey) {
  if (!state.Review.On) return;
  AddFinding(state, "notes key " + Quoted(notesKey) + " not in the DOC file; no notes from it");
}

void ReviewMissingSexAnswer(ConverterState& state, char answer) {
  if (!state.Review.On) return;
  std::string_view given = state.Batch ? " given by --missing-sex" : " given at the missing-sex question";
  AddFinding(state, "no sex; " + std::string(1, answer) + std::string(given));
}

void ReviewMissingSexStop(ConverterState& state) {
  if (!state.Review.On) return;
  AddFinding(state, state.Batch ? "no sex; the run was stopped, as no --missing-sex was given"
                                : "no sex; the run was stopped at the missing-sex question");
}

void ReviewName(ConverterState& state, const ParsedName& name, Named whose) {
  if (!state.Review.On) return;
  if (name.IsEmpty()) AddFinding(state, "no name" + std::string(ForRelative(whose)) + "; written with an empty NAME line");
  if (!name.Title.empty()) {
    AddFinding(state, "title " + Quoted(name.Title) + " taken from " + std::string(NameOf(whose)) + "; written as 1 TITL");
  }
}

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
  if (!state.Review.On || TrimBlanks(eventWord).empty()) return;
  AddFinding(state, "unknown event " + Quoted(eventWord) + "; kept in a note");
}

void ReviewRelationsWithoutCode(ConverterState& state, const RelationCodes& codes, bool keptInNote) {
  if (!state.Review.On || codes.HasFather || codes.HasMother || codes.SpousePos > 0) return;
  std::string_view relations = state.Record.Relations();
  if (TrimBlanks(relations).empty()) return;
  // A marriage record has a spouse all the same: its name is the text.
  std::string_view done = codes.HasSpouse ? "the spouse's name taken from it" : keptInNote ? "kept in a note" : "left out";
  AddFinding(state, "relationship text " + Quoted(relations) + " has no code; " + std::string(done));
}

void ReviewSpouseWord(ConverterState& state, std::string_view word, std::string_view replacement) {
  if (!state.Review.On) return;
  std::string_view text = TrimBlanks(replacement);
  if (text.empty()) {
    AddFinding(state, "spouse named " + Quoted(word) + "; no text before it to take as the name");
  } else {
    AddFinding(state, "spouse named " + Quoted(word) + "; the text before it, " + Quoted(text) + ", taken as the name");
  }
}

void FinishRecordReview(ConverterState& state) {
  ReviewList& review = state.Review;
  if (!review.UnknownSex) return;
  AddFinding(state, SexFinding(review));
  review.UnknownSex.reset();
  review.SexWritten.reset();
  review.SpouseAsHusband = false;
}

}  // namespace converter
