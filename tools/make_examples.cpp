// Writes the sample research-data file FAMILY.DAT and its notes file
// FAMILY.DOC into the directory given as the only argument, and a sample
// PAF 2.x database into its subdirectory PAF.
#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/paf_database.h"
#include "tools/research_data.h"

namespace {

// Twelve records with uneven input on purpose to keep: dates and a place with leading spaces, a
// blank where others have M or F, quotes inside a name, a bare year and empty values. The fourth
// value's numbers come back in the ninth to eleventh of related records: 101 stands in two records
// of its own and is referred to by HOLT-0006-A and HOLT-0007-A. The 112 in the last record belongs
// to no record here.
std::vector<tools::DatFields> SampleRecords() {
  return {
      {"HOLT-0001-A", "Johann Peter Holtmann", "M", "101", "Birth", "12 MAR 1850",
       "Springfield, Greene, Missouri", "F-Heinrich Holtmann M-Anna Kessler", "102", "103", "", "Family bible"},
      {"HOLT-0002-A", "Anna Maria Holtmann", "F", "104", "Chr", "  3 APR 1852",
       "Springfield, Greene, Missouri", "F-Heinrich Holtmann", "102", "", "", "Church book page 14"},
      {"HOLT-0003-A", "Heinrich Holtmann", "M", "102", "Died", "9 NOV 1888",
       "  Springfield, Greene, Missouri", "W-Anna Kessler", "103", "", "", "Obituary, Greene County Herald"},
      {"HOLT-0004-A", "Anna Kessler", "F", "103", "Buried", "2 FEB 1890",
       "Hazelwood Cemetery, Greene, Missouri", "H-Heinrich Holtmann", "102", "", "", ""},
      {"HOLT-0005-A", "Johann Peter Holtmann", "M", "101", "Married", "15 JUN 1875",
       "Ozark, Christian, Missouri", "W-Margaretha Lindner", "105", "", "", "Marriage book B, page 7"},
      {"HOLT-0006-A", "Margaretha Lindner", "F", "105", "Divorced", "1881", "Ozark, Christian, Missouri",
       "H-Johann Peter Holtmann", "101", "", "", "Circuit court minutes"},
      {"ADLR-0001-A", "Friedrich Wilhelm Adler Sr.", "M", "106", "Wedding", "4 OCT 1877",
       "Springfield, Greene, Missouri", "WD-Elise Baumann", "107", "", "", "Widow remarried"},
      {"ADLR-0002-A", "Elise Baumann", " ", "107", "Census", "1880", "Springfield, Greene, Missouri",
       "S-Friedrich Wilhelm Adler", "106", "", "", "Listed with two children"},
      {"HOLT-0007-A", "Karl Holtmann", "M", "108", "Born", "1 JAN 1878", "Ozark, Christian, Missouri",
       "F-Johann Peter Holtmann M-Margaretha Lindner", "101", "105", "", ""},
      {"HOLT-0008-A", "Maria \"Mollie\" Holtmann", "F", "109", "Bapt.", "20 MAY 1879",
       "Ozark, Christian, Missouri", "M-Margaretha Lindner", "105", "", "", "Godmother: Anna Kessler"},
      {"BAUM-0001-A", "Georg Baumann", "M", "110", "Emigrated", "1848", "Bremen, Germany", "", "", "", "",
       "Passenger list, ship Olbers"},
      {"ADLR-0003-A", "Wilhelmine Adler", "F", "111", "Funeral", "8 AUG 1882", "Springfield, Greene, Missouri",
       "F-Friedrich Wilhelm Adler M-Elise Baumann", "106", "107", "112", "Infant"},
  };
}

// Each key is a record's identifier from SampleRecords padded with spaces to 15 characters, so a
// renamed record needs its key changed here too. The entries have one to three lines of text, one
// of them with an empty line in the middle, and the other eight records have no notes.
std::string SampleNotes() {
  return tools::DocBytes("ADLR-0002-A    ", "Census 1880, Springfield ward 3, household 112.",
                         "Elise keeps a boarding house.") +
         tools::DocBytes("HOLT-0001-A    ", "Baptised at St. Paul's the same month.",
                         "Sponsors: Peter and Anna Kessler.", "Confirmed 1864.") +
         tools::DocBytes("HOLT-0006-A    ", "Divorce granted on the wife's petition.") +
         tools::DocBytes("BAUM-0001-A    ", "Arrived at New Orleans in December 1848.", "",
                         "Settled in Greene County by 1850.");
}

// Three generations of the families of FAMILY.DAT, with the odd cases a
// real database has: dates with a qualifier or a second year, undated
// marriages, places of one to four pieces, a widow's second marriage and a
// marriage whose husband is not known.
tools::PafDatabase SampleDatabase() {
  using tools::PackDate;
  // Starts with a record 0 in each file, so the first person added gets RIN 1 and the first
  // marriage MRIN 1.
  tools::PafDatabase db;
  struct Person {
    const char *Given1, *Given2, *Surname, *Title;
  };
  // The position in this list becomes the RIN, given in the comments at the right, and the
  // marriages below refer to people by it. Add new people at the end: one inserted earlier would
  // shift everyone after it into other marriages.
  const Person people[] = {
      {"Heinrich", "", "Holtmann", ""},        {"Anna", "", "Kessler", ""},          // 1, 2
      {"Johann", "Peter", "Holtmann", ""},     {"Margaretha", "", "Lindner", ""},    // 3, 4
      {"Anna", "Maria", "Holtmann", ""},       {"Georg", "", "Baumann", ""},         // 5, 6
      {"Friedrich", "Wilhelm", "Adler", "Sr."}, {"Elise", "", "Baumann", ""},        // 7, 8
      {"Karl", "", "Holtmann", ""},            {"Maria", "", "Holtmann", ""},        // 9, 10
      {"Wilhelmine", "", "Adler", ""},         {"August", "", "Lindner", ""},        // 11, 12
      {"Christian", "Ludwig", "Kessler", ""},  {"Sophie", "Dorothea", "Brandt", ""}, // 13, 14
      {"Peter", "", "Kessler", ""},            {"Katharina", "", "Vogt", ""},        // 15, 16
      {"Wilhelm", "", "Vogt", "Jr."},          {"Luise", "", "Holtmann", ""},        // 17, 18
      {"Heinrich", "August", "Holtmann", ""},  {"Emma", "", "Schaefer", ""},         // 19, 20
      {"Otto", "", "Brandt", ""},              {"Bertha", "", "Adler", ""},          // 21, 22
      {"Johann", "Georg", "Baumann", ""},      {"Christina", "", "Meier", ""},       // 23, 24
      {"Ernst", "", "Lindner", ""},            {"Ida", "", "Holtmann", ""},          // 25, 26
      {"Friedrich", "", "Adler", "Jr."},       {"Clara", "", "Vogt", ""},            // 27, 28
      {"Hermann", "", "Schaefer", ""},         {"Martha", "", "Kessler", ""},        // 29, 30
      {"", "", "Brandt", ""},                  {"Rosina", "", "Lindner", ""},        // 31, 32
  };
  // PafName wants the surname first, and its third given name stays empty throughout. The people
  // must be in before the marriages, since AddMarriage sets a marriage link only for a RIN up to
  // PersonCount().
  for (const Person& p : people) db.AddPerson({p.Surname, p.Given1, p.Given2, "", p.Title});
  const std::array<std::string, 4> springfield = {"Springfield", "Greene", "Missouri", ""};
  const std::array<std::string, 4> ozark = {"Ozark", "Christian", "Missouri", ""};
  // Fills all four places. The repeated Bremen takes one NAME2.DAT record, as Name stores each
  // text once.
  const std::array<std::string, 4> bremen = {"St. Ansgarii", "Bremen", "Bremen", "Germany"};
  db.AddMarriage(1, 2, PackDate(1849, 4, 22), bremen);
  db.AddMarriage(3, 4, PackDate(1875, 6, 15), ozark);
  // The husband's RIN comes first, so 6 is Georg and 5 is Anna Maria. Month and day 0 leave only
  // the year in the packed date.
  db.AddMarriage(6, 5, PackDate(1872, 0, 0, tools::kAbout), springfield);
  db.AddMarriage(7, 8, PackDate(1877, 10, 4), springfield);
  // Husband 0 is the unknown one, and AddMarriage gives him no link. Elise, RIN 8, already has
  // MRIN 4 from the line above and keeps it: the link goes to the marriage added first, not to the
  // one with the earlier date.
  db.AddMarriage(0, 8, PackDate(1870, 0, 0, tools::kBefore), {"Greene", "Missouri", "", ""});
  db.AddMarriage(9, 16, PackDate(1901, 2, 12), ozark);
  db.AddMarriage(12, 10, PackDate(1899, 11, 30), {"Ozark", "", "", ""});
  // The final 1 is the offset of the second year, 1747 to 1748, and goes into the fourth byte;
  // kExact is spelled out only to reach that parameter. The packed bytes are 6D 31 0E 01.
  db.AddMarriage(13, 14, PackDate(1747, 2, 3, tools::kExact, 1), {"Bremen", "Germany", "", ""});
  // Four zero bytes, which PackDate(0) would not give: its default qualifier kExact leaves a 2 in
  // the third byte.
  db.AddMarriage(15, 30, tools::NoDate(), {"Bremen", "", "", ""});
  db.AddMarriage(17, 11, PackDate(1903, 0, 0, tools::kAfter), springfield);
  db.AddMarriage(19, 20, PackDate(1902, 5, 0), {"Springfield", "Missouri", "", ""});
  db.AddMarriage(21, 22, PackDate(1905, 9, 9), springfield);
  // Same day and place as marriage 2, so the sample has two marriages that differ only in the
  // couple.
  db.AddMarriage(23, 24, PackDate(1875, 6, 15), ozark);
  db.AddMarriage(25, 26, PackDate(1910, 0, 0), {"Christian", "Missouri", "", ""});
  // An empty first piece keeps its slot with link 0, so Greene and Missouri stay in the second and
  // third.
  db.AddMarriage(27, 28, PackDate(1908, 7, 1), {"", "Greene", "Missouri", ""});
  // Without the places argument all four links are 0, so this marriage has neither date nor place.
  db.AddMarriage(29, 18, tools::NoDate());
  db.AddMarriage(31, 32, PackDate(1850, 6, 12), bremen);
  // Both spouses are already linked, 6 to MRIN 3 and 24 to MRIN 13, so no person's marriage link
  // leads to this one, MRIN 18.
  db.AddMarriage(6, 24, PackDate(1881, 3, 8), {"Ozark", "Christian", "", ""});
  // Has to follow the last AddPerson, because it writes the count at that moment, here "RIN 32".
  // It overwrites record 0 in place and moves no other record.
  db.SetHeaderFromCount();
  return db;
}

// Replaces a file that is already there. If the path cannot be opened, the stream is in a failed
// state, the write does nothing and the result is false.
bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-examples DIRECTORY\n";
    return 2;
  }
  std::string dir = argv[1];
  std::vector<tools::DatFields> records = SampleRecords();
  // The count is taken from the list, so a record added to SampleRecords needs no second change
  // here.
  bool ok = WriteFile(dir + "/FAMILY.DAT", tools::DatFile(std::to_string(records.size()), records)) &&
            WriteFile(dir + "/FAMILY.DOC", SampleNotes());
  // The result of mkdir is not looked at: a PAF left by an earlier run is used again, and if there
  // is no such directory, WriteTo fails to open its files and the error is reported below.
  std::string paf = dir + "/PAF";
  ::mkdir(paf.c_str(), 0755);
  ok = ok && SampleDatabase().WriteTo(paf);
  if (!ok) {
    std::cerr << "make-examples: cannot write the sample files in " << dir << "\n";
    return 1;
  }
  return 0;
}
