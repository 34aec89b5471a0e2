/*
 * Writes files through `TextWriter` and compares their bytes, then reads prepared files through
 * `TextReader` and compares the lines. The writer gathers its lines in a block, so short output
 * reaches the file system only at `Close`, and the tests of failing output expect their `RunError`
 * there. `TryCreate` and `TryOpen` hand back a result that is checked before the object is used.
 * The reader's two settings, DOS or exact text and the longest line, decide where a line ends.
 */
#include "platform/text_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/signals.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/run_program.h"

namespace {

using platform::TextWriter;
using testing_support::TempDir;

TEST(TextWriter, WritesCrLfLinesAndEmptiesAnExistingFile) {
  TempDir dir;
  // These 28 bytes are more than the 15 written below, so a file that was not emptied first would
  // keep a tail of the old text.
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

// Takes off blanks only, no tabs or line ends, and must be given the joined text: trimming part by
// part would lose blanks that belong inside the line.
std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A line in parts gives the bytes of the parts written one by one without
// the trailing blanks of them all: parts of many lengths, ending in blanks
// or not, at every place near the end of the writer's 64 KiB block, and in
// UTF-8 too.
TEST(TextWriter, ALineInPartsIsItsPartsOneAfterTheOtherWithoutTrailingBlanks) {
  for (bool utf8 : {false, true}) {
    TempDir dir;
    TextWriter writer;
    int error = -1;
    ASSERT_EQ(writer.TryCreate(dir.File("out.txt"), {}, error), TextWriter::CreateResult::kCreated);
    writer.WriteUtf8(utf8);
    // Gathered as code page 437 bytes in both rounds and converted as a whole at the end, so
    // trimming and line ends are worked out the same way for UTF-8.
    std::string expected;
    std::string text;
    // Each fifth byte is a blank, the others alternate between small letters and bytes from 0x81
    // up, so that cuts at different lengths end in a blank, a plain letter or a byte that grows in
    // UTF-8.
    for (int i = 0; i < 64; ++i) text += i % 5 == 4 ? ' ' : static_cast<char>(i % 2 == 0 ? 'a' + i % 26 : 0x80 + i);
    // Filler lines bring the block's end near, then each line moves it on.
    std::string filler(65536 - 2000, 'f');
    // 63536 bytes and CR LF make 63538, which leaves 1998 bytes of a 64 KiB block for the lines
    // below to cross in small steps.
    writer.WriteLine(filler);
    expected += filler + "\r\n";
    for (std::size_t first = 0; first <= 40; ++first) {
      for (std::size_t last : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{5}, std::size_t{9},
                               std::size_t{17}, std::size_t{33}}) {
        for (std::size_t blanks : {std::size_t{0}, std::size_t{1}, std::size_t{9}, std::size_t{20}}) {
          std::string padding(blanks, ' ');
          // The third part is bytes 7 to 9 of the text and ends in a blank. When `last` is 0,
          // trimming has to go back over the padding and an empty part to reach that blank; when
          // `last` is 1, the same blank stands inside the line and stays.
          std::string_view parts[] = {std::string_view(text).substr(0, first), "", std::string_view(text).substr(7, 3),
                                      std::string_view(text).substr(1, last), padding};
          writer.WriteTrimmedLine(parts);
          std::string whole;
          for (std::string_view part : parts) whole += part;
          expected += WithoutTrailingBlanks(whole) + "\r\n";
          // Blanks that end a part before the last stay.
          std::string_view three[] = {padding, parts[3], parts[4]};
          // Here the padding also leads the line, where it must stay. When `last` is 0 the parts
          // are all blanks, and the line comes out empty.
          writer.WriteTrimmedLine(three);
          expected += WithoutTrailingBlanks(padding + std::string(three[1]) + padding) + "\r\n";
        }
      }
    }
    // Only blanks, or nothing at all: an empty line.
    std::string_view blank[] = {"   ", "", " "};
    writer.WriteTrimmedLine(blank);
    writer.WriteTrimmedLine({});
    expected += "\r\n\r\n";
    writer.Close();
    EXPECT_EQ(dir.Read("out.txt"), utf8 ? platform::Cp437TextToUtf8(expected) : expected) << utf8;
  }
}

TEST(TextWriter, InUtf8WritesEachHighByteAsItsCp437Character) {
  TempDir dir;
  TextWriter writer;
  int error = -1;
  ASSERT_EQ(writer.TryCreate(dir.File("out.txt"), {}, error), TextWriter::CreateResult::kCreated);
  writer.WriteUtf8(true);
  std::string all;
  for (int code = 1; code < 256; ++code) all += static_cast<char>(code);
  writer.WriteLine(all);
  writer.Close();
  std::string expected;
  // The codes below 128 go out unchanged, even 10, 13 and 26: the writer gives control codes
  // inside a line no meaning of their own.
  for (int code = 1; code < 128; ++code) expected += static_cast<char>(code);
  for (int code = 128; code < 256; ++code) {
    platform::AppendUtf8(expected, platform::Cp437ToUnicode(static_cast<std::uint8_t>(code)));
  }
  EXPECT_EQ(dir.Read("out.txt"), expected + "\r\n");
  // Spot checks against the code page itself: 0x8F, 0xA4, 0xB0, 0xFF.
  for (std::string_view glyph : {"\xc3\x85", "\xc3\xb1", "\xe2\x96\x91", "\xc2\xa0"}) {
    // The expected text was built with `Cp437ToUnicode`, so a wrong entry there could appear on
    // both sides of the comparison above. These byte sequences are written out by hand and do not
    // depend on it.
    EXPECT_NE(expected.find(glyph), std::string::npos);
  }
}

// The count includes the descriptor of the directory being listed and the entries "." and "..".
// They are the same in each call, so only the difference between two counts means anything.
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
  // The fifth call is the one that fails with EIO. By the list checked below that is the close, so
  // a change that adds or drops a file system call moves the fault to another step.
  testing_support::FaultFileSystem files(5, EIO);
  platform::ScopedFileSystem installed(files);
  TextWriter writer;
  int error = 0;
  ASSERT_EQ(writer.TryCreate(dir.File("out.txt"), {}, error), TextWriter::CreateResult::kCreated);
  writer.WriteLine("one");
  try {
    writer.Close();
    ADD_FAILURE() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.Text, "Runtime error 101 at write to " + dir.File("out.txt") + ".");
  }
  std::vector<std::string> calls;
  for (const testing_support::FileCall& call : files.Calls()) calls.push_back(call.Operation);
  // Emptying is a step of its own after the status is known. An open that truncated at once would
  // destroy a protected file before its identity could be compared.
  EXPECT_EQ(calls, (std::vector<std::string>{"open", "status", "truncate", "write", "close"}));
  EXPECT_EQ(dir.Read("out.txt"), "one\r\n");
  EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
}

