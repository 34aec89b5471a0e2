#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "converter/records.h"
#include "platform/dos_names.h"
#include "platform/large_memory.h"
#include "platform/record_file.h"

namespace converter {

struct ConverterState;

// The notes lookup of a conversion run: for a data record, the first notes
// record, in file order, whose key equals the first 15 characters of the
// record's RecordKey. The notes file is read once, at Open, into an index
// of its keys; a file of up to cacheBytes is kept in memory. A larger one
// is read ahead in one pass over it for as many of the next data records as
// windowBytes of notes take, the records' keys read from the data file; a
// record that the window cannot serve is read alone.
class DocNotes {
 public:
  static constexpr std::size_t kCacheBytes = std::size_t{16} << 20;
  static constexpr std::size_t kWindowBytes = std::size_t{32} << 20;

  explicit DocNotes(std::size_t cacheBytes = kCacheBytes, std::size_t windowBytes = kWindowBytes)
      : cacheBytes_(cacheBytes), windowBytes_(windowBytes) {}

  bool IsOpen() const { return notes_.IsOpen(); }
  // Reads the notes file into the index, for lookups of the records of the
  // data file. Whatever was read before is forgotten. A notes file that
  // does not open, holds no whole record or cannot be read is the run-time
  // error report.
  void Open(const platform::FileName& notesName, const platform::FileName& dataName);
  void Close();
  // The notes of data record dataRecord (its number in the data file, the
  // header being 0), whose key is the first 15 characters of recordKey (at
  // least 15 long),
  // into found; false when the notes file holds none. The key is the one
  // that counts: a record changed since it was read is looked up by what
  // it holds now. A notes record that can no longer be read is the
  // run-time error report.
  bool Find(std::int64_t dataRecord, std::string_view recordKey, DocRecord& found);
  // The keys of the data records looked up after the last Find, when they
  // are at hand: the next one is looked up now and the slot of the one
  // after it asked for, so that their lookups find the index and the notes
  // in the processor's caches. Changes no outcome.
  void LookAhead(std::string_view nextKey, std::string_view afterNextKey);

  // A DocKey's 15 bytes as its first and its last eight, which overlap by
  // one: two keys are the same when both are.
  struct Key {
    std::uint64_t Head = 0, Tail = 0;
    bool operator==(const Key&) const = default;
  };

 private:
  struct Slot {
    Key SlotKey{};
    std::int64_t Number = -1;  // the notes record; -1 for an empty slot
  };
  // The next data records from First on: their keys as read ahead, the
  // notes record each key finds, and that record's bytes once read.
  struct Window {
    std::int64_t First = 0;
    std::vector<Key> Keys;
    std::vector<std::int64_t> Numbers;
    std::vector<std::uint8_t> Held;
    std::vector<char, platform::LargeAllocator<char>> Notes;
  };

  void BuildIndex();
  std::int64_t NumberOf(const Key& key) const;
  std::size_t SlotAt(const Key& key, std::uint64_t hash) const;
  void AskForSlot(std::uint64_t hash) const;
  bool InWindow(std::int64_t dataRecord) const;
  void PlanWindow(std::int64_t first);
  void ReadKeysAhead(std::int64_t first, std::int64_t count);
  void ReadPlannedNotes();

  std::size_t cacheBytes_;
  std::size_t windowBytes_;
  platform::FileName dataName_;
  platform::RecordFile notes_{kDocRecordSize};
  // The notes file is kept in memory.
  bool cached_ = false;
  // A hash table with open addressing, whose size is a power of two that
  // the keys fill to three quarters at most.
  std::vector<Slot, platform::LargeAllocator<Slot>> index_;
  // Opened at the first window; not opened when the data file does not
  // open, and then every record is read alone.
  platform::RecordFile data_{kDatRecordSize};
  bool dataTried_ = false;
  Window window_;
  // The key that LookAhead looked up last, with the notes record it found.
  Slot ahead_;
};

// Looks up the notes of the record in the buffer, which is data record
// RecordsRead + 1, opening the lookup at the first call. Gives DocFound,
// DocBuffer and NoteText, which views the lines in DocBuffer without
// copying them.
void FindDocNotes(ConverterState& state);

}  // namespace converter
