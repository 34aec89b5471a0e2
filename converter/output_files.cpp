/*
 * Opens and empties the converter's outputs, checking them against the identities of files that
 * must not be written over. A refusal is shown on the screen and thrown as ProgramStop with the
 * same message, and both named files and standard output reach it through RefuseOutput. Failures
 * that are not refused go to ThrowCreateFailed with the error code and the name.
 */
#include "converter/output_files.h"

#include <string>

#include "common/text.h"
#include "platform/errors.h"
#include "platform/file_io.h"

namespace converter {
void CheckCanOpen(ConverterState& state, const platform::FileName& name) {
  RefuseOutput(state, common::UpCaseText(name.Text()));
}

void RefuseOutput(ConverterState& state, std::string_view shownName) {
  std::string message = "Cannot open " + std::string(shownName) + ".  Program halted";
  state.Screen.Write(message);
  state.Screen.WriteLn();
  throw platform::ProgramStop{0, message};
}

void CreateOutput(ConverterState& state, platform::TextWriter& file, const platform::FileName& name,
                  const std::vector<platform::FileId>& protectedFiles, CreateRules rules) {
  using Result = platform::TextWriter::CreateResult;
  int error = 0;
  Result result = rules.KeepContent ? file.TryOpenForWriting(name, protectedFiles, error)
                                    : file.TryCreate(name, protectedFiles, error);
  switch (result) {
    case Result::kCreated:
      return;
    // CheckCanOpen does not return, so a protected file never runs on into the failure case.
    // RefuseAnyFailure only decides which of the two errors a plain failure ends in.
    case Result::kIsProtected:
      CheckCanOpen(state, name);
    case Result::kFailed:
      if (rules.RefuseAnyFailure) CheckCanOpen(state, name);
      platform::ThrowCreateFailed(error, name);
  }
}

std::string ShownOutputName(const ConverterState& state) {
  if (WritesStandardOutput(state)) return std::string(platform::kStandardOutputName);
  return common::UpCaseText((state.Output == OutputKind::kGedcom ? state.GedName : state.FlatName).Text());
}

void UseStandardOutput(ConverterState& state, platform::TextWriter& file,
                       const std::vector<platform::FileId>& protectedFiles) {
  if (file.TryOpenStandardOutput(protectedFiles) == platform::TextWriter::CreateResult::kIsProtected) {
    RefuseOutput(state, platform::kStandardOutputName);
  }
}

void EmptyOutput(platform::TextWriter& file, const platform::FileName& name) {
  int error = 0;
  if (!file.TryTruncate(error)) platform::ThrowCreateFailed(error, name);
}

}  // namespace converter
