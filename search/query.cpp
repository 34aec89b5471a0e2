#include "search/query.h"

#include <algorithm>
#include <limits>

#include "common/colours.h"
#include "common/screen.h"
#include "common/text.h"
#include "platform/line_input.h"
#include "platform/prefetch.h"
#include "search/colours.h"
#include "search/person.h"

namespace search {
namespace {

using platform::Console;

// A file of more marriages than this lets the list grow as it must.
constexpr std::int64_t kReservedMatches = std::int64_t{1} << 20;
// How many marriages ahead the scan asks for the spouses' records.
constexpr std::int64_t kLookAhead = 8;

void DrawCriteriaBox(SearchState& state) {
  Console& screen = state.Screen;
  screen.Window(5, 5, 75, 18);
  screen.ClrScr();
  // A data file that did not open shows at the first character of the box.
  if (state.PendingOpenError) throw *state.PendingOpenError;
  common::DrawBox(screen, 5, 5, 75, 18, false);
  std::string longField = std::string(kCriterionCapacity, '_') + " ";
  std::string dateField = std::string(kDateCapacity, '_') + " ";
  auto text = [&](int x, int y, int colour, std::string_view value) {
    screen.TextColor(colour);
    screen.WriteAt(x, y, value);
  };
  text(3, 2, common::kOrdinaryText, longField);
  text(12, 3, kPromptColour, "Enter marriage location to search for if desired.");
  text(3, 4, common::kOrdinaryText, dateField + dateField);
  text(12, 5, kPromptColour, "Enter low date/high date, as yyyymmdd, if desired.");
  text(3, 6, common::kOrdinaryText, longField);
  text(30, 6, common::kOrdinaryText, longField);
  text(12, 7, kPromptColour, "Enter a groom's/bride's name to search for if desired.");
}

// A field takes no more than its underscores, which is all that counts.
std::string ReadCriterion(Console& screen, int x, int y, std::size_t capacity) {
  screen.GotoXY(x, y);
  platform::LineRules rules;
  rules.MaxLength = capacity;
  rules.BellWhenFull = true;
  rules.Uncovered = '_';
  rules.UncoveredColour = common::kOrdinaryText;
  return platform::ReadLine(screen, rules);
}

// The field's text: typed, or in a run without the dialogue its given
// answer as typing it would leave the field.
std::string CriterionField(SearchState& state, std::string GivenAnswers::*given, int x, int y,
                           std::size_t capacity) {
  if (state.Answers) return AsTyped((*state.Answers).*given, capacity);
  return ReadCriterion(state.Screen, x, y, capacity);
}

void ReadCriteria(SearchState& state) {
  Console& screen = state.Screen;
  screen.TextColor(common::kBrightInput);
  state.PlaceCriterion = CriterionField(state, &GivenAnswers::Place, 3, 2, kCriterionCapacity);
  std::string low = CriterionField(state, &GivenAnswers::LowDate, 3, 4, kDateCapacity);
  std::string high = CriterionField(state, &GivenAnswers::HighDate, 12, 4, kDateCapacity);
  state.GroomCriterion = CriterionField(state, &GivenAnswers::Groom, 3, 6, kCriterionCapacity);
  state.BrideCriterion = CriterionField(state, &GivenAnswers::Bride, 30, 6, kCriterionCapacity);
  screen.TextColor(common::kOrdinaryText);
  state.LowDate = CompleteLowDate(low);
  state.HighDate = CompleteHighDate(high);
}

// As "%4lld - Marriages Found" would give it: never shorter as the count
// grows.
constexpr std::string_view kMatchCountWords = " - Marriages Found";
constexpr int kMatchCountWidth = std::numeric_limits<std::int64_t>::digits10 + 2 + static_cast<int>(kMatchCountWords.size());

std::string MatchCountText(std::int64_t count) {
  return common::PadLeft(common::NumberText(count), 4).append(kMatchCountWords);
}

// The count runs with every match; the screen shows only its latest value.
void ShowMatchCount(SearchState& state) {
  state.Screen.ShowGrowingCount(25, 11, state.MatchCount, MatchCountText, kMatchCountWidth);
}

// The criteria folded once, and the marriage examined last.
struct Scan {
  explicit Scan(const SearchState& state)
      : Place(state.PlaceCriterion), Groom(state.GroomCriterion), Bride(state.BrideCriterion) {}

