/*
 * Checks how DOS-style names become Linux paths, how files are found, read and written, and how
 * one run keeps others from its lock file. Most tests build real files in a TempDir, and those
 * that use relative names enter it through InDirectory. The working directory belongs to the whole
 * process, so each InDirectory has to put it back before the next test runs. Failures arrive in
 * two ways: opening hands back a number or a result, while a failed read, write or close throws a
 * RunError whose code or text the tests compare. Faults come from a file shortened between calls,
 * /dev/full, a pipe nobody reads, and a FaultFileSystem installed around the writer.
 */
#include "platform/record_file.h"
#include "platform/text_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/file_lock.h"
#include "platform/signals.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/run_program.h"

namespace {

using platform::RecordFile;
using platform::TextWriter;
using testing_support::TempDir;

// Runs the body inside the directory, as the programs run in theirs.
class InDirectory {
 public:
  // Remembers the old directory before changing to the new one. Objects of this class may nest,
  // since they are destroyed in reverse order and each returns to where it found the process.
  // Declare one after its TempDir, so that the process has left the directory before the TempDir's
  // destructor runs.
  explicit InDirectory(const std::string& dir) {
    char buffer[4096];
    saved_ = ::getcwd(buffer, sizeof buffer);
    EXPECT_EQ(::chdir(dir.c_str()), 0);
  }
  // EXPECT rather than ASSERT, because a fatal assertion returns from its function and gtest does
  // not allow that in a constructor or destructor.
  ~InDirectory() { EXPECT_EQ(::chdir(saved_.c_str()), 0); }

 private:
  std::string saved_;
};

TEST(HostPath, DosNamesBecomeLinuxPaths) {
  struct Case {
    std::string Dos, Host;
  };
  // A letter and colon in front are dropped, so "C:FAMILY.DAT" becomes a relative name, but
  // "1:name" stays whole because a digit is no drive letter. Bytes are taken as CP437 and come out
  // as UTF-8: 0x82 is e with an acute accent, C3 A9.
  const Case cases[] = {
      {"C:\\PAF\\", "/PAF/"},
      {"C:FAMILY.DAT", "FAMILY.DAT"},
      {"a:\\x", "/x"},
      {"sub\\name.txt", "sub/name.txt"},
      {"1:name", "1:name"},
      {"plain", "plain"},
      {"caf\x82.dat", "caf\xc3\xa9.dat"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::HostPath(c.Dos), c.Host) << c.Dos;
}

// Each part of the path is replaced by the name found on disk, and a leading "./" or absolute
// directory stays in front. If the last part is missing, the path comes back just as asked:
// "DATA/missing.dat", not "Data/missing.dat".
TEST(FindExisting, MatchesEachPartWithoutRegardToLetterCase) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.File("Data").c_str(), 0755), 0);
  dir.Write("Data/indiv2.dat", "x");
  InDirectory in(dir.Path());
  EXPECT_EQ(platform::FindExisting("DATA/INDIV2.DAT"), "Data/indiv2.dat");
  EXPECT_EQ(platform::FindExisting("./data/Indiv2.Dat"), "./Data/indiv2.dat");
  EXPECT_EQ(platform::FindExisting(dir.Path() + "/DATA/indiv2.DAT"), dir.Path() + "/Data/indiv2.dat");
  EXPECT_EQ(platform::FindExisting("DATA/missing.dat"), "DATA/missing.dat");
}

