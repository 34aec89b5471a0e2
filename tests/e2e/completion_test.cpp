// The bash completion of both programs, as bash runs it: the file is sourced,
// the function it registers is called with the words of a command line, and
// what it offers is read from COMPREPLY, in a folder of files of several
// kinds.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/run_program.h"

namespace {

using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;

std::string BashPath() {
  for (const char* path : {"/bin/bash", "/usr/bin/bash"}) {
    if (::access(path, X_OK) == 0) return path;
  }
  return "";
}

// Sources the program's completion, calls the function that `complete`
// names for the program with the words (the last is the one being
// completed) and prints COMPREPLY sorted, one a line.
const char kCompleteScript[] = R"(
source "$1"
program=$2
shift 2
registered=$(complete -p "$program") || exit 3
function=${registered#*-F }
function=${function%% *}
COMP_WORDS=("$@")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
"$function" "$program" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
exit 0
)";

struct CompletionCase {
  std::vector<std::string> Words;  // the program's name first
  std::vector<std::string> Offered;
};

class Completion : public testing::Test {
 protected:
  void SetUp() override {
    bash_ = BashPath();
    if (bash_.empty()) GTEST_SKIP() << "bash is not installed";
    for (const char* folder : {"PAF", "data"}) ASSERT_EQ(::mkdir(dir_.File(folder).c_str(), 0755), 0);
    for (const char* name : {"FAMILY.DAT", "old.dat", "Mixed.Dat", "-x.DAT", "FAMILY.DOC", "notes.doc", "family.ged",
                             "out.txt", "report.csv", "data/inner.DAT", "data/inner.txt"}) {
      dir_.Write(name, "");
    }
  }

  void Check(const std::vector<CompletionCase>& cases) {
    for (const CompletionCase& entry : cases) {
      const std::string& program = entry.Words.front();
      RunOptions options;
      options.Arguments = {"--norc", "--noprofile", "-c", kCompleteScript, "bash",
                           std::string(SOURCE_DIR) + "/completion/" + program, program};
      options.Arguments.insert(options.Arguments.end(), entry.Words.begin(), entry.Words.end());
      RunResult run = RunProgram(bash_, dir_.Path(), "", options);
      std::string words;
      for (const std::string& word : entry.Words) words += "[" + word + "]";
      EXPECT_EQ(run.ExitCode, 0) << words << run.Err;
      EXPECT_EQ(run.Err, "") << words;
      std::string expected;
      for (const std::string& offered : entry.Offered) expected += offered + "\n";
      EXPECT_EQ(run.Out, expected) << words;
    }
  }

  std::string bash_;
  TempDir dir_;
};

const std::vector<std::string> kDataFiles = {"-x.DAT", "FAMILY.DAT", "Mixed.Dat", "PAF", "data", "old.dat"};
const std::vector<std::string> kAllFiles = {"-x.DAT",  "FAMILY.DAT", "FAMILY.DOC", "Mixed.Dat", "PAF",     "data",
                                            "family.ged", "notes.doc", "old.dat",   "out.txt", "report.csv"};

TEST_F(Completion, CorvennaOffersFilesOfTheRightKind) {
  Check({
      {{"corvenna", ""}, kDataFiles},
      {{"corvenna", "--gedcom", "F"}, {"FAMILY.DAT"}},
      {{"corvenna", "--csv", "data/"}, {"data/inner.DAT"}},
      {{"corvenna", "--gedcom", "FAMILY.DAT", "--utf8", ""}, kDataFiles},
      {{"corvenna", "--notes", ""}, {"FAMILY.DOC", "PAF", "data", "notes.doc"}},
      {{"corvenna", "--output", ""}, kAllFiles},
      {{"corvenna", "--review", "r"}, {"report.csv"}},
      {{"corvenna", "-qo", "o"}, {"old.dat", "out.txt"}},
      // A unique beginning of the name, and the value after an = as one word
      // or as bash splits it.
      {{"corvenna", "--out=F"}, {"--out=FAMILY.DAT", "--out=FAMILY.DOC"}},
      {{"corvenna", "--no", "=", "n"}, {"notes.doc"}},
      {{"corvenna", "--ascii", "="}, kDataFiles},
      {{"corvenna", "--", "-"}, {"-x.DAT"}},
  });
}

TEST_F(Completion, CorvennaOffersOptionsAndValues) {
  Check({
      {{"corvenna", "-"},
       {"--ascii", "--csv", "--gedcom", "--help", "--missing-sex", "--names-reversed", "--notes", "--output",
        "--places-reversed", "--quiet", "--review", "--submitter", "--utf8", "--version", "-V", "-h", "-o", "-q"}},
      {{"corvenna", "--r"}, {"--review"}},
      {{"corvenna", "--n"}, {"--names-reversed", "--notes"}},
      {{"corvenna", "--missing-sex", ""}, {"F", "M"}},
      {{"corvenna", "--mis", "F"}, {"F"}},
      {{"corvenna", "--submitter", ""}, {}},
  });
}

TEST_F(Completion, NuptraxOffersOptionsValuesAndFolders) {
  Check({
      {{"nuptrax", ""},
       {"--bride", "--database", "--format", "--from", "--groom", "--help", "--output", "--place", "--quiet", "--to",
        "--utf8", "--version", "-V", "-h", "-o", "-q"}},
      {{"nuptrax", "--f"}, {"--format", "--from"}},
      {{"nuptrax", "--database", ""}, {"PAF", "data"}},
      {{"nuptrax", "--data", "P"}, {"PAF"}},
      {{"nuptrax", "--format", ""}, {"csv", "text", "tsv"}},
      {{"nuptrax", "--format=t"}, {"--format=text", "--format=tsv"}},
      {{"nuptrax", "-o", "re"}, {"report.csv"}},
      {{"nuptrax", "--output", "FAMILY.D"}, {"FAMILY.DAT", "FAMILY.DOC"}},
      {{"nuptrax", "--place", ""}, {}},
      {{"nuptrax", "--from", "18"}, {}},
      {{"nuptrax", "--", ""}, {}},
  });
}

}  // namespace
