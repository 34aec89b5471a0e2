#include "search/query.h"

#include <algorithm>
#include <cstdio>

#include "common/colours.h"
#include "common/screen.h"
#include "common/text.h"
#include "platform/line_input.h"
#include "search/colours.h"
#include "search/person.h"

namespace search {
namespace {

using platform::Console;

constexpr std::size_t kDateCapacity = 8;
constexpr std::size_t kCriterionCapacity = 17;
// A file of more marriages than this lets the list grow as it must.
constexpr std::int64_t kReservedMatches = std::int64_t{1} << 20;

std::string CompleteDate(std::string_view typed, std::string_view whenEmpty, char fill) {
  if (typed.empty()) return std::string(whenEmpty);
  std::string date(typed.substr(0, kDateCapacity));
  date.resize(kDateCapacity, fill);
  return date;
}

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

void ShowMatchCount(SearchState& state) {
  char text[32];
  int length = std::snprintf(text, sizeof text, "%4lld - Marriages Found", static_cast<long long>(state.MatchCount));
  state.Screen.WriteAt(25, 11, std::string_view(text, static_cast<std::size_t>(length)));
}

// The criteria in upper case, taken once, and room for the texts a scan
// builds for every marriage.
struct Scan {
  explicit Scan(const SearchState& state)
      : Place(state.PlaceCriterion), Groom(state.GroomCriterion), Bride(state.BrideCriterion) {}

  bool Meets(const Criterion& criterion, std::string_view text) { return criterion.Meets(text, Upper); }

  Criterion Place, Groom, Bride;
  std::string Upper;
  MarriageTexts Texts;
  std::string Heading, HusbandLine, WifeLine;
};

void AppendRin(std::string& line, std::string_view name, int rin) {
  line.assign(name).append(" (").append(common::IntToText(rin)).append(")");
}

// The date and place come from whichever spouse read the marriage record;
// when neither did, the marriage has no date and no place.
const MarriageTexts& TextsOf(const LoadedPerson& husband, const LoadedPerson& wife) {
  static const MarriageTexts kNone{};
  if (wife.Marriage) return *wife.Marriage;
  if (husband.Marriage) return *husband.Marriage;
  return kNone;
}

bool ExamineMarriage(SearchState& state, Scan& scan, std::int64_t number) {
  MarrRecord marriage{state.MarrFile.RecordAt(number)};
  int husbandRin = marriage.HusbandRin();
  int wifeRin = marriage.WifeRin();
  LoadedPerson husband = LoadPerson(state, husbandRin, number);
  if (!scan.Meets(scan.Groom, husband.FullName.View())) return false;
  LoadedPerson wife = LoadPerson(state, wifeRin, number);
  if (!scan.Meets(scan.Bride, wife.FullName.View())) return false;
  scan.Texts = TextsOf(husband, wife);
  const MarriageTexts& texts = scan.Texts;
  if (!scan.Meets(scan.Place, texts.PlaceText.View())) return false;
  std::string_view key = texts.DateKey.View();
  if (key < state.LowDate || state.HighDate < key) return false;

  scan.Heading.assign("(").append(common::IntToText(number)).append(") ").append(texts.PlaceText.View());
  if (scan.Heading.size() > 80) scan.Heading.resize(80);
  AppendRin(scan.HusbandLine, husband.FullName.View(), husbandRin);
  AppendRin(scan.WifeLine, wife.FullName.View(), wifeRin);
  return true;
}

}  // namespace

std::string CompleteLowDate(std::string_view typed) { return CompleteDate(typed, "        ", '0'); }

std::string CompleteHighDate(std::string_view typed) { return CompleteDate(typed, "99999999", '9'); }

bool Criterion::Meets(std::string_view text, std::string& scratch) const {
  if (upper_.empty()) return true;
  common::UpCaseText(text, scratch);
  return common::ContainsText(scratch, upper_);
}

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
  // Room for every marriage, so that the nodes are never moved while the
  // list grows; pages that no node needs are never touched.
  std::int64_t marriages = std::clamp<std::int64_t>(state.MarrFile.RecordCount(), 0, kReservedMatches);
  state.Matches.Nodes.reserve(static_cast<std::size_t>(marriages));
  for (std::int64_t number = 1; number < state.MarrFile.RecordCount(); ++number) {
    bool matches = ExamineMarriage(state, scan, number);
    if (state.MatchCount == 0) ShowMatchCount(state);
    if (!matches) continue;
    ++state.MatchCount;
    // Only the first match can find other text on the row: after it the
    // count only grows, and writing it again covers the old one.
    if (state.MatchCount == 1) screen.WriteAt(2, 11, blanks);
    ShowMatchCount(state);
    InsertMatch(state.Matches,
                MatchNode{scan.Heading, scan.Texts.DateKey.View(), scan.Texts.DateText.View(), scan.HusbandLine,
                          scan.WifeLine});
  }
  screen.FullScreenWindow();
  screen.TextColor(common::kOrdinaryText);
}

}  // namespace search
