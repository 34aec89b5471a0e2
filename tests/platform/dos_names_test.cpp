/*
 * Checks how DOS-style names become host paths, are looked up without regard to letter case, are
 * shown back in DOS form and are compared. The tests that need files build them in a temporary
 * directory and then make it the working directory, so that relative names resolve there. Some
 * fixtures hold names that differ only in case, so the file system must keep such names apart.
 * Text on the DOS side is CP437, on the host side UTF-8.
 */
#include "platform/dos_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/support/in_directory.h"
#include "tests/support/run_program.h"

namespace {

using testing_support::InDirectory;
using testing_support::TempDir;

TEST(HostPath, DosNamesBecomeLinuxPaths) {
  struct Case {
    std::string Dos, Host;
  };
  // The drive is dropped only when a letter stands before the colon, so "1:name" keeps its digit.
  // Byte 0x82 is é in CP437 and comes out as the UTF-8 pair c3 a9.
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

TEST(FindExisting, MatchesEachPartWithoutRegardToLetterCase) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.File("Data").c_str(), 0755), 0);
  dir.Write("Data/indiv2.dat", "x");
  InDirectory in(dir.Path());
  EXPECT_EQ(platform::FindExisting("DATA/INDIV2.DAT"), "Data/indiv2.dat");
  EXPECT_EQ(platform::FindExisting("./data/Indiv2.Dat"), "./Data/indiv2.dat");
  EXPECT_EQ(platform::FindExisting(dir.Path() + "/DATA/indiv2.DAT"), dir.Path() + "/Data/indiv2.dat");
  // When the last part has no match the name comes back as asked: even DATA, which exists as Data,
  // keeps the caller's letters.
  EXPECT_EQ(platform::FindExisting("DATA/missing.dat"), "DATA/missing.dat");
}

TEST(FindExisting, AmongNamesThatDifferInCaseTakesTheExactOneElseTheFirstInByteOrder) {
  TempDir dir;
  for (const char* name : {"Family.dat", "FAMILY.DAT", "family.Dat", "caf\xc3\xa9.txt"}) dir.Write(name, name);
  for (const char* sub : {"Gen", "gen"}) ASSERT_EQ(::mkdir(dir.File(sub).c_str(), 0755), 0);
  dir.Write("Gen/x.txt", "");
  dir.Write("gen/X.TXT", "");
  InDirectory in(dir.Path());
  struct Case {
    std::string Asked, Found;
  };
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
    // The root shows with its closing backslash; the deeper directories below are expected without
    // one.
    InDirectory root("/");
    EXPECT_EQ(platform::DosCurrentDirectory(), "C:\\");
  }
  TempDir dir;
  InDirectory in(dir.Path());
  std::string dos = platform::DosCurrentDirectory();
  std::string expected = "C:" + dir.Path();
  std::replace(expected.begin(), expected.end(), '/', '\\');
  EXPECT_EQ(dos, expected);
  EXPECT_EQ(platform::HostPath(dos), dir.Path());

  // A name with letters beyond ASCII is shown in CP437 and maps back.
  ASSERT_EQ(::mkdir(dir.File("Zo\xc3\xab M\xc3\xbcller").c_str(), 0755), 0);
  // In CP437 ë is 0x89 and ü is 0x81, so each two-byte UTF-8 letter shrinks to one byte and
  // HostPath has to widen it again.
  InDirectory accented(dir.File("Zo\xc3\xab M\xc3\xbcller"));
  dos = platform::DosCurrentDirectory();
  EXPECT_EQ(dos, expected + "\\Zo\x89 M\x81ller");
  EXPECT_EQ(platform::HostPath(dos), dir.File("Zo\xc3\xab M\xc3\xbcller"));
}

TEST(NamesSameFile, ComparesExistingFilesByIdentityAndNewOnesByName) {
  TempDir dir;
  dir.Write("a.dat", "x");
  ASSERT_EQ(::symlink("a.dat", dir.File("link").c_str()), 0);
  InDirectory in(dir.Path());
  // The link is followed to its target, so two unlike names are one file.
  EXPECT_TRUE(platform::NamesSameFile("a.dat", "link"));
  EXPECT_TRUE(platform::NamesSameFile("A.DAT", ".\\a.dat"));
  // Neither name exists, so the names decide: the drive is dropped here, and on the next line the
  // relative name matches the full path in the working directory.
  EXPECT_TRUE(platform::NamesSameFile("$$VRH$$.GED", "C:$$VRH$$.GED"));
  EXPECT_TRUE(platform::NamesSameFile("$$VRH$$.GED", dir.Path() + "/$$VRH$$.GED"));
  EXPECT_FALSE(platform::NamesSameFile("$$VRH$$.GED", "a.dat"));
  EXPECT_FALSE(platform::NamesSameFile("new.ged", "$$VRH$$.GED"));
}

TEST(FileName, OwnNameIsThePartAfterTheLastSlashOrBackslash) {
  struct Case {
    platform::FileName Name;
    std::string Own;
  };
  // A colon is no separator, so "C:x.dat" is returned whole, and nothing follows the slash of
  // "dir/". FromHostPath takes UTF-8, and OwnName then gives each é as the single CP437 byte 0x82.
  const Case cases[] = {
      {"family", "family"},
      {"Gen.Data/family", "family"},
      {"C:DATA.DIR\\family", "family"},
      {"a\\b.c/d", "d"},
      {"a/b.c\\d.e", "d.e"},
      {"C:x.dat", "C:x.dat"},
      {"dir/", ""},
      {platform::FileName::FromHostPath("my.gedcoms/\xc3\xa9t\xc3\xa9"), "\x82t\x82"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Name.OwnName(), c.Own) << c.Name.Text();
}

TEST(NamesDeviceOrPipe, OnlyAnExistingDeviceOrPipeCounts) {
  TempDir dir;
  dir.Write("file", "x");
  ASSERT_EQ(::mkdir(dir.File("Dir").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(dir.File("Dir/pipe").c_str(), 0600), 0);
  // The link itself is neither device nor pipe; it counts below because of what it points to.
  ASSERT_EQ(::symlink("/dev/null", dir.File("null").c_str()), 0);
  InDirectory in(dir.Path());
  for (const char* name : {"/dev/null", "dir\\pipe", "null"}) EXPECT_TRUE(platform::NamesDeviceOrPipe(name)) << name;
  for (const char* name : {"file", "Dir", "missing", "dir/PIPE"}) {
    EXPECT_FALSE(platform::NamesDeviceOrPipe(name)) << name;
  }
}

}  // namespace
