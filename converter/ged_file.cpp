#include "converter/ged_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "common/colours.h"
#include "converter/run_totals.h"
#include "platform/blanks.h"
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

// Runs a write to an output; a failure is reported as a full disk, once
// settle has brought the line count up to what reached the file.
template <typename Write, typename Settle>
void GuardWrite(ConverterState& state, const FullDiskStop& stop, Write write, Settle settle) {
  try {
    write();
  } catch (const platform::RunError&) {
    settle();
    platform::Console& screen = state.Screen;
    if (stop.Colour) screen.TextColor(*stop.Colour);
    // Standard output is no disk that could be full: its failure is the
    // write error itself, and the family file is of no more use.
    if (stop.OfGedFile && WritesStandardOutput(state)) {
      DiscardFamFile(state);
      throw;
    }
    ShowGedLineCount(state);
    screen.WriteLn();
    screen.Write(stop.Message);
    screen.WriteLn();
    if (stop.DiscardsFamFile) DiscardFamFile(state);
    throw platform::ProgramStop{0, std::string(stop.Message)};
  }
}
template <typename Write>
void GuardWrite(ConverterState& state, const FullDiskStop& stop, Write write) {
  GuardWrite(state, stop, write, [] {});
}

void WriteFamPiece(ConverterState& state, std::span<const std::string_view> parts) {
  GuardWrite(state, kFamFileFull, [&] { state.FamFile.WriteTrimmedLine(parts); });
  state.FamLines.LineEndsAt(state.FamFile.BytesWritten());
}

// The family file's bytes go into the GEDCOM file as they are, block by
// block, and its lines into the count: all of them, or at a stop those
// copied before it.
void CopyFamLines(ConverterState& state, platform::TextReader& families) {
  constexpr std::size_t kBlockSize = FamLineEnds::kBlockSize;
  const std::int64_t before = state.GedLines.GedLineCount;
  std::size_t copied = 0;
  std::string_view block;
  char beforeBlock = '\0';
  auto countCopied = [&] {
    state.GedLines.GedLineCount = before + state.FamLines.LinesWithin(copied, block, beforeBlock);
  };
  try {
    for (;;) {
      if (!block.empty()) beforeBlock = block.back();
      block = {};
      std::string_view next = families.ReadBlock(kBlockSize);
      if (next.empty()) break;
      block = next;
      GuardWrite(state, kGedFileFull, [&] { state.GedFile.AppendAsWritten(block, copied); }, countCopied);
    }
  } catch (...) {
    countCopied();
    throw;
  }
  countCopied();
}

}  // namespace

void WriteGedLine(ConverterState& state, std::span<const std::string_view> parts) {
  if (!IsEmptyText(parts)) {
    GuardWrite(state, kGedFileFull, [&] { state.GedFile.WriteTrimmedLine(parts); });
    ++state.GedLines.GedLineCount;
  }
  state.Screen.TextColor(common::kOrdinaryText);
}

void WriteFamLine(ConverterState& state, std::span<const std::string_view> parts) {
  if (!platform::TrimmedParts(parts).Last.empty()) WriteFamPiece(state, parts);
}

void WriteFamFieldLine(ConverterState& state, std::string_view tag, std::string_view text) {
  if (text.find('\n') == std::string_view::npos) return WriteFamLine(state, {tag, text});
  std::array<std::string_view, 2> parts{tag, text};
  std::string line = platform::JoinedWithoutTrailingBlanks(parts);
  for (std::string_view rest = line; !rest.empty();) {
    std::size_t end = std::min(rest.find("\r\n"), rest.size());
    std::string_view piece = rest.substr(0, end);
    if (!piece.empty()) WriteFamPiece(state, std::span(&piece, 1));
    rest.remove_prefix(std::min(end + 2, rest.size()));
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

void WriteGedHeader(ConverterState& state, const std::optional<platform::FileName>& fileName) {
  state.Form->WriteHeader(state, fileName);
  ShowGedLineCount(state);
}

void FinishGedFile(ConverterState& state) {
  GuardWrite(state, kFamFileFull, [&] { state.FamFile.Close(); });
  platform::TextReader families(false);
  families.Open(kFamFileName);
  CopyFamLines(state, families);
  WriteGedLine(state, "0 TRLR");
  ShowGedLineCount(state);
  GuardWrite(state, kGedFileFull, [&] { state.GedFile.Close(); });
  families.Close();
  if (!platform::EraseFile(kFamFileName)) {
    throw platform::RunError(platform::kAccessDenied, std::string("erase of ") + kFamFileName);
  }
  state.FamLock.Release();
}

}  // namespace converter