TEST(FindExisting, AmongNamesThatDifferInCaseTakesTheExactOneElseTheFirstInByteOrder) {
  TempDir dir;
  // These names can exist side by side only on a file system that tells upper from lower case.
  for (const char* name : {"Family.dat", "FAMILY.DAT", "family.Dat", "caf\xc3\xa9.txt"}) dir.Write(name, name);
  for (const char* sub : {"Gen", "gen"}) ASSERT_EQ(::mkdir(dir.File(sub).c_str(), 0755), 0);
  dir.Write("Gen/x.txt", "");
  dir.Write("gen/X.TXT", "");
  InDirectory in(dir.Path());
  struct Case {
    std::string Asked, Found;
  };
  // For "family.dat" no name matches exactly. "FAMILY.DAT" and "Family.dat" share their F, then
  // 'A' (0x41) sorts before 'a' (0x61). "GEN/X.TXT" settles on Gen first and so finds x.txt there,
  // although gen holds an exact X.TXT. The last case matches nothing and comes back as asked.
  const Case cases[] = {
      {"FAMILY.DAT", "FAMILY.DAT"},
      {"family.Dat", "family.Dat"},
      // 'A' comes before 'a'.
      {"family.dat", "FAMILY.DAT"},
      {"Family.DAT", "FAMILY.DAT"},
      // A directory is chosen by the same rule before the name in it is
      // looked for; the other directory is never tried.
      {"GEN/x.txt", "Gen/x.txt"},
      {"GEN/X.TXT", "Gen/x.txt"},
      {"gen/x.txt", "gen/X.TXT"},
      // Only the ASCII letters are matched without regard to case.
      {"CAF\xc3\xa9.TXT", "caf\xc3\xa9.txt"},
      {"CAF\xc3\x89.TXT", "CAF\xc3\x89.TXT"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::FindExisting(c.Asked), c.Found) << c.Asked;
}

TEST(DosCurrentDirectory, ShowsTheWorkingDirectoryDosStyle) {
  {
    // The root is the one directory shown with a backslash at its end. The inner block ends this
    // visit before the TempDir is entered.
    InDirectory root("/");
    EXPECT_EQ(platform::DosCurrentDirectory(), "C:\\");
  }
  TempDir dir;
  InDirectory in(dir.Path());
  std::string dos = platform::DosCurrentDirectory();
  std::string expected = "C:" + dir.Path();
  std::replace(expected.begin(), expected.end(), '/', '\\');
  EXPECT_EQ(dos, expected);
  // The two functions must undo each other: HostPath drops the "C:" and turns the backslashes
  // round, which gives the Linux path again.
  EXPECT_EQ(platform::HostPath(dos), dir.Path());

  // A name with letters beyond ASCII is shown in CP437 and maps back.
  ASSERT_EQ(::mkdir(dir.File("Zo\xc3\xab M\xc3\xbcller").c_str(), 0755), 0);
  // Entered while the TempDir is current, so its destructor returns there first and the outer
  // object then goes back to the starting directory.
  InDirectory accented(dir.File("Zo\xc3\xab M\xc3\xbcller"));
  dos = platform::DosCurrentDirectory();
  EXPECT_EQ(dos, expected + "\\Zo\x89 M\x81ller");
  EXPECT_EQ(platform::HostPath(dos), dir.File("Zo\xc3\xab M\xc3\xbcller"));
}

TEST(RecordFile, HoldsSizeDivRecordSizeRecordsAndReadsPastTheEndFail) {
  TempDir dir;
  // Ten bytes at four to a record make two records; the odd "cc" at the end belongs to none and is
  // never returned.
  dir.Write("r.dat", "aaaabbbbcc");
  RecordFile file(4);
  ASSERT_EQ(file.TryOpen(dir.File("r.dat")), 0);
  EXPECT_EQ(file.RecordCount(), 2);
  char buffer[4];
  file.ReadNext(buffer);
  EXPECT_EQ(std::string(buffer, 4), "aaaa");
  file.ReadAt(1, buffer);
  EXPECT_EQ(std::string(buffer, 4), "bbbb");
  // Reading record 1 leaves the position behind it, at 2, which equals the record count.
  EXPECT_TRUE(file.AtEnd());
  // Record 2 is the first one past the end and -1 lies before the start; both must raise error 100
  // rather than hand back stale bytes.
  for (std::int64_t number : {std::int64_t{2}, std::int64_t{-1}}) {
    try {
      file.ReadAt(number, buffer);
      FAIL() << number;
    } catch (const platform::RunError& error) {
      EXPECT_EQ(error.Code, 100);
    }
  }
  // A failed read does not spoil the file object: after a rewind it reads from record 0 again.
  file.Rewind();
  file.ReadNext(buffer);
  EXPECT_EQ(std::string(buffer, 4), "aaaa");
}

TEST(RecordFile, KeptInMemoryReadsTheSameAndFailsPastWhatCame) {
  TempDir dir;
  // Fourteen bytes hold three whole records when the file is opened. Cut to nine, it holds two and
  // one spare byte, so record 2 must fail even though it was there at opening.
  dir.Write("r.dat", "aaaabbbbccccdd");
  RecordFile file(4);
  ASSERT_EQ(file.TryOpen(dir.File("r.dat")), 0);
  // The file shrinks between opening and reading.
  ASSERT_EQ(::truncate(dir.File("r.dat").c_str(), 9), 0);
  file.KeepInMemory(1 << 20);
  char buffer[4];
  // Read backwards, so that the result cannot depend on going through the file in order.
  for (auto [number, text] : {std::pair{1, "bbbb"}, std::pair{0, "aaaa"}}) {
    file.ReadAt(number, buffer);
    EXPECT_EQ(std::string(buffer, 4), text);
  }
  EXPECT_THROW(file.ReadAt(2, buffer), platform::RunError);

  // Too large for the limit: read by record from the file.
  RecordFile large(4);
  ASSERT_EQ(large.TryOpen(dir.File("r.dat")), 0);
  // The file still has nine bytes, more than the limit of four.
  large.KeepInMemory(4);
  large.ReadAt(1, buffer);
  EXPECT_EQ(std::string(buffer, 4), "bbbb");
}

// The numbers follow DOS: 2 for a missing file in a directory that exists, 3 when the directory
// itself is missing, 5 for a directory given in place of a file.
TEST(RecordFile, OpenFailuresGiveTheClassicNumbers) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.File("sub").c_str(), 0755), 0);
  RecordFile file(256);
  EXPECT_EQ(file.TryOpen(dir.File("missing.dat")), 2);
  EXPECT_EQ(file.TryOpen(dir.File("nodir/missing.dat")), 3);
  EXPECT_EQ(file.TryOpen(dir.File("sub")), 5);
  // The explicit length keeps the NUL inside the name. Such a name counts as not found instead of
  // being cut short to "a".
  EXPECT_EQ(file.TryOpen(std::string("a\0b", 3)), 2);
  EXPECT_FALSE(file.IsOpen());
}

