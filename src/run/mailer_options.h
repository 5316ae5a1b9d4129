#ifndef NETLOOM_RUN_MAILER_OPTIONS_H_
#define NETLOOM_RUN_MAILER_OPTIONS_H_

#include <string>
#include <string_view>
#include <vector>

#include "base/settings.h"

namespace netloom {

/// The options that write the routing file in the form a mailer reads:
/// --mailer=NAME (a preset of all of them), --statement=FORMAT,
/// --comment=C and --aka=ADDRESS, each with its value behind '=' or as the
/// next argument; and --new-template, which writes a starter template
/// instead of the routing file.
struct MailerWord {
  std::string name;  // without "--"
  std::string value;
};
struct MailerWords {
  std::vector<MailerWord> words;  // in the order typed
  std::string refusal;            // the row that refuses the run, empty when none
};

/// Whether an argument is one of these options (its value aside).
bool isMailerOption(std::string_view argument);

/// The options among the arguments, each checked, and together: a layout
/// with %AKA% (CrashMail's) needs --aka.
MailerWords readMailerWords(int argc, const char* const* argv);

/// Applies the presets, then (applyMailerSettings) the single settings, so
/// these change what a preset set.
void applyMailerPresets(const MailerWords& mailer, Settings& settings);
void applyMailerSettings(const MailerWords& mailer, Settings& settings);

}  // namespace netloom

#endif  // NETLOOM_RUN_MAILER_OPTIONS_H_
