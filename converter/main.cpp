/*
 * Prepares the standard streams before ConverterMain runs, and returns its result.
 */
#include "converter/command_line.h"
#include "platform/command_line.h"
#include "platform/standard_streams.h"

int main(int argc, char** argv) {
  platform::OpenClosedStandardStreams();
  return converter::ConverterMain(platform::ArgumentsOf(argc, argv));
}
