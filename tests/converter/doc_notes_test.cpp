#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "converter/doc_notes.h"
#include "platform/errors.h"
#include "tests/support/run_program.h"
#include "tools/research_data.h"

namespace {

using converter::ConverterState;
using testing_support::TempDir;

class DocNotes : public ::testing::Test {
 protected:
  void Use(const std::string& docBytes) {
    dir_.Write("n.doc", docBytes);
    state_.DocName = dir_.File("n.doc");
    state_.DocWanted = true;
  }
  void Lookup(const std::string& key) {
    tools::DatFields fields;
    fields.RecordKey = key;
    std::string bytes = tools::DatBytes(fields);
    std::copy_n(bytes.data(), bytes.size(), state_.Record.Bytes.data());
    converter::FindDocNotes(state_);
  }

  TempDir dir_;
  platform::Console console_;
  ConverterState state_{console_};
};

TEST_F(DocNotes, TheFirstRecordWithTheKeyWinsAndLinesLoseTrailingBlanks) {
  Use(tools::DocBytes("OTHER", "no") + tools::DocBytes("KEY-1", "  first", "", "third ") +
      tools::DocBytes("KEY-1", "later"));
  Lookup("KEY-1");
  EXPECT_TRUE(state_.DocFound);
  EXPECT_EQ(state_.NoteText[0], "  first");
  EXPECT_EQ(state_.NoteText[1], "");
  EXPECT_EQ(state_.NoteText[2], "third");
  EXPECT_EQ(state_.DocBuffer.DocKey(), "KEY-1          ");
}

TEST_F(DocNotes, KeysCompareExactlyOverFifteenCharacters) {
  struct Case {
    std::string RecordKey;
    bool Found;
  };
  const Case cases[] = {
      {"KEY-1", true},
      {"key-1", false},
      {" KEY-1", false},
      {"KEY-1          TAIL", true},  // only the first 15 characters count
      {"KEY-12", false},
  };
  Use(tools::DocBytes("KEY-1", "note"));
  for (const Case& c : cases) {
    Lookup(c.RecordKey);
    EXPECT_EQ(state_.DocFound, c.Found) << c.RecordKey;
    EXPECT_EQ(state_.NoteText[0], c.Found ? "note" : "") << c.RecordKey;
  }
}

TEST_F(DocNotes, BlankNoteLinesAreFoundEmpty) {
  Use(tools::DocBytes("KEY-1", ""));
  Lookup("KEY-1");
  EXPECT_TRUE(state_.DocFound);
  EXPECT_EQ(state_.NoteText, (std::array<std::string_view, 3>{"", "", ""}));
}

TEST_F(DocNotes, ANotesFileWithoutAWholeRecordIsAReadError) {
  Use(std::string(236, 'x'));
  try {
    Lookup("KEY-1");
    FAIL();
  } catch (const platform::RunError& error) {
    EXPECT_EQ(error.Code, 100);
  }
}

// Many keys, some twice, in no order: every lookup finds the first record
// of its key, whether the file is kept in memory or read as asked.
TEST_F(DocNotes, LargeFilesFindTheFirstRecordOfEachKey) {
  std::string notes;
  const int kRecords = 5000;
  for (int i = 0; i < kRecords; ++i) {
    int key = (i * 7919) % 4000;  // the last 1000 records repeat earlier keys
    notes += tools::DocBytes("K" + std::to_string(key), "record " + std::to_string(i));
  }
  for (std::size_t limit : {std::size_t{16} << 20, std::size_t{0}}) {
    SCOPED_TRACE("cache limit " + std::to_string(limit));
    Use(notes);
    state_.DocCacheLimit = limit;
    state_.DocIndex.clear();
    for (int key : {0, 1, 999, 1000, 2500, 3999}) {
      int first = 0;
      while ((first * 7919) % 4000 != key) ++first;
      Lookup("K" + std::to_string(key));
      EXPECT_TRUE(state_.DocFound) << key;
      EXPECT_EQ(state_.NoteText[0], "record " + std::to_string(first)) << key;
      EXPECT_EQ(state_.DocBuffer.DocKey(), ("K" + std::to_string(key) + "              ").substr(0, 15));
    }
    Lookup("K4000");
    EXPECT_FALSE(state_.DocFound);
  }
}

// A notes file too large to keep is read ahead for windows of data
// records. The lookups of a run are made with the window and without it.
struct Lookups {
  // For every record: its notes and key, "none", or the run-time error.
  std::vector<std::string> Outcomes;
  int FromWindow = 0;
};

struct WindowCase {
  std::string Name;
  std::vector<std::string> DatKeys;
  // Key and first line of each notes record, in file order.
  std::vector<std::pair<std::string, std::string>> Notes;
  // The keys of the records converted when they are not the data file's.
  std::vector<std::string> RecordKeys;
  // Cuts to this many bytes after the first lookup; -1 for none.
  long NotesCut = -1;
  long DatCut = -1;
  int FromWindow = 0;
};

// The window gave the notes when it holds the bytes that were found.
bool FromWindow(const ConverterState& state) {
  const converter::DocWindow& window = state.DocAhead;
  std::int64_t slot = state.RecordsRead + 1 - window.First;
  if (!state.DocFound || slot < 0 || slot >= window.Count || window.Held[static_cast<std::size_t>(slot)] < 0) {
    return false;
  }
  auto held = window.Notes.begin() + static_cast<std::ptrdiff_t>(slot) * converter::kDocRecordSize;
  return std::equal(state.DocBuffer.Bytes.begin(), state.DocBuffer.Bytes.end(), held);
}

Lookups RunLookups(const WindowCase& c, std::size_t windowLimit) {
  TempDir dir;
  std::vector<tools::DatFields> records(c.DatKeys.size());
  for (std::size_t i = 0; i < records.size(); ++i) records[i].RecordKey = c.DatKeys[i];
  dir.Write("n.dat", tools::DatFile(std::to_string(records.size()), records));
  std::string notes;
  for (const auto& [key, line] : c.Notes) notes += tools::DocBytes(key, line, key + " second", "third");
  dir.Write("n.doc", notes);

  platform::Console console;
  ConverterState state(console);
  state.DocName = dir.File("n.doc");
  state.DocWanted = true;
  state.DocCacheLimit = 0;
  state.DocWindowLimit = windowLimit;
  state.DatFile.Open(dir.File("n.dat"));
  const std::vector<std::string>& keys = c.RecordKeys.empty() ? c.DatKeys : c.RecordKeys;
  Lookups lookups;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i == 1 && c.NotesCut >= 0) {
      EXPECT_EQ(::truncate(dir.File("n.doc").c_str(), c.NotesCut), 0);
    }
    if (i == 1 && c.DatCut >= 0) {
      EXPECT_EQ(::truncate(dir.File("n.dat").c_str(), c.DatCut), 0);
    }
    tools::DatFields fields;
    fields.RecordKey = keys[i];
    std::string bytes = tools::DatBytes(fields);
    std::copy_n(bytes.data(), bytes.size(), state.Record.Bytes.data());
    state.RecordsRead = static_cast<std::int64_t>(i);
    try {
      converter::FindDocNotes(state);
      std::string found;
      for (std::string_view line : state.NoteText) found += std::string(line) + "/";
      lookups.Outcomes.push_back(state.DocFound ? found + std::string(state.DocBuffer.DocKey()) : "none");
      lookups.FromWindow += FromWindow(state);
    } catch (const platform::RunError& error) {
      lookups.Outcomes.push_back("error " + std::to_string(error.Code));
    }
  }
  return lookups;
}

