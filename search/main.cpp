#include "platform/program.h"
#include "search/driver.h"

int main() { return platform::RunConsoleProgram("nuptrax", search::RunSearchProgram); }
