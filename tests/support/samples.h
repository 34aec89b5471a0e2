#pragma once
// The sample research data of examples/, for the end-to-end tests.
#include <string>

#include "tests/support/run_program.h"

namespace testing_support {

// A file of examples/, as the repository holds it.
inline std::string SampleFile(const std::string& name) { return ReadFile(std::string(SOURCE_DIR) + "/examples/" + name); }

// FAMILY.DAT and FAMILY.DOC into the directory, below folder ("sub/") when
// one is given.
inline void CopySamples(const TempDir& dir, const std::string& folder = "") {
  for (const char* name : {"FAMILY.DAT", "FAMILY.DOC"}) dir.Write(folder + name, SampleFile(name));
}

}  // namespace testing_support
