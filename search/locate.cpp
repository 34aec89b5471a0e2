#include "search/locate.h"

#include "common/colours.h"
#include "common/screen.h"
#include "platform/dos_names.h"
#include "platform/file_io.h"
#include "platform/keys.h"
#include "platform/line_input.h"
#include "platform/text_files.h"
#include "search/colours.h"

namespace search {
namespace {

using platform::Console;

// Plenty for any path; the rest of a longer first line is never read.
constexpr std::size_t kConfigReadBound = 4096;

std::string CurrentDirectoryPath() {
  std::string path = platform::DosCurrentDirectory();
  EnsureBackslash(path);
  return path;
}

void ReadConfigFile(SearchState& state) {
  platform::TextReader config(true, kConfigReadBound);
  if (config.TryOpen(kConfigFileName) != 0) return;
  std::string path(config.ReadLine());
  EnsureBackslash(path);
  state.DataPath = path;
}

void SaveConfigFile(const SearchState& state) {
  platform::TextWriter config;
  config.Create(kConfigFileName, DatabaseFiles(state.DataPath));
  config.WriteLine(state.DataPath.Text());
  config.Close();
}

// A path longer than the room before the box's right frame shows its end,
// the part that tells directories apart.
void WritePath(Console& screen, std::string_view path) {
  auto cells = static_cast<std::size_t>(platform::CellsBeforeRightFrame(screen));
  if (path.size() <= cells) {
    screen.WriteLn(path);
    return;
  }
  constexpr std::string_view kCut = "...";
  screen.Write(kCut);
  screen.WriteLn(path.substr(path.size() - (cells > kCut.size() ? cells - kCut.size() : 0)));
}

// The typed path goes on after the prompt and then onto the two rows below
// the box's bottom frame, which lies on the row after the prompt; always
// between the frame's columns.
platform::LineRules PathEcho(const Console& screen) {
  constexpr int kFirstInner = 2;
  const int lastInner = screen.WindowRight() - screen.WindowLeft();
  const int innerWidth = lastInner - kFirstInner + 1;
  const int column = screen.WhereX();
  const int row = screen.WhereY();
  platform::LineRules rules;
  rules.Rows = {{column, row, lastInner - column + 1},
                {kFirstInner, row + 2, innerWidth},
                {kFirstInner, row + 3, innerWidth}};
  return rules;
}

// A directory named on the command line, with or without its last slash.
platform::FileName GivenDirectory(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return platform::FileName::FromHostPath(path);
}

bool ProbeDatabase(const SearchState& state) {
  return platform::IsReadableFile(DatabaseFile(state.DataPath, "NAMADD2.DAT"));
}

// Stops the program when the user declines to give a path.
void AskForPath(SearchState& state, int& answer) {
  Console& screen = state.Screen;
  common::DrawBox(screen, 5, 5, 75, 18, true);
  screen.TextColor(kHighlightColour);
  if (platform::UpCaseKey(answer) != 'C') {
    screen.GotoXY(15, 2);
    screen.Write("Cannot find the PAF data files on ");
    WritePath(screen, state.DataPath.Text());
    screen.TextColor(common::kOrdinaryText);
    screen.GotoXY(10, 4);
    screen.WriteLn("They must be located on a different disk or directory.");
  }
  screen.GotoXY(9, 5);
  screen.Write("Would you like to enter a path to the PAF files (Y/N) ");
  do {
    screen.GotoXY(63, 5);
    answer = screen.ReadKey();
    if (answer == platform::kKeyEsc) answer = 'N';
  } while (platform::UpCaseKey(answer) != 'Y' && platform::UpCaseKey(answer) != 'N');
  if (platform::UpCaseKey(answer) != 'Y') throw platform::ProgramStop{};

  screen.TextColor(common::kOrdinaryText);
  screen.GotoXY(5, 7);
  screen.Write("For example, if your PAF files are on drive A, then enter - ");
  screen.TextColor(kHighlightColour);
  screen.WriteLn("A:");
  screen.TextColor(common::kOrdinaryText);
  screen.GotoXY(3, 8);
  screen.WriteLn("Or if your PAF files are on drive C and directory PAF, then enter - ");
  screen.TextColor(kHighlightColour);
  screen.GotoXY(30, 9);
  screen.WriteLn("C:\\PAF\\");
  screen.TextColor(common::kOrdinaryText);
  screen.GotoXY(5, 11);
  screen.Write("Enter new path - ");
  std::string path = platform::ReadLine(screen, PathEcho(screen));
  EnsureBackslash(path);
  state.DataPath = path;
}

// Gives whether the path is settled.
bool ConfirmPath(SearchState& state, int& answer) {
  Console& screen = state.Screen;
  common::DrawBox(screen, 5, 5, 75, 18, true);
  screen.GotoXY(5, 9);
  screen.WriteLn(std::string(60, ' '));
  screen.TextColor(kHighlightColour);
  screen.GotoXY(30, 9);
  WritePath(screen, state.DataPath.Text());
  screen.TextColor(common::kOrdinaryText);
  screen.GotoXY(7, 11);
  screen.Write("Would you like to ");
  common::WriteKeyWord(screen, 'Q', "uit, ", kKeyLetterColour);
  common::WriteKeyWord(screen, 'C', "hange, ", kKeyLetterColour);
  common::WriteKeyWord(screen, 'S', "ave, or ", kKeyLetterColour);
  common::WriteKeyWord(screen, 'U', "se this path - ", kKeyLetterColour);
  for (;;) {
    int key = screen.ReadKey();
    answer = platform::UpCaseKey(key);
    // Every key read is shown, refused ones too; a special key shows as a blank.
    screen.Write(static_cast<char>(answer < platform::kKeySpecial ? answer : 0));
    if (answer == platform::kKeyEsc) answer = 'Q';
    switch (answer) {
      case 'Q':
        throw platform::ProgramStop{};
      case 'S':
        SaveConfigFile(state);
        return true;
      case 'C':
        state.DataPath = CurrentDirectoryPath();
        return false;
      case 'U':
        return true;
      default:
        break;
    }
  }
}

// Asks until the user settles on a path where the database is.
void SettlePath(SearchState& state) {
  int answer = ' ';
  bool found = false;
  do {
    found = ProbeDatabase(state);
    if (platform::UpCaseKey(answer) == 'C' || !found) AskForPath(state, answer);
    if (found) found = ConfirmPath(state, answer);
    state.Screen.ClrScr();
  } while (!found);
}

}  // namespace

std::vector<platform::FileId> DatabaseFiles(const platform::FileName& dataPath) {
  std::vector<platform::FileId> files;
  for (const char* name : {"INDIV2.DAT", "NAME2.DAT", "MARR2.DAT", "NAMADD2.DAT"}) {
    platform::FileId id;
    if (platform::IdentityOf(DatabaseFile(dataPath, name), id)) files.push_back(id);
  }
  return files;
}

platform::FileName DatabaseFile(const platform::FileName& dataPath, std::string_view name) {
  platform::FileName file = dataPath;
  file += name;
  return file;
}

void EnsureBackslash(std::string& path) {
  if (path.empty() || path.back() != '\\') path += '\\';
}

void LocateDatabase(SearchState& state) {
  if (state.Answers && state.Answers->Database) {
    state.DataPath = GivenDirectory(*state.Answers->Database);
  } else {
    state.DataPath = CurrentDirectoryPath();
    ReadConfigFile(state);
  }
  // Without the dialogue the first path is the one, unconfirmed.
  if (state.Answers) {
    if (!ProbeDatabase(state)) {
      throw platform::ProgramStop{0, "Cannot find the PAF data files on " + state.DataPath.Text()};
    }
  } else {
    SettlePath(state);
  }
  state.Screen.FullScreenWindow();
}

}  // namespace search
