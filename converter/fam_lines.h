#pragma once
// The lines of the temporary family file, counted as they are written,
// with enough of where they end to tell how many lie within any first part
// of the file: its part of the GEDCOM file is copied in blocks, and a copy
// that stops part way counts only the lines it copied.
#include <cstdint>
#include <string_view>
#include <vector>

namespace converter {

class FamLineEnds {
 public:
  // The file is read back in blocks of this size, the last one shorter.
  static constexpr std::size_t kBlockSize = std::size_t{1} << 16;

  // A line was written whose CR LF ends at byte end (exclusive).
  void LineEndsAt(std::uint64_t end) {
    if (end > nextBlock_) StartBlocksBefore(end);
    ++lines_;
    end_ = end;
  }
  std::int64_t Lines() const { return lines_; }
  // The lines that end within the file's first size bytes. Unless size
  // ends a block or the file, block is the block it falls in and before
  // the byte before that block.
  std::int64_t LinesWithin(std::uint64_t size, std::string_view block, char before) const;

 private:
  void StartBlocksBefore(std::uint64_t end);

  std::int64_t lines_ = 0;
  // Where the next block starts that has no entry yet.
  std::uint64_t nextBlock_ = 0;
  std::uint64_t end_ = 0;
  // For each block, the lines that end before it starts.
  std::vector<std::int64_t> linesBefore_;
};

}  // namespace converter
