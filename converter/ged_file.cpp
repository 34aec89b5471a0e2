#include "converter/ged_file.h"

#include <optional>
#include <string>

#include "common/colours.h"
#include "converter/run_totals.h"
#include "platform/errors.h"

namespace converter {
namespace {

bool IsEmptyText(std::span<const std::string_view> parts) {
  for (std::string_view part : parts) {
    if (!part.empty()) return false;
  }
  return true;
}

// How a failed write to one of the two outputs stops the run: the GEDCOM
// file keeps what was written and the family file stays beside it, a
// family file that failed is erased.
// The family file's message keeps the colour in use.
struct FullDiskStop {
  std::string_view Message;
  std::optional<int> Colour;
  bool DiscardsFamFile;
  bool OfGedFile;
};
constexpr FullDiskStop kGedFileFull{"Error, disk full.  Program halted", common::kTitle, false, true};
constexpr FullDiskStop kFamFileFull{"Error.  Disk full.  Program halted", std::nullopt, true, false};

// Runs a write to an output; a failure is reported as a full disk.
template <typename Write>
void GuardWrite(ConverterState& state, const FullDiskStop& stop, Write write) {
  try {
    write();
  } catch (const platform::RunError&) {
    // Standard output is no disk that could be full: its failure is the
    // write error itself, and the family file is of no more use.
    if (stop.OfGedFile && WritesStandardOutput(state)) {
      DiscardFamFile(state);
      throw;
    }
    platform::Console& screen = state.Screen;
    if (stop.Colour) screen.TextColor(*stop.Colour);
    screen.WriteLn();
    screen.Write(stop.Message);
    screen.WriteLn();
    if (stop.DiscardsFamFile) DiscardFamFile(state);
    throw platform::ProgramStop{0, std::string(stop.Message)};
  }
}

}  // namespace

void WriteGedLine(ConverterState& state, std::span<const std::string_view> parts) {
  if (IsEmptyText(parts)) {
    // Nothing written, but the colours are set as for a line.
    state.Screen.TextColor(common::kOrdinaryText);
    return;
  }
  // The line's colour is set before a full disk's message is shown.
  state.Screen.TextColor(common::kTitle);
  GuardWrite(state, kGedFileFull, [&] { state.GedFile.WriteTrimmedLine(parts); });
  CountGedLine(state);
}

void WriteFamLine(ConverterState& state, std::span<const std::string_view> parts) {
  if (IsEmptyText(parts)) return;
  GuardWrite(state, kFamFileFull, [&] { state.FamFile.WriteTrimmedLine(parts); });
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

void WriteGedHeader(ConverterState& state, const std::optional<platform::FileName>& fileName) {
  state.Form->WriteHeader(state, fileName);
}

void FinishGedFile(ConverterState& state) {
  GuardWrite(state, kFamFileFull, [&] { state.FamFile.Close(); });
  platform::TextReader families(false);
  families.Open(kFamFileName);
  while (!families.AtEnd()) WriteGedLine(state, families.ReadLine());
  WriteGedLine(state, "0 TRLR");
  GuardWrite(state, kGedFileFull, [&] { state.GedFile.Close(); });
  families.Close();
  if (!platform::EraseFile(kFamFileName)) {
    throw platform::RunError(platform::kAccessDenied, std::string("erase of ") + kFamFileName);
  }
  state.FamLock.Release();
}

}  // namespace converter
