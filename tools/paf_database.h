#pragma once
// Builds PAF 2.x databases record by record, for the sample database, the
// tests and the benchmark.
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <string_view>

#include "search/records.h"

namespace tools {

inline void PutInt16(std::string& bytes, std::size_t offset, int value) {
  auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
  bytes[offset] = static_cast<char>(v & 0xFF);
  bytes[offset + 1] = static_cast<char>(v >> 8);
}

// DateQualifier values.
enum Qualifier { kBefore = 0, kAbout = 1, kExact = 2, kAfter = 3 };

// The 4 bytes of a packed marriage date.
inline std::string PackDate(int year, int month = 0, int day = 0, int qualifier = kExact, int secondYearOffset = 0) {
  auto value = static_cast<std::uint32_t>((year & 0xFFF) << 12 | (month & 31) << 7 | (day & 31) << 2 | (qualifier & 3));
  return {static_cast<char>(value >> 16 & 0xFF), static_cast<char>(value >> 8 & 0xFF), static_cast<char>(value & 0xFF),
          static_cast<char>(secondYearOffset & 0xFF)};
}
inline std::string NoDate() { return std::string(4, '\0'); }

struct PafName {
  std::string Surname, Given1, Given2, Given3, Title;
};

// The three data files, record 0 included, as byte strings that a test may
// damage before writing them.
class PafDatabase {
 public:
  PafDatabase()
      : Indiv(search::kIndivRecordSize, '\0'), Names(search::kNameRecordSize, '\0'),
        Marr(search::kMarrRecordSize, '\0') {}

  int PersonCount() const { return static_cast<int>(Indiv.size() / search::kIndivRecordSize) - 1; }
  int MarriageCount() const { return static_cast<int>(Marr.size() / search::kMarrRecordSize) - 1; }

  // The NAME2.DAT record holding the text: up to 19 bytes, the rest zeros.
  // Each text is stored once; the empty text has no record.
  int Name(std::string_view text) {
    if (text.empty()) return 0;
    auto found = links_.find(std::string(text));
    if (found != links_.end()) return found->second;
    int link = static_cast<int>(Names.size() / search::kNameRecordSize);
    std::string record(search::kNameRecordSize, '\0');
    record.replace(2, std::min<std::size_t>(text.size(), 19), text.substr(0, 19));
    Names += record;
    links_.emplace(std::string(text), link);
    return link;
  }

  // The new person's RIN.
  int AddPerson(const PafName& name) {
    std::string record(search::kIndivRecordSize, '\0');
    PutInt16(record, 0, Name(name.Surname));
    PutInt16(record, 2, Name(name.Given1));
    PutInt16(record, 4, Name(name.Given2));
    PutInt16(record, 6, Name(name.Given3));
    PutInt16(record, 8, Name(name.Title));
    Indiv += record;
    return PersonCount();
  }

  // The new marriage's MRIN. A spouse without a marriage link gets this one.
  int AddMarriage(int husbandRin, int wifeRin, const std::string& date,
                  const std::array<std::string, 4>& places = {}) {
    std::string record(search::kMarrRecordSize, '\0');
    PutInt16(record, 0, husbandRin);
    PutInt16(record, 2, wifeRin);
    std::copy_n(date.begin(), std::min<std::size_t>(date.size(), 4), record.begin() + 6);
    for (std::size_t i = 0; i < places.size(); ++i) PutInt16(record, 10 + 2 * i, Name(places[i]));
    Marr += record;
    int mrin = MarriageCount();
    for (int rin : {husbandRin, wifeRin}) {
      if (rin > 0 && rin <= PersonCount() && MarriageLinkOf(rin) == 0) SetMarriageLink(rin, mrin);
    }
    return mrin;
  }

  int MarriageLinkOf(int rin) const {
    return search::Int16At(Indiv.data() + static_cast<std::size_t>(rin) * search::kIndivRecordSize + 76);
  }
  void SetMarriageLink(int rin, int mrin) {
    PutInt16(Indiv, static_cast<std::size_t>(rin) * search::kIndivRecordSize + 76, mrin);
  }

  // Record 0 of INDIV2.DAT with the highest RIN in it.
  void SetHeader(std::string_view text) {
    std::string header(search::kIndivRecordSize, '\0');
    header.replace(0, std::min(text.size(), header.size()), text.substr(0, header.size()));
    Indiv.replace(0, search::kIndivRecordSize, header);
  }
  void SetHeaderFromCount() { SetHeader("RIN " + std::to_string(PersonCount())); }

  // INDIV2.DAT, NAME2.DAT, MARR2.DAT and the empty probe file NAMADD2.DAT.
  bool WriteTo(const std::string& directory) const {
    return WriteBytes(directory + "/INDIV2.DAT", Indiv) && WriteBytes(directory + "/NAME2.DAT", Names) &&
           WriteBytes(directory + "/MARR2.DAT", Marr) && WriteBytes(directory + "/NAMADD2.DAT", "");
  }

  static bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
  }

  std::string Indiv;
  std::string Names;
  std::string Marr;

 private:
  std::map<std::string, int> links_;
};

// A database of made-up people: every marriage has a husband and a wife
// drawn from the individuals, and most have a date and a place.
inline PafDatabase RandomDatabase(std::uint32_t seed, int individuals, int marriages) {
  static const char* const kSurnames[] = {"Holtmann", "Kessler", "Lindner", "Adler", "Baumann", "Farrow",
                                          "Quist", "Marchetti", "Okafor", "Van der Berghe", "Ashdown"};
  static const char* const kGiven[] = {"Anna", "Johann", "Maria", "Peter", "Elise", "Karl", "Wilhelmine",
                                       "Friedrich", "Margaretha", "Georg", "Cornelius", "Ottilie"};
  static const char* const kTitles[] = {"", "", "", "", "Jr.", "Sr.", "III"};
  static const char* const kPlaces[] = {"Springfield", "Greene", "Missouri", "Ozark", "Christian", "Bremen",
                                        "Germany", "St. Paul's", "Hazelwood", ""};
  std::mt19937 random(seed);
  auto pick = [&](auto& list) { return std::string(list[random() % std::size(list)]); };
  PafDatabase db;
  for (int i = 0; i < individuals; ++i) {
    PafName name{pick(kSurnames), pick(kGiven), random() % 2 ? pick(kGiven) : "", random() % 4 ? "" : pick(kGiven),
                 pick(kTitles)};
    db.AddPerson(name);
  }
  for (int i = 0; i < marriages; ++i) {
    int husband = individuals > 0 ? static_cast<int>(random() % static_cast<unsigned>(individuals)) + 1 : 0;
    int wife = individuals > 0 ? static_cast<int>(random() % static_cast<unsigned>(individuals)) + 1 : 0;
    std::string date = random() % 8 == 0 ? NoDate()
                                         : PackDate(1700 + static_cast<int>(random() % 250),
                                                    static_cast<int>(random() % 13), static_cast<int>(random() % 32),
                                                    static_cast<int>(random() % 4),
                                                    random() % 10 == 0 ? 1 : 0);
    db.AddMarriage(husband, wife, date, {pick(kPlaces), pick(kPlaces), pick(kPlaces), pick(kPlaces)});
  }
  db.SetHeaderFromCount();
  return db;
}

}  // namespace tools
