#pragma once
// A well-formedness check of a GEDCOM file as the converter writes it.
//
// Values are copied raw from the input, so apart from the line breaks
// nothing is demanded of them; what is checked is the line structure, the
// records and their cross-references.
#include <string>
#include <vector>

namespace testing_support {

// One text per problem, each naming the line ("line 12: ..."); empty when
// the file is well-formed. Lines end only at CR LF.
std::vector<std::string> GedcomProblems(const std::string& bytes);

// The links that are not made from both ends: each "1 FAMS" of a person
// has the person as "1 HUSB" or "1 WIFE" of that family, each "1 FAMC" as
// "1 CHIL", and the other way round. One text per link ("line 12: ...").
std::vector<std::string> OneWayLinks(const std::string& bytes);

}  // namespace testing_support
