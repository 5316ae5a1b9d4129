#ifndef NETLOOM_RUN_OPTION_TABLE_H_
#define NETLOOM_RUN_OPTION_TABLE_H_

#include <span>
#include <string>
#include <string_view>

#include "base/settings.h"

namespace netloom {

/// One option of the command line. Its slash letter and its long form share
/// one entry, so both always set the same thing. A new option is one more
/// entry in the table of option_table.cpp; the parser and the usage screen
/// take it from there.
struct Option {
  enum class Kind { Setting, Help, Version };
  char letter;                 // the slash letter (upper case), 0 when none
  std::string_view longName;   // without the "--"
  std::string_view valueName;  // for the usage screen; empty: takes no value
  std::string_view meaning;    // the usage row's text after the option
  /// Applies a value to the settings (Kind::Setting only).
  void (*apply)(Settings& settings, const std::string& value) = nullptr;
  /// For a value no mailer's option would hold: what to do instead, shown
  /// on the row that names the word. Empty when the value is fine.
  std::string_view (*doubt)(std::string_view value) = nullptr;
  Kind kind = Kind::Setting;
  bool doubtfulValueIgnored = false;  // a doubtful value sets nothing
  /// For a value the run cannot work with: the row that refuses the run
  /// before any file is touched (exit status 2). Empty when it is fine.
  std::string (*refusal)(std::string_view value) = nullptr;

  bool takesValue() const { return !valueName.empty(); }
};

std::span<const Option> optionTable();
/// The entry of a slash letter (any case), nullptr when there is none.
const Option* optionWithLetter(char letter);
/// The entry of a long name (without "--"), nullptr when there is none.
const Option* optionWithLongName(std::string_view name);

}  // namespace netloom

#endif  // NETLOOM_RUN_OPTION_TABLE_H_
