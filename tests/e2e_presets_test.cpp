// Each --mailer preset on real world lists, every region of the zone routed
// via its own coordinator: the routing file read back the way that mailer
// reads it (its statement form, comment character, line limit and pattern
// words, the first match winning) must route every target of the zone as
// the nodelist says, and nothing else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "tests/e2e_support.h"

namespace netloom::testing {
namespace {

// Checks the routing files of the mailer presets, the statement options and --new-template. For
// the presets, readZone derives from a nodelist both a template and the via expected for each
// target; checkPresets runs the binary once per row of Mailers, readAsMailer reads the output by
// that row's rules, and the two maps must be equal. A small nodelist with a shared country code
// then pins down exact layouts, the order of options and the refusals. The last tests let the
// binary make a template and run the command line written in it.
const std::string Data = NETLOOM_TEST_DATA;
// The system's own address: passed as --aka and expected back as the last word of the crashmail
// statements.
constexpr const char* Aka = "2:2/9999";

// An empty part between two separators is kept, so field positions hold. A separator at the very
// end adds no empty part, so a file ending in CR LF gives just its lines, each with its CR still
// on.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::stringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) out.push_back(part);
  return out;
}

/// The words of a line, split at blanks and TABs.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::string word;
  // The added blank closes the last word, which saves a step after the loop. Several blanks in a
  // row give no empty words.
  for (char c : line + ' ') {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return out;
}

/// What a target names, whatever the mailer's pattern words: a node
/// ("2:2/5") or a whole net ("2:24/").
using Target = std::string;
// Both parts come from one pass over the nodelist: the template goes to the binary, and via is
// what the binary's output must amount to.
struct Expected {
  std::string templateText;
  std::map<Target, std::string> via;  // the first region's via wins
};

/// A template that routes every region of the zone via its coordinator,
/// and what that routes, read here from the nodelist on its own.
Expected readZone(const std::string& bytes, const std::string& zone) {
  std::vector<std::string> lines = referenceLines(bytes, std::string::npos).lines;
  Expected expected;
  // The list must hold a line for the zone, and a ";" line must close the zone's own nodes,
  // because the next two loops stop at nothing else.
  std::size_t i = 0;
  while (!lines[i].starts_with("Zone," + zone + ",")) ++i;
  // Pairs of country code and node number for the nodes directly under the zone. The zone's own
  // line counts as node 0.
  std::vector<std::pair<long, std::string>> nodes{{countryCode(lines[i]), "0"}};
  for (++i; lines[i] != ";"; ++i)
    nodes.emplace_back(countryCode(lines[i]), split(lines[i], ',')[1]);
  std::string via;
  for (++i; i < lines.size() && !lines[i].starts_with("Zone,"); ++i) {
    std::vector<std::string> f = split(lines[i], ',');
    // A Region line sets the via for itself and for the Host lines below it, until the next Region
    // line.
    if (f[0] == "Region") {
      via = zone + ":" + f[1] + "/0";
      expected.templateText += "; R" + f[1] + " " + via + " %NAME%\r\n";
      for (const auto& [country, node] : nodes) {
        // A code of 0 ties a node to no region, not even to a region whose own code is 0.
        if (country != 0 && country == countryCode(lines[i])) {
          // emplace keeps an entry that is there already. A node whose code fits two regions thus
          // stays with the one listed first, just as a mailer takes the first statement that fits.
          expected.via.emplace(zone + ":" + zone + "/" + node, via);
        }
      }
      // The region's number is a net as well: region 24 of zone 2 gives the target "2:24/", via
      // "2:24/0".
      expected.via.emplace(zone + ":" + f[1] + "/", via);
    } else if (f[0] == "Host") {
      expected.via.emplace(zone + ":" + f[1] + "/", via);
    }
  }
  return expected;
}

// How one mailer reads its routing file. The name is also the value for --mailer, and it selects
// the separate branches in readAsMailer for crashmail and sbbsecho, which have no verb here.
struct Mailer {
  std::string name;
  char comment;
  std::string verb;         // the statement's first words; empty: no statement list
  std::string netPattern;   // what follows "<zone>:<net>/" in a whole-net pattern
  std::string nodePattern;  // what follows a node's number
  std::size_t lineLimit;    // what the mailer reads of a line
};

// A line limit of 0 turns the length check off. checkPresets loops over this table, so a preset
// without a row here is not tested against the real lists.
const Mailer Mailers[] = {
    {"frontdoor", ';', "route-to", "*", "", 0},
    {"intermail", ';', "route-to", "All", "", 0},
    {"hpt", '#', "route\tnormal", "*", "", 0},
    {"squish", ';', "Route\tNormal", "All", "", 255},
    {"fidogate", '#', "route normal", "*", "", 32768},
    {"crashmail", ';', "", "*.*", ".*", 4000},
    {"sbbsecho", ';', "", "ALL", "", 2048},
};

/// The target a pattern names, or "" when it is not in the mailer's form.
Target targetOf(const Mailer& mailer, const std::string& pattern) {
  std::size_t slash = pattern.find('/');
  if (slash == std::string::npos) return "";
  std::string head = pattern.substr(0, slash + 1);
  std::string rest = pattern.substr(slash + 1);
  // Must come before the node form: crashmail's "*.*" also ends with ".*", would be cut to "*" and
  // then be refused for not being a number.
  if (rest == mailer.netPattern) return head;
  if (!rest.ends_with(mailer.nodePattern)) return "";
  rest.resize(rest.size() - mailer.nodePattern.size());
  // Refuses another mailer's pattern word too, such as "All" where this mailer writes "*".
  if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos) return "";
  return head + rest;
}

