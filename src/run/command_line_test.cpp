#include "run/command_line.h"

#include <gtest/gtest.h>

#include "base/run_end.h"
#include "platform/fake/fake_platform.h"

namespace netloom {
namespace {

TEST(CommandLine, Options) {
  struct Case {
    std::string tail;
    Settings expected;
  };
  auto with = [](auto change) {
    Settings s;
    change(s);
    return s;
  };
  Case cases[] = {
      {"", Settings{}},
      {"/z1 /sAll /oc:\\im\\route.im /nd:\\nodelist\\nodelist.*", with([](Settings& s) {
         s.zoneText = "1";
         s.allMaskText = "All";
         s.outputFileName = "c:\\im\\route.im";
         s.nodelistPattern = "d:\\nodelist\\nodelist.*";
       })},
      {"/Z3 /Z4", with([](Settings& s) { s.zoneText = "4"; })},
      {"/d", with([](Settings& s) { s.debugMode = true; })},
      {"/Dx", with([](Settings& s) { s.debugMode = true; })},
      {"/D /d /Z5", with([](Settings& s) {
         s.debugMode = true;
         s.zoneText = "5";
       })},
      {"/X5 /Z3", with([](Settings& s) { s.zoneText = "3"; })},
      {"/Z", with([](Settings& s) { s.zoneText = ""; })},
      {"/ Z3", Settings{}},
      {"abc /Z3", with([](Settings& s) { s.zoneText = "3"; })},
      {"/Z3\t/D", with([](Settings& s) { s.zoneText = "3\t/D"; })},
      {"/Z2/D", with([](Settings& s) { s.zoneText = "2/D"; })},
      {"/N c:\\nl\\nodelist.*", with([](Settings& s) { s.nodelistPattern = ""; })},
      {"/Nd:/fido/nodelist.*", with([](Settings& s) { s.nodelistPattern = "d:/fido/nodelist.*"; })},
      {"/sAll /rRoute", with([](Settings& s) {
         s.allMaskText = "All";
         s.routeVerb = "Route";
       })},
      {"/O", with([](Settings& s) { s.outputFileName = ""; })},
      {"/Z1  /Z2", with([](Settings& s) { s.zoneText = "2"; })},
      {"x/Z7", with([](Settings& s) { s.zoneText = "7"; })},
  };
  for (const Case& c : cases) {
    FakeTerminal terminal;
    Console console(terminal);
    Settings settings;
    parseCommandLine(c.tail, settings, console);
    EXPECT_EQ(settings.nodelistPattern, c.expected.nodelistPattern) << c.tail;
    EXPECT_EQ(settings.zoneText, c.expected.zoneText) << c.tail;
    EXPECT_EQ(settings.allMaskText, c.expected.allMaskText) << c.tail;
    EXPECT_EQ(settings.routeVerb, c.expected.routeVerb) << c.tail;
    EXPECT_EQ(settings.outputFileName, c.expected.outputFileName) << c.tail;
    EXPECT_EQ(settings.debugMode, c.expected.debugMode) << c.tail;
  }
}

TEST(CommandLine, ReportsOkOrTheDebugSummary) {
  FakeTerminal terminal;
  Console console(terminal);
  Settings settings;
  parseCommandLine("", settings, console);
  EXPECT_EQ(terminal.output, "Parsing commandline... Ok.\n");

  FakeTerminal debugTerminal;
  Console debugConsole(debugTerminal);
  Settings debugSettings;
  parseCommandLine("/d", debugSettings, debugConsole);
  EXPECT_EQ(debugTerminal.output,
            "Parsing commandline...\n"
            " Zone: 2\n"
            " 'All'-string: *\n"
            " Routing-command: route-to\n"
            " Output-filename: ROUTE.FD\n"
            " Nodelist-path and -filename: NODELIST.*\n");
}

TEST(CommandLine, CommandTailJoinsArgumentsAndDropsLeadingBlanks) {
  const char* argv[] = {"netloom", "  /Z3", "/NNODE LIST.*", "/D"};
  EXPECT_EQ(commandTailFrom(4, argv), "/Z3 /NNODE LIST.* /D");
  EXPECT_EQ(commandTailFrom(1, argv), "");
  const char* tabs[] = {"netloom", "\t/Z3"};
  EXPECT_EQ(commandTailFrom(2, tabs), "\t/Z3");
}

TEST(CommandLine, QuestionMarkAnywhereAsksForUsage) {
  for (const char* tail : {"/?", "?", "-?", "/NNODELIST.??1", "/Z2 /O?x"}) {
    EXPECT_TRUE(asksForUsage(tail)) << tail;
  }
  EXPECT_FALSE(asksForUsage("/Z2 /D"));
}

TEST(CommandLine, UsageScreen) {
  FakeTerminal terminal;
  Console console(terminal);
  EXPECT_NO_THROW(showUsage(console));  // runProgram ends the run after it
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t nl; (nl = terminal.output.find('\n', start)) != std::string::npos;
       start = nl + 1) {
    rows.push_back(terminal.output.substr(start, nl - start));
  }
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_TRUE(rows[0].starts_with("NETLOOM v0.06"));
  EXPECT_EQ(rows[6], " " + std::string(65, '~'));
  EXPECT_EQ(rows[7].find("your Nodelist-dir"), 16u);  // meaning in column 17
  EXPECT_EQ(rows[7].find("NODELIST.*"), 49u);         // default in column 50
  EXPECT_EQ(rows[13], "");
  EXPECT_EQ(rows[14], "Example: NETLOOM /nd:\\nodelist\\nodelist.* /z1 /sAll /oc:\\im\\route.im");
}

}  // namespace
}  // namespace netloom
