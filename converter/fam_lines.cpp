#include "converter/fam_lines.h"

namespace converter {

void FamLineEnds::StartBlocksBefore(std::uint64_t end) {
  for (; nextBlock_ < end; nextBlock_ += kBlockSize) linesBefore_.push_back(lines_);
}

std::int64_t FamLineEnds::LinesWithin(std::uint64_t size, std::string_view block, char before) const {
  std::uint64_t index = size / kBlockSize;
  if (size >= end_ || index >= linesBefore_.size()) return lines_;
  std::int64_t lines = linesBefore_[index];
  // A line never holds CR LF, so each one in the block ends a line.
  std::size_t inBlock = static_cast<std::size_t>(size % kBlockSize);
  for (std::size_t at = 0; at < inBlock && at < block.size(); ++at) {
    char previous = at == 0 ? before : block[at - 1];
    if (block[at] == '\n' && previous == '\r') ++lines;
  }
  return lines;
}

}  // namespace converter