TEST(TextWriter, WritesCrLfLinesAndEmptiesAnExistingFile) {
  TempDir dir;
  // The old contents, 28 bytes, are longer than the 15 written below, so a file that was not
  // emptied would show its old tail.
  dir.Write("out.txt", "old contents that are longer");
  TextWriter writer;
  int error = -1;
  ASSERT_EQ(writer.TryCreate(dir.File("out.txt"), {}, error), TextWriter::CreateResult::kCreated);
  writer.WriteLine("one");
  writer.WriteLine("");
  writer.WriteLine("three\xff");
  writer.Close();
  EXPECT_EQ(dir.Read("out.txt"), "one\r\n\r\nthree\xff\r\n");
}

// The count includes "." and ".." and the descriptor that reads the directory. These extras are
// the same at each call, so only the difference between two counts means something.
std::size_t OpenDescriptors() {
  std::size_t count = 0;
  if (DIR* fds = ::opendir("/proc/self/fd")) {
    while (::readdir(fds) != nullptr) ++count;
    ::closedir(fds);
  }
  return count;
}

// What the file system reports reaches the writer: a failed close is the
// write error, and the descriptor is gone all the same.
TEST(TextWriter, AFailedCloseIsWriteError101AndLeavesNoDescriptor) {
  TempDir dir;
  std::size_t descriptorsBefore = OpenDescriptors();
  // The fifth call fails, and the list checked below shows that to be the close. If the writer
  // makes one call more or less before it, the fault lands on another step and the number must
  // change with it.
  testing_support::FaultFileSystem files(5, EIO);
  // Stands before the writer so that the writer is destroyed first, while this file system is
  // still installed.
  platform::ScopedFileSystem installed(files);
  TextWriter writer;
  int error = 0;
  ASSERT_EQ(writer.TryCreate(dir.File("out.txt"), {}, error), TextWriter::CreateResult::kCreated);
  writer.WriteLine("one");
  try {
    writer.Close();
    // Records the failure without leaving the test, so the checks on calls, contents and
    // descriptors still run.
    ADD_FAILURE() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.Text, "Runtime error 101 at write to " + dir.File("out.txt") + ".");
  }
  std::vector<std::string> calls;
  for (const testing_support::FileCall& call : files.Calls()) calls.push_back(call.Operation);
  // Emptying the file is a step of its own after open and status. That order leaves room to
  // recognise a protected file while its contents are still there.
  EXPECT_EQ(calls, (std::vector<std::string>{"open", "status", "truncate", "write", "close"}));
  EXPECT_EQ(dir.Read("out.txt"), "one\r\n");
  EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
}

