#include "search/marriage_date.h"

#include <cstdint>

#include "common/date.h"
#include "common/text.h"

namespace search {
namespace {

std::string RightAligned(int value, std::size_t width) {
  std::string digits = common::IntToText(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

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

DecodedDate DecodeDate(std::string_view marriageDate) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(marriageDate[i])); };
  std::uint32_t value = byte(0) << 16 | byte(1) << 8 | byte(2);
  int year = static_cast<int>(value >> 12);
  int month = static_cast<int>(value >> 7 & 31);
  int day = static_cast<int>(value >> 2 & 31);
  int qualifier = static_cast<int>(value & 3);
  int secondYearOffset = static_cast<int>(byte(3));

  DecodedDate date;
  std::string dayText = "00";
  std::string monthText = "00";
  std::string yearText = "0000";
  if (day > 0) {
    dayText = RightAligned(day, 2);
    date.Text = dayText;
  }
  if (month > 0) {
    monthText = RightAligned(month, 2);
    // A month past December has no abbreviation: its number stands there.
    std::string_view name = common::MonthAbbreviation(month);
    AppendPart(date.Text, name.empty() ? std::string_view(monthText) : name);
  }
  if (year > 0) {
    yearText = RightAligned(year, 4);
    AppendPart(date.Text, yearText);
  }
  date.Key = yearText + ZeroFilled(monthText) + ZeroFilled(dayText);
  if (!date.Text.empty() && qualifier != kExactQualifier) {
    date.Text = std::string(kQualifierWords[qualifier]) + " " + date.Text;
  }
  if (!date.Text.empty() && secondYearOffset > 0) date.Text += "/" + RightAligned(year + secondYearOffset, 4);
  return date;
}

}  // namespace search
