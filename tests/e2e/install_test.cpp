// Installs the build into a fresh prefix with `cmake --install`, as a user
// would, and checks where every file lands and that the installed programs
// run from there.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/run_program.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;

// The trailing slash is part of the value, because file names are appended to it directly.
const std::string kDocDir = "share/doc/corvenna/";

struct InstalledFile {
  std::string Path;    // below the prefix
  // This also picks the check a file gets: with a source its bytes are compared, without one it
  // must be executable and stripped.
  std::string Source;  // the file it copies; empty for a program
};

// The list has to be complete, since the first test compares it with everything found under the
// prefix. A newly installed file needs an entry here, or that test fails.
std::vector<InstalledFile> ExpectedFiles() {
  const std::string source = SOURCE_DIR;
  return {
      {"bin/corvenna", ""},
      {"bin/nuptrax", ""},
      {"share/man/man1/corvenna.1", source + "/man/corvenna.1"},
      {"share/man/man1/nuptrax.1", source + "/man/nuptrax.1"},
      {kDocDir + "README.md", source + "/README.md"},
      {kDocDir + "FAMILY.DAT", source + "/examples/FAMILY.DAT"},
      {kDocDir + "FAMILY.DOC", source + "/examples/FAMILY.DOC"},
      {kDocDir + "PAF/INDIV2.DAT", source + "/examples/PAF/INDIV2.DAT"},
      {kDocDir + "PAF/MARR2.DAT", source + "/examples/PAF/MARR2.DAT"},
      {kDocDir + "PAF/NAMADD2.DAT", source + "/examples/PAF/NAMADD2.DAT"},
      {kDocDir + "PAF/NAME2.DAT", source + "/examples/PAF/NAME2.DAT"},
      {kDocDir + "copyright", source + "/packaging/copyright"},
      {"share/bash-completion/completions/corvenna", source + "/completion/corvenna"},
      {"share/bash-completion/completions/nuptrax", source + "/completion/nuptrax"},
  };
}

// Every file below root that is not a directory, relative to root.
void CollectFiles(const std::string& root, const std::string& relative, std::vector<std::string>& files) {
  // A directory that cannot be opened adds nothing, and neither does an empty one, so a stray
  // empty directory goes unnoticed.
  DIR* dir = ::opendir((root + "/" + relative).c_str());
  if (dir == nullptr) return;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    // Following these two entries would recurse without end or climb out of root.
    if (name == "." || name == "..") continue;
    // At the top level relative is empty and the name stands alone, giving "bin" and then
    // "bin/corvenna". A leading slash would keep the paths from matching those in ExpectedFiles.
    std::string path = relative.empty() ? name : relative + "/" + name;
    struct stat st;
    // lstat does not follow symbolic links, so a link to a directory is listed as an entry of its
    // own instead of being walked. An entry whose lstat fails is listed too, rather than dropped.
    if (::lstat((root + "/" + path).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      CollectFiles(root, path, files);
    } else {
      files.push_back(path);
    }
  }
  ::closedir(dir);
}

RunResult RunCmake(const std::string& directory, std::vector<std::string> arguments) {
  RunOptions options;
  options.Arguments = std::move(arguments);
  // The same limit applies to configuring, building and installing, as all three go through here.
  options.TimeoutSeconds = 50;
  return RunProgram(CMAKE_COMMAND_PATH, directory, "", options);
}

// A program without its symbol table and debugging information.
bool IsStripped(const std::string& path) {
  // Section names stand as plain text in an executable, so a search of the raw bytes finds them
  // without parsing the format. Empty contents count as not stripped; otherwise a file with
  // nothing in it would pass.
  std::string bytes = ReadFile(path);
  return !bytes.empty() && bytes.find(".symtab") == std::string::npos &&
         bytes.find(".debug_info") == std::string::npos;
}

// A fresh prefix with the build installed into it.
class Installation {
 public:
  // A constructor cannot use the ASSERT macros, so the outcome is kept and each test asserts
  // Succeeded() before it looks at any file.
  explicit Installation(const std::string& buildDir = BUILD_DIR) {
    result_ = RunCmake(root_.Path(), {"--install", buildDir, "--prefix", Prefix()});
  }

  const std::string& Prefix() const { return root_.Path(); }
  std::string File(const std::string& relative) const { return root_.File(relative); }
  bool Succeeded() const { return result_.ExitCode == 0; }
  std::string Log() const { return result_.Out + result_.Err; }

 private:
  TempDir root_;
  RunResult result_;
};

// A GEDCOM file without the lines that depend on the day and on the name it
// was written under.
std::string WithoutDateAndFileLines(const std::string& gedcom) {
  std::string kept;
  std::size_t start = 0;
  while (start < gedcom.size()) {
    std::size_t end = gedcom.find('\n', start);
    // The end lies just past the line feed, so a line keeps its own ending: in "0 HEAD\r\n1 DATE
    // ..." the first line is bytes 0 to 7 and the next starts at 8. A last line without a line
    // feed runs to the end of the text.
    end = end == std::string::npos ? gedcom.size() : end + 1;
    std::string line = gedcom.substr(start, end - start);
    // Only lines starting with these level 1 tags go. A "2 DATE" line, the date of an event, stays
    // and is still compared.
    if (line.rfind("1 DATE ", 0) != 0 && line.rfind("1 FILE ", 0) != 0) kept += line;
    start = end;
  }
  return kept;
}

