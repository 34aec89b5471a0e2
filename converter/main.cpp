#include "converter/driver.h"
#include "platform/program.h"

int main() { return platform::RunConsoleProgram("corvenna", converter::RunConverterProgram); }
