#include <gtest/gtest.h>

#include "converter/event_fields.h"
#include "tools/research_data.h"

namespace {

using converter::DatRecord;

TEST(EventFields, ClassifyEventTakesTheLastTestThatSucceeds) {
  using K = converter::EventKind;
  const std::pair<std::string, K> cases[] = {
      {"Born", K::kBirth}, {"BIRTH", K::kBirth}, {"b", K::kBirth}, {"Christened", K::kChristening},
      {"bapt.", K::kChristening}, {"  c  ", K::kChristening}, {"Died", K::kDeath}, {"d", K::kDeath},
      {"DEATH", K::kDeath}, {"Funeral", K::kBurial}, {"Buried", K::kBurial}, {"Married", K::kMarriage},
      {"Divorced", K::kMarriage}, {"Wedding", K::kMarriage}, {"m", K::kMarriage}, {"Died/Buried", K::kBurial},
      {"Birth-Death", K::kDeath}, {"Marr/Div", K::kMarriage}, {"BU", K::kNoEvent}, {"DEC", K::kNoEvent},
      {"Census", K::kNoEvent}, {"", K::kNoEvent}, {"            ", K::kNoEvent}, {"B.", K::kNoEvent},
      {"CHRISTENING", K::kChristening}, {"\xE9poux", K::kNoEvent}, {"BIR", K::kNoEvent}, {"T", K::kNoEvent},
      // Longer than any field, the word is still looked at whole.
      {"Born and christened", K::kChristening}, {"Census of the county, died", K::kDeath},
  };
  for (const auto& [word, kind] : cases) EXPECT_EQ(converter::ClassifyEvent(word), kind) << "'" << word << "'";
}

// The parts a test looks for are found at any position of the word, the
// field's last one included, and a single letter counts only as the whole word.
TEST(EventFields, ClassifyEventFindsPartsAnywhereInTheWord) {
  using K = converter::EventKind;
  const std::pair<std::string, K> cases[] = {
      {"xxxxxxxxMARR", K::kMarriage}, {"xxxxxxxxxMAR", K::kNoEvent}, {"xxxxxxxxxWed", K::kMarriage},
      {"xxxxxxxxxxDI", K::kNoEvent},  {"ReBuRiEd", K::kBurial},      {"   bapt", K::kChristening},
      {"b b", K::kNoEvent},           {" m ", K::kMarriage},         {"BBIRT", K::kBirth},
      {"DDIED", K::kDeath},           {"\xC2IRTH", K::kNoEvent},     {"\xE2irth", K::kNoEvent},
      {"WEDDING, DIED", K::kMarriage}, {"chr.born", K::kChristening}, {"x", K::kNoEvent},
  };
  for (const auto& [word, kind] : cases) EXPECT_EQ(converter::ClassifyEvent(word), kind) << "'" << word << "'";
}

// Words of two to seven characters are told whole: in any letter case and
// in a full field, but not when a byte above 127 stands for a letter, nor
// when a byte the field cannot show changes their length.
TEST(EventFields, ClassifyEventTellsShortWordsWhole) {
  using K = converter::EventKind;
  const std::pair<std::string, K> cases[] = {
      {"birth", K::kBirth},         {"BiRtH       ", K::kBirth},    {"  Marr      ", K::kMarriage},
      {"death", K::kDeath},         {"ChR", K::kChristening},        {"census", K::kNoEvent},
      {"Burial", K::kBurial},       {"divorce", K::kMarriage},       {"married", K::kMarriage},
      {"wedding", K::kMarriage},    {"funeral", K::kBurial},         {"Buried", K::kBurial},
      {"M\xC1RR", K::kNoEvent},     {"\xC2IRTH", K::kNoEvent},       {"D\xE5" "ATH", K::kNoEvent},
      {"chr\xA0", K::kChristening}, {std::string("BIRTH\0", 6), K::kBirth},
      {std::string("D\0", 2), K::kNoEvent}, {std::string("\0\0D", 3), K::kNoEvent},
      {"MARRIAGE", K::kMarriage},   {"Baptised", K::kChristening},   {"bu", K::kNoEvent},
      {"Di", K::kNoEvent},          {"wed", K::kMarriage},           {"FUN", K::kBurial},
      {"Fun.", K::kBurial},         {"{IRTH", K::kNoEvent},          {"`ARR", K::kNoEvent},
  };
  for (const auto& [word, kind] : cases) EXPECT_EQ(converter::ClassifyEvent(word), kind) << "'" << word << "'";
}

TEST(EventFields, ReversePlaceTurnsThePartsAround) {
  const std::pair<std::string, std::string> cases[] = {
      {"Missouri, Greene, Springfield", "Springfield, Greene, Missouri"},
      {"Missouri , Greene , Springfield", "Springfield, Greene, Missouri"},
      {"Missouri,Greene,Springfield", "Springfield, Greene, Missouri"},
      {"Missouri", "Missouri"},
      {"Missouri,,Springfield", "Springfield, , Missouri"},
      {",Greene,Springfield", "Springfield, Greene, "},
      {"USA,Missouri,Greene,Springfield", "Springfield, Greene, Missouri, USA"},
      {"Greene,", "Greene"},
      {",,,", ""},
      // More than four parts are all turned around.
      {"a,b,c,d,e,f", "f, e, d, c, b, a"},
      // The result is cut to the width of the field.
      {"Aaaaaaaaaa,Bbbbbbbbbb,Cccccccccc,Dddddddd", "Dddddddd, Cccccccccc, Bbbbbbbbbb, Aaaaaa"},
  };
  for (const auto& [place, reversed] : cases) EXPECT_EQ(converter::ReversePlace(place), reversed) << place;
}

DatRecord RecordWith(const std::string& date, const std::string& place) {
  tools::DatFields fields;
  fields.EventDate = date;
  fields.EventPlace = place;
  DatRecord record;
  std::string bytes = tools::DatBytes(fields);
  std::copy(bytes.begin(), bytes.end(), record.Bytes.begin());
  return record;
}

TEST(EventFields, DateAndPlaceMoveToTheStartOfTheirFields) {
  struct Case {
    std::string Date, Place;
    bool Reversed;
    std::string WantDate, WantPlace;
  };
  const Case cases[] = {
      {"   1850", "    Springfield, Greene, Missouri", false, "1850", "Springfield, Greene, Missouri"},
      {"12 MAR 1850", "Boston", false, "12 MAR 1850", "Boston"},
      {"", "", true, "", ""},
      {"", "  Missouri, Greene, Springfield  ", true, "", "Springfield, Greene, Missouri"},
      {"", "  ,,", true, "", "  ,,"},  // nothing to reorder: the field stays as it was
      {"", "   Boston", true, "", "Boston"},
  };
  for (const Case& c : cases) {
    DatRecord record = RecordWith(c.Date, c.Place);
    converter::AlignEventDate(record);
    converter::NormaliseEventPlace(record, c.Reversed);
    EXPECT_EQ(record.EventDate(), (c.WantDate + std::string(15, ' ')).substr(0, 15)) << c.Date;
    EXPECT_EQ(record.EventPlace(), (c.WantPlace + std::string(40, ' ')).substr(0, 40)) << c.Place;
  }
}

}  // namespace