/// The routing file read as the mailer reads it: each target with the via
/// of the first statement (or section) that names it. Every line that is
/// not a statement must be empty or a comment.
void readAsMailer(const Mailer& mailer, const std::string& file,
                  std::map<Target, std::string>& via) {
  // The patterns seen so far, for the two mailers that write one statement or section per target.
  // There a second one for the same target is an error, because the first would win.
  std::set<std::string> sections;
  std::vector<std::string> lines = split(file, '\n');
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    EXPECT_TRUE(line.ends_with('\r')) << mailer.name << ": " << line;
    line.pop_back();
    if (mailer.lineLimit > 0) {
      EXPECT_LE(line.size(), mailer.lineLimit) << mailer.name << ": " << line;
    }
    // Only the mailer's own comment character counts. A ';' line in an hpt file goes on to the
    // statement checks and fails there.
    if (line.empty() || line[0] == mailer.comment) continue;
    auto take = [&](const std::string& pattern, const std::string& to) {
      Target target = targetOf(mailer, pattern);
      EXPECT_NE(target, "") << mailer.name << ": pattern " << pattern << " in " << line;
      // Keeps the first via for a target and ignores later ones, as a mailer does. A pattern in
      // the wrong form lands under the empty key, so the final comparison of the maps fails as
      // well.
      via.emplace(target, to);
    };
    if (mailer.name == "crashmail") {
      // ROUTE "<pattern>" "<dest>" <aka>
      std::vector<std::string> w = words(line);
      // A failing ASSERT returns from the function it stands in, which therefore has to be void;
      // that is why the result goes out through via. The caller carries on and compares what was
      // read until then.
      ASSERT_EQ(w.size(), 4u) << line;
      EXPECT_EQ(w[0], "ROUTE");
      ASSERT_TRUE(w[1].size() > 2 && w[1].front() == '"' && w[1].back() == '"') << line;
      ASSERT_TRUE(w[2].size() > 2 && w[2].front() == '"' && w[2].back() == '"') << line;
      EXPECT_EQ(w[3], Aka);
      EXPECT_TRUE(sections.insert(w[1]).second) << "a second ROUTE for " << w[1];
      take(w[1].substr(1, w[1].size() - 2), w[2].substr(1, w[2].size() - 2));
    } else if (mailer.name == "sbbsecho") {
      // [node:<pattern>], then Route = <via>
      ASSERT_TRUE(line.starts_with("[node:") && line.ends_with("]")) << line;
      ASSERT_LT(i + 1, lines.size());
      // Takes the Route line together with its section, so the loop does not meet it as a
      // statement of its own.
      std::string route = lines[++i];
      ASSERT_TRUE(route.starts_with("Route = ")) << route;
      // 6 is the length of "[node:", and 7 adds the closing bracket: "[node:2:24/ALL]" has 15
      // characters and gives the 8 of "2:24/ALL".
      std::string pattern = line.substr(6, line.size() - 7);
      EXPECT_TRUE(sections.insert(pattern).second) << "a second section " << line;
      EXPECT_EQ(pattern.find('*'), std::string::npos) << line;
      // Only the section line has lost its CR, so 9 stands for the 8 of "Route = " and the CR:
      // "Route = 2:24/0\r" gives "2:24/0".
      take(pattern, route.substr(8, route.size() - 9));
    } else {
      ASSERT_TRUE(line.starts_with(mailer.verb + " ")) << mailer.name << ": " << line;
      // The verb goes first, because "route normal" is two words and would otherwise push the via
      // out of w[0].
      std::vector<std::string> w = words(line.substr(mailer.verb.size()));
      if (mailer.name == "squish") {
        // The verb is no longer in w; the 2 puts back "Route" and "Normal", so the whole statement
        // has at most 64 words.
        EXPECT_LE(w.size() + 2, 64u) << line;
      }
      ASSERT_GE(w.size(), 2u) << line;
      for (std::size_t t = 1; t < w.size(); ++t) {
        // hpt drops a target that does not begin with a digit, '*' or '?'.
        EXPECT_NE(std::string("0123456789").find(w[t][0]), std::string::npos) << line;
        take(w[t], w[0]);
      }
    }
  }
}

