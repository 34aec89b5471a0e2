#pragma once
// A console with prepared keys for the converter's screens, and their
// colours read back from it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "converter/state.h"
#include "tests/support/screen_picture.h"

namespace testing_support {

class ConverterScreen : public ::testing::Test {
 protected:
  void Type(const std::string& keys) {
    host_ = std::make_unique<FakeHost>(Keys(keys));
    console_.SetHost(host_.get());
  }
  // Colours of the cell as (foreground, background).
  std::pair<int, int> Colours(int column, int row) const {
    const platform::Cell& cell = console_.CellAt(column, row);
    return {cell.Fg, cell.Bg};
  }

  platform::Console console_;
  std::unique_ptr<FakeHost> host_;
  converter::ConverterState state_{console_};
};

}  // namespace testing_support
