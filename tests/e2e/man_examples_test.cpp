// Every example of a manual page's EXAMPLES section, run as a reader would
// type it: with the build installed into a fresh prefix that stands for
// /usr/local, one example after the other in one fresh folder, each by
// /bin/sh. Each must succeed. Comment lines of the form
//   .\" example: KIND VALUE
// before an example's .EX say what else it needs and does (the reader sees
// none of them):
//   keys TEXT           its standard input, as typed in the dialogue
//   needs PROGRAM       it is skipped when PROGRAM is not on PATH
//   stderr TEXT         its standard error is exactly TEXT
//   stderr-holds TEXT   its standard error holds TEXT
//   prints TEXT         its standard output holds TEXT
//   writes FILE TEXT    it leaves FILE (below the folder) holding TEXT
//   matches FILE SOURCE it leaves FILE as the source tree's SOURCE is but
//                       for the day on its "1 DATE" line
// TEXT is a C-style text: \n, \r, \t and \\ stand for their characters.
// A printer is a stand-in lp that writes what it gets into printed.txt,
// after a line naming $PRINTER.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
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

struct Check {
  std::string Kind;
  std::string Value;
};

struct Example {
  int Line = 0;  // of its .EX in the page
  std::string Command;
  std::vector<Check> Checks;
};

std::string Unescaped(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      plain += text[i];
      continue;
    }
    char next = text[++i];
    plain += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
  }
  return plain;
}

