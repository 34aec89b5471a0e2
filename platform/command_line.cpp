/*
 * Sorts a program's arguments into options and operands in one pass from left to right.
 * ParseCommandLine resolves long names through FindOption and hands short ones to
 * TakeShortOptions, which moves the shared index on when it uses up the next argument. Both store
 * the option's full name, so Has and Value must be asked with that name, not an abbreviation.
 * Whatever cannot be used is thrown as a UsageError, which ReportUsageError turns into a message
 * and an exit code.
 */
#include "platform/command_line.h"

#include "platform/error_lines.h"
#include "platform/file_io.h"

namespace platform {
namespace {

const OptionSpec& FindOption(std::string_view written, std::string_view name, std::span<const OptionSpec> options) {
  const OptionSpec* found = nullptr;
  int matches = 0;
  for (const OptionSpec& option : options) {
    // An exact name wins even when longer names begin with it: with "out" and "output", "--out" is
    // the first, while "--ou" is ambiguous.
    if (option.Name == name) return option;
    if (option.Name.starts_with(name)) {
      found = &option;
      ++matches;
    }
  }
  if (matches == 1) return *found;
  std::string kind = matches == 0 ? "unrecognized" : "ambiguous";
  throw UsageError(kind + " option '" + std::string(written) + "'");
}

const OptionSpec& FindShortOption(char letter, std::span<const OptionSpec> options) {
  for (const OptionSpec& option : options) {
    // '\0' marks an option without a short form, so it must never match as a letter.
    if (letter != '\0' && option.Short == letter) return option;
  }
  throw UsageError("unrecognized option '-" + std::string(1, letter) + "'");
}

// "-abc": each letter an option; the first that takes a value takes the
// rest of the argument, or the next argument when nothing is left.
void TakeShortOptions(std::span<const std::string> arguments, std::size_t& i, std::span<const OptionSpec> options,
                      CommandLine& line) {
  std::string_view letters = std::string_view(arguments[i]).substr(1);
  for (std::size_t k = 0; k < letters.size(); ++k) {
    const OptionSpec& option = FindShortOption(letters[k], options);
    if (!option.TakesValue) {
      line.Options.push_back({std::string(option.Name), std::nullopt});
      continue;
    }
    // The rest is taken as it stands: "-o=x" gives the value "=x".
    if (k + 1 < letters.size()) {
      line.Options.push_back({std::string(option.Name), std::string(letters.substr(k + 1))});
    } else if (i + 1 < arguments.size()) {
      line.Options.push_back({std::string(option.Name), arguments[++i]});
    } else {
      throw UsageError("option '-" + std::string(1, letters[k]) + "' requires an argument");
    }
    // The letters left over belonged to the value and must not be read as options.
    return;
  }
}

}  // namespace

bool CommandLine::Has(std::string_view name) const {
  for (const Option& option : Options) {
    if (option.Name == name) return true;
  }
  return false;
}

std::optional<std::string> CommandLine::Value(std::string_view name) const {
  std::optional<std::string> value;
  for (const Option& option : Options) {
    // A later occurrence replaces an earlier one even when it has no value, so "--opt=1 --opt"
    // gives none.
    if (option.Name == name) value = option.Value;
  }
  return value;
}

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

CommandLine ParseCommandLine(std::span<const std::string> arguments, std::span<const OptionSpec> options) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (argument == "--") {
      line.Operands.insert(line.Operands.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           arguments.end());
      break;
    }
    // "-" alone is an operand: standard input or output, by custom.
    if (argument.size() < 2 || argument[0] != '-') {
      line.Operands.emplace_back(argument);
      continue;
    }
    if (argument[1] != '-') {
      TakeShortOptions(arguments, i, options, line);
      continue;
    }
    std::string_view body = argument.substr(2);
    std::size_t equals = body.find('=');
    // The position of '=' counts from after the two dashes: in "--out=x" it is 3, and the first 5
    // characters, "--out", are quoted in errors.
    std::string_view written = argument.substr(0, equals == std::string_view::npos ? argument.size() : equals + 2);
    const OptionSpec& option = FindOption(written, body.substr(0, equals), options);
    std::string fullName = "--" + std::string(option.Name);
    if (!option.TakesValue) {
      if (equals != std::string_view::npos) {
        throw UsageError("option '" + fullName + "' doesn't allow an argument");
      }
      line.Options.push_back({std::string(option.Name), std::nullopt});
    } else if (equals != std::string_view::npos) {
      // Only the first '=' divides, so "--out=a=b" gives "a=b", and "--out=" gives an empty value
      // rather than none.
      line.Options.push_back({std::string(option.Name), std::string(body.substr(equals + 1))});
    } else if (option.ValueOptional) {
      // Tested before the next argument is looked at, which therefore stays an argument of its
      // own.
      line.Options.push_back({std::string(option.Name), std::nullopt});
    } else if (i + 1 < arguments.size()) {
      // The next argument is the value whatever it looks like, even "--"; moving the index keeps
      // the loop from reading it again.
      line.Options.push_back({std::string(option.Name), arguments[++i]});
    } else {
      throw UsageError("option '" + fullName + "' requires an argument");
    }
  }
  return line;
}

int ReportUsageError(std::string_view programName, const UsageError& error) {
  std::string name(programName);
  WriteToStream(2, name + ": " + ShownHostText(error.Message) + "\nTry '" + name + " --help'.\n");
  return kUsageExitCode;
}

}  // namespace platform
