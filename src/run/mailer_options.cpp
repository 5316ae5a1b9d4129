#include "run/mailer_options.h"

#include <optional>

#include "routing/mailer_presets.h"
#include "routing/statement_layout.h"
#include "text/ftn_address.h"

namespace netloom {

void setMailer(Settings& settings, const std::string& name) {
  const MailerPreset* preset = mailerPreset(name);
  if (!preset) return;  // refused before the run
  applyMailerPreset(*preset, settings);
  settings.mailerName = preset->name;
}

void setStatementFormat(Settings& settings, const std::string& format) {
  settings.statementFormat = format;
}

void setCommentText(Settings& settings, const std::string& comment) {
  settings.commentText = comment;
}

void setAka(Settings& settings, const std::string& address) { settings.akaText = address; }

void setNewTemplate(Settings& settings, const std::string&) { settings.newTemplate = true; }

std::string mailerRefusal(std::string_view name) {
  if (mailerPreset(name)) return {};
  std::string row = "No mailer " + std::string(name) + ":";
  for (const MailerPreset& preset : mailerPresets()) row += " " + std::string(preset.name);
  return row;
}

std::string statementRefusal(std::string_view format) {
  std::string problem;
  return StatementLayout::parse(format, problem) ? "" : "--statement: " + problem;
}

std::string commentRefusal(std::string_view comment) {
  if (comment.size() != 1) return "--comment takes one character, as in --comment=#";
  // Behind a blank or a control character the header's words would begin
  // the line, and a mailer would read them as a command.
  auto byte = static_cast<unsigned char>(comment[0]);
  return byte > ' ' && byte != 0x7F ? "" : "--comment takes a visible character, as in --comment=#";
}

std::string akaRefusal(std::string_view address) {
  // The mailer matches it against its own addresses: it must be one, and a
  // word of the statement.
  return parseFtnAddress(address) ? ""
                                  : "--aka takes the system's own address, as in --aka=2:240/1";
}

std::string routingFormRefusal(const Settings& settings) {
  std::string problem;
  std::optional<StatementLayout> layout = StatementLayout::parse(settings.statementFormat, problem);
  if (layout && layout->usesAka() && settings.akaText.empty()) {
    return "%AKA% in the statement needs --aka=ADDRESS, the system's own address";
  }
  return {};
}

}  // namespace netloom
