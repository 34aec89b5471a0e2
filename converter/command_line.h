#pragma once
// The converter's command line: the dialogue, or a run whose questions are
// answered by options, and --help and --version.
#include <optional>
#include <span>
#include <string>

#include "converter/state.h"

namespace converter {

struct ConverterOptions {
  enum class Mode { kDialogue, kHelp, kVersion, kBatch };
  Mode Run = Mode::kDialogue;
  bool Utf8 = false;
  // The review list, in the dialogue as in a batch run.
  std::optional<ReviewRequest> Review;
  // For a batch run.
  BatchAnswers Answers;
};

// Throws platform::UsageError for a command line that cannot be used.
ConverterOptions ParseConverterOptions(std::span<const std::string> arguments);

// The whole program for its command line; gives the exit code.
int ConverterMain(std::span<const std::string> arguments);

}  // namespace converter
