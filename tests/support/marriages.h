#pragma once
// What most marriage-query tests need: a database of one couple married
// again and again, marriage n on 1 Jan of year 1800 + n, and the report's
// entries.
#include <array>
#include <string>

#include "tools/paf_database.h"

namespace testing_support {

inline tools::PafDatabase Marriages(int count, const std::array<std::string, 4>& places = {"Ozark", "", "", ""}) {
  tools::PafDatabase db;
  int husband = db.AddPerson({"Holtmann", "Karl", "", "", ""});
  int wife = db.AddPerson({"Lindner", "Anna", "", "", ""});
  for (int n = 1; n <= count; ++n) db.AddMarriage(husband, wife, tools::PackDate(1800 + n, 1, 1), places);
  db.SetHeaderFromCount();
  return db;
}

// One marriage of a paper or file report: husband, wife, and the heading
// of MRIN, place and date.
inline std::string Entry(const std::string& husband, const std::string& wife, const std::string& heading) {
  return "| " + husband + "\r\n| " + wife + "\r\n=========================>" + heading + "\r\n";
}

}  // namespace testing_support
