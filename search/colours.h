#pragma once
// The search program's own colours, beside the ones both programs share.
#include "common/colours.h"

namespace search {

// Key letters and the names of keys stand out as the titles do.
inline constexpr int kKeyLetterColour = common::kTitle;
// Bright white as typed input, for text that stands out: the data path and
// its examples, the report's marks and headings, the paging line.
inline constexpr int kHighlightColour = common::kBrightInput;
// Cyan: the prompts under the criteria fields.
inline constexpr int kPromptColour = 3;
// The spouses' names in the report share the prompts' cyan.
inline constexpr int kReportNameColour = kPromptColour;

}  // namespace search
