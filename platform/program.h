#pragma once
// Runs a program's body on the console with the front end that fits how it
// was started and turns every way of stopping into its exit code.
#include <functional>

#include "platform/console.h"

namespace platform {

// Whether a dialogue runs on the terminal, drawn there: standard input and
// output both are one. Otherwise it runs scripted.
bool DialogueOnTerminal();

int RunConsoleProgram(const char* programName, const std::function<void(Console&)>& body);
// Runs a body that asks no questions without a screen, in a terminal or
// not: the console stays in memory and no key is read. The words that end
// the run go to standard error with exit code 1.
int RunBatchProgram(const char* programName, const std::function<void(Console&)>& body);

}  // namespace platform
