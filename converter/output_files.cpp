#include "converter/output_files.h"

#include <string>

#include "common/text.h"
#include "platform/errors.h"
#include "platform/file_io.h"

namespace converter {
void CheckCanOpen(ConverterState& state, std::string_view name) {
  state.Screen.Write("Cannot open " + common::UpCaseText(name) + ".  Program halted");
  state.Screen.WriteLn();
  throw platform::ProgramStop{};
}

void CreateOutput(ConverterState& state, platform::TextWriter& file, std::string_view name,
                  const std::vector<platform::FileId>& protectedFiles, CreateRules rules) {
  using Result = platform::TextWriter::CreateResult;
  int error = 0;
  Result result = rules.KeepContent ? file.TryOpenForWriting(name, protectedFiles, error)
                                    : file.TryCreate(name, protectedFiles, error);
  switch (result) {
    case Result::kCreated:
      return;
    case Result::kIsProtected:
      CheckCanOpen(state, name);
    case Result::kFailed:
      if (rules.RefuseAnyFailure) CheckCanOpen(state, name);
      platform::ThrowCreateFailed(error, name);
  }
}

void EmptyOutput(platform::TextWriter& file, std::string_view name) {
  int error = 0;
  if (!file.TryTruncate(error)) platform::ThrowCreateFailed(error, name);
}

}  // namespace converter
