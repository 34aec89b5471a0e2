#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "converter/doc_notes.h"
#include "converter/state.h"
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

// The lookup as the conversion uses it, with limits small enough for a
// test: a notes file kept in memory, one read record by record, and one
// read ahead in windows of three data records.
struct Limits {
  std::string Name;
  std::size_t CacheBytes, WindowBytes;
};
const Limits kLimits[] = {
    {"kept in memory", converter::DocNotes::kCacheBytes, converter::DocNotes::kWindowBytes},
    {"read record by record", 0, 0},
    {"read ahead", 0, 3 * converter::kDocRecordSize + 1},
};

std::string Outcome(bool found, const converter::DocRecord& notes) {
  if (!found) return "none";
  return std::string(notes.NoteLine(1).substr(0, 12)) + "|" + std::string(notes.DocKey());
}

// Many keys, some twice, in no order: every lookup finds the first record
// of its key, whatever the limits.
TEST(DocNotesLimits, LargeFilesFindTheFirstRecordOfEachKey) {
  TempDir dir;
  std::string notes;
  const int kRecords = 5000;
  for (int i = 0; i < kRecords; ++i) {
    int key = (i * 7919) % 4000;  // the last 1000 records repeat earlier keys
    notes += tools::DocBytes("K" + std::to_string(key), "record " + std::to_string(i));
  }
  dir.Write("n.doc", notes);
  const std::vector<int> keys = {0, 1, 999, 1000, 2500, 3999, 4000};
  std::vector<tools::DatFields> records(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) records[i].RecordKey = "K" + std::to_string(keys[i]);
  dir.Write("n.dat", tools::DatFile(std::to_string(records.size()), records));
  for (const Limits& limits : kLimits) {
    SCOPED_TRACE(limits.Name);
    converter::DocNotes lookup(limits.CacheBytes, limits.WindowBytes);
    lookup.Open(dir.File("n.doc"), dir.File("n.dat"));
    for (std::size_t i = 0; i < keys.size(); ++i) {
      std::string key = "K" + std::to_string(keys[i]);
      converter::DocRecord found;
      bool got = lookup.Find(static_cast<std::int64_t>(i) + 1, key + std::string(15, ' '), found);
      if (keys[i] == 4000) {
        EXPECT_FALSE(got);
        continue;
      }
      int first = 0;
      while ((first * 7919) % 4000 != keys[i]) ++first;
      EXPECT_EQ(Outcome(got, found), ("record " + std::to_string(first) + "     ").substr(0, 12) + "|" +
                                         (key + "               ").substr(0, 15));
    }
  }
}

struct LookupCase {
  std::string Name;
  std::vector<std::string> DatKeys;
  // Key and first line of each notes record, in file order.
  std::vector<std::pair<std::string, std::string>> Notes;
  // The keys of the records looked up when they are not the data file's.
  std::vector<std::string> RecordKeys;
  // The note's first line found for each record, or "none", or "error 100".
  std::vector<std::string> Found;
  // Cuts to this many bytes after the first lookup; -1 for none.
  long NotesCut = -1;
  long DatCut = -1;
};

// The first line found for each record, or the run-time error.
std::vector<std::string> RunLookups(const LookupCase& c, const Limits& limits) {
  TempDir dir;
  std::vector<tools::DatFields> records(c.DatKeys.size());
  for (std::size_t i = 0; i < records.size(); ++i) records[i].RecordKey = c.DatKeys[i];
  dir.Write("n.dat", tools::DatFile(std::to_string(records.size()), records));
  std::string notes;
  for (const auto& [key, line] : c.Notes) notes += tools::DocBytes(key, line, key + " second", "third");
  dir.Write("n.doc", notes);

  converter::DocNotes lookup(limits.CacheBytes, limits.WindowBytes);
  lookup.Open(dir.File("n.doc"), dir.File("n.dat"));
  const std::vector<std::string>& keys = c.RecordKeys.empty() ? c.DatKeys : c.RecordKeys;
  std::vector<std::string> outcomes;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i == 1 && c.NotesCut >= 0) {
      EXPECT_EQ(::truncate(dir.File("n.doc").c_str(), c.NotesCut), 0);
    }
    if (i == 1 && c.DatCut >= 0) {
      EXPECT_EQ(::truncate(dir.File("n.dat").c_str(), c.DatCut), 0);
    }
    converter::DocRecord found;
    try {
      bool got = lookup.Find(static_cast<std::int64_t>(i) + 1, keys[i] + std::string(15, ' '), found);
      std::string line(found.NoteLine(1));
      outcomes.push_back(got ? line.substr(0, line.find_last_not_of(' ') + 1) : "none");
      if (got) {
        EXPECT_EQ(found.NoteLine(2).substr(0, keys[i].size() + 7), keys[i] + " second");
      }
    } catch (const platform::RunError& error) {
      outcomes.push_back("error " + std::to_string(error.Code));
    }
  }
  return outcomes;
}