void checkPresets(const std::string& bytes, const std::string& listName, const std::string& zone) {
  Expected expected = readZone(bytes, zone);
  // A zone read wrongly could leave almost nothing to expect, and an empty map would agree with an
  // empty routing file.
  ASSERT_GT(expected.via.size(), 10u);
  for (const Mailer& mailer : Mailers) {
    Netloom netloom("", expected.templateText);
    netloom.dir.write(listName, bytes);
    std::vector<std::string> arguments{"/Z" + zone, "--mailer=" + mailer.name, "/Oroute.out"};
    if (mailer.name == "crashmail") arguments.push_back(std::string("--aka=") + Aka);
    RunOutcome outcome = netloom(arguments);
    ASSERT_EQ(outcome.exitStatus, 0) << mailer.name << "\n" << outcome.console;
    std::string file = netloom.dir.read("route.out");
    if (mailer.name == "fidogate") {
      // FIDOGATE logs every line it does not know, a ';' line among them.
      EXPECT_EQ(file.find("\n;"), std::string::npos);
      // The search above needs a line end before the ';', so the first line of the file has to be
      // checked on its own.
      EXPECT_FALSE(file.starts_with(";"));
    }
    std::map<Target, std::string> via;
    readAsMailer(mailer, file, via);
    // Equal maps cover both directions: no target of the zone is missing or has another via, and
    // no further target is routed.
    EXPECT_EQ(via, expected.via) << mailer.name << " on " << listName << " zone " << zone;
  }
}

TEST(MailerPresets, World1996ZonesOneAndTwo) {
  // Its notice does not let the project ship it: the test takes it from the
  // folder of further lists, and is skipped without one.
  const std::string folder = NETLOOM_EXTRA_NODELISTS;
  // With no folder set, the name must not be appended, or the test would look for /nodelist.362 in
  // the root directory.
  std::string bytes = folder.empty() ? "" : readFile(folder + "/nodelist.362");
  if (bytes.empty()) {
    GTEST_SKIP() << "nodelist.362 is not here; set the CMake cache variable "
                    "NETLOOM_EXTRA_NODELISTS to the folder that holds it";
  }
  checkPresets(bytes, "NODELIST.362", "1");
  checkPresets(bytes, "NODELIST.362", "2");
}