// The text a line of an .EX block shows; "" and a failure for an escape
// that this reading does not know.
std::string ShownText(const std::string& roff, const std::string& where) {
  static const std::vector<std::pair<std::string, std::string>> kEscapes = {
      {"\\-", "-"},   {"\\e", "\\"},  {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\(ga", "`"},
      {"\\(ti", "~"}, {"\\(ha", "^"}, {"\\(rs", "\\"}, {"\\&", ""},     {"\\ ", " "}};
  std::string shown;
  for (std::size_t i = 0; i < roff.size();) {
    if (roff[i] != '\\') {
      shown += roff[i++];
      continue;
    }
    bool known = false;
    for (const auto& [escape, text] : kEscapes) {
      if (roff.compare(i, escape.size(), escape) == 0) {
        shown += text;
        i += escape.size();
        known = true;
        break;
      }
    }
    if (!known) {
      ADD_FAILURE() << where << ": an escape the example test does not read: " << roff.substr(i);
      return "";
    }
  }
  return shown;
}

std::vector<Example> ExamplesOf(const std::string& page) {
  std::ifstream in(std::string(SOURCE_DIR) + "/man/" + page);
  std::vector<Example> examples;
  std::vector<Check> pending;
  bool inSection = false, inExample = false;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::string where = page + ":" + std::to_string(number);
    if (line.rfind(".SH", 0) == 0) {
      inSection = line == ".SH EXAMPLES";
      continue;
    }
    if (!inSection) continue;
    const std::string annotation = ".\\\" example: ";
    if (line.rfind(annotation, 0) == 0) {
      std::string rest = line.substr(annotation.size());
      std::size_t blank = rest.find(' ');
      pending.push_back({rest.substr(0, blank), blank == std::string::npos ? "" : rest.substr(blank + 1)});
    } else if (line == ".EX") {
      inExample = true;
      examples.push_back({number, "", std::move(pending)});
      pending.clear();
    } else if (line == ".EE") {
      inExample = false;
    } else if (inExample) {
      examples.back().Command += ShownText(line, where) + "\n";
    }
  }
  EXPECT_TRUE(pending.empty()) << page << ": an example annotation with no example after it";
  return examples;
}

// The program's path on PATH, or "".
std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream directories(path ? path : "");
  for (std::string directory; std::getline(directories, directory, ':');) {
    std::string candidate = (directory.empty() ? "." : directory) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// The build installed into a fresh prefix, a stand-in printer, and a home
// of its own for the examples.
class Installed {
 public:
  Installed() {
    RunOptions options;
    options.Arguments = {"--install", BUILD_DIR, "--prefix", prefix_.Path()};
    options.TimeoutSeconds = 50;
    installed_ = RunProgram(CMAKE_COMMAND_PATH, prefix_.Path(), "", options);
    tools_.Write("lp", "#!/bin/sh\n{ echo \"PRINTER=$PRINTER\"; cat; } > printed.txt\n");
    ::chmod(tools_.File("lp").c_str(), 0755);
  }

  bool Succeeded() const { return installed_.ExitCode == 0; }
  std::string Log() const { return installed_.Out + installed_.Err; }
  std::string Prefix() const { return prefix_.Path(); }
  std::string Path() const {
    const char* path = std::getenv("PATH");
    return prefix_.File("bin") + ":" + tools_.Path() + ":" + (path ? path : "");
  }
  std::string Home() const { return home_.Path(); }

 private:
  TempDir prefix_, tools_, home_;
  RunResult installed_;
};

std::string WithoutDateLines(const std::string& text) {
  std::stringstream lines(text);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("1 DATE ", 0) != 0) kept += line + "\n";
  }
  return kept;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

void RunExamples(const std::string& page, std::size_t expectedAtLeast) {
  std::vector<Example> examples = ExamplesOf(page);
  ASSERT_GE(examples.size(), expectedAtLeast) << page;
  Installed installed;
  ASSERT_TRUE(installed.Succeeded()) << installed.Log();
  TempDir work;
  for (const Example& example : examples) {
    std::string where = page + ":" + std::to_string(example.Line) + ":\n" + example.Command;
    std::string keys;
    bool skipped = false;
    for (const Check& check : example.Checks) {
      if (check.Kind == "keys") keys = Unescaped(check.Value);
      if (check.Kind == "needs" && FindOnPath(check.Value).empty()) skipped = true;
    }
    if (skipped) {
      std::cout << "[ SKIPPED  ] " << where << "(it needs a program that is not installed)\n";
      continue;
    }
    RunOptions options;
    options.Arguments = {"-c", Replaced(example.Command, "/usr/local/", installed.Prefix() + "/")};
    options.Path = installed.Path();
    options.Environment = {{"HOME", installed.Home()}, {"LANG", "C.UTF-8"}};
    options.TimeoutSeconds = 30;
    RunResult run = RunProgram("/bin/sh", work.Path(), keys, options);
    EXPECT_EQ(run.ExitCode, 0) << where << run.Err;
    for (const Check& check : example.Checks) {
      std::string value = Unescaped(check.Value);
      std::size_t blank = check.Value.find(' ');
      std::string file = check.Value.substr(0, blank);
      std::string rest = blank == std::string::npos ? "" : Unescaped(check.Value.substr(blank + 1));
      if (check.Kind == "stderr") {
        EXPECT_EQ(run.Err, value) << where;
      } else if (check.Kind == "stderr-holds") {
        EXPECT_NE(run.Err.find(value), std::string::npos) << where << run.Err;
      } else if (check.Kind == "prints") {
        EXPECT_NE(run.Out.find(value), std::string::npos) << where << run.Out;
      } else if (check.Kind == "writes") {
        ASSERT_TRUE(work.Exists(file)) << where << file;
        EXPECT_NE(work.Read(file).find(rest), std::string::npos) << where << file << ":\n" << work.Read(file);
      } else if (check.Kind == "matches") {
        ASSERT_TRUE(work.Exists(file)) << where << file;
        EXPECT_EQ(WithoutDateLines(work.Read(file)), WithoutDateLines(ReadFile(std::string(SOURCE_DIR) + "/" + rest)))
            << where << file;
      } else if (check.Kind != "keys" && check.Kind != "needs") {
        ADD_FAILURE() << where << "an annotation the example test does not know: " << check.Kind;
      }
    }
  }
}

TEST(ManExamples, CorvennaExamplesRun) { RunExamples("corvenna.1", 5); }

TEST(ManExamples, NuptraxExamplesRun) { RunExamples("nuptrax.1", 3); }

}  // namespace