TEST(DocNotesLimits, EveryWayOfReadingGivesTheSameNotes) {
  constexpr long kDat = static_cast<long>(converter::kDatRecordSize);
  const std::vector<std::pair<std::string, std::string>> inOrder = {{"A", "a"}, {"B", "b"}, {"C", "c"},
                                                                     {"D", "d"}, {"E", "e"}, {"F", "f"}};
  const LookupCase cases[] = {
      {"three windows, notes in another order",
       {"A", "B", "C", "D", "E", "F", "G"},
       {{"G", "g"}, {"E", "e"}, {"F", "f"}, {"B", "b"}, {"D", "d"}, {"A", "a"}, {"C", "c"}},
       {}, {"a", "b", "c", "d", "e", "f", "g"}},
      {"a note for several records, within a window and across",
       {"A", "A", "B", "A", "A", "B", "A"}, {{"B", "b"}, {"A", "a"}}, {}, {"a", "a", "b", "a", "a", "b", "a"}},
      {"keys without notes, and keys twice: the first in file order",
       {"A", "X", "B", "Y", "A", "B"},
       {{"B", "b first"}, {"A", "a first"}, {"B", "b later"}, {"Z", "z"}, {"A", "a later"}},
       {}, {"a first", "none", "b first", "none", "a first", "b first"}},
      {"records that are not the data file's",
       {"A", "B", "C", "D", "E"}, inOrder, {"A", "C", "B", "D", "X"}, {"a", "c", "b", "d", "none"}},
      {"the data file cut after the first window",
       {"F", "E", "D", "C", "B", "A"}, inOrder, {}, {"f", "e", "d", "c", "b", "a"}, -1, 5 * kDat + kDat / 2},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const Limits& limits : kLimits) EXPECT_EQ(RunLookups(c, limits), c.Found) << limits.Name;
  }
}

// A notes file that shrinks during the run fails at a record whose notes
// it no longer holds, as a lookup that reads the file would; until then
// every lookup finds its own notes. One kept in memory has them all.
TEST(DocNotesLimits, ANotesFileThatShrinksFailsWhereItsNotesAreGone) {
  LookupCase cut{"the notes file cut after the first lookup", {}, {}, {}, {},
                 100 * static_cast<long>(converter::kDocRecordSize)};
  for (int i = 0; i < 1000; ++i) {
    std::string key = "K" + std::to_string(i);
    cut.DatKeys.push_back(key);
    cut.Notes.emplace_back(key, "n" + std::to_string(i));
  }
  for (const Limits& limits : kLimits) {
    SCOPED_TRACE(limits.Name);
    std::vector<std::string> outcomes = RunLookups(cut, limits);
    ASSERT_EQ(outcomes.size(), 1000u);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
      if (i < 100 || outcomes[i] != "error 100") {
        EXPECT_EQ(outcomes[i], "n" + std::to_string(i)) << i;
      }
    }
    EXPECT_EQ(outcomes.back(), limits.CacheBytes > 0 ? "n999" : "error 100");
  }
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
void ReadyForLookups(ConverterState& state, const TempDir& dir, const std::string& doc) {
  state.DocName = dir.File(doc);
  state.DatName = dir.File("n.dat");
  state.DocWanted = true;
  state.DatFile.Open(state.DatName);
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

  {
    platform::Console console;
    ConverterState state(console);
    ReadyForLookups(state, dir, "one.doc");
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
    state.DocLookup.Close();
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

  {
    platform::Console console;
    ConverterState state(console);
    ReadyForLookups(state, dir, "n.doc");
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
