/*
 * Settles a marriage record that has no sex, by asking at the terminal or, in a batch run, by
 * taking the sex given for the run. The record in the state's buffer is shown with its notes and a
 * warning, and an accepted answer goes back into that same buffer, so later steps read it as if
 * the file had held it. Any other answer discards the family file, leaves a finding and an end
 * note, and ends in a thrown ProgramStop.
 */
#include "converter/missing_sex.h"

#include <string>

#include "common/colours.h"
#include "common/screen.h"
#include "common/text.h"
#include "converter/ged_file.h"
#include "converter/output_files.h"
#include "converter/review.h"
#include "converter/run_totals.h"
#include "converter/screens.h"
#include "platform/end_notes.h"
#include "platform/error_lines.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/line_input.h"

namespace converter {
namespace {

using common::WriteCenteredLn;
using platform::Console;

// A blank goes in only once the line holds something, so an empty first field leaves no leading
// blank: an empty key and the name "SMITH" give "SMITH".
std::string Joined(std::initializer_list<std::string_view> fields) {
  std::string line;
  for (std::string_view field : fields) {
    if (!line.empty()) line += ' ';
    line += field;
  }
  return line;
}

void ShowRecord(ConverterState& state) {
  Console& screen = state.Screen;
  const DatRecord& record = state.Record;
  screen.WriteLn();
  WriteCenteredLn(screen, std::string(40, '*'));
  screen.WriteLn();
  screen.WriteLn(Joined({record.RecordKey(), record.PersonName(), record.Sex()}));
  screen.WriteLn(Joined({record.RefNumber(), record.EventWord(), record.EventDate(), record.EventPlace()}));
  screen.WriteLn(Joined({record.Relations(), record.RelRef1(), record.RelRef2(), record.RelRef3()}));
  screen.WriteLn(record.Remarks());
  screen.WriteLn();
  if (state.DocFound) {
    WriteCenteredLn(screen, state.DocBuffer.DocKey());
    for (std::size_t line = 1; line <= 3; ++line) WriteCenteredLn(screen, state.DocBuffer.NoteLine(line));
  }
}

void ShowWarning(Console& screen) {
  WriteCenteredLn(screen, "\a*** WARNING ***");
  WriteCenteredLn(screen, "The VRH file contains a marriage event which does ");
  WriteCenteredLn(screen, "not show the sex of the individual.  This will lead");
  WriteCenteredLn(screen, "to problems when imported into a genealogy program.");
  WriteCenteredLn(screen, "Do you wish to enter the correct sex of the person");
  WriteCenteredLn(screen, "(see the above display), or stop the run?");
  screen.WriteLn();
  common::WriteCentered(screen, "Enter M for male, F for female, or , Q to quit run - ");
}

// Only the first character of the typed line counts, so "male" answers as M. An empty line has no
// first character and stands for the Enter key instead.
int TypedAnswer(Console& screen) {
  std::string line = platform::ReadLine(screen);
  return platform::UpCaseKey(line.empty() ? platform::kKeyEnter : static_cast<unsigned char>(line[0]));
}

// Batch is dereferenced, so this is for batch runs only. With no sex given the answer is 'Q',
// which the dialogue takes as a stop. Nothing is upper-cased here: the stored value must already
// be 'M' or 'F'.
int BatchAnswer(const ConverterState& state) { return state.Batch->MissingSex.value_or('Q'); }

// Names the record as the warning shows it: its number in the file, its
// key and its person.
std::string MissingSexReason(const ConverterState& state) {
  const DatRecord& record = state.Record;
  return "record " + common::IntToText(state.RecordsRead + 1) + " (" +
         Joined({common::TrimBlanks(record.RecordKey()), common::TrimBlanks(record.PersonName())}) +
         ") is a marriage without a sex; give --missing-sex M or F";
}

// A stop here leaves the GEDCOM file without its families and trailer:
// said once the terminal is restored, since the screen shows nothing of it.
void KeepIncompleteNote(const ConverterState& state) {
  std::string_view where = state.Batch ? "a marriage record without a sex" : "the missing-sex question";
  platform::KeepEndNote(platform::ShownCp437Text("corvenna: " + ShownOutputName(state) +
                                                 " is incomplete: the run was stopped at " + std::string(where) + "."));
}

}  // namespace

void MissingSexDialogue(ConverterState& state) {
  ShowGedLineCount(state);
  ShowBanner(state);
  state.Screen.TextColor(common::kOrdinaryText);
  ShowRecord(state);
  ShowWarning(state.Screen);
  int answer = state.Batch ? BatchAnswer(state) : TypedAnswer(state.Screen);
  if (answer != 'M' && answer != 'F') {
    // These steps must come before the throw, which leaves the dialogue. The finding names the
    // record still in the buffer. Only a batch run carries a reason in the exception.
    DiscardFamFile(state);
    ReviewMissingSexStop(state);
    KeepIncompleteNote(state);
    throw platform::ProgramStop{0, state.Batch ? MissingSexReason(state) : std::string()};
  }
  state.Record.SetField(DatRecord::kSex, std::string(1, static_cast<char>(answer)));
  ReviewMissingSexAnswer(state, static_cast<char>(answer));
  ShowStatusBox(state);
  state.LabelsPending = true;
}

}  // namespace converter
