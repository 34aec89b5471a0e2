#pragma once
// Everything a conversion run keeps: the driver's choices and files, the
// record buffers and the run's counters.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converter/doc_notes.h"
#include "converter/fam_lines.h"
#include "converter/gedcom_form.h"
#include "converter/records.h"
#include "platform/console.h"
#include "platform/file_lock.h"
#include "platform/record_file.h"
#include "platform/text_files.h"

namespace converter {

enum class OutputKind { kGedcom, kAscii, kDelimited };

inline constexpr const char* kFamFileName = "$$VRH$$.GED";

// The GEDCOM lines written so far, and the count the screen was last
// given (see ShowGedLineCount).
struct GedLineCounter {
  std::int64_t GedLineCount = 0;
  std::int64_t ShownCount = 0;
};

// The answers to the dialogue's questions, given on the command line: a
// run with them asks nothing.
struct BatchAnswers {
  OutputKind Output = OutputKind::kGedcom;
  platform::FileName DatName;
  std::optional<platform::FileName> DocName;
  platform::FileName OutputName;
  // The output goes to standard output, and has no name.
  bool ToStandardOutput = false;
  bool NamesReversed = false;
  bool PlacesReversed = false;
  // 'M' or 'F' for a marriage record without a sex; none stops the run.
  std::optional<char> MissingSex;
  // No totals line at the end.
  bool Quiet = false;
  // The GEDCOM 5.5.1 file's submitter, in UTF-8.
  std::optional<std::string> Submitter;
};

// Where the review list goes, as the command line asked.
struct ReviewRequest {
  platform::FileName Name;
  // "-": standard error.
  bool ToStandardError = false;
};

// The review list of a GEDCOM run: a line for each thing that the
// conversion of a record decided on its own, for the user to check.
struct ReviewList {
  std::optional<ReviewRequest> Request;
  // This run writes the list: it was asked for, and the run makes GEDCOM.
  bool On = false;
  // The lines wait for the end of the run, as they would spoil the screen
  // of a dialogue on the terminal.
  bool HeldForEnd = false;
  platform::TextWriter File;
  std::int64_t Findings = 0;
  // The line being made, kept for its room.
  std::string Line;
  // The record's sex when it is neither M nor F, and the value of its
  // "1 SEX" line (none for no line): told at the record's end, once its
  // spouse family is written.
  std::optional<char> UnknownSex;
  std::optional<char> SexWritten;
  bool SpouseAsHusband = false;
};

struct ConverterState {
  explicit ConverterState(platform::Console& console) : Screen(console) {}

  platform::Console& Screen;

  std::optional<BatchAnswers> Batch;
  // The output files are written in UTF-8 instead of CP437.
  bool Utf8 = false;
  // The GEDCOM file's form, chosen with Utf8 at the start of the run.
  const GedcomForm* Form = &kPafForm;

  OutputKind Output = OutputKind::kGedcom;
  platform::FileName DatName;
  platform::FileName FlatName;
  platform::FileName DocName;
  platform::FileName GedName;
  bool DocWanted = false;
  bool NamesReversed = false;
  bool PlacesReversed = false;
  std::string Today;

  platform::RecordFile DatFile{kDatRecordSize};
  platform::RecordFile DocFile{kDocRecordSize};
  platform::TextWriter FlatFile;
  platform::TextWriter GedFile;
  platform::TextWriter FamFile;
  FamLineEnds FamLines;
  // Held from before the GEDCOM file is opened until the family file is
  // erased: one GEDCOM run at a time in a directory.
  platform::RunLock FamLock;
  // The files this run reads, which no output may be created over.
  std::vector<platform::FileId> InputFiles;

  // The conversion loop.
  DatRecord Record;
  std::int64_t RecordCount = 0;
  // The records converted so far.
  std::int64_t RecordsRead = 0;
  std::int64_t IndiCounter = 1;
  std::int64_t FamCounter = 1;
  GedLineCounter GedLines;
  bool LabelsPending = false;

  // The note lookup.
  DocRecord DocBuffer;
  bool DocFound = false;
  // Lines 1 to 3 of the notes found, without their trailing blanks, as
  // views of DocBuffer: valid until the next lookup.
  std::array<std::string_view, 3> NoteText;
  // The notes file's index, cache and read-ahead, from the first lookup on.
  DocNotes DocLookup;

  ReviewList Review;
};

inline bool WritesStandardOutput(const ConverterState& state) { return state.Batch && state.Batch->ToStandardOutput; }

}  // namespace converter
