#pragma once
// Runs a program's body on the console with the front end that fits how it
// was started and turns every way of stopping into its exit code.
#include <functional>

#include "platform/console.h"

namespace platform {

int RunConsoleProgram(const char* programName, const std::function<void(Console&)>& body);

}  // namespace platform
