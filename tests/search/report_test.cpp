// The word below the destination box once a report has gone to the disk
// file or the printer.
#include <gtest/gtest.h>

#include "search/report.h"
#include "search/state.h"
#include "tests/support/screen_picture.h"

namespace search {
namespace {

TEST(SayWhereTheReportWent, YellowAndCentredOnRow24ForDiskAndPrinterOnly) {
  struct Case {
    ReportDestination Destination;
    std::string Word;  // "" for none
  };
  const Case cases[] = {
      {ReportDestination::kDiskFile, "Report written to NUPTRAX.TXT"},
      {ReportDestination::kPrinter, "Report sent to the printer"},
      {ReportDestination::kScreen, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Destination));
    platform::Console console;
    SearchState state(console);
    state.Destination = c.Destination;
    SayWhereTheReportWent(state);
    int column = (80 - static_cast<int>(c.Word.size())) / 2;
    EXPECT_EQ(testing_support::Picture(console, 24, 24)[0],
              c.Word.empty() ? "" : std::string(static_cast<std::size_t>(column - 1), ' ') + c.Word);
    for (std::size_t i = 0; i < c.Word.size(); ++i) {
      EXPECT_EQ(console.CellAt(column + static_cast<int>(i), 24).Fg, 14) << i;
    }
    EXPECT_EQ(console.Foreground(), 7);
  }
}

}  // namespace
}  // namespace search
