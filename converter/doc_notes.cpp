#include "converter/doc_notes.h"

#include <algorithm>

#include "common/text.h"

namespace converter {
namespace {

// Records read at a time when the notes file is too large to keep.
constexpr std::int64_t kChunkRecords = 4096;

std::uint64_t BigEndian(const char* bytes, std::size_t count) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    value = value << 8 | (i < count ? static_cast<unsigned char>(bytes[i]) : 0u);
  }
  return value;
}

DocKeyEntry KeyEntry(const char* key, std::int64_t number) {
  return DocKeyEntry{BigEndian(key, 8), BigEndian(key + 8, 7), number};
}

// The index is a hash table with open addressing; an empty slot has
// number -1. Its size is a power of two that the records fill to three
// quarters at most, where linear probing still stays short.
std::size_t SlotOf(const std::vector<DocKeyEntry>& index, const DocKeyEntry& key) {
  std::uint64_t hash = key.High * 0x9E3779B97F4A7C15u ^ (key.Low + 0x632BE59BD9B4E019u) * 0xC2B2AE3D27D4EB4Fu;
  std::size_t mask = index.size() - 1;
  std::size_t slot = static_cast<std::size_t>(hash ^ hash >> 29) & mask;
  while (index[slot].Number >= 0 && (index[slot].High != key.High || index[slot].Low != key.Low)) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

// Records go in in file order, so a key keeps its first record.
void AddToIndex(std::vector<DocKeyEntry>& index, const DocKeyEntry& entry) {
  DocKeyEntry& slot = index[SlotOf(index, entry)];
  if (slot.Number < 0) slot = entry;
}

void BuildDocIndex(ConverterState& state) {
  platform::RecordFile& file = state.DocFile;
  file.Open(state.DocName);
  file.Rewind();
  // A file without a whole record fails at this first read, as a lookup
  // that reads from the start would.
  if (file.AtEnd()) file.ReadNext(state.DocBuffer.Bytes.data());
  std::int64_t count = file.RecordCount();
  bool cached = static_cast<std::size_t>(count) * kDocRecordSize <= state.DocCacheLimit;
  std::size_t slots = 2;
  while (slots * 3 < 4 * static_cast<std::size_t>(count)) slots *= 2;
  state.DocIndex.assign(slots, DocKeyEntry{0, 0, -1});
  std::vector<char> chunk;
  // The cache is not cleared first: the file's records fill it whole.
  if (cached) {
    state.DocCache.reset(new char[static_cast<std::size_t>(count) * kDocRecordSize]);
  } else {
    state.DocCache.reset();
    chunk.resize(kChunkRecords * kDocRecordSize);
  }
  for (std::int64_t first = 0; first < count; first += kChunkRecords) {
    std::int64_t records = std::min(kChunkRecords, count - first);
    char* bytes = cached ? state.DocCache.get() + static_cast<std::size_t>(first) * kDocRecordSize : chunk.data();
    file.ReadRecords(first, records, bytes);
    for (std::int64_t i = 0; i < records; ++i) {
      AddToIndex(state.DocIndex, KeyEntry(bytes + static_cast<std::size_t>(i) * kDocRecordSize, first + i));
    }
  }
}

}  // namespace

void FindDocNotes(ConverterState& state) {
  state.DocFound = false;
  for (std::string& note : state.NoteText) note.clear();
  if (!state.DocWanted) return;
  if (state.DocIndex.empty()) BuildDocIndex(state);

  const DocKeyEntry& found = state.DocIndex[SlotOf(state.DocIndex, KeyEntry(state.Record.RecordKey().data(), -1))];
  if (found.Number < 0) return;
  if (state.DocCache) {
    const char* record = state.DocCache.get() + static_cast<std::size_t>(found.Number) * kDocRecordSize;
    std::copy_n(record, kDocRecordSize, state.DocBuffer.Bytes.begin());
  } else {
    state.DocFile.ReadAt(found.Number, state.DocBuffer.Bytes.data());
  }
  state.DocFound = true;
  for (std::size_t line = 1; line <= 3; ++line) {
    std::string_view note = state.DocBuffer.NoteLine(line);
    state.NoteText[line - 1].assign(note.substr(0, common::LengthWithoutTrailingBlanks(note)));
  }
}

}  // namespace converter
