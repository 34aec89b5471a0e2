/*
 * Passes the arguments to the converter, whose result becomes the exit code.
 */
#include "converter/command_line.h"
#include "platform/command_line.h"

int main(int argc, char** argv) { return converter::ConverterMain(platform::ArgumentsOf(argc, argv)); }
