// Writes the sample research-data file FAMILY.DAT and its notes file
// FAMILY.DOC into the directory given as the only argument.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/research_data.h"

namespace {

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

std::string SampleNotes() {
  return tools::DocBytes("ADLR-0002-A    ", "Census 1880, Springfield ward 3, household 112.",
                         "Elise keeps a boarding house.") +
         tools::DocBytes("HOLT-0001-A    ", "Baptised at St. Paul's the same month.",
                         "Sponsors: Peter and Anna Kessler.", "Confirmed 1864.") +
         tools::DocBytes("HOLT-0006-A    ", "Divorce granted on the wife's petition.") +
         tools::DocBytes("BAUM-0001-A    ", "Arrived at New Orleans in December 1848.", "",
                         "Settled in Greene County by 1850.");
}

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
  bool ok = WriteFile(dir + "/FAMILY.DAT", tools::DatFile(std::to_string(records.size()), records)) &&
            WriteFile(dir + "/FAMILY.DOC", SampleNotes());
  if (!ok) {
    std::cerr << "make-examples: cannot write the sample files in " << dir << "\n";
    return 1;
  }
  return 0;
}