RunResult RunWithArguments(const std::string& program, const std::string& directory,
                           std::vector<std::string> arguments) {
  RunOptions options;
  options.Arguments = std::move(arguments);
  return RunProgram(program, directory, "", options);
}

TEST(Install, EveryFileLandsInItsPlaceAndNothingElse) {
  Installation installed;
  ASSERT_TRUE(installed.Succeeded()) << installed.Log();

  std::vector<InstalledFile> expected = ExpectedFiles();
  std::vector<std::string> expectedPaths;
  for (const InstalledFile& file : expected) expectedPaths.push_back(file.Path);
  // readdir promises no order, so both lists are sorted before they are compared.
  std::sort(expectedPaths.begin(), expectedPaths.end());
  std::vector<std::string> found;
  CollectFiles(installed.Prefix(), "", found);
  std::sort(found.begin(), found.end());
  // Comparing whole lists reports a missing file as well as an unexpected one.
  EXPECT_EQ(found, expectedPaths);

  for (const InstalledFile& file : expected) {
    if (file.Source.empty()) {
      EXPECT_EQ(::access(installed.File(file.Path).c_str(), X_OK), 0) << file.Path << " is not executable";
      EXPECT_TRUE(IsStripped(installed.File(file.Path))) << file.Path;
    } else {
      EXPECT_EQ(ReadFile(installed.File(file.Path)), ReadFile(file.Source)) << file.Path;
    }
  }
}

TEST(Install, InstalledProgramsRunTheirDialogue) {
  Installation installed;
  ASSERT_TRUE(installed.Succeeded()) << installed.Log();
  TempDir work;

  RunResult converter = RunProgram(installed.File("bin/corvenna"), work.Path(), "q");
  EXPECT_EQ(converter.ExitCode, 0) << converter.Err;
  EXPECT_NE(converter.Out.find("Varnhold Conversion Utility"), std::string::npos) << converter.Out;

  // No database here, and no path wanted: the query ends at its first step.
  RunResult query = RunProgram(installed.File("bin/nuptrax"), work.Path(), "n");
  EXPECT_EQ(query.ExitCode, 0) << query.Err;
  EXPECT_NE(query.Out.find("Cannot find the PAF data files on"), std::string::npos) << query.Out;
}

// As after tools/run-example, which builds the one program it starts.
TEST(Install, ABuildOfOneProgramInstallsBoth) {
  TempDir build;
  RunResult configured = RunCmake(build.Path(), {"-S", SOURCE_DIR, "-B", build.Path(), "-DBUILD_TESTS=OFF"});
  ASSERT_EQ(configured.ExitCode, 0) << configured.Out << configured.Err;
  RunResult built = RunCmake(build.Path(), {"--build", build.Path(), "-j", "4", "--target", "corvenna"});
  ASSERT_EQ(built.ExitCode, 0) << built.Out << built.Err;
  // This must hold before the install, or finding nuptrax afterwards would not show that
  // installing a build without it provides it.
  ASSERT_FALSE(build.Exists("nuptrax"));

  Installation installed(build.Path());
  ASSERT_TRUE(installed.Succeeded()) << installed.Log();
  TempDir work;
  for (const char* program : {"corvenna", "nuptrax"}) {
    std::string path = installed.File(std::string("bin/") + program);
    EXPECT_TRUE(IsStripped(path)) << program;
    // The version number is part of the expected output here and in the next test, so both change
    // with it.
    EXPECT_EQ(RunWithArguments(path, work.Path(), {"--version"}).Out, std::string(program) + " 1.3\n");
  }
}

TEST(Install, InstalledProgramsRunWithTheirOptions) {
  Installation installed;
  ASSERT_TRUE(installed.Succeeded()) << installed.Log();
  // The two runs get separate folders so that the batch folder can be checked for leftovers at the
  // end.
  TempDir batchDir;
  TempDir dialogueDir;

  for (const char* program : {"corvenna", "nuptrax"}) {
    RunResult version = RunWithArguments(installed.File(std::string("bin/") + program), batchDir.Path(), {"--version"});
    EXPECT_EQ(version.ExitCode, 0) << program;
    EXPECT_EQ(version.Out, std::string(program) + " 1.3\n");
  }

  // The input is the installed copy of the examples, not the one in the source tree.
  const std::string dat = installed.File(kDocDir + "FAMILY.DAT");
  const std::string doc = installed.File(kDocDir + "FAMILY.DOC");
  RunResult batch = RunWithArguments(installed.File("bin/corvenna"), batchDir.Path(),
                                     {"--gedcom", dat, "--notes", doc, "--output", "out.ged"});
  EXPECT_EQ(batch.ExitCode, 0) << batch.Err;
  // A successful batch run writes exactly one line to standard error.
  EXPECT_EQ(std::count(batch.Err.begin(), batch.Err.end(), '\n'), 1) << batch.Err;

  // The dialogue run supplies the reference output. It is given the same two input files as the
  // batch run, and the name typed as out2 is read back as out2.GED.
  RunResult dialogue = RunProgram(CORVENNA_PATH, dialogueDir.Path(), "g" + dat + "\n" + doc + "\nout2\nn\nn\n");
  ASSERT_EQ(dialogue.ExitCode, 0) << dialogue.Err;
  std::string expected = WithoutDateAndFileLines(dialogueDir.Read("out2.GED"));
  // Without this, two empty results would compare equal and the test would prove nothing.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(WithoutDateAndFileLines(batchDir.Read("out.ged")), expected);
  EXPECT_EQ(batchDir.Names(), std::vector<std::string>{"out.ged"});
}

}  // namespace
