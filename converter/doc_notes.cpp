#include "converter/doc_notes.h"

#include <algorithm>
#include <cstring>

#include "common/text.h"
#include "converter/review.h"
#include "converter/state.h"
#include "platform/errors.h"
#include "platform/prefetch.h"

namespace converter {
namespace {

// Keys in a file's order fall on slots all over the index, each a miss in
// the processor's caches: the slot of a key this many keys on is asked for
// ahead.
constexpr std::int64_t kAskAhead = 16;

constexpr std::size_t kKeyWidth = 15;
constexpr std::size_t kKeyOffset = DatRecord::kFields[DatRecord::kRecordKey].Offset;

std::size_t At(std::int64_t record, std::size_t recordSize) { return static_cast<std::size_t>(record) * recordSize; }

DocNotes::Key KeyAt(const char* key) {
  DocNotes::Key words;
  std::memcpy(&words.Head, key, sizeof words.Head);
  std::memcpy(&words.Tail, key + kKeyWidth - sizeof words.Tail, sizeof words.Tail);
  return words;
}

// Keys mostly differ in a few digits anywhere in them: every bit of both
// words is mixed into the low bits that pick a slot (a 64-bit finaliser
// of the usual kind), so that such keys do not crowd a few slots.
std::uint64_t KeyHash(const DocNotes::Key& key) {
  std::uint64_t hash = key.Head ^ (key.Tail * 0x9E3779B97F4A7C15u);
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDu;
  hash ^= hash >> 33;
  hash *= 0xC4CEB9FE1A85EC53u;
  return hash ^ hash >> 33;
}

// The window's slots that want each notes record from Low to High, as
// lists: a pass over the notes file in order needs no sort of the slots.
struct SlotsByNote {
  std::int64_t Low = -1;
  std::int64_t High = -1;
  std::vector<std::int64_t> FirstSlot;  // by notes record - Low
  std::vector<std::int64_t> NextSlot;   // by slot
};

SlotsByNote ListSlots(const std::vector<std::int64_t>& numbers) {
  SlotsByNote lists;
  for (std::int64_t number : numbers) {
    if (number < 0) continue;
    if (lists.Low < 0 || number < lists.Low) lists.Low = number;
    lists.High = std::max(lists.High, number);
  }
  if (lists.Low < 0) return lists;
  lists.FirstSlot.assign(static_cast<std::size_t>(lists.High - lists.Low + 1), -1);
  lists.NextSlot.assign(numbers.size(), -1);
  for (std::size_t slot = 0; slot < numbers.size(); ++slot) {
    if (numbers[slot] < 0) continue;
    std::int64_t& head = lists.FirstSlot[static_cast<std::size_t>(numbers[slot] - lists.Low)];
    lists.NextSlot[slot] = head;
    head = static_cast<std::int64_t>(slot);
  }
  return lists;
}

}  // namespace

void DocNotes::Open(const platform::FileName& notesName, const platform::FileName& dataName) {
  Close();
  dataName_ = dataName;
  notes_.Open(notesName);
  std::int64_t count = notes_.RecordCount();
  if (count > 0 && static_cast<std::size_t>(count) <= cacheBytes_ / kDocRecordSize) {
    notes_.KeepInMemory(cacheBytes_);
    // Not all of it came: the file shrank or a read failed.
    if (notes_.KeptRecord(count - 1) == nullptr) {
      throw platform::RunError(platform::kReadError, "read of " + notesName.Text());
    }
    cached_ = true;
  }
  BuildIndex();
  // Opened anew, so that the lookups read what the file holds then, and a
  // file that shrank fails where it did, not from the last block the index
  // was built from.
  if (!cached_) {
    notes_.Close();
    notes_.Open(notesName);
  }
}

void DocNotes::Close() {
  notes_.Close();
  data_.Close();
  dataTried_ = false;
  cached_ = false;
  index_.clear();
  window_ = Window{};
  ahead_ = Slot{};
}

void DocNotes::BuildIndex() {
  std::int64_t count = notes_.RecordCount();
  // A file without a whole record fails at this first read, as a lookup
  // that reads from the start would.
  if (count == 0) notes_.RecordAt(0);
  std::size_t slots = 2;
  while (slots * 3 < 4 * static_cast<std::size_t>(count)) slots *= 2;
  index_.assign(slots, Slot{});
  // Records go in in file order, so that a key keeps its first record.
  for (std::int64_t number = 0; number < count; ++number) {
    if (const char* ahead = notes_.KeptRecord(number + kAskAhead)) AskForSlot(KeyHash(KeyAt(ahead)));
    Key key = KeyAt(notes_.RecordAt(number).data());
    Slot& slot = index_[SlotAt(key, KeyHash(key))];
    if (slot.Number < 0) slot = Slot{key, number};
  }
}

void DocNotes::AskForSlot(std::uint64_t hash) const {
  platform::Prefetch(&index_[static_cast<std::size_t>(hash) & (index_.size() - 1)]);
}

std::size_t DocNotes::SlotAt(const Key& key, std::uint64_t hash) const {
  std::size_t mask = index_.size() - 1;
  std::size_t at = static_cast<std::size_t>(hash) & mask;
  while (index_[at].Number >= 0 && index_[at].SlotKey != key) at = (at + 1) & mask;
  return at;
}

std::int64_t DocNotes::NumberOf(const Key& key) const { return index_[SlotAt(key, KeyHash(key))].Number; }

bool DocNotes::InWindow(std::int64_t dataRecord) const {
  return dataRecord >= window_.First && dataRecord - window_.First < static_cast<std::int64_t>(window_.Keys.size());
}

void DocNotes::PlanWindow(std::int64_t first) {
  window_.First = first;
  window_.Keys.clear();
  window_.Keys.reserve(windowBytes_ / kDocRecordSize);
  if (!dataTried_) {
    dataTried_ = true;
    data_.TryOpen(dataName_);
  }
  if (!data_.IsOpen() || first < 0) return;
  std::int64_t limit = static_cast<std::int64_t>(windowBytes_ / kDocRecordSize);
  ReadKeysAhead(first, std::min(limit, data_.RecordCount() - first));
  std::size_t count = window_.Keys.size();
  window_.Numbers.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAskAhead < count) AskForSlot(KeyHash(window_.Keys[i + kAskAhead]));
    window_.Numbers[i] = NumberOf(window_.Keys[i]);
  }
  window_.Held.assign(window_.Keys.size(), false);
  window_.Notes.resize(At(static_cast<std::int64_t>(window_.Keys.size()), kDocRecordSize));
  ReadPlannedNotes();
}