TEST(TextWriter, NeverTouchesAProtectedFile) {
  TempDir dir;
  dir.Write("in.dat", "precious");
  // A hard link gives one file two unrelated names, so comparing names would miss it and only the
  // file's identity gives it away.
  ASSERT_EQ(::link(dir.File("in.dat").c_str(), dir.File("out.txt").c_str()), 0);
  platform::FileId id;
  ASSERT_TRUE(platform::IdentityOf(dir.File("in.dat"), id));
  TextWriter writer;
  int error = 0;
  EXPECT_EQ(writer.TryCreate(dir.File("out.txt"), {id}, error), TextWriter::CreateResult::kIsProtected);
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_EQ(dir.Read("in.dat"), "precious");
}

TEST(TextWriter, AFailedWriteIsWriteError101) {
  TextWriter writer;
  int error = 0;
  // /dev/full opens like an ordinary file but refuses each write for lack of space. The one short
  // line stays in the buffer, so the error has to come out of Close, the call inside the try.
  ASSERT_EQ(writer.TryCreate("/dev/full", {}, error), TextWriter::CreateResult::kCreated);
  writer.WriteLine("x");
  try {
    writer.Close();
    FAIL();
  } catch (const platform::RunError& failure) {
    EXPECT_EQ(failure.Text, "Runtime error 101 at write to /dev/full.");
  }
}

// A stop signal that comes while a writer still holds bytes for a pipe
// nobody reads unwinds the program through the writer's destructor; the
// destructor must let that stop go on. The child process keeps the stop
// flag out of this one.
TEST(TextWriter, ADestructorDuringAStopSignalDoesNotThrow) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("out.txt").c_str(), 0600), 0);
  // Opening a pipe for writing waits until somebody has it open for reading. This end is opened
  // first, without blocking, and then never read, so the pipe fills up.
  int reader = ::open(dir.File("out.txt").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  // Exit code 0 is reached only if the destructor returns. An exception leaving it would end the
  // child through std::terminate, and code 2 means the pipe could not be opened for writing.
  EXPECT_EXIT(
      {
        platform::InstallSignalHandlers(false);
        auto writer = std::make_unique<TextWriter>();
        int error = 0;
        if (writer->TryCreate(dir.File("out.txt"), {}, error) != TextWriter::CreateResult::kCreated) std::_Exit(2);
        const std::string line(1000, 'x');
        for (int i = 0; i < 100; ++i) writer->WriteLine(line);  // past what the pipe and the buffer hold
        std::raise(SIGTERM);
        writer.reset();
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
  ::close(reader);
}

TEST(NamesSameFile, ComparesExistingFilesByIdentityAndNewOnesByName) {
  TempDir dir;
  dir.Write("a.dat", "x");
  ASSERT_EQ(::symlink("a.dat", dir.File("link").c_str()), 0);
  InDirectory in(dir.Path());
  // Existing files are the same when they lead to one file, here through a symbolic link. The
  // $$VRH$$.GED names below do not exist yet, so they are compared as paths, after the drive is
  // dropped and a relative name is placed in the working directory.
  EXPECT_TRUE(platform::NamesSameFile("a.dat", "link"));
  EXPECT_TRUE(platform::NamesSameFile("A.DAT", ".\\a.dat"));
  EXPECT_TRUE(platform::NamesSameFile("$$VRH$$.GED", "C:$$VRH$$.GED"));
  EXPECT_TRUE(platform::NamesSameFile("$$VRH$$.GED", dir.Path() + "/$$VRH$$.GED"));
  EXPECT_FALSE(platform::NamesSameFile("$$VRH$$.GED", "a.dat"));
  EXPECT_FALSE(platform::NamesSameFile("new.ged", "$$VRH$$.GED"));
}

TEST(TextReader, LineEndsByTheRulesOfTheFile) {
  struct Case {
    const char* Name;
    bool DosText;
    std::string Bytes;
    std::vector<std::string> Lines;
    std::size_t MaxLineLength = platform::TextReader::kMaxLineLength;
  };
  // With a limit of 4, "abcdefghij" comes as "abcd", "efgh" and "ij", while "abcd" fills the limit
  // exactly and is followed by no empty piece. The 32767 x's put CR at offset 32767 and LF at
  // 32768, on either side of the buffer's edge.
  const Case cases[] = {
      {"DOS text: CR LF or LF, byte 26 ends the text", true, "C:\\PAF\\\r\nsecond\nthird\x1alost",
       {"C:\\PAF\\", "second", "third"}},
      {"DOS text without a last line end", true, "only", {"only"}},
      {"exact text: only CR LF ends a line", false, "a\nb\x1a\r\nc\rd\r\n", {"a\nb\x1a", "c\rd"}},
      {"exact text, a CR LF across the read buffer", false, std::string(32767, 'x') + "\r\ny\r\n",
       {std::string(32767, 'x'), "y"}},
      {"empty file", false, "", {}},
      {"exact text: a long line comes in pieces", false, "abcdefghij\r\nabcd\r\nk", {"abcd", "efgh", "ij", "abcd", "k"},
       4},
      {"DOS text: a long line comes in pieces", true, "abcdef\nx", {"abcd", "ef", "x"}, 4},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("t.txt", c.Bytes);
    platform::TextReader reader(c.DosText, c.MaxLineLength);
    reader.Open(dir.File("t.txt"));
    std::vector<std::string> lines;
    while (!reader.AtEnd()) lines.emplace_back(reader.ReadLine());
    EXPECT_EQ(lines, c.Lines) << c.Name;
  }
}

TEST(TextReader, AFirstLineIsReadWithinItsBound) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Line;
  };
  // ReadLine on an empty file gives an empty string rather than an error. The CR in "ab\r" stays
  // because no LF follows it.
  const Case cases[] = {
      {"CR LF", "C:\\PAF\\\r\nsecond\r\n", "C:\\PAF\\"},
      {"LF", "/home/ann/paf\nsecond", "/home/ann/paf"},
      {"no line end", "sub", "sub"},
      {"byte 26 ends the text", "a\x1a\r\n", "a"},
      {"a CR alone stays", "ab\r", "ab\r"},
      {"empty file", "", ""},
      {"a line past the bound is cut", std::string(5000, 'x') + "\r\n", std::string(4096, 'x')},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("PAF.CFG", c.Bytes);
    platform::TextReader reader(true, 4096);
    EXPECT_EQ(reader.TryOpen(dir.File("PAF.CFG")), 0) << c.Name;
    EXPECT_EQ(reader.ReadLine(), c.Line) << c.Name;
  }
  platform::TextReader reader(true, 4096);
  EXPECT_NE(reader.TryOpen("/nonexistent/PAF.CFG"), 0);
  // An endless file gives its bound and no more.
  platform::TextReader endless(true, 100);
  // /dev/zero has neither an end nor a line end, so the length limit alone makes this call return.
  EXPECT_EQ(endless.TryOpen("/dev/zero"), 0);
  EXPECT_EQ(endless.ReadLine(), std::string(100, '\0'));
}

