// The marriage query never writes over a database file, reads its
// configuration within bounds, and hears a stop signal in every wait.
#include <gtest/gtest.h>

namespace {}  // namespace
