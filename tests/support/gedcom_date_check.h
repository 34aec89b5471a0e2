#pragma once
// The date values of GEDCOM 5.5.1, checked by their grammar as a modern
// genealogy program reads them, apart from the converter's own code: the
// Gregorian calendar only, days that exist, and a date phrase that is one
// well-formed value (no parentheses of its own, "@" doubled, no control
// characters).
#include <string>
#include <vector>

namespace testing_support {

// What keeps the value, in UTF-8, from being a date of the grammar; empty
// when it is.
std::string DateValueProblem(const std::string& value);

// One text per "2 DATE" line of the file whose value is no date of the
// grammar ("line 12: ..."). Lines end at CR LF.
std::vector<std::string> DateLineProblems(const std::string& bytes);

}  // namespace testing_support
