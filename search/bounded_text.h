#pragma once
// A text of at most Capacity characters, held in place: the scan builds the
// names, dates and places of every marriage, and these never allocate.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace search {

template <std::size_t Capacity>
struct BoundedText {
  std::array<char, Capacity> Text{};
  std::size_t Size = 0;

  BoundedText() = default;
  explicit BoundedText(std::string_view text) { Append(text); }

  std::string_view View() const { return std::string_view(Text.data(), Size); }
  // Keeps what fits.
  void Append(std::string_view part) {
    std::size_t length = std::min(part.size(), Capacity - Size);
    std::copy_n(part.data(), length, Text.data() + Size);
    Size += length;
  }
};

}  // namespace search