TEST(DocNotesReadAhead, GivesWhatTheLookupRecordByRecordGives) {
  constexpr long kNote = static_cast<long>(converter::kDocRecordSize);
  constexpr long kDat = static_cast<long>(converter::kDatRecordSize);
  const std::vector<std::pair<std::string, std::string>> inOrder = {{"A", "a"}, {"B", "b"}, {"C", "c"},
                                                                     {"D", "d"}, {"E", "e"}, {"F", "f"}};
  const WindowCase cases[] = {
      {"three windows, notes in another order",
       {"A", "B", "C", "D", "E", "F", "G"},
       {{"G", "g"}, {"E", "e"}, {"F", "f"}, {"B", "b"}, {"D", "d"}, {"A", "a"}, {"C", "c"}},
       {}, -1, -1, 7},
      {"a note for several records, within a window and across",
       {"A", "A", "B", "A", "A", "B", "A"}, {{"B", "b"}, {"A", "a"}}, {}, -1, -1, 7},
      {"keys without notes, and keys twice: the first in file order",
       {"A", "X", "B", "Y", "A", "B"},
       {{"B", "b first"}, {"A", "a first"}, {"B", "b later"}, {"Z", "z"}, {"A", "a later"}},
       {}, -1, -1, 4},
      {"records that are not the data file's",
       {"A", "B", "C", "D", "E"}, inOrder, {"A", "C", "B", "D", "X"}, -1, -1, 2},
      {"the notes file cut after the first window",
       {"A", "B", "C", "D", "E", "F"}, inOrder, {}, 4 * kNote + kNote / 2, -1, 4},
      {"the data file cut after the first window",
       {"F", "E", "D", "C", "B", "A"}, inOrder, {}, -1, 5 * kDat + kDat / 2, 4},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Lookups plain = RunLookups(c, 0);
    Lookups ahead = RunLookups(c, 3 * converter::kDocRecordSize + 1);
    EXPECT_EQ(ahead.Outcomes, plain.Outcomes);
    EXPECT_EQ(plain.FromWindow, 0);
    EXPECT_EQ(ahead.FromWindow, c.FromWindow);
  }
  // The outcomes themselves, where the files were cut.
  Lookups cut = RunLookups(cases[4], 0);
  EXPECT_EQ(cut.Outcomes[3], "d/D second/third/D              ");
  EXPECT_EQ(cut.Outcomes[4], "error 100");
}

