#pragma once
// The database most marriage-query tests need: one couple married again and
// again, marriage n on 1 Jan of year 1800 + n.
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

}  // namespace testing_support