TEST(TextWriter, NeverTouchesAProtectedFile) {
  TempDir dir;
  dir.Write("in.dat", "precious");
  // A hard link gives one file two names. Comparing paths would not notice that out.txt is in.dat;
  // comparing file identities does.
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
  ASSERT_EQ(writer.TryCreate("/dev/full", {}, error), TextWriter::CreateResult::kCreated);
  // Opening /dev/full succeeds and each write to it fails for lack of space. The line only goes
  // into the block here, so the error comes from `Close`; thrown here, it would escape the try
  // below.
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
  // The reading end is opened first, and without blocking, because opening a FIFO for reading
  // would otherwise wait for a writer. While it stays open, the child's writes do not fail for
  // want of a reader.
  int reader = ::open(dir.File("out.txt").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  // Code 0 is reached only if the writer's destructor returns; an exception leaving it would end
  // the child another way. Code 2 means that the FIFO could not be opened for writing.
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

TEST(TextReader, LineEndsByTheRulesOfTheFile) {
  struct Case {
    const char* Name;
    bool DosText;
    std::string Bytes;
    std::vector<std::string> Lines;
    // Has a default so that only the cases about long lines need to give a length.
    std::size_t MaxLineLength = platform::TextReader::kMaxLineLength;
  };
  // The 32767 letters make CR byte 32768 and LF the byte after it, one on each side of a 32 KiB
  // boundary. With a bound of 4, "abcdefghij" comes as "abcd", "efgh", "ij", while "abcd" before
  // CR LF fills the bound exactly and gives no empty piece after it.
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
    // Reading without asking `AtEnd` first is allowed: an empty file gives an empty line, not an
    // error.
    EXPECT_EQ(reader.ReadLine(), c.Line) << c.Name;
  }
  platform::TextReader reader(true, 4096);
  EXPECT_NE(reader.TryOpen("/nonexistent/PAF.CFG"), 0);
  // An endless file gives its bound and no more.
  platform::TextReader endless(true, 100);
  EXPECT_EQ(endless.TryOpen("/dev/zero"), 0);
  // /dev/zero has neither a line end nor an end of file, so a reader that looked for one before
  // applying the bound would never return.
  EXPECT_EQ(endless.ReadLine(), std::string(100, '\0'));
}

}  // namespace
