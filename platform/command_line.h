#pragma once
// Command lines the usual way: long options, "--opt VALUE" or
// "--opt=VALUE", a unique beginning of a name for the name; short options
// "-o VALUE" or "-oVALUE", several in one argument ("-qo FILE"); operands
// in any place, "--" ending the options.
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The exit code of a command line that cannot be used (EX_USAGE).
inline constexpr int kUsageExitCode = 64;

struct OptionSpec {
  std::string_view Name;
  bool TakesValue = false;
  // The value, when it has one, comes only as "--name=VALUE".
  bool ValueOptional = false;
  // The one-letter form, '\0' for none.
  char Short = '\0';
};

// What is wrong with a command line, in one line.
class UsageError : public std::exception {
 public:
  explicit UsageError(std::string message) : Message(std::move(message)) {}
  const char* what() const noexcept override { return Message.c_str(); }
  std::string Message;
};

struct CommandLine {
  struct Option {
    std::string Name;
    std::optional<std::string> Value;
  };
  // In the order given; Name is the option's full name.
  std::vector<Option> Options;
  std::vector<std::string> Operands;

  bool Has(std::string_view name) const;
  // The value given last; none when the option is missing or came without.
  std::optional<std::string> Value(std::string_view name) const;
};

// The arguments after the program's name.
std::vector<std::string> ArgumentsOf(int argc, char** argv);

CommandLine ParseCommandLine(std::span<const std::string> arguments, std::span<const OptionSpec> options);

// Writes the error and the hint to try --help to standard error; gives the
// exit code.
int ReportUsageError(std::string_view programName, const UsageError& error);

}  // namespace platform