TEST_F(DocNotes, NoLookupWithoutANotesFile) {
  state_.DocWanted = false;
  state_.DocFound = true;
  state_.NoteText[0] = "stale";
  Lookup("KEY-1");
  EXPECT_FALSE(state_.DocFound);
  EXPECT_EQ(state_.NoteText[0], "");
}

// The notes of doc looked up for the records of n.dat in dir, whose header
// is read.
void ReadyForLookups(ConverterState& state, const TempDir& dir, const std::string& doc, std::size_t cacheLimit) {
  state.DocName = dir.File(doc);
  state.DocWanted = true;
  state.DocCacheLimit = cacheLimit;
  state.DatFile.Open(dir.File("n.dat"));
  state.DatFile.ReadNext(state.Record.Bytes.data());
}

// A lookup looks up the data file's next record ahead, for that record's
// own lookup. What it found serves only the key it was made for: a record
// changed after it was read is looked up by its own key, and notes read
// anew are searched anew.
TEST(DocNotesLookAhead, ServesOnlyTheKeyItWasMadeFor) {
  TempDir dir;
  std::vector<tools::DatFields> records(5);
  const std::string keys[] = {"A", "B", "C", "D", "E"};
  for (std::size_t i = 0; i < records.size(); ++i) records[i].RecordKey = keys[i];
  dir.Write("n.dat", tools::DatFile("5", records));
  std::string one;
  std::string two;
  for (const std::string& key : keys) {
    one = tools::DocBytes(key, key + " one") + one;  // E first
    two += tools::DocBytes(key, key + " two");       // A first
  }
  dir.Write("one.doc", one);
  dir.Write("two.doc", two);

  for (std::size_t limit : {std::size_t{16} << 20, std::size_t{0}}) {
    SCOPED_TRACE("cache limit " + std::to_string(limit));
    platform::Console console;
    ConverterState state(console);
    ReadyForLookups(state, dir, "one.doc", limit);
    // The next data record, under another key when one is given.
    auto lookUpNext = [&](const std::string& otherKey) {
      state.DatFile.ReadNext(state.Record.Bytes.data());
      if (!otherKey.empty()) state.Record.SetField(converter::DatRecord::kRecordKey, otherKey);
      converter::FindDocNotes(state);
      ++state.RecordsRead;
      return state.DocFound ? state.NoteText[0] : "none";
    };
    EXPECT_EQ(lookUpNext(""), "A one");
    EXPECT_EQ(lookUpNext(""), "B one");
    EXPECT_EQ(lookUpNext("D"), "D one");  // C was looked up ahead
    EXPECT_EQ(lookUpNext("X"), "none");   // D was looked up ahead
    state.DocName = dir.File("two.doc");
    state.DocIndex.clear();
    EXPECT_EQ(lookUpNext(""), "E two");  // E was looked up ahead in one.doc, as its record 0
  }
}

// The look-ahead remembers the key of the record after next. Records read
// past without a lookup, or a data file read again from its start, leave
// it behind the file: every lookup still finds its own record's notes.
TEST(DocNotesLookAhead, RecordsReadWithoutALookupAreNotServedAnotherKeysNotes) {
  TempDir dir;
  const std::vector<std::string> keys = {"A", "B", "C", "D", "E", "F", "G"};
  std::vector<tools::DatFields> records(keys.size());
  std::string notes;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    records[i].RecordKey = keys[i];
    notes = tools::DocBytes(keys[i], keys[i] + " note") + notes;
  }
  dir.Write("n.dat", tools::DatFile(std::to_string(keys.size()), records));
  dir.Write("n.doc", notes);

  for (std::size_t limit : {std::size_t{16} << 20, std::size_t{0}}) {
    SCOPED_TRACE("cache limit " + std::to_string(limit));
    platform::Console console;
    ConverterState state(console);
    ReadyForLookups(state, dir, "n.doc", limit);
    // Reads skip records, then the next is looked up as record number.
    auto lookUpAfter = [&](int skip, std::int64_t number) {
      for (int i = 0; i <= skip; ++i) state.DatFile.ReadNext(state.Record.Bytes.data());
      state.RecordsRead = number - 1;
      converter::FindDocNotes(state);
      return state.DocFound ? std::string(state.NoteText[0]) : "none";
    };
    EXPECT_EQ(lookUpAfter(0, 1), "A note");
    EXPECT_EQ(lookUpAfter(1, 3), "C note");  // B was looked up ahead, C asked for
    EXPECT_EQ(lookUpAfter(0, 4), "D note");  // C was looked up ahead, E asked for
    EXPECT_EQ(lookUpAfter(0, 5), "E note");
    EXPECT_EQ(lookUpAfter(0, 6), "F note");
    state.DatFile.Rewind();
    EXPECT_EQ(lookUpAfter(2, 2), "B note");  // past the header and A
    EXPECT_EQ(lookUpAfter(0, 3), "C note");
    EXPECT_EQ(lookUpAfter(3, 7), "G note");
  }
}

}  // namespace