  bool Meets(const Criterion& criterion, std::string_view text) { return criterion.Meets(text, Folded); }

  Criterion Place, Groom, Bride;
  std::string Folded;
  int HusbandRin = 0, WifeRin = 0;
  LoadedPerson Husband, Wife;
  const MarriageTexts* Texts = nullptr;
};

const MarriageTexts kNoMarriageTexts{};

// Asks for the spouses' records of a later marriage, so that they are at
// hand when the scan comes to it; records kept in memory only, and nothing
// is read, so that the scan meets every record and fault where it did.
void PrefetchSpouses(const SearchState& state, std::int64_t number) {
  const char* bytes = state.MarrFile.KeptRecord(number);
  if (bytes == nullptr) return;
  MarrRecord marriage{std::string_view(bytes, kMarrRecordSize)};
  for (int rin : {marriage.HusbandRin(), marriage.WifeRin()}) {
    const char* person = state.IndivFile.KeptRecord(rin);
    if (person == nullptr) continue;
    // The name links at its start, and the marriage link.
    platform::Prefetch(person);
    platform::Prefetch(person + IndivRecord::kMarriageLinkAt);
  }
}

bool ExamineMarriage(SearchState& state, Scan& scan, std::int64_t number) {
  MarrRecord marriage{state.MarrFile.RecordAt(number)};
  scan.HusbandRin = marriage.HusbandRin();
  scan.WifeRin = marriage.WifeRin();
  scan.Husband = LoadPerson(state, scan.HusbandRin, number);
  if (!scan.Meets(scan.Groom, scan.Husband.FullName.View())) return false;
  scan.Wife = LoadPerson(state, scan.WifeRin, number);
  if (!scan.Meets(scan.Bride, scan.Wife.FullName.View())) return false;
  // The date and place come from whichever spouse read the marriage
  // record; when neither did, the marriage has no date and no place.
  scan.Texts = scan.Husband.HasMarriage || scan.Wife.HasMarriage ? &state.DecodedTexts : &kNoMarriageTexts;
  if (!scan.Meets(scan.Place, scan.Texts->PlaceText.View())) return false;
  std::string_view key = scan.Texts->DateKey.View();
  return state.LowDate <= key && key <= state.HighDate;
}

}  // namespace

void QueryMarriages(SearchState& state) {
  Console& screen = state.Screen;
  DrawCriteriaBox(state);
  ReadCriteria(state);

  screen.TextColor(common::kTitle);
  state.MatchCount = 0;
  const std::string blanks(69, ' ');
  Scan scan(state);
  // The files may be other ones than at an earlier query.
  state.DecodedMarriage = 0;
  // Room for every marriage, so that the list of entries is never copied
  // while it grows; pages that no entry needs are never touched.
  std::int64_t marriages = std::clamp<std::int64_t>(state.MarrFile.RecordCount(), 0, kReservedMatches);
  state.Matches.Entries.reserve(static_cast<std::size_t>(marriages));
  for (std::int64_t number = 1; number < state.MarrFile.RecordCount(); ++number) {
    PrefetchSpouses(state, number + kLookAhead);
    bool matches = ExamineMarriage(state, scan, number);
    if (state.MatchCount == 0) ShowMatchCount(state);
    if (!matches) continue;
    ++state.MatchCount;
    // Only the first match can find other text on the row: after it the
    // count only grows, and writing it again covers the old one.
    if (state.MatchCount == 1) screen.WriteAt(2, 11, blanks);
    ShowMatchCount(state);
    InsertMatch(state.Matches, FoundMarriage{number, *scan.Texts, scan.Husband.FullName, scan.HusbandRin,
                                             scan.Wife.FullName, scan.WifeRin});
  }
  screen.FullScreenWindow();
  screen.TextColor(common::kOrdinaryText);
}

}  // namespace search
