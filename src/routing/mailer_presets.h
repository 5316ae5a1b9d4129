#ifndef NETLOOM_ROUTING_MAILER_PRESETS_H_
#define NETLOOM_ROUTING_MAILER_PRESETS_H_

#include <span>
#include <string_view>

#include "base/settings.h"

namespace netloom {

/// What a mailer's routing file needs, for --mailer=NAME: the verb, the
/// all-mask, the line limit (empty: none), the statement format (empty: the
/// verb's own layout), the comment text and the points mask.
struct MailerPreset {
  std::string_view name;
  std::string_view verb;
  std::string_view allMask;
  std::string_view lineLimit;
  std::string_view statementFormat;
  std::string_view commentText;
  std::string_view pointsMask;
};

std::span<const MailerPreset> mailerPresets();
/// The preset of that name (letter case ignored), nullptr when none.
const MailerPreset* mailerPreset(std::string_view name);
/// Sets every setting the preset names; the options after it change single
/// ones.
void applyMailerPreset(const MailerPreset& preset, Settings& settings);

}  // namespace netloom

#endif  // NETLOOM_ROUTING_MAILER_PRESETS_H_