void DocNotes::ReadKeysAhead(std::int64_t first, std::int64_t count) {
  // A data file that shrank or fails to read has its later records looked
  // up alone: the conversion's own reads of them report the failure.
  try {
    for (std::int64_t record = first; record < first + count; ++record) {
      window_.Keys.push_back(KeyAt(data_.RecordAt(record).data() + kKeyOffset));
    }
  } catch (const platform::RunError&) {
  }
}

// One pass over the part of the notes file that holds the planned records,
// each copied into the slot of every data record that wants it.
void DocNotes::ReadPlannedNotes() {
  SlotsByNote lists = ListSlots(window_.Numbers);
  // A notes file that shrank or fails to read leaves the records not read
  // to the lookups, which fail as they would have.
  try {
    for (std::int64_t number = lists.Low; lists.Low >= 0 && number <= lists.High; ++number) {
      // Every record is taken, wanted or not, so that the file is read
      // forward in blocks: a record skipped would make the next a jump,
      // read alone.
      std::string_view note = notes_.RecordAt(number);
      std::int64_t slot = lists.FirstSlot[static_cast<std::size_t>(number - lists.Low)];
      for (; slot >= 0; slot = lists.NextSlot[static_cast<std::size_t>(slot)]) {
        std::copy_n(note.data(), kDocRecordSize, window_.Notes.data() + At(slot, kDocRecordSize));
        window_.Held[static_cast<std::size_t>(slot)] = true;
      }
    }
  } catch (const platform::RunError&) {
  }
}

bool DocNotes::Find(std::int64_t dataRecord, std::string_view recordKey, DocRecord& found) {
  Key key = KeyAt(recordKey.data());
  const char* note = nullptr;
  std::int64_t number = -1;
  if (cached_) {
    number = ahead_.Number >= 0 && ahead_.SlotKey == key ? ahead_.Number : NumberOf(key);
  } else {
    if (!InWindow(dataRecord)) PlanWindow(dataRecord);
    auto slot = static_cast<std::size_t>(dataRecord - window_.First);
    if (InWindow(dataRecord) && window_.Keys[slot] == key) {
      number = window_.Numbers[slot];
      if (window_.Held[slot]) note = window_.Notes.data() + At(static_cast<std::int64_t>(slot), kDocRecordSize);
    } else {
      number = NumberOf(key);
    }
  }
  if (number < 0) return false;
  if (note == nullptr) note = notes_.RecordAt(number).data();
  std::copy_n(note, kDocRecordSize, found.Bytes.begin());
  return true;
}

void DocNotes::LookAhead(std::string_view nextKey, std::string_view afterNextKey) {
  ahead_ = Slot{};
  // A notes file read ahead in windows has its keys looked up there.
  if (!cached_) return;
  if (!afterNextKey.empty()) AskForSlot(KeyHash(KeyAt(afterNextKey.data())));
  if (nextKey.empty()) return;
  Key next = KeyAt(nextKey.data());
  ahead_ = Slot{next, NumberOf(next)};
  const char* note = ahead_.Number >= 0 ? notes_.KeptRecord(ahead_.Number) : nullptr;
  for (std::size_t line = 0; note != nullptr && line < kDocRecordSize; line += 64) platform::Prefetch(note + line);
}

void FindDocNotes(ConverterState& state) {
  state.DocFound = false;
  state.NoteText = {};
  if (!state.DocWanted) return;
  if (!state.DocLookup.IsOpen()) state.DocLookup.Open(state.DocName, state.DatName);
  // The header is the data file's record 0.
  bool found = state.DocLookup.Find(state.RecordsRead + 1, state.Record.RecordKey(), state.DocBuffer);
  auto keyOf = [&state](std::int64_t dataRecord) {
    const char* record = state.DatFile.KeptRecord(dataRecord);
    return record == nullptr ? std::string_view() : std::string_view(record + kKeyOffset, kKeyWidth);
  };
  state.DocLookup.LookAhead(keyOf(state.RecordsRead + 2), keyOf(state.RecordsRead + 3));
  if (!found) {
    ReviewNotesNotFound(state, state.Record.RecordKey().substr(0, kKeyWidth));
    return;
  }
  state.DocFound = true;
  for (std::size_t line = 1; line <= 3; ++line) {
    std::string_view note = state.DocBuffer.NoteLine(line);
    state.NoteText[line - 1] = note.substr(0, common::LengthWithoutTrailingBlanks(note));
  }
}

}  // namespace converter
