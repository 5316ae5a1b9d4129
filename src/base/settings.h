#ifndef NETLOOM_BASE_SETTINGS_H_
#define NETLOOM_BASE_SETTINGS_H_

#include <string>
#include <vector>

namespace netloom {

inline constexpr const char* versionText = "v0.06";

/// A word of the command line that changed no setting, or set one to a value
/// that no mailer's option would hold, with the console row that says so.
struct IgnoredWord {
  std::string word;  // as typed
  std::string row;   // at most 80 columns, saying what to do instead
};

/// The run's option values, kept exactly as typed. Read-only once parsed.
struct Settings {
  std::string nodelistPattern = "NODELIST.*";
  std::string zoneText = "2";
  std::string allMaskText = "*";
  std::string routeVerb = "route-to";
  std::string outputFileName = "ROUTE.FD";
  std::string templateFileName = "NETLOOM.CFG";  // --template
  std::string lineLimitText;                     // /L as typed
  float lineLimit = 0;                           // its number when 1 or more: the limit in force
  // How the routing file is written for its mailer (--mailer sets them all).
  std::string statementFormat;    // --statement; empty: "<verb> %VIA% %TARGETS%"
  std::string commentText = ";";  // --comment: begins the file's comment lines
  std::string akaText;            // --aka: the system's own address, for %AKA%
  std::string pointsMask;         // behind each target, for patterns that name points
  std::string mailerName;         // --mailer's preset, empty when none
  bool newTemplate = false;       // --new-template: write a starter template instead
  bool debugMode = false;
  bool checkMode = false;                 // --check: a dry run that reports its findings
  std::string findingsFileName;           // --findings: where --check writes them too
  std::vector<IgnoredWord> ignoredWords;  // in the order typed
  std::vector<std::string> diffFiles;     // --apply-diff: difference files, in the order typed
};

}  // namespace netloom

#endif  // NETLOOM_BASE_SETTINGS_H_
