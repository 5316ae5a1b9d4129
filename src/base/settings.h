#ifndef NETLOOM_BASE_SETTINGS_H_
#define NETLOOM_BASE_SETTINGS_H_

#include <string>

namespace netloom {

inline constexpr const char* versionText = "v0.06";

/// The run's option values, kept exactly as typed. Read-only once parsed.
struct Settings {
  std::string nodelistPattern = "NODELIST.*";
  std::string zoneText = "2";
  std::string allMaskText = "*";
  std::string routeVerb = "route-to";
  std::string outputFileName = "ROUTE.FD";
  bool debugMode = false;
};

}  // namespace netloom

#endif  // NETLOOM_BASE_SETTINGS_H_
