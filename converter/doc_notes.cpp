#include "converter/doc_notes.h"

#include <algorithm>

#include "common/text.h"

namespace converter {
namespace {

constexpr std::size_t kKeyWidth = 15;

bool KeyLess(const DocKeyEntry& a, const DocKeyEntry& b) {
  return std::lexicographical_compare(a.Key.begin(), a.Key.end(), b.Key.begin(), b.Key.end());
}

bool EntryLess(const DocKeyEntry& a, const DocKeyEntry& b) {
  if (KeyLess(a, b)) return true;
  if (KeyLess(b, a)) return false;
  return a.Number < b.Number;
}

void BuildDocIndex(ConverterState& state) {
  state.DocFile.Open(state.DocName);
  state.DocFile.Rewind();
  state.DocIndex.clear();
  state.DocIndex.reserve(static_cast<std::size_t>(state.DocFile.RecordCount()));
  // A file without a whole record fails at this first read, as a lookup
  // that reads from the start would.
  do {
    DocKeyEntry entry{};
    entry.Number = static_cast<std::int64_t>(state.DocIndex.size());
    state.DocFile.ReadNext(state.DocBuffer.Bytes.data());
    std::copy_n(state.DocBuffer.Bytes.begin(), kKeyWidth, entry.Key.begin());
    state.DocIndex.push_back(entry);
  } while (!state.DocFile.AtEnd());
  std::sort(state.DocIndex.begin(), state.DocIndex.end(), EntryLess);
  state.DocIndexBuilt = true;
}

}  // namespace

void FindDocNotes(ConverterState& state) {
  state.DocFound = false;
  for (std::string& note : state.NoteText) note.clear();
  if (!state.DocWanted) return;
  if (!state.DocIndexBuilt) BuildDocIndex(state);

  DocKeyEntry wanted{};
  std::copy_n(state.Record.RecordKey().begin(), kKeyWidth, wanted.Key.begin());
  wanted.Number = -1;
  // Entries of one key stand in file order, so the first is the one nearest
  // the start of the file.
  auto found = std::lower_bound(state.DocIndex.begin(), state.DocIndex.end(), wanted, EntryLess);
  if (found == state.DocIndex.end() || found->Key != wanted.Key) return;
  state.DocFile.ReadAt(found->Number, state.DocBuffer.Bytes.data());
  state.DocFound = true;
  for (std::size_t line = 1; line <= 3; ++line) {
    state.NoteText[line - 1] = common::TrimTrailing(state.DocBuffer.NoteLine(line));
  }
}

}  // namespace converter
