// The converter never loses or overwrites a file of the user's: one GEDCOM
// run at a time in a directory, nothing emptied before it is written, and
// an interrupted run that says what it left incomplete.
#include <gtest/gtest.h>

namespace {}  // namespace