TEST(MailerPresets, Daily2025ZoneTwo) {
  checkPresets(readFile(Data + "/NODELIST.067"), "NODELIST.067", "2");
}

}  // namespace
}  // namespace netloom::testing

namespace netloom::testing {
namespace {

// Two regions share the country code of independent node 2:2/100.
const std::string SharedCodeNodelist =
    crlf({";A Test nodelist", "Zone,2,Test_Zone,Town,Zone_Coordinator,99-10-555-100,9600,CM",
          ",100,Node_Hundred,Town,Sysop,31-20-555-100,9600,CM", ";",
          "Region,24,North_Shore,Town,Coordinator,31-30-555-124,9600,CM",
          "Host,240,Net_240,Town,Host,31-40-555-240,9600,CM",
          "Region,25,East_Hills,Town,Coordinator,31-30-555-125,9600,CM",
          "Host,250,Net_250,Town,Host,31-40-555-250,9600,CM"}) +
    "\x1A";
// The last line is a statement written by hand. It must come out unchanged whatever the options
// say, while the ';' of the comment lines above it follows --comment.
const std::string SharedCodeTemplate =
    crlf({"; routes", "; R24 2:240/0 %NAME%", "; R25 2:250/0", "route-to 2:2/2 2:*"});

// Node 2:2/100 fits both regions. A statement with %TARGETS% names it under R24 and again under
// R25; where each target has its own statement, it appears under R24 alone, since a second one
// would never be reached.
TEST(MailerOptions, StatementLayoutsAndTheCommentText) {
  struct Case {
    std::vector<std::string> arguments;
    std::string body;  // after the timestamp line
  } cases[] = {
      {{},
       "; Source: NODELIST.073\r\n;\r\n; DO NOT CHANGE THIS FILE! CHANGE NETLOOM.CFG "
       "INSTEAD!!!\r\n;\r\n\r\n; routes\r\n; R24 2:240/0 North Shore\r\n"
       "route-to 2:240/0 2:2/100 2:24/* 2:240/*\r\n; R25 2:250/0\r\n"
       "route-to 2:250/0 2:2/100 2:25/* 2:250/*\r\nroute-to 2:2/2 2:*\r\n" +
           Footer},
      {{"--comment=#", "--statement=%VIA%: %TARGET%", "/SAll"},
       "# Source: NODELIST.073\r\n#\r\n# DO NOT CHANGE THIS FILE! CHANGE NETLOOM.CFG "
       "INSTEAD!!!\r\n#\r\n\r\n# routes\r\n# R24 2:240/0 North Shore\r\n"
       "2:240/0: 2:2/100\r\n2:240/0: 2:24/All\r\n2:240/0: 2:240/All\r\n# R25 2:250/0\r\n"
       "2:250/0: 2:25/All\r\n2:250/0: 2:250/All\r\nroute-to 2:2/2 2:*\r\n"
       "\r\n#\r\n# DO NOT CHANGE THIS FILE! CHANGE NETLOOM.CFG INSTEAD!!!\r\n#\r\n"},
      {{"--statement", "%TARGETS% 100%% via %VIA%\\n.", "/L31"},
       "; Source: NODELIST.073\r\n;\r\n; DO NOT CHANGE THIS FILE! CHANGE NETLOOM.CFG "
       "INSTEAD!!!\r\n;\r\n\r\n; routes\r\n; R24 2:240/0 North Shore\r\n"
       "2:2/100 2:24/* 100% via 2:240/0\r\n.\r\n2:240/* 100% via 2:240/0\r\n.\r\n"
       "; R25 2:250/0\r\n2:2/100 2:25/* 100% via 2:250/0\r\n.\r\n2:250/* 100% via 2:250/0\r\n"
       ".\r\nroute-to 2:2/2 2:*\r\n" +
           Footer},
      {{"--mailer=sbbsecho"},
       "; Source: NODELIST.073\r\n;\r\n; DO NOT CHANGE THIS FILE! CHANGE NETLOOM.CFG "
       "INSTEAD!!!\r\n;\r\n\r\n; routes\r\n; R24 2:240/0 North Shore\r\n"
       "[node:2:2/100]\r\nRoute = 2:240/0\r\n[node:2:24/ALL]\r\nRoute = 2:240/0\r\n"
       "[node:2:240/ALL]\r\nRoute = 2:240/0\r\n; R25 2:250/0\r\n[node:2:25/ALL]\r\n"
       "Route = 2:250/0\r\n[node:2:250/ALL]\r\nRoute = 2:250/0\r\nroute-to 2:2/2 2:*\r\n" +
           Footer},
      // A single setting after the preset changes that one alone.
      {{"--mailer=crashmail", "--aka=2:240/1", "--comment=#"},
       "# Source: NODELIST.073\r\n#\r\n# DO NOT CHANGE THIS FILE! CHANGE NETLOOM.CFG "
       "INSTEAD!!!\r\n#\r\n\r\n# routes\r\n# R24 2:240/0 North Shore\r\n"
       "ROUTE \"2:2/100.*\" \"2:240/0\" 2:240/1\r\nROUTE \"2:24/*.*\" \"2:240/0\" 2:240/1\r\n"
       "ROUTE \"2:240/*.*\" \"2:240/0\" 2:240/1\r\n# R25 2:250/0\r\n"
       "ROUTE \"2:25/*.*\" \"2:250/0\" 2:240/1\r\nROUTE \"2:250/*.*\" \"2:250/0\" 2:240/1\r\n"
       "route-to 2:2/2 2:*\r\n\r\n#\r\n# DO NOT CHANGE THIS FILE! CHANGE NETLOOM.CFG "
       "INSTEAD!!!\r\n#\r\n"},
  };
  for (const Case& c : cases) {
    Netloom netloom(SharedCodeNodelist, SharedCodeTemplate);
    RunOutcome outcome = netloom(c.arguments);
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.console;
    EXPECT_TRUE(outcome.console.starts_with("Parsing commandline... Ok.\nLooking for nodelist"))
        << outcome.console;
    std::string file = netloom.dir.read("ROUTE.FD");
    // The body begins with the comment character in use, so the timestamp line is held to the same
    // one.
    ASSERT_TRUE(file.starts_with(c.body.substr(0, 1) + " Generated by NETLOOM on "))
        << file.substr(0, 60);
    // The first line holds the time of the run and cannot be compared; the 2 steps over its CR LF.
    EXPECT_EQ(file.substr(file.find("\r\n") + 2), c.body) << c.arguments.size();
  }
}

TEST(MailerOptions, AppliedLeftToRightWithTheSlashOptions) {
  struct Case {
    std::vector<std::string> arguments;
    std::string firstStatement;
  } cases[] = {
      {{"--mailer=squish"}, "Route\tNormal 2:240/0 2:2/100 2:24/All 2:240/All"},
      {{"--mailer", "SQUISH"}, "Route\tNormal 2:240/0 2:2/100 2:24/All 2:240/All"},
      {{"--mailer=squish", "/L30", "/S*"}, "Route\tNormal 2:240/0 2:2/100"},
      {{"/L30", "/S*", "--mailer=squish"}, "Route\tNormal 2:240/0 2:2/100 2:24/All 2:240/All"},
      {{"--mailer=hpt", "--verb=route crash"}, "route crash 2:240/0 2:2/100 2:24/* 2:240/*"},
      {{"--statement=%VIA% %TARGETS%", "--mailer=frontdoor"},
       "route-to 2:240/0 2:2/100 2:24/* 2:240/*"},
  };
  for (const Case& c : cases) {
    Netloom netloom(SharedCodeNodelist, SharedCodeTemplate);
    RunOutcome outcome = netloom(c.arguments);
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.console;
    std::vector<std::string> lines = split(netloom.dir.read("ROUTE.FD"), '\n');
    ASSERT_GT(lines.size(), 8u);
    // The first eight lines are the timestamp, four header lines, an empty line, "; routes" and
    // the R24 line, so index 8 is the first statement. split leaves its CR on.
    EXPECT_EQ(lines[8], c.firstStatement + "\r") << c.arguments.front();
  }
}

TEST(MailerOptions, CheckCountsANodeOnceWhereEachTargetIsWrittenOnce) {
  // 2:2/100 shares the country code of regions 24 and 25.
  for (bool onePerTarget : {false, true}) {
    Netloom netloom(SharedCodeNodelist, SharedCodeTemplate);
    std::vector<std::string> arguments{"--check"};
    if (onePerTarget) arguments.push_back("--mailer=sbbsecho");
    RunOutcome outcome = netloom(arguments);
    // One comparison covers both directions: the remark must appear with the default statement,
    // which names the node twice, and must be absent with sbbsecho, which writes it once.
    EXPECT_EQ(
        outcome.console.find("independent node is in every route statement") != std::string::npos,
        !onePerTarget)
        << outcome.console;
  }
}

TEST(MailerOptions, RefusedBeforeAnyFileIsTouched) {
  // A missing --aka can be judged only once all options are read, since it may follow the preset,
  // as in the layout test above. "2:24O/1" has the letter O in its net number, and "2:240/" has no
  // node.
  struct Case {
    std::vector<std::string> arguments;
    std::string row;
  } cases[] = {
      {{"--mailer=crashmail"},
       "%AKA% in the statement needs --aka=ADDRESS, the system's own address"},
      {{"--statement=%VIA% %TARGET% %AKA%", "/Z2"},
       "%AKA% in the statement needs --aka=ADDRESS, the system's own address"},
      {{"--mailer=binkd"},
       "No mailer binkd: frontdoor intermail hpt squish fidogate crashmail "
       "sbbsecho"},
      {{"--statement=route %TARGETS%"}, "--statement: the statement needs %VIA%"},
      {{"--statement=%VIA% 5% %TARGETS%"},
       "--statement: a '%' that begins none of %VIA% %TARGETS% %TARGET% %AKA% %%"},
      {{"--comment=//"}, "--comment takes one character, as in --comment=#"},
      {{"--comment= "}, "--comment takes a visible character, as in --comment=#"},
      {{"--comment=\t"}, "--comment takes a visible character, as in --comment=#"},
      {{"--aka=me"}, "--aka takes the system's own address, as in --aka=2:240/1"},
      {{"--aka=2:240/1 2:240/2"}, "--aka takes the system's own address, as in --aka=2:240/1"},
      {{"--aka=2:24O/1"}, "--aka takes the system's own address, as in --aka=2:240/1"},
      {{"--aka=2:240/"}, "--aka takes the system's own address, as in --aka=2:240/1"},
      {{"/Z2", "--mailer"}, "Option --mailer lacks its value: write --mailer=NAME"},
  };
  for (const Case& c : cases) {
    Netloom netloom(SharedCodeNodelist, SharedCodeTemplate);
    RunOutcome outcome = netloom(c.arguments);
    EXPECT_EQ(outcome.exitStatus, 2) << c.row;
    // The whole console is compared, so not even "Parsing commandline... Ok." may come before the
    // refusal.
    EXPECT_EQ(outcome.console, c.row + "\n");
    EXPECT_FALSE(netloom.dir.exists("ROUTE.FD")) << c.row;
  }
}

}  // namespace
}  // namespace netloom::testing

