#include "search/match_list.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>

#include "platform/byte_order.h"
#include "platform/key_sort.h"
#include "platform/prefetch.h"

namespace search {
namespace {

constexpr std::size_t kBlockSize = std::size_t{2} << 20;
constexpr std::size_t kMaxHeadingWidth = 80;

constexpr std::string_view kMark = "| ";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kArrow = "=========================>";
constexpr std::string_view kDateSeparator = " - ";
// The longest a number written by to_chars can be, its sign included.
constexpr std::size_t kMaxNumberWidth = std::numeric_limits<std::int64_t>::digits10 + 2;
constexpr std::size_t kMaxSpouseLineSize = kMark.size() + kMaxNameWidth + 3 + kMaxNumberWidth + kLineEnd.size();
// The most a found marriage's entry takes, the heading before its cut.
constexpr std::size_t kMaxFoundSize = kDateKeyWidth + 2 * kMaxSpouseLineSize + kArrow.size() + 3 + kMaxNumberWidth +
                                      kMaxPlaceWidth + kDateSeparator.size() + kMaxDateWidth + kLineEnd.size();

// Room for at least size bytes at list.FreeSpace.
void MakeRoom(MatchList& list, std::size_t size) {
  if (size <= list.FreeSize) return;
  std::size_t blockSize = std::max(kBlockSize, size);
  list.Blocks.emplace_back(blockSize);
  list.FreeSpace = list.Blocks.back().data();
  list.FreeSize = blockSize;
}

// Puts an entry's texts one after the other into room made for them.
class EntryWriter {
 public:
  explicit EntryWriter(char* at) : start_(at), at_(at) {}

  void Put(std::string_view text) {
    // An empty view may have no data at all.
    if (text.empty()) return;
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  // Every byte of the text's capacity is copied: the room made covers the
  // capacity, and what lies past the text is written over by what comes next.
  template <std::size_t Capacity>
  void Put(const BoundedText<Capacity>& text) {
    std::memcpy(at_, text.Text.data(), Capacity);
    at_ += text.Size;
  }
  void PutNumber(std::int64_t value) { at_ = std::to_chars(at_, at_ + kMaxNumberWidth, value).ptr; }
  // Takes back what was written past size bytes from mark on.
  void CutAt(char* mark, std::size_t size) {
    if (static_cast<std::size_t>(at_ - mark) > size) at_ = mark + size;
  }
  char* At() const { return at_; }
  std::size_t Written() const { return static_cast<std::size_t>(at_ - start_); }

 private:
  char* start_;
  char* at_;
};

std::uint16_t SizeFrom(const char* start, const char* end) { return static_cast<std::uint16_t>(end - start); }

// The date key's characters as one number, the first the most significant,
// so that keys compare as their texts do.
std::uint64_t PackedKey(const StoredMatch& stored) {
  static_assert(kDateKeyWidth == sizeof(std::uint64_t));
  return platform::LoadBigEndian64(stored.Text);
}

void Keep(MatchList& list, const StoredMatch& stored, std::size_t size) {
  list.Entries.push_back(stored);
  list.FreeSpace += size;
  list.FreeSize -= size;
}

}  // namespace

MatchNode NodeOfStored::operator()(const StoredMatch& stored) const {
  MatchNode node;
  const char* at = stored.Text;
  node.DateKey = std::string_view(at, kDateKeyWidth);
  at += kDateKeyWidth;
  const char* lines = at;
  at += kMark.size();
  node.HusbandLine = std::string_view(at, stored.HusbandSize);
  at += stored.HusbandSize + kLineEnd.size() + kMark.size();
  node.WifeLine = std::string_view(at, stored.WifeSize);
  at += stored.WifeSize + kLineEnd.size() + kArrow.size();
  node.Heading = std::string_view(at, stored.HeadingSize);
  at += stored.HeadingSize + kDateSeparator.size();
  node.DateText = std::string_view(at, stored.DateSize);
  at += stored.DateSize + kLineEnd.size();
  node.Lines = std::string_view(lines, static_cast<std::size_t>(at - lines));
  return node;
}

SpouseParts PartsOfSpouseLine(std::string_view line) {
  // The number is the line's last part, and holds no " (": a name that
  // does is still found whole.
  std::size_t open = line.rfind(" (");
  if (open == std::string_view::npos || !line.ends_with(')')) return SpouseParts{line, {}};
  std::size_t start = open + 2;
  return SpouseParts{line.substr(0, open), line.substr(start, line.size() - 1 - start)};
}

HeadingParts PartsOfHeading(std::string_view heading) {
  if (!heading.starts_with('(')) return HeadingParts{{}, heading};
  std::size_t close = heading.find(')');
  if (close == std::string_view::npos) return HeadingParts{heading.substr(1), {}};
  std::string_view place = heading.substr(close + 1);
  if (place.starts_with(' ')) place.remove_prefix(1);
  return HeadingParts{heading.substr(1, close - 1), place};
}

void InsertMatch(MatchList& list, const FoundMarriage& found) {
  MakeRoom(list, kMaxFoundSize);
  EntryWriter entry(list.FreeSpace);
  StoredMatch stored{list.FreeSpace};
  // The key takes its whole width, as the views of the entry count on it.
  entry.Put(std::string_view(found.Texts.DateKey.Text.data(), kDateKeyWidth));
  std::array<std::uint16_t*, 2> sizes = {&stored.HusbandSize, &stored.WifeSize};
  std::array<const JoinedName*, 2> names = {&found.HusbandName, &found.WifeName};
  std::array<int, 2> rins = {found.HusbandRin, found.WifeRin};
  for (std::size_t spouse = 0; spouse < 2; ++spouse) {
    entry.Put(kMark);
    const char* line = entry.At();
    entry.Put(*names[spouse]);
    entry.Put(" (");
    entry.PutNumber(rins[spouse]);
    entry.Put(")");
    *sizes[spouse] = SizeFrom(line, entry.At());
    entry.Put(kLineEnd);
  }
  entry.Put(kArrow);
  char* heading = entry.At();
  entry.Put("(");
  entry.PutNumber(found.Number);
  entry.Put(") ");
  entry.Put(found.Texts.PlaceText);
  entry.CutAt(heading, kMaxHeadingWidth);
  stored.HeadingSize = SizeFrom(heading, entry.At());
  entry.Put(kDateSeparator);
  const char* date = entry.At();
  entry.Put(found.Texts.DateText);
  stored.DateSize = SizeFrom(date, entry.At());
  entry.Put(kLineEnd);
  Keep(list, stored, entry.Written());
}

MatchNodes OrderedMatches(MatchList& list) {
  platform::StableSortByKey(list.Entries, PackedKey);
  return MatchNodes(std::ranges::ref_view<const std::vector<StoredMatch>>(list.Entries), NodeOfStored{});
}

void PrefetchMatch(const MatchList& list, std::size_t index) {
  if (index >= list.Entries.size()) return;
  const StoredMatch& stored = list.Entries[index];
  std::size_t size = kDateKeyWidth + 2 * (kMark.size() + kLineEnd.size()) + stored.HusbandSize + stored.WifeSize +
                     kArrow.size() + stored.HeadingSize + kDateSeparator.size() + stored.DateSize + kLineEnd.size();
  constexpr std::size_t kCacheLine = 64;
  for (std::size_t at = 0; at < size; at += kCacheLine) platform::Prefetch(stored.Text + at);
  platform::Prefetch(stored.Text + size - 1);
}

}  // namespace search
