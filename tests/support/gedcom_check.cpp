/*
 * Checks the bytes of a GEDCOM file and returns the problems as lines of text, an empty list when
 * none is found. GedcomProblems splits the file into lines, checks each by itself and against the
 * record it stands in, and resolves the pointers once all records are known. OneWayLinks reads the
 * bytes again on its own and reports links between persons and families that only one end holds.
 * Neither stops at the first problem, so one run can give several.
 */
#include "tests/support/gedcom_check.h"

#include <cstddef>
#include <map>
#include <string_view>

namespace testing_support {
namespace {

// The length is counted in bytes, without the CR LF.
constexpr std::size_t kMaxLineLength = 255;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsTagCharacter(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

struct Definition {
  std::size_t Line;
  std::string Kind;  // the record's tag
};

// Pointers are collected and looked up after the last line, because a record may be pointed to
// before it is defined.
struct Pointer {
  std::size_t Line;
  std::string Tag;
  std::string Target;
};

// The record kind a pointer on this tag must lead to, or "" for a tag that
// carries no pointer.
std::string_view PointerKind(std::string_view tag) {
  if (tag == "HUSB" || tag == "WIFE" || tag == "CHIL") return "INDI";
  if (tag == "FAMC" || tag == "FAMS") return "FAM";
  return "";
}

// The record kind a line with a pointer on this tag belongs in.
std::string_view PointerOwner(std::string_view tag) { return PointerKind(tag) == "INDI" ? "FAM" : "INDI"; }

// The members gather what one file holds, so a Checker serves for a single Run.
class Checker {
 public:
  std::vector<std::string> Run(const std::string& bytes) {
    std::vector<std::string> lines = SplitLines(bytes);
    // An empty file ends the check here, as front() and back() below need a line.
    if (lines.empty()) {
      problems_.push_back("the file is empty");
      return problems_;
    }
    if (lines.front() != "0 HEAD") Report(1, "the file does not begin with 0 HEAD");
    for (std::size_t i = 0; i < lines.size(); ++i) CheckLine(i + 1, lines[i], i + 1 == lines.size());
    if (lines.back() != "0 TRLR") Report(lines.size(), "the file does not end with 0 TRLR");
    ResolvePointers();
    return problems_;
  }

 private:
  void Report(std::size_t line, const std::string& text) {
    problems_.push_back("line " + std::to_string(line) + ": " + text);
  }

  std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
      std::size_t end = bytes.find("\r\n", start);
      if (end == std::string::npos) {
        lines.push_back(bytes.substr(start));
        Report(lines.size(), "does not end with CR LF");
        break;
      }
      lines.push_back(bytes.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  void CheckLine(std::size_t number, const std::string& text, bool last) {
    if (text.find_first_of("\r\n") != std::string::npos) Report(number, "holds a CR or LF that ends no line");
    if (text.size() > kMaxLineLength) {
      Report(number, "is " + std::to_string(text.size()) + " characters long, more than 255");
    }
    if (!text.empty() && text.back() == ' ') Report(number, "ends with a blank");

    std::size_t pos = 0;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    if (pos == 0) {
      Report(number, "does not start with a level number");
      return;
    }
    // '0' and '12' pass, '05' and '100' do not. Leaving here also keeps a long run of digits from
    // overflowing stoi.
    if (pos > 2 || (pos == 2 && text[0] == '0')) {
      Report(number, "level '" + text.substr(0, pos) + "' is not a number 0 to 99");
      return;
    }
    int level = std::stoi(text.substr(0, pos));
    if (pos >= text.size() || text[pos] != ' ') {
      Report(number, "no blank after the level");
      return;
    }
    ++pos;
    // A level may fall by any amount but rise by one only. The new level is kept even after a
    // jump, so levels 0, 2, 3 give one problem, not two.
    if (level > previousLevel_ + 1) {
      Report(number, "level " + std::to_string(level) + " after level " + std::to_string(previousLevel_));
    }
    previousLevel_ = level;

    std::string xref;
    if (pos < text.size() && text[pos] == '@') {
      std::size_t close = text.find('@', pos + 1);
      if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ' ') {
        Report(number, "cross-reference id without its closing @ and a blank");
        return;
      }
      // In '0 @I1@ INDI' pos is 2 and close is 5, so xref is '@I1@', with both its signs, and pos
      // moves to 7, where the tag begins.
      xref = text.substr(pos, close + 1 - pos);
      if (xref == "@@") Report(number, "empty cross-reference id");
      if (level != 0) Report(number, "cross-reference id on a level " + std::to_string(level) + " line");
      pos = close + 2;
    }

    std::size_t tagEnd = text.find(' ', pos);
    // Without a blank the tag runs to the end of the line and the value is empty.
    std::string tag = text.substr(pos, tagEnd == std::string::npos ? std::string::npos : tagEnd - pos);
    std::string value = tagEnd == std::string::npos ? std::string() : text.substr(tagEnd + 1);
    if (tag.empty()) {
      Report(number, "no tag");
      return;
    }
    for (char c : tag) {
      if (!IsTagCharacter(c)) {
        Report(number, "tag '" + tag + "' is not letters, digits and _");
        break;
      }
    }

    // This must come before the pointer check, which compares the tag with the kind of the record
    // now open.
    if (level == 0) StartRecord(number, xref, tag, last);

    std::string_view kind = PointerKind(tag);
    if (kind.empty()) return;
    if (recordKind_ != PointerOwner(tag)) Report(number, tag + " in a " + recordKind_ + " record");
    // Three characters at least rule out '@@', and the search from 1 makes sure that the second @
    // is the last character. '@F1@' passes with its second @ at 3.
    if (value.size() < 3 || value.front() != '@' || value.back() != '@' ||
        value.find('@', 1) != value.size() - 1) {
      Report(number, tag + " value '" + value + "' is not a pointer");
      return;
    }
    pointers_.push_back({number, tag, value});
  }

  void StartRecord(std::size_t number, const std::string& xref, const std::string& tag, bool last) {
    recordKind_ = tag;
    if (tag == "HEAD" || tag == "TRLR") {
      if (!xref.empty()) Report(number, tag + " with a cross-reference id");
      if (tag == "HEAD" && number != 1) Report(number, "HEAD after the first line");
      if (tag == "TRLR" && !last) Report(number, "TRLR before the last line");
      return;
    }
    if (xref.empty()) {
      Report(number, tag + " record without a cross-reference id");
      return;
    }
    // The first definition of an id stays in the map, so pointers are judged by its kind and a
    // repeat names its line.
    auto [it, added] = definitions_.emplace(xref, Definition{number, tag});
    if (!added) Report(number, xref + " defined again, first on line " + std::to_string(it->second.Line));
    // Individuals and families are numbered in file order from 1.
    if (tag == "INDI") CheckNumber(number, xref, 'I', ++individuals_);
    // The count goes up for each family that has an id, whether the id is right or not. After
    // @F1@, the ids @F3@ and @F4@ are both reported, as 2 and 3 were next.
    if (tag == "FAM") CheckNumber(number, xref, 'F', ++families_);
  }

  void CheckNumber(std::size_t number, const std::string& xref, char prefix, int expected) {
    std::string wanted = std::string("@") + prefix + std::to_string(expected) + "@";
    if (xref != wanted) Report(number, xref + " where " + wanted + " is next");
  }

  void ResolvePointers() {
    for (const Pointer& pointer : pointers_) {
      auto it = definitions_.find(pointer.Target);
      std::string kind(PointerKind(pointer.Tag));
      if (it == definitions_.end()) {
        Report(pointer.Line, pointer.Tag + " points to " + pointer.Target + ", which is not defined");
      } else if (it->second.Kind != kind) {
        Report(pointer.Line, pointer.Tag + " points to " + pointer.Target + ", a " + it->second.Kind +
                                 " record, not " + kind);
      }
    }
  }

  std::vector<std::string> problems_;
  int previousLevel_ = 0;
  std::string recordKind_;
  int individuals_ = 0;
  int families_ = 0;
  std::map<std::string, Definition> definitions_;
  std::vector<Pointer> pointers_;
};

// From is the id of the record that holds the line and To the pointer's value, both with their @
// signs, so the two can be compared directly.
struct Link {
  std::size_t Line;
  std::string Tag, From, To;
};

// The tag at the other end of a link, as the words of a problem name it.
std::string_view OtherEnd(std::string_view tag) {
  if (tag == "FAMS") return "HUSB or WIFE";
  if (tag == "FAMC") return "CHIL";
  if (tag == "CHIL") return "FAMC";
  return "FAMS";
}

std::vector<Link> LinksOf(const std::string& bytes) {
  std::vector<Link> links;
  std::string record;
  std::size_t number = 0;
  // Only lines ended by CR LF are read, and lines of another shape are passed over without a word.
  for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    std::string_view line(bytes.data() + start, end - start);
    ++number;
    if (line.starts_with("0 @")) {
      // The length is the place of the closing @ less 1: in '0 @I1@ INDI' that is 5 - 1 = 4,
      // giving '@I1@'.
      record = std::string(line.substr(2, line.find('@', 3) - 1));
    } else if (line.starts_with("0 ")) {
      record.clear();
    } else if (line.size() > 7 && line.starts_with("1 ") && line[6] == ' ' && !PointerKind(line.substr(2, 4)).empty()) {
      // In '1 FAMS @F1@' the tag fills places 2 to 5 and the value starts at 7.
      links.push_back({number, std::string(line.substr(2, 4)), record, std::string(line.substr(7))});
    }
  }
  return links;
}

}  // namespace

std::vector<std::string> OneWayLinks(const std::string& bytes) {
  std::vector<Link> links = LinksOf(bytes);
  // Each link as "from to kind", where kind says which pair of tags it is.
  std::map<std::string, int> ends;
  // Both ends of a link give the same key: FAMS @F1@ in @I1@ and HUSB @I1@ in @F1@ both make '@I1@
  // @F1@ spouse'.
  auto key = [](const std::string& person, const std::string& family, std::string_view tag) {
    bool child = tag == "FAMC" || tag == "CHIL";
    return person + " " + family + (child ? " child" : " spouse");
  };
  for (const Link& link : links) {
    bool fromPerson = link.Tag == "FAMS" || link.Tag == "FAMC";
    // Bit 1 stands for the person's end and bit 2 for the family's, so 3 means both. Repeating a
    // link changes nothing.
    ends[key(fromPerson ? link.From : link.To, fromPerson ? link.To : link.From, link.Tag)] |= fromPerson ? 1 : 2;
  }
  std::vector<std::string> problems;
  // A second pass is needed because the other end may stand later in the file.
  for (const Link& link : links) {
    bool fromPerson = link.Tag == "FAMS" || link.Tag == "FAMC";
    if (ends[key(fromPerson ? link.From : link.To, fromPerson ? link.To : link.From, link.Tag)] == 3) continue;
    problems.push_back("line " + std::to_string(link.Line) + ": " + link.Tag + " " + link.To + " of " + link.From +
                       " has no " + std::string(OtherEnd(link.Tag)) + " " + link.From + " there");
  }
  return problems;
}

// Each call gets a new Checker, so the counts and definitions start empty.
std::vector<std::string> GedcomProblems(const std::string& bytes) { return Checker().Run(bytes); }

}  // namespace testing_support
