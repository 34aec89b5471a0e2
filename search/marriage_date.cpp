#include "search/marriage_date.h"

#include <array>
#include <cstdint>

#include "common/date.h"

namespace search {
namespace {

// The date is decoded for every marriage of a scan, so its texts are put
// together character by character in place, without any allocation.
class DateWriter {
 public:
  explicit DateWriter(char* at) : start_(at), at_(at) {}
  void Put(char c) { *at_++ = c; }
  void Put(std::string_view text) {
    for (char c : text) Put(c);
  }
  // A positive value of at most width digits, blanks before it.
  void RightAligned(int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
      at_[i] = value > 0 ? static_cast<char>('0' + value % 10) : ' ';
      value /= 10;
    }
    at_ += width;
  }
  // The same with zeros before it, and "00" for none.
  void ZeroFilled(int value) {
    Put(static_cast<char>('0' + value / 10 % 10));
    Put(static_cast<char>('0' + value % 10));
  }
  std::string_view Text() const { return std::string_view(start_, static_cast<std::size_t>(at_ - start_)); }

 private:
  char* start_;
  char* at_;
};

constexpr std::string_view kQualifierWords[] = {"Bef ", "Abt ", "", "Aft "};

}  // namespace

void DecodeDate(std::string_view marriageDate, BoundedText<kMaxDateWidth>& dateText,
                BoundedText<kDateKeyWidth>& dateKey) {
  auto byte = [&](std::size_t i) {
    return i < marriageDate.size() ? static_cast<std::uint32_t>(static_cast<std::uint8_t>(marriageDate[i])) : 0u;
  };
  std::uint32_t value = byte(0) << 16 | byte(1) << 8 | byte(2);
  int year = static_cast<int>(value >> 12);
  int month = static_cast<int>(value >> 7 & 31);
  int day = static_cast<int>(value >> 2 & 31);
  int qualifier = static_cast<int>(value & 3);
  int secondYearOffset = static_cast<int>(byte(3));

  // The year right-aligned, as the text shows it; "0000" for none.
  std::array<char, 4> yearText = {'0', '0', '0', '0'};
  if (year > 0) DateWriter(yearText.data()).RightAligned(year, 4);
  std::string_view yearView(yearText.data(), yearText.size());

  // "yyyymmdd": the month and the day with zeros.
  DateWriter key(dateKey.Text.data());
  key.Put(yearView);
  key.ZeroFilled(month);
  key.ZeroFilled(day);
  dateKey.Size = key.Text().size();

  DateWriter text(dateText.Text.data());
  if (day > 0 || month > 0 || year > 0) {
    text.Put(kQualifierWords[qualifier]);
    if (day > 0) text.RightAligned(day, 2);
    if (month > 0) {
      if (day > 0) text.Put(' ');
      // A month past December has no abbreviation: its number stands there.
      std::string_view name = common::MonthAbbreviation(month);
      if (name.empty()) {
        text.RightAligned(month, 2);
      } else {
        text.Put(name);
      }
    }
    if (year > 0) {
      if (day > 0 || month > 0) text.Put(' ');
      text.Put(yearView);
    }
    if (secondYearOffset > 0) {
      text.Put('/');
      text.RightAligned(year + secondYearOffset, 4);
    }
  }
  dateText.Size = text.Text().size();
}

}  // namespace search
