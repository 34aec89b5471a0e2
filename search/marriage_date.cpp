#include "search/marriage_date.h"

#include <cstdint>

#include "common/date.h"
#include "common/text.h"

namespace search {
namespace {

std::string RightAligned(int value, std::size_t width) { return common::PadLeft(common::IntToText(value), width); }

std::string ZeroFilled(std::string text) {
  if (!text.empty() && text[0] == ' ') text[0] = '0';
  return text;
}

// Appends after a blank once the text holds something.
void AppendPart(std::string& text, std::string_view part) {
  if (text.size() > 1) text += ' ';
  text += part;
}

constexpr const char* kQualifierWords[] = {"Bef", "Abt", "", "Aft"};
constexpr int kExactQualifier = 2;

}  // namespace

void DecodeDate(std::string_view marriageDate, std::string& dateText, std::string& dateKey) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(marriageDate[i])); };
  std::uint32_t value = byte(0) << 16 | byte(1) << 8 | byte(2);
  int year = static_cast<int>(value >> 12);
  int month = static_cast<int>(value >> 7 & 31);
  int day = static_cast<int>(value >> 2 & 31);
  int qualifier = static_cast<int>(value & 3);
  int secondYearOffset = static_cast<int>(byte(3));

  dateText.clear();
  std::string dayText = "00";
  std::string monthText = "00";
  std::string yearText = "0000";
  if (day > 0) {
    dayText = RightAligned(day, 2);
    dateText = dayText;
  }
  if (month > 0) {
    monthText = RightAligned(month, 2);
    // A month past December has no abbreviation: its number stands there.
    std::string_view name = common::MonthAbbreviation(month);
    AppendPart(dateText, name.empty() ? std::string_view(monthText) : name);
  }
  if (year > 0) {
    yearText = RightAligned(year, 4);
    AppendPart(dateText, yearText);
  }
  dateKey.assign(yearText).append(ZeroFilled(monthText)).append(ZeroFilled(dayText));
  if (!dateText.empty() && qualifier != kExactQualifier) {
    dateText.insert(0, " ").insert(0, kQualifierWords[qualifier]);
  }
  if (!dateText.empty() && secondYearOffset > 0) dateText.append("/").append(RightAligned(year + secondYearOffset, 4));
}

}  // namespace search
