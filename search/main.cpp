#include "platform/program.h"
#include "search/driver.h"

int main() {
  return platform::RunConsoleProgram("nuptrax", [](platform::Console& console) {
    search::SearchState state(console);
    search::RunSearch(state);
  });
}
