#include "run/mailer_options.h"

#include <optional>

#include "routing/mailer_presets.h"
#include "routing/statement_layout.h"

namespace netloom {

namespace {

constexpr std::string_view Names[] = {"mailer", "statement", "comment", "aka", "new-template"};
constexpr std::string_view Flags[] = {"new-template"};  // they take no value

bool isFlag(std::string_view name) {
  for (std::string_view flag : Flags) {
    if (name == flag) return true;
  }
  return false;
}

/// The option's name when the argument is "--name" or "--name=...".
std::optional<std::string_view> optionName(std::string_view argument) {
  if (!argument.starts_with("--")) return std::nullopt;
  std::string_view name = argument.substr(2, argument.find('=') - 2);
  for (std::string_view known : Names) {
    if (name == known) return known;
  }
  return std::nullopt;
}

std::string presetNames() {
  std::string names;
  for (const MailerPreset& preset : mailerPresets()) {
    names += names.empty() ? "" : " ";
    names += preset.name;
  }
  return names;
}

/// The row that refuses a value, empty when it is fine.
std::string valueRefusal(const MailerWord& word) {
  const std::string& v = word.value;
  if (word.name == "mailer" && !mailerPreset(v)) {
    return "No mailer " + v + ": " + presetNames();
  }
  if (word.name == "statement") {
    std::string problem;
    if (!StatementLayout::parse(v, problem)) return "--statement: " + problem;
  }
  if (word.name == "comment" && v.size() != 1) {
    return "--comment takes one character, as in --comment=#";
  }
  if (word.name == "aka" &&
      (v.find(':') == std::string::npos || v.find('/') == std::string::npos)) {
    return "--aka takes the system's own address, as in --aka=2:240/1";
  }
  return {};
}

}  // namespace

bool isMailerOption(std::string_view argument) { return optionName(argument).has_value(); }

MailerWords readMailerWords(int argc, const char* const* argv) {
  MailerWords mailer;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    std::optional<std::string_view> name = optionName(argument);
    if (!name) continue;
    std::size_t equals = argument.find('=');
    if (isFlag(*name)) {
      if (equals != std::string_view::npos) {
        mailer.refusal = "--" + std::string(*name) + " takes no value";
        return mailer;
      }
      mailer.words.push_back({std::string(*name), {}});
      continue;
    }
    if (equals == std::string_view::npos && i + 1 >= argc) {
      mailer.refusal =
          "--" + std::string(*name) + " needs a value, as in --" + std::string(*name) + "=VALUE";
      return mailer;
    }
    MailerWord word{std::string(*name), equals == std::string_view::npos
                                            ? std::string(argv[++i])
                                            : std::string(argument.substr(equals + 1))};
    mailer.refusal = valueRefusal(word);
    if (!mailer.refusal.empty()) return mailer;
    mailer.words.push_back(std::move(word));
  }
  Settings settings;
  applyMailerPresets(mailer, settings);
  applyMailerSettings(mailer, settings);
  std::string problem;
  std::optional<StatementLayout> layout = StatementLayout::parse(settings.statementFormat, problem);
  if (layout && layout->usesAka() && settings.akaText.empty()) {
    mailer.refusal = "%AKA% in the statement needs --aka=ADDRESS, the system's own address";
  }
  return mailer;
}

void applyMailerPresets(const MailerWords& mailer, Settings& settings) {
  for (const MailerWord& word : mailer.words) {
    if (word.name != "mailer") continue;
    const MailerPreset& preset = *mailerPreset(word.value);
    applyMailerPreset(preset, settings);
    settings.mailerName = preset.name;
  }
}

void applyMailerSettings(const MailerWords& mailer, Settings& settings) {
  for (const MailerWord& word : mailer.words) {
    if (word.name == "statement") settings.statementFormat = word.value;
    if (word.name == "comment") settings.commentText = word.value;
    if (word.name == "aka") settings.akaText = word.value;
    if (word.name == "new-template") settings.newTemplate = true;
  }
}

}  // namespace netloom