namespace netloom::testing {
namespace {

TEST(NewTemplate, RoutesEveryRegionOfTheZoneAndIsNeverReplaced) {
  // The third case types no /Z, yet its run line has /Z2: the zone in use is written out. The
  // nodelist pattern stands in single quotes so that the shell does not expand its '*'.
  struct Case {
    std::string list;
    std::string zone;
    std::vector<std::string> options;  // beside --new-template
    std::size_t regions;
    std::string runLine;
  } cases[] = {
      {"NODELIST.122", "2", {"/Z2"}, 18, "netloom '/NNODELIST.*' /Z2"},
      {"NODELIST.122",
       "1",
       {"/Z1", "--mailer=hpt", "/Oroute.hpt"},
       10,
       "netloom '/NNODELIST.*' /Z1 --mailer=hpt /Oroute.hpt"},
      {"NODELIST.067",
       "2",
       {"--mailer=crashmail", "--aka=2:2/9999"},
       16,
       "netloom '/NNODELIST.*' /Z2 --mailer=crashmail --aka=2:2/9999"},
  };
  for (const Case& c : cases) {
    Netloom netloom("", "");
    netloom.dir.write(c.list, readFile(Data + "/" + c.list));
    std::vector<std::string> arguments = c.options;
    arguments.push_back("--new-template");
    RunOutcome outcome = netloom(arguments);
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.console;
    EXPECT_TRUE(outcome.console.ends_with(
        "Looking for Regions/Nets... Ok.\nOpening file <NETLOOM.CFG> for output... Ok.\n"
        "Writing a template for zone " +
        c.zone + "... Ok.\nNETLOOM done.\n"))
        << outcome.console;
    // Kept for the last check of the case, after the template has been used and a second call has
    // been refused.
    const std::string made = netloom.dir.read("NETLOOM.CFG");
    std::vector<std::string> lines = split(made, '\n');
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "; NETLOOM template for zone " + c.zone + " of " + c.list + "\r");
    EXPECT_EQ(lines[1], "; Run: " + c.runLine + "\r");
    std::size_t directives = 0;
    for (const std::string& line : lines) {
      // The run line begins with "; R" as well and would be counted as a region.
      if (!line.starts_with("; R") || line.starts_with("; Run:")) continue;
      ++directives;
      // "; R<region> <zone>:<region>/0 %NAME%": via the region's coordinator.
      std::string region = line.substr(3, line.find(' ', 3) - 3);
      // Building the line again from its region number checks the via, the name mark and the line
      // end at once: 24 in zone 2 must give "; R24 2:24/0 %NAME%".
      EXPECT_EQ(line, "; R" + region + " " + c.zone + ":" + region + "/0 %NAME%\r");
    }
    EXPECT_EQ(directives, c.regions);
    EXPECT_EQ(lines.back(), "; uplink: the mailers take the first statement that fits.\r");

    // Its own command line, with /D: every region routed.
    std::string command = "cd '" + netloom.dir.path() + "' && " + NETLOOM_BINARY +
                          c.runLine.substr(std::string("netloom").size()) +
                          " /D </dev/null >console.txt";
    ASSERT_EQ(shell("bash -c \"" + command + "\""), 0) << command;
    std::string console = netloom.dir.read("console.txt");
    // The heading is followed directly by the closing line, so the list of unrouted regions is
    // empty.
    EXPECT_NE(console.find("\n Unrouted Regions in Zone " + c.zone + ":\nNETLOOM done.\n"),
              std::string::npos)
        << console;

    // A second call refuses and leaves the file as it was.
    outcome = netloom(arguments);
    EXPECT_EQ(outcome.exitStatus, 58);
    EXPECT_TRUE(outcome.console.ends_with(
        "Opening file <NETLOOM.CFG> for output...\nError 58 at pgm-ctr: 20\n"
        "NETLOOM.CFG is there already: a new template never replaces a file\n"))
        << outcome.console;
    EXPECT_EQ(netloom.dir.read("NETLOOM.CFG"), made);
  }
}

}  // namespace
}  // namespace netloom::testing

