#include "converter/output_files.h"

#include <string>

#include "common/text.h"
#include "platform/errors.h"

namespace converter {
namespace {

[[noreturn]] void StopForFailedCreate(int error, std::string_view name) {
  throw platform::RunError(error, "create of " + std::string(name));
}

}  // namespace

void CheckCanOpen(ConverterState& state, std::string_view name) {
  state.Screen.Write("Cannot open " + common::UpCaseText(name) + ".  Program halted");
  state.Screen.WriteLn();
  throw platform::ProgramStop{0};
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
      StopForFailedCreate(error, name);
  }
}

void EmptyOutput(platform::TextWriter& file, std::string_view name) {
  int error = 0;
  if (!file.TryTruncate(error)) StopForFailedCreate(error, name);
}

}  // namespace converter
