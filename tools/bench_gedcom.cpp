// Times a GEDCOM conversion of a large generated research-data file and its
// notes file against copying the same bytes with cat, at that size and at
// ten times it, and reports the converter's peak memory and whether the time
// per record stays the same at the larger size. The conversion at the
// normal size is timed once more with a review list (--review), whose cost
// is its time against the same conversion's without it, round by round.
//
//   bench-gedcom PATH-TO-CORVENNA
//
// Its main is the one in bench_main.cpp.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tools/bench_support.h"
#include "tools/research_data.h"

namespace {

using tools::ChildRun;
using tools::Describe;
using tools::Measured;
using tools::ReadFile;
using tools::Run;
using tools::Verdict;

// The normal number of rounds; when a baseline is given, the main raises it to at least
// kBaselineRounds.
constexpr int kRounds = 11;
// The recorded digests below belong to this seed and to the exact order of random draws. Another
// seed, an added draw or a moved one changes the inputs and with them the digests. How
// std::uniform_int_distribution and std::shuffle use the engine is left to the standard library,
// so the digests hold for the library they were recorded with.
constexpr std::mt19937::result_type kSeed = 1991;
// The highest median of conversion time over copy time that still passes, checked where
// RatioIsTarget is set.
constexpr double kTargetRatio = 3.0;
// Per-record time at the larger size may be up to 10% above that at the normal size.
constexpr double kPerRecordLimit = 1.10;

// One size of the benchmark's input, and the outputs its conversion wrote
// before any work on its speed: a change that pays must not alter them.
struct Size {
  // Also the number of notes, since WriteInputs writes one note per record.
  int Records;
  // The least number of people; MakePeople may return one more, because it often adds two at a
  // time.
  std::size_t People;
  // The ratio to the copy is a target at the normal size; at ten times it
  // the time per record is.
  bool RatioIsTarget;
  // An exclusive bound on the peak: a run that reaches it exactly has missed the target.
  double MemoryLimitMiB;
  // GedDigest leaves the header's date line out of account, while ScreenDigest covers the screen
  // output as it stands.
  std::uint64_t GedDigest, ScreenDigest;
};
// Records and people both grow by ten between the two sizes (32767 to 327670, 12000 to 120000), so
// the records per person stay the same and the times per record can be compared.
constexpr Size kNormal = {32767, 12000, true, 16.0, 0xfb2ac37268a6dcbf, 0x6ca80719612d7f8f};
constexpr Size kTenfold = {327670, 120000, false, 64.0, 0x263d78cb7955d1a9, 0xdf9065306b9a22da};
// The answers the converter reads from its standard input. The names in them have to agree with
// the BENCH.DAT and BENCH.DOC that WriteInputs makes and with the OUT.GED that TimeConversion
// looks for.
constexpr const char* kKeys = "gBENCH\nBENCH\nOUT\nn\nn\n";
// The review list of the normal size, and what it may cost.
constexpr std::uint64_t kReviewDigest = 0x6cba7be18600e5f6;
// The highest median of time with the list over time without it: the list may add a tenth.
constexpr double kReviewCostLimit = 1.10;

// The length, order and spelling of this list and the ones below are part of the input. Adding or
// moving a single word shifts what later draws pick and calls for new digests.
constexpr std::array kMaleNames = {"John",   "Henry", "Thomas", "William", "James",  "George",
                                   "Samuel", "Joseph", "Robert", "Edward", "Peter",  "Daniel",
                                   "Albert", "Walter", "Isaac",  "Jacob",  "Charles", "Frederick"};
constexpr std::array kFemaleNames = {"Mary",   "Ann",   "Elizabeth", "Sarah",  "Margaret", "Catherine",
                                     "Jane",   "Martha", "Emma",     "Susan",  "Ellen",    "Rebecca",
                                     "Alice",  "Clara", "Louisa",    "Harriet"};
constexpr std::array kSurnames = {"Smith",  "Clark",  "Wood",     "Hill",      "Miller",  "Baker",    "Turner",
                                  "Walker", "Harris", "Morgan",   "Cooper",    "Ward",    "Foster",   "Brooks",
                                  "Fletcher", "Holloway", "Prescott", "Whitfield", "Ashby", "Lindqvist"};
constexpr std::array kTowns = {"Springfield", "Ashford",   "Millbrook", "Fairview", "Oak Ridge",
                               "Cedar Falls", "Riverton", "Greenville", "Hollis",   "Marston"};
constexpr std::array kCounties = {"Greene", "Christian", "Marion", "Polk", "Clay", "Union", "Warren", "Jasper"};
constexpr std::array kStates = {"Missouri", "Ohio", "Kentucky", "Iowa", "Indiana", "Illinois", "Tennessee", "Kansas"};
constexpr std::array kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Picked with equal chance, after which MakeRecord turns most divorces into marriages and gives
// people without a spouse a birth instead of either.
constexpr std::array kEventWords = {"BIRTH", "CHR", "DEATH", "BURIAL", "MARR", "DIVORCE", "Census", ""};
constexpr std::array kRemarks = {"Family bible", "Parish register, page 14", "County court minutes",
                                 "Census roll, sheet 7", "Obituary, weekly herald", "Headstone inscription",
                                 "Letter from a cousin", ""};
constexpr std::array kNotePhrases = {"Entry copied from the parish register.", "Witnesses were neighbours.",
                                     "The spelling of the surname varies.", "Age as given to the enumerator.",
                                     "Found in the county courthouse.", "Transcribed from a faded copy.",
                                     "A land deed names the same household.", "The farm lay east of town."};

// The one source of chance for a set of inputs. It is passed by reference everywhere, since a copy
// would repeat the same draws and leave the original behind.
class Random {
 public:
  explicit Random(std::mt19937::result_type seed) : engine_(seed) {}
  // Both ends are included: Between(1, 28) can give 1 and 28.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  // True once in the given number of calls on average, so Chance(6) is one in six and !Chance(3)
  // is two in three.
  bool Chance(int in) { return Between(1, in) == 1; }
  // The size must not be 0, or size - 1 wraps round to the largest value and the index lies
  // outside the list.
  std::size_t Index(std::size_t size) { return std::uniform_int_distribution<std::size_t>(0, size - 1)(engine_); }
  template <typename List>
  std::string Pick(const List& list) { return list[Index(list.size())]; }
  // For std::shuffle, which needs the engine itself; it advances the same sequence as the other
  // draws.
  std::mt19937& Engine() { return engine_; }

