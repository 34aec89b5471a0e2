#include "converter/doc_notes.h"

#include <algorithm>
#include <cstring>

#include "common/text.h"

namespace converter {
namespace {

constexpr std::size_t kKeyWidth = 15;

bool EntryLess(const DocKeyEntry& a, const DocKeyEntry& b) {
  int order = std::memcmp(a.Key.data(), b.Key.data(), kKeyWidth);
  return order != 0 ? order < 0 : a.Number < b.Number;
}

void BuildDocIndex(ConverterState& state) {
  state.DocFile.Open(state.DocName);
  state.DocFile.Rewind();
  auto count = static_cast<std::size_t>(state.DocFile.RecordCount());
  bool cached = count * kDocRecordSize <= state.DocCacheLimit;
  state.DocIndex.clear();
  state.DocIndex.reserve(count);
  state.DocCache.clear();
  if (cached) state.DocCache.reserve(count * kDocRecordSize);
  // A file without a whole record fails at this first read, as a lookup
  // that reads from the start would.
  do {
    DocKeyEntry entry{};
    entry.Number = static_cast<std::int64_t>(state.DocIndex.size());
    state.DocFile.ReadNext(state.DocBuffer.Bytes.data());
    std::copy_n(state.DocBuffer.Bytes.begin(), kKeyWidth, entry.Key.begin());
    state.DocIndex.push_back(entry);
    if (cached) state.DocCache.insert(state.DocCache.end(), state.DocBuffer.Bytes.begin(), state.DocBuffer.Bytes.end());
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
  if (state.DocCache.empty()) {
    state.DocFile.ReadAt(found->Number, state.DocBuffer.Bytes.data());
  } else {
    std::copy_n(state.DocCache.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(found->Number) * kDocRecordSize),
                kDocRecordSize, state.DocBuffer.Bytes.begin());
  }
  state.DocFound = true;
  for (std::size_t line = 1; line <= 3; ++line) {
    std::string_view note = state.DocBuffer.NoteLine(line);
    state.NoteText[line - 1].assign(note.substr(0, note.find_last_not_of(' ') + 1));
  }
}

}  // namespace converter
