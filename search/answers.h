#pragma once
// What the command line chooses beyond the dialogue's questions: answers
// that take the place of those questions, and the report's encoding.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace search {

// The report's form: the pages of text, or one row for each marriage.
enum class ReportFormat { kText, kCsv, kTsv };

// The answers of a run without the dialogue, each as the command line gave
// it (UTF-8).
struct GivenAnswers {
  // The directory of the database files, a host path; none: where the
  // dialogue looks first.
  std::optional<std::string> Database;
  std::string Place;
  std::string LowDate;
  std::string HighDate;
  std::string Groom;
  std::string Bride;
  // The report's file, a host path; none: standard output.
  std::optional<std::string> Output;
  // No count of the marriages found at the end.
  bool Quiet = false;
  ReportFormat Format = ReportFormat::kText;
};

struct RunSettings {
  // The report files (not the printer's bytes) in UTF-8.
  bool Utf8 = false;
  // None: the dialogue asks.
  std::optional<GivenAnswers> Answers;
};

// What a field of that capacity holds once the answer's UTF-8 text is typed
// into it: each character decoded as a typed key is, a character CP437
// lacks refused, control characters and editing keys not taken, and no
// more than the field holds.
std::string AsTyped(std::string_view answer, std::size_t capacity);

}  // namespace search