 private:
  std::mt19937 engine_;
};

// People refer to each other by index into the vector that holds them, with -1 for nobody. Indexes
// stay good while MakePeople appends, where pointers or references would not survive a
// reallocation.
struct Person {
  // Ref is the person's index plus one as text, set by Add.
  std::string Given, Surname, Suffix, Ref;
  char Sex = 'M';
  int Father = -1, Mother = -1, Spouse = -1;

  std::string Name() const { return Given + " " + Surname + (Suffix.empty() ? "" : " " + Suffix); }
  // Keeps the first given name and drops the suffix: "John Henry Smith Jr." becomes "John Smith".
  // With a single given name, find returns npos and substr takes all of it.
  std::string ShortName() const { return Given.substr(0, Given.find(' ')) + " " + Surname; }
};

// Returns a person without number, parents or spouse; Add, Marry and MakePeople fill these in.
Person NewPerson(Random& random, char sex, std::string surname) {
  Person person;
  person.Sex = sex;
  person.Surname = std::move(surname);
  auto given = [&] { return sex == 'M' ? random.Pick(kMaleNames) : random.Pick(kFemaleNames); };
  person.Given = given();
  // Two in three get a second given name, which can be the same as the first.
  if (!random.Chance(3)) person.Given += " " + given();
  return person;
}

// The only place that numbers people: the number is taken before the append, so the person at
// index 0 gets "1". The index it returns is what the other links use.
int Add(std::vector<Person>& people, Person person) {
  person.Ref = std::to_string(people.size() + 1);
  people.push_back(std::move(person));
  return static_cast<int>(people.size() - 1);
}

// Sets both sides, so that a record about either partner finds the other.
void Marry(std::vector<Person>& people, int a, int b) {
  people[a].Spouse = b;
  people[b].Spouse = a;
}

// Founding couples, then children of earlier couples; half the children
// marry a newcomer, so later generations have parents and spouses both.
std::vector<Person> MakePeople(Random& random, std::size_t count) {
  std::vector<Person> people;
  std::vector<std::pair<int, int>> couples;
  // The count is tested once per pass, and a pass adds one or two people, so the result has count
  // or count + 1 of them.
  while (people.size() < count) {
    // The test for no couples has to come first: it makes the first pass found a couple, and
    // without one the draw of parents below would ask for an index into an empty list.
    if (couples.empty() || random.Chance(6)) {
      int husband = Add(people, NewPerson(random, 'M', random.Pick(kSurnames)));
      int wife = Add(people, NewPerson(random, 'F', people[husband].Surname));
      Marry(people, husband, wife);
      couples.emplace_back(husband, wife);
      continue;
    }
    // Copies the pair rather than referring into couples, which grows further down in the same
    // pass.
    auto [father, mother] = couples[random.Index(couples.size())];
    char sex = random.Chance(2) ? 'M' : 'F';
    Person child = NewPerson(random, sex, people[father].Surname);
    // One son in six takes all his father's given names and a suffix, which gives the converter
    // people whose names differ only at the end.
    if (sex == 'M' && random.Chance(6)) {
      child.Given = people[father].Given;
      child.Suffix = "Jr.";
    }
    child.Father = father;
    child.Mother = mother;
    int index = Add(people, std::move(child));
    if (!random.Chance(2)) continue;
    bool isHusband = sex == 'M';
    // A bride takes her husband's surname, while a daughter's husband gets one of his own and she
    // keeps hers.
    int spouse = Add(people, NewPerson(random, isHusband ? 'F' : 'M',
                                       isHusband ? people[index].Surname : random.Pick(kSurnames)));
    Marry(people, index, spouse);
    // The husband goes first, whichever of the two is the child, because the pair is later read as
    // father and mother.
    couples.emplace_back(isHusband ? index : spouse, isHusband ? spouse : index);
  }
  return people;
}

// One entry of a record's relations: the letter written before the name, and the relative's index
// among the people.
struct Relative {
  char Code;
  int Index;
};

// The order of the result matters to SetRelations: the first two relatives supply the reference
// numbers, and the last is dropped first when the text is too long.
std::vector<Relative> RelativesFor(Random& random, const Person& person, const std::string& event) {
  std::vector<Relative> relatives;
  char spouseCode = person.Sex == 'M' ? 'W' : 'H';
  if (event == "BIRTH" || event == "CHR") {
    if (person.Father >= 0 && !random.Chance(6)) relatives.push_back({'F', person.Father});
    if (person.Mother >= 0 && !random.Chance(6)) relatives.push_back({'M', person.Mother});
  } else if (event == "MARR" || event == "DIVORCE") {
    // Uses the spouse unchecked. MakeRecord has already changed the event to a birth for a person
    // without one, so the index is not -1 here.
    relatives.push_back({spouseCode, person.Spouse});
  } else if (event == "Census") {
    if (person.Father >= 0 && random.Chance(2)) relatives.push_back({'F', person.Father});
    // The remaining events that have a word, death and burial, name a living or dead spouse alike,
    // in two cases of three.
    if (person.Spouse >= 0) relatives.push_back({spouseCode, person.Spouse});
  } else if (!event.empty() && person.Spouse >= 0 && !random.Chance(3)) {
    relatives.push_back({spouseCode, person.Spouse});
  }
  return relatives;
}

// Joins the relatives with blanks, as in "F-John Henry Smith M-Mary Smith"; no relatives give an
// empty text.
std::string RelationsText(const std::vector<Relative>& relatives, const std::vector<Person>& people,
                          bool shortNames) {
  std::string text;
  for (const Relative& relative : relatives) {
    const Person& person = people[relative.Index];
    if (!text.empty()) text += ' ';
    text += std::string(1, relative.Code) + "-" + (shortNames ? person.ShortName() : person.Name());
  }
  return text;
}

// Full names when they fit the field, else first name and surname, else
// fewer relatives: the converter never sees a relation cut in the middle.
void SetRelations(tools::DatFields& fields, std::vector<Relative> relatives, const std::vector<Person>& people) {
  // Taken from the converter's own field table, so the limit follows a change of the record
  // layout.
  constexpr std::size_t width = converter::DatRecord::kFields[converter::DatRecord::kRelations].Width;
  // Each pass tries full names again with the relatives that are left. The loop ends at the latest
  // with an empty list, whose empty text fits, so pop_back never meets an empty vector.
  for (;;) {
    fields.Relations = RelationsText(relatives, people, false);
    if (fields.Relations.size() > width) fields.Relations = RelationsText(relatives, people, true);
    if (fields.Relations.size() <= width) break;
    relatives.pop_back();
  }
  // Done after the loop, so that a relative dropped for lack of room leaves no reference number
  // behind.
  if (relatives.size() > 0) fields.RelRef1 = people[relatives[0].Index].Ref;
  if (relatives.size() > 1) fields.RelRef2 = people[relatives[1].Index].Ref;
}

std::string EventDate(Random& random) {
  // Drawn before the chance of no date, so a record without a date uses up this draw too; moving
  // it below would change the later records.
  std::string year = std::to_string(random.Between(1780, 1920));
  if (random.Chance(20)) return "";
  if (random.Chance(5)) return year;
  // Days stop at 28, which exists in every month.
  return std::to_string(random.Between(1, 28)) + " " + random.Pick(kMonths) + " " + year;
}

std::string EventPlace(Random& random) {
  if (random.Chance(25)) return "";
  // Town, county and state are drawn independently, so the combinations need not exist.
  return random.Pick(kTowns) + ", " + random.Pick(kCounties) + ", " + random.Pick(kStates);
}

// Pads to seven digits, so 1 gives "R0000001" and 327670 gives "R0327670". The key is unique
// within a file and is what ties a note to its record.
std::string RecordKey(int number) {
  char key[16];
  std::snprintf(key, sizeof key, "R%07d", number);
  return key;
}

// Picks the person at random for each record, so one person can have several records and another
// none; the reference number is the same in all of a person's records.
tools::DatFields MakeRecord(Random& random, const std::vector<Person>& people, int number) {
  const Person& person = people[random.Index(people.size())];
  std::string event = random.Pick(kEventWords);
  // Keeps one divorce in four. Of the eight equally likely words that leaves 1/32 of the picks as
  // divorces and 7/32 as marriages, before people without a spouse are taken out.
  if (event == "DIVORCE" && !random.Chance(4)) event = "MARR";
  bool marriage = event == "MARR" || event == "DIVORCE";
  // Must come before RelativesFor, which indexes the people with the spouse of a marriage or
  // divorce.
  if (marriage && person.Spouse < 0) {
    event = "BIRTH";
    marriage = false;
  }
  tools::DatFields fields;
  fields.RecordKey = RecordKey(number);
  fields.PersonName = person.Name();
  // A marriage record without a sex makes the converter ask which partner
  // the person is, which a scripted run cannot answer.
  fields.Sex = !marriage && random.Chance(40) ? "" : std::string(1, person.Sex);
  fields.RefNumber = person.Ref;
  fields.EventWord = event;
  fields.EventDate = EventDate(random);
  fields.EventPlace = EventPlace(random);
  SetRelations(fields, RelativesFor(random, person, event), people);
  fields.Remarks = random.Pick(kRemarks);
  return fields;
}

// Adds random phrases until one does not fit, then stops without trying a shorter one, so lines
// vary in length but stay within the converter's width.
std::string NoteLine(Random& random) {
  std::string line;
  for (;;) {
    std::string phrase = random.Pick(kNotePhrases);
    // The 1 stands for the blank between phrases and is counted for the first phrase too, which
    // makes the test slightly strict there.
    if (line.size() + 1 + phrase.size() > converter::kNoteLineWidth) return line;
    line += (line.empty() ? "" : " ") + phrase;
  }
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool WriteInputs(const std::string& dir, const Size& size) {
  // Starting anew from the seed gives the normal case and the review case the same bytes, though
  // each has its own directory. Their times are comparable only because of that.
  Random random(kSeed);
  std::vector<Person> people = MakePeople(random, size.People);
  std::vector<tools::DatFields> records;
  std::vector<std::string> notes;
  for (int number = 1; number <= size.Records; ++number) {
    records.push_back(MakeRecord(random, people, number));
    // The note carries its record's key; the eight-character keys made here pass through the cut
    // to 15 unchanged.
    notes.push_back(tools::DocBytes(records.back().RecordKey.substr(0, 15), NoteLine(random), NoteLine(random),
                                    NoteLine(random)));
  }
  // Puts the notes in another order than the records, so that reading the two files in step does
  // not pair them.
  std::shuffle(notes.begin(), notes.end(), random.Engine());
  std::string doc;
  for (const std::string& note : notes) doc += note;
  return WriteFile(dir + "/BENCH.DAT", tools::DatFile(std::to_string(size.Records), records)) &&
         WriteFile(dir + "/BENCH.DOC", doc) && WriteFile(dir + "/KEYS", kKeys);
}

// The header's "1 DATE" line holds today's date.
std::uint64_t GedDigest(const std::string& ged) {
  // Lets the callback answer true for the first matching line only; a later "1 DATE " line is
  // treated like the rest of the file.
  bool dateSeen = false;
  return tools::Digest(ged, [&](std::string_view line) {
    if (dateSeen || !line.starts_with("1 DATE ")) return false;
    dateSeen = true;
    return true;
  });
}

// Anything in the error output counts as a difference, even when both digests agree. The message
// prints the digests found beside the recorded ones, which is where new values can be read after
// an intended change of output.
bool SameOutputs(const std::string& dir, const Size& size) {
  std::uint64_t ged = GedDigest(ReadFile(dir + "/OUT.GED"));
  std::uint64_t screen = tools::Digest(ReadFile(dir + "/SCREEN.TXT"));
  std::string errors = ReadFile(dir + "/ERRORS.TXT");
  if (ged == size.GedDigest && screen == size.ScreenDigest && errors.empty()) return true;
  std::cerr << "bench-gedcom: the conversion of " << size.Records << " records wrote other outputs than before:"
            << " OUT.GED " << tools::Hex(ged) << " (recorded " << tools::Hex(size.GedDigest) << "),"
            << " the screen " << tools::Hex(screen) << " (recorded " << tools::Hex(size.ScreenDigest) << ")"
            << (errors.empty() ? "" : ", errors: " + errors) << "\n";
  return false;
}

bool SameReview(const std::string& dir) {
  std::uint64_t review = tools::Digest(ReadFile(dir + "/REVIEW.TXT"));
  if (review == kReviewDigest) return true;
  std::cerr << "bench-gedcom: the review list is another than before: REVIEW.TXT " << tools::Hex(review)
            << " (recorded " << tools::Hex(kReviewDigest) << ")\n";
  return false;
}

// A build from before the review list runs without it, so that a baseline
// of that time is timed on the same conversion.
bool KnowsReview(const std::string& program, const std::string& dir) {
  // Remembers the answer by program path for the whole run, so the probe starts once per build and
  // not in every round. The probe is a separate run, outside the time measured for the conversion.
  static std::map<std::string, bool> known;
  auto [at, added] = known.try_emplace(program, false);
  if (added) at->second = Run({program, "--review", "-", "--version"}, dir, {"", "/dev/null", "/dev/null"}).Succeeded();
  return at->second;
}

std::optional<ChildRun> TimeConversion(const std::string& program, const std::string& dir, const Size& size,
                                       bool review = false) {
  std::error_code ignored;
  // Clears what the previous round left, so that the files checked below can only come from this
  // run. The error code is ignored because in the first round there is nothing to remove.
  std::filesystem::remove(dir + "/OUT.GED", ignored);
  std::filesystem::remove(dir + "/REVIEW.TXT", ignored);
  // For a build without the option, this turns off both the argument and the check of REVIEW.TXT.
  review = review && KnowsReview(program, dir);
  std::vector<std::string> arguments = {program};
  if (review) arguments.insert(arguments.end(), {"--review", "REVIEW.TXT"});
  ChildRun run = Run(arguments, dir, {"KEYS", "SCREEN.TXT", "ERRORS.TXT"});
  bool written = std::filesystem::exists(dir + "/OUT.GED");
  // A successful exit status is not enough: a run that left no OUT.GED is reported as failed.
  if (run.Succeeded() && written) {
    // Wrong outputs give no time at all, and the main then exits with 1, so a build that is fast
    // because it writes something else never gets a figure.
    bool same = SameOutputs(dir, size) && (!review || SameReview(dir));
    return same ? std::optional(run) : std::nullopt;
  }
  std::cerr << "bench-gedcom: the conversion failed, " << Describe(run.Status)
            << (written ? "" : ", no OUT.GED") << "\n"
            << ReadFile(dir + "/ERRORS.TXT") << ReadFile(dir + "/SCREEN.TXT");
  return std::nullopt;
}

// The same bytes the conversion reads and writes, copied by cat.
std::optional<double> TimeCopy(const std::string& dir) {
  // Needs the OUT.GED of a conversion in the same directory, so the copy has to come after it in
  // each round. The time returned is the sum of both cat runs.
  ChildRun inputs = Run({"cat", "BENCH.DAT", "BENCH.DOC"}, dir, {"", "COPY", ""});
  ChildRun output = Run({"cat", "OUT.GED"}, dir, {"", "COPY2", ""});
  // Comes before the check, so the copies are removed after a failure as well.
  tools::RemoveCopies(dir, {"COPY", "COPY2"});
  if (inputs.Succeeded() && output.Succeeded()) return inputs.Seconds + output.Seconds;
  std::cerr << "bench-gedcom: cat failed, " << Describe(inputs.Succeeded() ? output.Status : inputs.Status)
            << "\n";
  return std::nullopt;
}

// Prints the figures of one size and returns whether its targets are met. It reads OUT.GED for its
// length, so the directory must still hold the last round's output.
bool ReportSize(const std::string& dir, const Size& size, const Measured& measured) {
  // At the tenfold size this is true whatever the ratio; the ratio is still printed, but without a
  // target.
  bool ratioMet = !size.RatioIsTarget || measured.MedianRatio() <= kTargetRatio;
  bool memoryMet = measured.PeakMiB < size.MemoryLimitMiB;
  std::cout << std::fixed << size.Records << " records, " << size.Records << " notes: "
            << std::filesystem::file_size(dir + "/OUT.GED") << " GEDCOM bytes\n"
            << std::setprecision(4) << "  conversion seconds: best " << measured.Program.Best() << ", median "
            << measured.Program.Median() << "\n"
            << "  copy seconds:       best " << measured.Copy.Best() << ", median " << measured.Copy.Median() << "\n"
            << std::setprecision(2) << "  conversion/copy:    best " << measured.BestRatio() << ", median "
            << measured.MedianRatio();
  if (size.RatioIsTarget) {
    std::cout << " (target: median <= " << std::setprecision(1) << kTargetRatio << ", " << Verdict(ratioMet) << ")";
  }
  std::cout << "\n"
            << std::setprecision(2) << "  peak memory MiB:    " << measured.PeakMiB << " (target: < " << std::setprecision(0)
            << size.MemoryLimitMiB << ", " << Verdict(memoryMet) << ")\n";
  return ratioMet && memoryMet;
}

// The cases in the order they run in each round: the review list's right
// after the same conversion without it.
enum CaseIndex : std::size_t { kNormalCase, kReviewCase, kTenfoldCase };

// The conversion with the list against the one without, round by round.
bool ReportReview(const Measured& without, const Measured& with) {
  // Takes the median of the ratios, not the ratio of the medians, so a slow spell of the machine
  // that hits both runs of a round cancels out: 1.05 s against 1.00 s and 2.10 s against 2.00 s
  // both give 1.05.
  tools::Samples ratios;
  for (std::size_t round = 0; round < with.Program.Seconds.size(); ++round) {
    // The floor of 1e-9 keeps a time of zero from causing a division by zero.
    ratios.Seconds.push_back(with.Program.Seconds[round] / std::max(without.Program.Seconds[round], 1e-9));
  }
  bool met = ratios.Median() <= kReviewCostLimit;
  std::cout << std::fixed << std::setprecision(4) << kNormal.Records << " records with --review: conversion seconds: best "
            << with.Program.Best() << ", median " << with.Program.Median() << "\n"
            << std::setprecision(3) << "  with/without --review, round by round: best " << ratios.Best() << ", median "
            << ratios.Median() << " (target: median <= " << std::setprecision(2) << kReviewCostLimit << ", "
            << Verdict(met) << ")\n";
  return met;
}

// Expects both vectors in the order of CaseIndex. The main calls it a second time for a baseline,
// whose result does not affect the exit status.
bool Report(int rounds, const std::vector<std::string>& dirs, const std::vector<Measured>& measured) {
  std::cout << "bench-gedcom: " << rounds << " rounds, each a conversion and a copy of every size in turn\n";
  const Measured& normal = measured[kNormalCase];
  const Measured& tenfold = measured[kTenfoldCase];
  bool met = ReportSize(dirs[kNormalCase], kNormal, normal);
  // ReportSize stands to the left of && so that the larger size is reported even when the normal
  // size has missed a target.
  met = ReportSize(dirs[kTenfoldCase], kTenfold, tenfold) && met;
  double scale = static_cast<double>(kTenfold.Records) / kNormal.Records;
  // A value of 1.00 means the time grows exactly with the records. With 0.20 s at the normal size
  // and 2.10 s at the larger, 2.10 / (10 * 0.20) is 1.05, within the limit of 1.10.
  double best = tenfold.Program.Best() / (scale * normal.Program.Best());
  double median = tenfold.Program.Median() / (scale * normal.Program.Median());
  bool linear = median <= kPerRecordLimit;
  std::cout << std::setprecision(2) << "time per record, " << kTenfold.Records << " against " << kNormal.Records
            << " records: best " << best << ", median " << median << " (target: median <= " << kPerRecordLimit
            << ", " << Verdict(linear) << ")\n";
  // Stored first, not called inside the return, where a missed target before it would suppress the
  // report.
  bool reviewMet = ReportReview(normal, measured[kReviewCase]);
  return met && linear && reviewMet;
}

// The functions keep a reference to the size, so it must outlive the returned case. The constants
// kNormal and kTenfold do; a local or temporary Size would not.
tools::Case CaseOf(const Size& size) {
  return {std::to_string(size.Records) + " records",
          [&size](const std::string& dir) { return WriteInputs(dir, size); },
          [&size](const std::string& program, const std::string& dir) { return TimeConversion(program, dir, size); },
          TimeCopy};
}

// Held against the conversion without the list, not against a copy.
tools::Case ReviewCase() {
  // The empty last member tells the main to skip the copy, so this case collects no copy times and
  // its figures belong in ReportReview, not in ReportSize.
  return {std::to_string(kNormal.Records) + " records with --review",
          [](const std::string& dir) { return WriteInputs(dir, kNormal); },
          [](const std::string& program, const std::string& dir) { return TimeConversion(program, dir, kNormal, true); },
          {}};
}

}  // namespace

// The order of the cases must match CaseIndex, by which Report picks out directories and
// measurements. The main runs them in this order within each round, which places the review case
// right after the conversion it is compared with.
tools::Benchmark tools::TheBenchmark() {
  return {"bench-gedcom", "PATH-TO-CORVENNA", kRounds, {CaseOf(kNormal), ReviewCase(), CaseOf(kTenfold)}, Report};
}
