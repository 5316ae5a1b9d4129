#ifndef NETLOOM_RUN_MAILER_OPTIONS_H_
#define NETLOOM_RUN_MAILER_OPTIONS_H_

#include <string>
#include <string_view>

#include "base/settings.h"

namespace netloom {

// The options that write the routing file in the form a mailer reads, as
// the option table applies them: --mailer=NAME (a preset of all of them),
// --statement=FORMAT, --comment=C, --aka=ADDRESS, and --new-template.

void setMailer(Settings& settings, const std::string& name);
void setStatementFormat(Settings& settings, const std::string& format);
void setCommentText(Settings& settings, const std::string& comment);
void setAka(Settings& settings, const std::string& address);
void setNewTemplate(Settings& settings, const std::string& unused);

/// The row that refuses a value the routing file cannot be written with,
/// empty when the value is fine.
std::string mailerRefusal(std::string_view name);
std::string statementRefusal(std::string_view format);
std::string commentRefusal(std::string_view comment);
std::string akaRefusal(std::string_view address);

/// The row that refuses the settings together, empty when they serve: a
/// layout with %AKA% (CrashMail's) needs --aka.
std::string routingFormRefusal(const Settings& settings);

}  // namespace netloom

#endif  // NETLOOM_RUN_MAILER_OPTIONS_H_
