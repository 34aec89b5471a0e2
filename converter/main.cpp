#include "converter/driver.h"
#include "platform/program.h"

int main() {
  return platform::RunConsoleProgram("corvenna", [](platform::Console& console) {
    converter::ConverterState state(console);
    converter::RunConverter(state);
  });
}
