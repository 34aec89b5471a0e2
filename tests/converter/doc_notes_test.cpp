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
  EXPECT_EQ(state_.NoteText, (std::array<std::string, 3>{"", "", ""}));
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

TEST_F(DocNotes, NoLookupWithoutANotesFile) {
  state_.DocWanted = false;
  state_.DocFound = true;
  state_.NoteText[0] = "stale";
  Lookup("KEY-1");
  EXPECT_FALSE(state_.DocFound);
  EXPECT_EQ(state_.NoteText[0], "");
}

}  // namespace
