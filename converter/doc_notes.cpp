#include "converter/doc_notes.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/text.h"
#include "platform/byte_order.h"
#include "platform/prefetch.h"
#include "platform/read_room.h"

namespace converter {
namespace {

// Records read at a time when the notes file is too large to keep, and data
// records whose keys are read at a time to plan a window.
constexpr std::int64_t kChunkRecords = 4096;
// Bytes of the notes file read at a time to fill a window.
constexpr std::size_t kWindowReadBytes = std::size_t{1} << 20;

std::size_t At(std::int64_t record, std::size_t recordSize) { return static_cast<std::size_t>(record) * recordSize; }

// A key's 15 bytes as two numbers. Keys are read in their records, where a
// 16th byte follows them: the second word is loaded whole and that byte
// taken off. Inline: a call would cost more than the two loads, and the
// compiler does not always see it.
inline DocKeyEntry KeyEntry(const char* key, std::int64_t number) {
  return DocKeyEntry{platform::LoadBigEndian64(key), platform::LoadBigEndian64(key + 8) & ~std::uint64_t{0xFF},
                     number};
}

// The index is a hash table with open addressing; an empty slot has
// number -1. Its size is a power of two that the records fill to three
// quarters at most, where linear probing still stays short.
std::uint64_t KeyHash(const DocKeyEntry& key) {
  std::uint64_t hash = key.High * 0x9E3779B97F4A7C15u ^ (key.Low + 0x632BE59BD9B4E019u) * 0xC2B2AE3D27D4EB4Fu;
  return hash ^ hash >> 29;
}

std::size_t HomeSlot(const DocKeyIndex& index, std::uint64_t hash) {
  return static_cast<std::size_t>(hash) & (index.size() - 1);
}

std::size_t SlotOf(const DocKeyIndex& index, const DocKeyEntry& key, std::uint64_t hash) {
  std::size_t mask = index.size() - 1;
  std::size_t slot = HomeSlot(index, hash);
  while (index[slot].Number >= 0 && (index[slot].High != key.High || index[slot].Low != key.Low)) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

std::size_t SlotOf(const DocKeyIndex& index, const DocKeyEntry& key) { return SlotOf(index, key, KeyHash(key)); }

// Keys in a record file's order fall on slots all over the index, each a
// miss in the processor's caches: the slot of a key this many records on
// is asked for ahead.
constexpr std::int64_t kAskAhead = 16;

void AskForSlot(const DocKeyIndex& index, std::uint64_t hash) { platform::Prefetch(&index[HomeSlot(index, hash)]); }

void AskForSlot(const DocKeyIndex& index, const char* key) { AskForSlot(index, KeyHash(KeyEntry(key, -1))); }

// Records go in in file order, so a key keeps its first record.
void AddToIndex(DocKeyIndex& index, const DocKeyEntry& entry, std::uint64_t hash) {
  DocKeyEntry& slot = index[SlotOf(index, entry, hash)];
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
  state.DocAhead = DocWindow{};
  state.DocLookedUpAhead.reset();
  std::optional<platform::ReadRoom> chunk;
  // The keys' hashes of a chunk are taken first, so that the slots of keys
  // well ahead can be asked for.
  std::vector<std::uint64_t> hashes(static_cast<std::size_t>(std::min(kChunkRecords, count)));
  // The cache is not cleared first: the file's records fill it whole.
  if (cached) {
    state.DocCache.resize(static_cast<std::size_t>(count) * kDocRecordSize);
  } else {
    state.DocCache.clear();
    state.DocCache.shrink_to_fit();
    chunk.emplace(At(kChunkRecords, kDocRecordSize));
  }
  for (std::int64_t first = 0; first < count; first += kChunkRecords) {
    std::int64_t records = std::min(kChunkRecords, count - first);
    char* bytes = cached ? state.DocCache.data() + At(first, kDocRecordSize) : chunk->For(At(first, kDocRecordSize));
    file.ReadRecords(first, records, bytes);
    auto inChunk = static_cast<std::size_t>(records);
    for (std::size_t i = 0; i < inChunk; ++i) hashes[i] = KeyHash(KeyEntry(bytes + i * kDocRecordSize, -1));
    for (std::size_t i = 0; i < inChunk; ++i) {
      if (i + kAskAhead < inChunk) AskForSlot(state.DocIndex, hashes[i + kAskAhead]);
      AddToIndex(state.DocIndex, KeyEntry(bytes + i * kDocRecordSize, first + static_cast<std::int64_t>(i)), hashes[i]);
    }
  }
}

std::int64_t NoteNumberOf(const ConverterState& state, const DocKeyEntry& key) {
  return state.DocIndex[SlotOf(state.DocIndex, key)].Number;
}

std::int64_t NoteNumberOf(const ConverterState& state, const char* key) { return NoteNumberOf(state, KeyEntry(key, -1)); }

// The record in the buffer was mostly looked up ahead, as the next one of
// the data file: its key is compared with the key looked up then, so that
// a record that is not the data file's next is looked up as it is.
std::int64_t NoteNumberOfRecord(const ConverterState& state) {
  DocKeyEntry key = KeyEntry(state.Record.RecordKey().data(), -1);
  const std::optional<DocKeyEntry>& ahead = state.DocLookedUpAhead;
  if (ahead && ahead->High == key.High && ahead->Low == key.Low) return ahead->Number;
  return NoteNumberOf(state, key);
}

// The notes record of each of count data records from first on, by their
// keys in the data file: -1 for none, and for records the file no longer
// holds. The data file's forward reads go on where they were.
std::vector<std::int64_t> PlannedNotes(ConverterState& state, std::int64_t first, std::int64_t count) {
  constexpr std::size_t kKeyOffset = DatRecord::kFields[DatRecord::kRecordKey].Offset;
  std::vector<std::int64_t> planned(static_cast<std::size_t>(count), -1);
  platform::ReadRoom room(At(kChunkRecords, kDatRecordSize));
  for (std::int64_t done = 0; done < count;) {
    std::int64_t wanted = std::min(kChunkRecords, count - done);
    char* chunk = room.For(At(first + done, kDatRecordSize));
    std::int64_t got = state.DatFile.PeekRecords(first + done, wanted, chunk);
    for (std::int64_t i = 0; i < got; ++i) {
      if (i + kAskAhead < got) AskForSlot(state.DocIndex, chunk + At(i + kAskAhead, kDatRecordSize) + kKeyOffset);
      const char* key = chunk + At(i, kDatRecordSize) + kKeyOffset;
      planned[static_cast<std::size_t>(done + i)] = NoteNumberOf(state, key);
    }
    if (got < wanted) break;
    done += got;
  }
  return planned;
}

// The window's slots that want each notes record from Low to High, as
// lists: a pass over the notes file in order needs no sort of the slots.
struct SlotsByNote {
  std::int64_t Low = -1;
  std::int64_t High = -1;
  std::vector<std::int64_t> FirstSlot;  // by notes record - Low
  std::vector<std::int64_t> NextSlot;   // by slot
};

SlotsByNote ListSlots(const std::vector<std::int64_t>& planned) {
  SlotsByNote lists;
  for (std::int64_t number : planned) {
    if (number < 0) continue;
    if (lists.Low < 0 || number < lists.Low) lists.Low = number;
    lists.High = std::max(lists.High, number);
  }
  if (lists.Low < 0) return lists;
  lists.FirstSlot.assign(static_cast<std::size_t>(lists.High - lists.Low + 1), -1);
  lists.NextSlot.assign(planned.size(), -1);
  for (std::size_t slot = 0; slot < planned.size(); ++slot) {
    if (planned[slot] < 0) continue;
    std::int64_t& head = lists.FirstSlot[static_cast<std::size_t>(planned[slot] - lists.Low)];
    lists.NextSlot[slot] = head;
    head = static_cast<std::int64_t>(slot);
  }
  return lists;
}

// One pass in large reads over the part of the notes file that holds the
// planned records, each copied into the slot of every data record that
// wants it.
void ReadPlannedNotes(ConverterState& state, const std::vector<std::int64_t>& planned) {
  SlotsByNote lists = ListSlots(planned);
  if (lists.Low < 0) return;
  DocWindow& window = state.DocAhead;
  constexpr std::int64_t kPerRead = static_cast<std::int64_t>(kWindowReadBytes / kDocRecordSize);
  platform::ReadRoom room(At(kPerRead, kDocRecordSize));
  for (std::int64_t number = lists.Low; number <= lists.High;) {
    std::int64_t wanted = std::min(kPerRead, lists.High + 1 - number);
    char* block = room.For(At(number, kDocRecordSize));
    std::int64_t got = state.DocFile.PeekRecords(number, wanted, block);
    for (std::int64_t i = 0; i < got; ++i) {
      const char* note = block + At(i, kDocRecordSize);
      std::int64_t slot = lists.FirstSlot[static_cast<std::size_t>(number + i - lists.Low)];
      for (; slot >= 0; slot = lists.NextSlot[static_cast<std::size_t>(slot)]) {
        std::copy_n(note, kDocRecordSize, window.Notes.data() + At(slot, kDocRecordSize));
        window.Held[static_cast<std::size_t>(slot)] = number + i;
      }
    }
    // The file shrank or a read failed: the records not read are read as
    // lookups ask for them, which fail as they would have.
    if (got < wanted) return;
    number += got;
  }
}

// The window of data records from first on, as many as the window's limit
// takes and the data file holds.
void PlanWindow(ConverterState& state, std::int64_t first) {
  DocWindow& window = state.DocAhead;
  std::int64_t records = state.DatFile.IsOpen() ? state.DatFile.RecordCount() : 0;
  std::int64_t limit = static_cast<std::int64_t>(state.DocWindowLimit / kDocRecordSize);
  window.First = first;
  window.Count = first < 0 ? 0 : std::max<std::int64_t>(0, std::min(limit, records - first));
  if (window.Count == 0) return;
  window.Held.assign(static_cast<std::size_t>(window.Count), -1);
  window.Notes.resize(At(window.Count, kDocRecordSize));
  ReadPlannedNotes(state, PlannedNotes(state, first, window.Count));
}

// The window is a cache alone: it serves a data record only the notes
// record that the record's own key finds, and only when it was read.
bool CopyFromWindow(ConverterState& state, std::int64_t record, std::int64_t number) {
  DocWindow& window = state.DocAhead;
  if (record < window.First || record - window.First >= window.Count) PlanWindow(state, record);
  std::int64_t slot = record - window.First;
  if (slot < 0 || slot >= window.Count || window.Held[static_cast<std::size_t>(slot)] != number) return false;
  std::copy_n(window.Notes.data() + At(slot, kDocRecordSize), kDocRecordSize, state.DocBuffer.Bytes.begin());
  return true;
}

// With notes in another order than the data records, each lookup misses
// the processor's caches twice, in the index and in the notes: the slot of
// the record after next and the notes of the next one are asked for while
// this record is converted. The next one's notes record is kept for its
// own lookup.
void AskAhead(ConverterState& state) {
  constexpr std::size_t kKeyOffset = DatRecord::kFields[DatRecord::kRecordKey].Offset;
  if (const char* afterNext = state.DatFile.AlreadyRead(1)) AskForSlot(state.DocIndex, afterNext + kKeyOffset);
  const char* next = state.DatFile.AlreadyRead(0);
  if (next == nullptr) return;
  DocKeyEntry& ahead = state.DocLookedUpAhead.emplace(KeyEntry(next + kKeyOffset, -1));
  ahead.Number = NoteNumberOf(state, ahead);
  if (state.DocCache.empty() || ahead.Number < 0) return;
  const char* note = state.DocCache.data() + At(ahead.Number, kDocRecordSize);
  for (std::size_t line = 0; line < kDocRecordSize; line += 64) platform::Prefetch(note + line);
}

}  // namespace

void FindDocNotes(ConverterState& state) {
  state.DocFound = false;
  state.NoteText = {};
  if (!state.DocWanted) return;
  if (state.DocIndex.empty()) BuildDocIndex(state);

  std::int64_t number = NoteNumberOfRecord(state);
  AskAhead(state);
  if (number < 0) return;
  if (!state.DocCache.empty()) {
    const char* record = state.DocCache.data() + At(number, kDocRecordSize);
    std::copy_n(record, kDocRecordSize, state.DocBuffer.Bytes.begin());
  } else if (!CopyFromWindow(state, state.RecordsRead + 1, number)) {
    state.DocFile.ReadAt(number, state.DocBuffer.Bytes.data());
  }
  state.DocFound = true;
  for (std::size_t line = 1; line <= 3; ++line) {
    std::string_view note = state.DocBuffer.NoteLine(line);
    state.NoteText[line - 1] = note.substr(0, common::LengthWithoutTrailingBlanks(note));
  }
}

}  // namespace converter
