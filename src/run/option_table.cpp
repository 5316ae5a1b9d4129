/*
 * Holds the command line's options as one constant table and looks entries up by slash letter or
 * long name. An entry carries the function that puts its value into Settings and, where needed, a
 * check that doubts or refuses the value. The entries only describe: looking one up changes
 * nothing, and the caller runs the checks and apply. The version and help entries have a null
 * apply, so kind must be looked at before apply is called.
 */
#include "run/option_table.h"

#include "run/mailer_options.h"
#include "text/leading_number.h"
#include "text/text_ops.h"

namespace netloom {

namespace {

// No all-mask or route verb of any mailer holds a '/'; a path does, and a
// path there is a nodelist name that lost its /N.
std::string_view doubtSlash(std::string_view value) {
  return value.find('/') == std::string_view::npos ? "" : "a path? a nodelist goes in --nodelist=";
}
std::string_view doubtLineLimit(std::string_view value) {
  return leadingNumber(value) >= 1 ? "" : "the limit must be a number of 1 or more";
}

// Keeps the text as typed beside the number read from it. A number below 1 is stored as 0, so
// "0.5" gives lineLimit 0 while lineLimitText stays "0.5".
void setLineLimit(Settings& s, const std::string& value) {
  s.lineLimitText = value;
  float limit = leadingNumber(value);
  s.lineLimit = limit >= 1 ? limit : 0;
}

// The slash letters in the order of the usage screen, then the long options
// of their own. Each meaning fits the usage row (57 characters at most).
constexpr Option Table[] = {
    {'N', "nodelist", "PATTERN", "same as /N",
     [](Settings& s, const std::string& v) { s.nodelistPattern = v; }},
    {'Z', "zone", "ZONE", "same as /Z", [](Settings& s, const std::string& v) { s.zoneText = v; }},
    {'S', "all", "WORD", "same as /S", [](Settings& s, const std::string& v) { s.allMaskText = v; },
     doubtSlash},
    {'R', "verb", "TEXT", "same as /R; may hold a blank: --verb='route normal'",
     [](Settings& s, const std::string& v) { s.routeVerb = v; }, doubtSlash},
    {'O', "output", "FILE", "same as /O",
     [](Settings& s, const std::string& v) { s.outputFileName = v; }},
    {'D', "debug", "", "same as /D", [](Settings& s, const std::string&) { s.debugMode = true; }},
    {'L', "limit", "N", "same as /L", setLineLimit, doubtLineLimit, Option::Kind::Setting, true},
    {0, "template", "FILE", "the template, instead of NETLOOM.CFG in this directory",
     [](Settings& s, const std::string& v) { s.templateFileName = v; }},
    {0, "check", "", "a dry run: no file written, findings shown (exit 3)",
     [](Settings& s, const std::string&) { s.checkMode = true; }},
    // A findings file is what a check writes.
    {0, "findings", "FILE", "--check, and its problems and notes to FILE",
     [](Settings& s, const std::string& v) {
       s.findingsFileName = v;
       // Naming the file turns check mode on by itself, so --check need not be given too.
       s.checkMode = true;
     }},
    {0, "apply-diff", "FILE", "apply a difference file to its list (several: in turn)",
     [](Settings& s, const std::string& v) { s.diffFiles.push_back(v); }},
    {0, "mailer", "NAME", "preset: hpt squish fidogate crashmail sbbsecho intermail", setMailer,
     nullptr, Option::Kind::Setting, false, mailerRefusal},
    {0, "statement", "FORMAT", "statement layout: %VIA% %TARGETS% %TARGET% %AKA% \\n %%",
     setStatementFormat, nullptr, Option::Kind::Setting, false, statementRefusal},
    {0, "comment", "C", "the comment character written for ';'", setCommentText, nullptr,
     Option::Kind::Setting, false, commentRefusal},
    {0, "aka", "ADDRESS", "this system's own address (CrashMail's %AKA%)", setAka, nullptr,
     Option::Kind::Setting, false, akaRefusal},
    {0, "new-template", "", "write a starter template for the zone instead", setNewTemplate},
    {0, "version", "", "the version row, and nothing else", nullptr, nullptr,
     Option::Kind::Version},
    {0, "help", "", "this screen (so does -h, or a ? anywhere)", nullptr, nullptr,
     Option::Kind::Help},
};

}  // namespace

// The span points into the constant table, which lasts as long as the program, so callers may keep
// it and pointers to its entries.
std::span<const Option> optionTable() { return Table; }

const Option* optionWithLetter(char letter) {
  char upper = static_cast<char>(upperCaseByte(static_cast<unsigned char>(letter)));
  // Entries with only a long name have letter 0. Without this return a zero byte would match the
  // first of them, the template entry.
  if (upper == 0) return nullptr;
  for (const Option& option : Table) {
    if (option.letter == upper) return &option;
  }
  return nullptr;
}

const Option* optionWithLongName(std::string_view name) {
  for (const Option& option : Table) {
    // The whole name must match, case included: neither "Zone" nor "zon" finds the zone entry.
    if (option.longName == name) return &option;
  }
  return nullptr;
}

}  // namespace netloom
