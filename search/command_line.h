#pragma once
// The program's command line: the dialogue, a run without it, or a word
// about the program.
#include <span>
#include <string>

#include "search/answers.h"

namespace search {

enum class Action { kDialogue, kBatch, kHelp, kVersion };

struct Invocation {
  Action What = Action::kDialogue;
  // For the dialogue and the batch run; a batch run has its answers.
  RunSettings Settings;
};

// The choices of a command line; platform::UsageError when it cannot be
// used.
Invocation ParseInvocation(std::span<const std::string> arguments);

// --help's text and --version's.
std::string HelpText();
std::string VersionText();

}  // namespace search