TEST(RunLock, OneHolderAtATimeAndNeverThroughALink) {
  using Result = platform::RunLock::Result;
  TempDir dir;
  InDirectory in(dir.Path());
  platform::RunLock first, second;
  EXPECT_EQ(first.Acquire("LOCK.TMP"), Result::kLocked);
  EXPECT_TRUE(first.CreatedHere());
  // Both objects live in one process, so the lock must belong to the object that took it. A POSIX
  // record lock belongs to the process and would let the second one in.
  EXPECT_EQ(second.Acquire("LOCK.TMP"), Result::kHeldElsewhere);
  EXPECT_FALSE(second.IsHeld());

  // The holder erases the file before it lets go: the next run makes its own.
  ASSERT_TRUE(platform::EraseFile("LOCK.TMP"));
  first.Release();
  EXPECT_EQ(second.Acquire("LOCK.TMP"), Result::kLocked);
  EXPECT_TRUE(second.CreatedHere());
  // A file left behind holds no lock, and was not made by the run that takes it.
  second.Release();
  EXPECT_EQ(first.Acquire("LOCK.TMP"), Result::kLocked);
  EXPECT_FALSE(first.CreatedHere());
  first.Release();

  // The target is a free file that was locked without trouble a moment ago, so the refusal can
  // come only from the link.
  ASSERT_EQ(::symlink("LOCK.TMP", "LINK.TMP"), 0);
  EXPECT_EQ(first.Acquire("LINK.TMP"), Result::kHeldElsewhere);
  ASSERT_EQ(::symlink("nowhere", "DANGLING.TMP"), 0);
  EXPECT_EQ(first.Acquire("DANGLING.TMP"), Result::kHeldElsewhere);
  // What is no file cannot be locked; the run goes on without.
  ASSERT_EQ(::mkdir("DIR.TMP", 0755), 0);
  EXPECT_EQ(first.Acquire("DIR.TMP"), Result::kUnavailable);
  // No file called "nowhere" is listed: the attempt through the dangling link did not create its
  // target.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"DANGLING.TMP", "DIR.TMP", "LINK.TMP", "LOCK.TMP"}));
}

}  // namespace
