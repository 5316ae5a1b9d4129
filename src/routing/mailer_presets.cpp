#include "routing/mailer_presets.h"

#include <string>

#include "text/leading_number.h"
#include "text/text_ops.h"

namespace netloom {

namespace {

// What each reads: the first statement that names a target wins (the most
// specific section for SBBSecho), so every target is written once.
// FrontDoor and InterMail take "route-to <via> <targets>", with '*' and
// "All" for a whole net. hpt and FIDOGATE read '#' comments ('#' alone for
// FIDOGATE, which logs each ';' line); hpt drops a target that does not
// begin with a digit, '*' or '?'. Squish reads 255 characters of a line.
// CrashMail II takes one quoted pattern a ROUTE, with one of the system's
// own addresses; its "2:24/*" is point 0 only, so every pattern names the
// points. SBBSecho routes by a [node:<pattern>] section with "Route =", and
// reads '*' as 0: its mask is ALL.
constexpr MailerPreset Presets[] = {
    {"frontdoor", "route-to", "*", "", "", ";", ""},
    {"intermail", "route-to", "All", "", "", ";", ""},
    {"hpt", "route\tnormal", "*", "", "", "#", ""},
    {"squish", "Route\tNormal", "All", "255", "", ";", ""},
    {"fidogate", "route normal", "*", "", "", "#", ""},
    {"crashmail", "ROUTE", "*", "", "ROUTE \"%TARGET%\" \"%VIA%\" %AKA%", ";", ".*"},
    {"sbbsecho", "Route", "ALL", "", "[node:%TARGET%]\\nRoute = %VIA%", ";", ""},
};

}  // namespace

std::span<const MailerPreset> mailerPresets() { return Presets; }

const MailerPreset* mailerPreset(std::string_view name) {
  for (const MailerPreset& preset : Presets) {
    if (sameTextIgnoringCase(preset.name, name)) return &preset;
  }
  return nullptr;
}

void applyMailerPreset(const MailerPreset& preset, Settings& settings) {
  settings.routeVerb = preset.verb;
  settings.allMaskText = preset.allMask;
  settings.lineLimitText = preset.lineLimit;
  float limit = leadingNumber(preset.lineLimit);
  settings.lineLimit = limit >= 1 ? limit : 0;
  settings.statementFormat = preset.statementFormat;
  settings.commentText = preset.commentText;
  settings.pointsMask = preset.pointsMask;
}

}  // namespace netloom
