#pragma once
// Everything a search run keeps: the database location, the data files, the
// marriage decoded last, the criteria, the matches and the report's pages.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/dos_names.h"
#include "platform/errors.h"
#include "platform/record_file.h"
#include "search/answers.h"
#include "search/marriage_texts.h"
#include "search/match_list.h"
#include "search/records.h"
#include "search/report_file.h"

namespace search {

// Where the report goes; none until it is chosen.
enum class ReportDestination { kNone, kScreen, kPrinter, kDiskFile };

struct SearchState {
  explicit SearchState(platform::Console& console) : Screen(console) {}

  platform::Console& Screen;

  // Given on the command line: the answers of a run without the dialogue
  // (none: the dialogue asks), and whether report files are UTF-8.
  std::optional<GivenAnswers> Answers;
  bool Utf8Report = false;

  // The directory of the database files, ending in its separator.
  platform::FileName DataPath;

  platform::RecordFile IndivFile{kIndivRecordSize};
  platform::RecordFile NameFile{kNameRecordSize};
  platform::RecordFile MarrFile{kMarrRecordSize};
  // A name or marriage file that did not open is reported at the next
  // console output.
  std::optional<platform::RunError> PendingOpenError;
  // 0 until the first name lookup takes it.
  std::int64_t NameFileSize = 0;

  // The marriage whose date and place were decoded last (0: none): both
  // spouses of a marriage name it, and the second need not read it again.
  std::int64_t DecodedMarriage = 0;
  MarriageTexts DecodedTexts;

  std::string PlaceCriterion;
  std::string LowDate;
  std::string HighDate;
  std::string GroomCriterion;
  std::string BrideCriterion;
  std::int64_t MatchCount = 0;
  MatchList Matches;

  ReportDestination Destination = ReportDestination::kNone;
  std::unique_ptr<ReportFile> Report;
  std::int64_t PageNumber = 0;
  std::int64_t LineCount = 0;
  std::int64_t PageLines = 0;
  std::string ReportDate;
};

}  // namespace search
