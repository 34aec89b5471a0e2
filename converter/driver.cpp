#include "converter/driver.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/colours.h"
#include "common/date.h"
#include "common/screen.h"
#include "common/text.h"
#include "converter/convert.h"
#include "converter/ged_file.h"
#include "converter/output_files.h"
#include "converter/review.h"
#include "converter/run_totals.h"
#include "converter/screens.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/line_input.h"

namespace converter {
namespace {

using common::ContainsText;
using common::UpCaseText;
using platform::Console;

std::string ReadName(Console& screen) {
  screen.TextColor(common::kBrightInput);
  std::string name = platform::ReadLine(screen);
  screen.TextColor(common::kOrdinaryText);
  return name;
}

// Only the file's own name counts, not the directories it is in.
void AppendExtensionUnlessPresent(platform::FileName& name, std::string_view extension) {
  if (!ContainsText(UpCaseText(name.OwnName()), extension)) name += extension;
}

// A device or pipe named on the command line is written to as named.
bool KeepsItsName(const ConverterState& state, const platform::FileName& name) {
  return state.Batch && platform::NamesDeviceOrPipe(name);
}

// The name typed in answer, or the one given for the run.
platform::FileName AnswerName(ConverterState& state, const platform::FileName BatchAnswers::*given) {
  // The member pointer picks which of the batch answers stands in for the typed one, so a batch
  // run never waits here for a key.
  if (state.Batch) return (*state.Batch).*given;
  return ReadName(state.Screen);
}

OutputKind AskOutputKind(ConverterState& state) {
  Console& screen = state.Screen;
  // A key that names no choice draws the question again at the same place.
  for (;;) {
    screen.GotoXY(1, 11);
    screen.ClrEol();
    screen.TextColor(common::kOrdinaryText);
    screen.Write("        Would you like a ");
    common::WriteKeyWord(screen, 'G', "edcom, ", kKeyLetterColour);
    common::WriteKeyWord(screen, 'A', "scii, ", kKeyLetterColour);
    common::WriteKeyWord(screen, 'C', "omma delimited file, or ", kKeyLetterColour);
    common::WriteKeyWord(screen, 'Q', "uit - ", kKeyLetterColour);
    if (state.Batch) return state.Batch->Output;
    switch (platform::UpCaseKey(screen.ReadKey())) {
      case 'A':
        return OutputKind::kAscii;
      case 'C':
        return OutputKind::kDelimited;
      case 'G':
        return OutputKind::kGedcom;
      case 'Q':
        throw platform::ProgramStop{};
      default:
        break;
    }
  }
}

void CreateFlatFile(ConverterState& state) {
  Console& screen = state.Screen;
  state.FlatName = AnswerName(state, &BatchAnswers::OutputName);
  std::string ownName = UpCaseText(state.FlatName.OwnName());
  if (ContainsText(ownName, ".DAT") || ContainsText(ownName, ".DOC")) {
    constexpr std::string_view kRefusal = "Do not use this file extension";
    screen.TextColor(common::kTitle);
    common::WriteCenteredLn(screen, kRefusal);
    screen.TextColor(common::kOrdinaryText);
    screen.TextBackground(common::kOrdinaryBackground);
    throw platform::ProgramStop{0, std::string(kRefusal) + ": " + state.FlatName.Text()};
  }
  if (!ContainsText(ownName, ".") && !KeepsItsName(state, state.FlatName)) state.FlatName += ".txt";
  CreateOutput(state, state.FlatFile, state.FlatName, state.InputFiles);
}

// The data file and, for flat output, the output file.
void AskDatAndFlatFiles(ConverterState& state) {
  Console& screen = state.Screen;
  for (;;) {
    screen.GotoXY(1, 11);
    screen.ClrEol();
    state.DatName = {};
    state.FlatName = {};
    screen.Write("           Enter name of the DAT file to read - ");
    state.DatName = AnswerName(state, &BatchAnswers::DatName);
    AppendExtensionUnlessPresent(state.DatName, ".DAT");
    if (CheckFileFound(state, state.DatFile.TryOpen(state.DatName), state.DatName)) break;
  }
  state.InputFiles.push_back(state.DatFile.Identity());
  if (state.Output == OutputKind::kGedcom) return;

  screen.GotoXY(3, 14);
  screen.Write("Enter name of ASCII/Delimited file to write - ");
  if (WritesStandardOutput(state)) {
    UseStandardOutput(state, state.FlatFile, state.InputFiles);
  } else {
    CreateFlatFile(state);
  }
  state.FlatFile.WriteUtf8(state.Utf8);
}

// The notes file's name as typed; none for Enter alone.
std::optional<platform::FileName> ReadDocName(Console& screen) {
  // The first key is read by itself so that Enter alone can mean no notes file. Otherwise it is
  // joined to the rest of the line: "s" and then "mith" give "smith".
  int key = screen.ReadKey();
  // A function key has no character of its own; it stands as code 0.
  char first = key > 255 ? '\0' : static_cast<char>(key);
  screen.Write(first);
  if (key == platform::kKeyEnter) return std::nullopt;
  return platform::FileName(first + platform::ReadLine(screen));
}

void AskDocFile(ConverterState& state) {
  Console& screen = state.Screen;
  for (;;) {
    screen.GotoXY(1, 12);
    screen.ClrEol();
    screen.Write("   Enter name of the DOC file to read or just");
    screen.GotoXY(1, 13);
    screen.ClrEol();
    screen.Write("         press enter if no DOC file is wanted - ");
    screen.TextColor(common::kBrightInput);
    // A batch run without a DocName takes the same path as Enter alone.
    std::optional<platform::FileName> name = state.Batch ? state.Batch->DocName : ReadDocName(screen);
    if (!name) {
      state.DocWanted = false;
      state.DocName = {};
      screen.TextColor(common::kOrdinaryText);
      return;
    }
    state.DocName = *name;
    AppendExtensionUnlessPresent(state.DocName, ".DOC");
    bool found = CheckFileFound(state, state.DocFile.TryOpen(state.DocName), state.DocName);
    screen.TextColor(common::kOrdinaryText);
    if (found) {
      state.DocWanted = true;
      state.InputFiles.push_back(state.DocFile.Identity());
      // The open served to prove that the file exists and to take its identity; the notes are read
      // later, at the first lookup.
      state.DocFile.Close();
      return;
    }
  }
}

// The temporary family file is locked before anything is created, so that
// a second run in the same directory stops without touching a file.
void LockFamFile(ConverterState& state) {
  platform::FileId famId;
  // Compared by identity and not by name, so that an input typed with another path to the same
  // file is still recognised. famId counts only when IdentityOf succeeds.
  bool famIsInput = platform::IdentityOf(kFamFileName, famId) &&
                    std::find(state.InputFiles.begin(), state.InputFiles.end(), famId) != state.InputFiles.end();
  if (famIsInput) CheckCanOpen(state, kFamFileName);
  if (state.FamLock.Acquire(kFamFileName) == platform::RunLock::Result::kHeldElsewhere) {
    CheckCanOpen(state, kFamFileName);
  }
}

// The directory stays as it was: a family file made only to be locked goes.
void UndoFamLock(ConverterState& state) {
  // Erased while the lock is still held, so that no other run can have taken the file in between.
  // A family file that was there before the lock stays.
  if (state.FamLock.CreatedHere()) platform::EraseFile(kFamFileName);
  state.FamLock.Release();
}

// The GEDCOM file and the temporary family file; neither may be created
// over a file the run reads, nor over each other. The GEDCOM file keeps
// what it holds until the orientation questions are answered.
void CreateGedFiles(ConverterState& state) {
  Console& screen = state.Screen;
  screen.GotoXY(1, 14);
  screen.Write("          Enter name of the GED file to write - ");
  bool toStandardOutput = WritesStandardOutput(state);
  if (!toStandardOutput) {
    state.GedName = AnswerName(state, &BatchAnswers::OutputName);
    if (!KeepsItsName(state, state.GedName)) AppendExtensionUnlessPresent(state.GedName, ".GED");
  }

  LockFamFile(state);
  if (!toStandardOutput && platform::NamesSameFile(state.GedName, kFamFileName)) {
    UndoFamLock(state);
    CheckCanOpen(state, state.GedName);
  }
  try {
    RefuseReviewOverRunFiles(state);
    if (toStandardOutput) {
      std::vector<platform::FileId> refused = state.InputFiles;
      if (platform::FileId famId; platform::IdentityOf(kFamFileName, famId)) refused.push_back(famId);
      UseStandardOutput(state, state.GedFile, refused);
    } else {
      CreateOutput(state, state.GedFile, state.GedName, state.InputFiles,
                   CreateRules{.KeepContent = true, .RefuseAnyFailure = true});
    }
  } catch (...) {
    UndoFamLock(state);
    throw;
  }

  state.GedFile.WriteUtf8(state.Utf8);
  std::vector<platform::FileId> keep = state.InputFiles;
  keep.push_back(state.GedFile.Identity());
  CreateOutput(state, state.FamFile, kFamFileName, keep);
  // Its lines are copied into the GEDCOM file as they are.
  state.FamFile.WriteUtf8(state.Utf8);
  try {
    OpenReviewList(state);
  } catch (...) {
    DiscardFamFile(state);
    throw;
  }
}

// Whatever stops the run shows the lines written before it. A stop signal
// that the screen notices meanwhile leaves the stop's own cleanup to be
// done all the same: the signal stays pending and ends the program.
void ShowGedLinesAtStop(ConverterState& state) {
  try {
    ShowGedLineCount(state);
  } catch (const platform::SignalStop&) {
  }
}

}  // namespace

// False means that the user wants to try another name, so callers ask again in a loop.
bool CheckFileFound(ConverterState& state, int openError, const platform::FileName& name) {
  if (openError == 0) return true;
  if (state.Batch) throw platform::ProgramStop{0, "File not found: " + name.Text()};
  Console& screen = state.Screen;
  screen.GotoXY(15, 22);
  screen.TextColor(common::kOrdinaryText);
  screen.Write('\a');
  screen.Write("File not found, do you wish to continue (");
  common::WriteKeyWord(screen, 'Y', "es/", kKeyLetterColour);
  common::WriteKeyWord(screen, 'N', "o) ? - ", kKeyLetterColour);
  int key = screen.ReadKey();
  // The question is wiped before the answer is acted on, so that it does not linger under the next
  // prompt.
  screen.GotoXY(1, 22);
  screen.ClrEol();
  // Any key but Y stops the run, not just N.
  if (platform::UpCaseKey(key) != 'Y') throw platform::ProgramStop{};
  return false;
}

void RunConverterProgram(platform::Console& console) {
  ConverterState state(console);
  RunConverter(state);
}

void RunConverter(ConverterState& state) {
  Console& screen = state.Screen;
  state.Form = &GedcomFormFor(state.Utf8);
  ShowBanner(state);
  state.GedLines = {};
  screen.FullScreenWindow();
  state.Output = AskOutputKind(state);
  AskDatAndFlatFiles(state);
  state.DocName = {};
  state.GedName = {};
  bool gedcom = state.Output == OutputKind::kGedcom;
  if (gedcom) {
    AskDocFile(state);
    CreateGedFiles(state);
    AskOrientation(state);
  }
  try {
    if (gedcom) {
      EmptyOutput(state.GedFile, state.GedName);
      EmptyReviewList(state);
      state.Today = common::TodayDate(0);
      // Standard output has no name to give.
      WriteGedHeader(state, WritesStandardOutput(state) ? std::nullopt : std::optional(state.GedName));
    }
    ShowStatusBox(state);
    ConvertRecords(state);
    if (gedcom) {
      FinishGedFile(state);
      CloseReviewList(state);
    }
  } catch (platform::SignalStop& stop) {
    ShowGedLinesAtStop(state);
    // The output keeps what was written; the family file goes.
    if (gedcom) DiscardFamFile(state);
    stop.IncompleteOutput = ShownOutputName(state);
    throw;
  } catch (...) {
    ShowGedLinesAtStop(state);
    throw;
  }
  // The end message comes once the files are complete on disk, so that a
  // write that fails at the end is never announced as a success.
  screen.GotoXY(1, 23);
  common::WriteCentered(screen, gedcom ? "GedCom file finished, no errors discovered."
                                       : "Ascii/Delimited file finished, no errors discovered.");
  screen.GotoXY(1, 24);
  screen.TextColor(common::kOrdinaryText);
  screen.TextBackground(common::kOrdinaryBackground);
}

}  // namespace converter
