#include "converter/ged_file.h"

#include <string>

#include "common/text.h"
#include "platform/errors.h"

namespace converter {
namespace {

bool IsEmptyText(std::span<const std::string_view> parts) {
  for (std::string_view part : parts) {
    if (!part.empty()) return false;
  }
  return true;
}

// The parts as one line without the line's trailing blanks.
void WriteTrimmedLine(platform::TextWriter& file, std::span<const std::string_view> parts) {
  std::size_t count = parts.size();
  std::size_t length = 0;
  while (count > 0 && (length = common::LengthWithoutTrailingBlanks(parts[count - 1])) == 0) --count;
  for (std::size_t i = 0; i < count; ++i) file.Append(i + 1 == count ? parts[i].substr(0, length) : parts[i]);
  file.EndLine();
}

// Adds one to the digits in place; first gets the position of the first
// digit that changed. False when the number needs another column.
bool IncrementCountText(std::string& text, std::size_t& first) {
  for (std::size_t i = text.size(); i-- > 0;) {
    if (text[i] == '9') {
      text[i] = '0';
      continue;
    }
    first = i;
    if (text[i] == ' ') {
      text[i] = '1';
      return true;
    }
    if (text[i] < '0' || text[i] > '8') return false;
    ++text[i];
    return true;
  }
  return false;
}

// The count at (49, 19), the rest of the row cleared. When nothing else has
// touched the screen since the last count, the row behind it is still clear
// and only the digits that changed are written again.
void ShowGedLineCount(ConverterState& state) {
  platform::Console& screen = state.Screen;
  bool untouched = screen.Revision() == state.CountRevision && screen.Background() == state.CountBackground &&
                   state.CountShownValue + 1 == state.GedLineCount;
  std::size_t first = 0;
  if (untouched && IncrementCountText(state.CountShown, first)) {
    screen.WriteAt(49 + static_cast<int>(first), 19, std::string_view(state.CountShown).substr(first));
  } else {
    state.CountShown = common::FormatCount(state.GedLineCount);
    screen.WriteAt(49, 19, state.CountShown);
    screen.ClrEol();
  }
  state.CountShownValue = state.GedLineCount;
  state.CountRevision = screen.Revision();
  state.CountBackground = screen.Background();
}

[[noreturn]] void StopForFullDisk(ConverterState& state, std::string_view message) {
  state.Screen.WriteLn();
  state.Screen.Write(message);
  state.Screen.WriteLn();
  throw platform::ProgramStop{0};
}

// Runs a write to the GEDCOM file; a failure is reported as a full disk.
template <typename Write>
void GuardGedWrite(ConverterState& state, Write write) {
  try {
    write();
  } catch (const platform::RunError&) {
    state.Screen.TextColor(14);
    StopForFullDisk(state, "Error, disk full.  Program halted");
  }
}

}  // namespace

void WriteGedLine(ConverterState& state, std::span<const std::string_view> parts) {
  platform::Console& screen = state.Screen;
  screen.TextColor(14);
  if (!IsEmptyText(parts)) {
    GuardGedWrite(state, [&] { WriteTrimmedLine(state.GedFile, parts); });
    ++state.GedLineCount;
    ShowGedLineCount(state);
  }
  screen.TextColor(7);
}

void WriteFamLine(ConverterState& state, std::span<const std::string_view> parts) {
  if (IsEmptyText(parts)) return;
  try {
    WriteTrimmedLine(state.FamFile, parts);
  } catch (const platform::RunError&) {
    DiscardFamFile(state);
    StopForFullDisk(state, "Error.  Disk full.  Program halted");
  }
}

void DiscardFamFile(ConverterState& state) {
  try {
    state.FamFile.Close();
  } catch (const platform::RunError&) {
    // The file is erased next; what it held does not matter.
  } catch (const platform::SignalStop&) {
    // The same; the stop goes on from the caller.
  }
  platform::EraseFile(kFamFileName);
  state.FamLock.Release();
}

void WriteGedHeader(ConverterState& state) {
  WriteGedLine(state, "0 HEAD");
  WriteGedLine(state, "1 SOUR Varnhold");
  WriteGedLine(state, "1 DEST PAF");
  WriteGedLine(state, "1 DATE " + state.Today);
  WriteGedLine(state, "1 FILE " + common::UpCaseText(state.GedName));
  WriteGedLine(state, "0 @S1@ SUBM");
  WriteGedLine(state, "1 COMM This file was made with the program Corvenna by Tavisham");
}

void FinishGedFile(ConverterState& state) {
  try {
    state.FamFile.Close();
  } catch (const platform::RunError&) {
    DiscardFamFile(state);
    StopForFullDisk(state, "Error.  Disk full.  Program halted");
  }
  platform::TextReader families(false);
  families.Open(kFamFileName);
  while (!families.AtEnd()) WriteGedLine(state, families.ReadLine());
  WriteGedLine(state, "0 TRLR");
  GuardGedWrite(state, [&] { state.GedFile.Close(); });
  families.Close();
  if (!platform::EraseFile(kFamFileName)) {
    throw platform::RunError(platform::kAccessDenied, std::string("erase of ") + kFamFileName);
  }
  state.FamLock.Release();
}

}  // namespace converter
