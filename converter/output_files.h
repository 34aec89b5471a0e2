#pragma once
// Creating the converter's output files, none of them over a file that the
// run reads.
#include <string>
#include <string_view>
#include <vector>

#include "converter/state.h"
#include "platform/dos_names.h"
#include "platform/text_files.h"

namespace converter {

// Reports an output that cannot be created and stops.
[[noreturn]] void CheckCanOpen(ConverterState& state, const platform::FileName& name);
// The same for an output shown as shownName.
[[noreturn]] void RefuseOutput(ConverterState& state, std::string_view shownName);

// The run's output as the messages show it: the file's name in capitals,
// or "standard output".
std::string ShownOutputName(const ConverterState& state);

struct CreateRules {
  // An existing file keeps what it holds until EmptyOutput.
  bool KeepContent = false;
  // Every failure is refused as an output over a protected file is.
  bool RefuseAnyFailure = false;
};

// Creates an output file or stops the run the converter's way: an output
// over one of the protected files is refused with CheckCanOpen's message,
// any other failure is the run-time error "create of NAME".
void CreateOutput(ConverterState& state, platform::TextWriter& file, const platform::FileName& name,
                  const std::vector<platform::FileId>& protectedFiles, CreateRules rules = {});
// Standard output as the run's output, refused as CreateOutput refuses a
// protected file when it is one of them.
void UseStandardOutput(ConverterState& state, platform::TextWriter& file,
                       const std::vector<platform::FileId>& protectedFiles);
// Empties an output created with KeepContent; a failure is the run-time
// error "create of NAME".
void EmptyOutput(platform::TextWriter& file, const platform::FileName& name);

}  // namespace converter