namespace netloom::testing {
namespace {

TEST(NewTemplate, ItsRunLineWritesTheRoutingFileAskedFor) {
  // The same routing file from the options typed and from the template's
  // own command line.
  const std::vector<std::vector<std::string>> cases = {
      {"--template=my routes.cfg"},
      {"--template=it's.cfg", "--mailer=hpt"},
      {"--template=a.cfg", "--mailer=squish", "/L200", "--comment=%"},
      {"--template=b.cfg", "/RRoute Crash", "/SWorld", "--statement=%VIA%: %TARGET%"},
      {"--template=c.cfg", "--mailer=sbbsecho", "--verb=route normal", "--all=*"},
      {"--template=d.cfg", "--nodelist=lists here/NODELIST.*", "--output=my routes"},
  };
  // Names and values with a blank, and the name with an apostrophe, survive only if the template's
  // run line quotes them for the shell.
  for (const std::vector<std::string>& options : cases) {
    Netloom netloom("", "");
    netloom.dir.write("NODELIST.122", readFile(Data + "/NODELIST.122"));
    std::filesystem::create_directory(netloom.dir.pathOf("lists here"));
    // The same list lies in both places: the last case looks in the folder with the blank in its
    // name, the others in the working folder.
    netloom.dir.write("lists here/NODELIST.122", readFile(Data + "/NODELIST.122"));
    std::string routingFile = "ROUTE.FD";
    for (const std::string& option : options) {
      // Only the last case names its output; the others write the default file.
      if (option.starts_with("--output="))
        routingFile = option.substr(std::string("--output=").size());
    }
    std::vector<std::string> arguments = options;
    arguments.push_back("--new-template");
    RunOutcome outcome = netloom(arguments);
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.console;
    // The same options without --new-template: this run reads the template just made and writes
    // the routing file that serves as the standard.
    outcome = netloom(options);
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.console;
    // All but the first line, which holds the time.
    auto routes = [&] {
      std::string file = netloom.dir.read(routingFile);
      // Without a line end find gives npos, and substr would throw; min turns that into an empty
      // text, which the size check then catches.
      return file.substr(std::min(file.find('\n'), file.size()));
    };
    const std::string asked = routes();
    ASSERT_GT(asked.size(), 1000u);
    // Without this, a second run that wrote nothing, or wrote to another name, would be compared
    // with the first run's file and pass.
    std::filesystem::remove(netloom.dir.pathOf(routingFile));

    // Relies on --template= being the first option in all the cases.
    std::string templateName = options.front().substr(std::string("--template=").size());
    std::string runLine = split(netloom.dir.read(templateName), '\n').at(1);
    ASSERT_TRUE(runLine.starts_with("; Run: netloom ")) << runLine;
    // Cuts up to "netloom" but leaves the blank behind it, so the rest can follow the quoted path
    // of the binary directly.
    runLine = runLine.substr(std::string("; Run: netloom").size());
    runLine.pop_back();  // its CR
    // Goes through a script file, because the run line may hold quotes of its own that would clash
    // with those of a bash -c "..." call.
    netloom.dir.write("run.sh", "cd '" + netloom.dir.path() + "' && '" + NETLOOM_BINARY + "'" +
                                    runLine + " </dev/null >console.txt\n");
    ASSERT_EQ(shell("bash '" + netloom.dir.path() + "/run.sh'"), 0) << runLine;
    EXPECT_EQ(routes(), asked) << runLine;
  }
}

TEST(NewTemplate, ADanglingLinkOfTheNameIsNotWrittenThrough) {
  Netloom netloom(WorkedNodelist, "");
  // A check that follows links would find no file here, and a plain creating open would then make
  // elsewhere.cfg through the link. The name itself has to count as taken.
  ASSERT_EQ(shell("ln -s elsewhere.cfg '" + netloom.dir.path() + "/NETLOOM.CFG'"), 0);
  RunOutcome outcome = netloom({"--new-template"});
  EXPECT_EQ(outcome.exitStatus, 58) << outcome.console;
  EXPECT_FALSE(netloom.dir.exists("elsewhere.cfg"));
}

}  // namespace
}  // namespace netloom::testing
