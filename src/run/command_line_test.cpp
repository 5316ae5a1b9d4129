/*
 * Checks the reading of the command line through its public functions, mostly with tables whose
 * rows run one by one. Each parse gets a fresh fake terminal and fresh settings, so a row sees
 * nothing of the one before; the checks then look at the settings, the terminal's text, or both.
 * Texts and column positions are compared exactly, so a change of wording in the parser or the
 * option table can fail a test here.
 */
#include "run/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/run_end.h"
#include "platform/fake/fake_platform.h"
#include "run/option_table.h"

namespace netloom {
namespace {

// The tail is split at blanks and six settings are compared; the line limit is not among them, so
// a row with /L would need a check of its own. Fields that a row does not change are expected at
// their defaults, which catches a word that sets something it should not.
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
         // The letter's case does not matter, while the value keeps its own: "/sAll" gives "All".
         // Everything after the letter is the value, so the drive letter behind /o belongs to the
         // file name.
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

// The summary takes the place of "Ok.". It shows the defaults here and has no row for the line
// limit, which appears only from a limit of 1.
TEST(CommandLine, ReportsOkOrTheDebugSummary) {
  FakeTerminal terminal;
  Console console(terminal);
  Settings settings;
  parseCommandLine("", settings, console);
  EXPECT_EQ(terminal.output, "Parsing commandline... Ok.\n");

  FakeTerminal debugTerminal;
  Console debugConsole(debugTerminal);
  Settings debugSettings;
  // The /d belongs to the same parse it reports on, so the mode must be read after the words are
  // applied.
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
  // The count must match the array, the program's name included. Blanks inside an argument survive
  // the join but no longer differ from those between arguments: split again, "/NNODE LIST.*" would
  // be two words.
  EXPECT_EQ(commandTailFrom(4, argv), "/Z3 /NNODE LIST.* /D");
  EXPECT_EQ(commandTailFrom(1, argv), "");
  const char* tabs[] = {"netloom", "\t/Z3"};
  EXPECT_EQ(commandTailFrom(2, tabs), "\t/Z3");
}

// A '?' in an option's value counts too, so a file pattern holding one asks for the usage screen.
TEST(CommandLine, QuestionMarkAnywhereAsksForUsage) {
  for (const char* tail : {"/?", "?", "-?", "/NNODELIST.??1", "/Z2 /O?x"}) {
    EXPECT_TRUE(asksForUsage(tail)) << tail;
  }
  EXPECT_FALSE(asksForUsage("/Z2 /D"));
}

// Gives the rows without their newlines. An empty row is kept, but text after the last newline is
// dropped, so a row that was never ended does not appear.
std::vector<std::string> rowsOf(const std::string& output) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t nl; (nl = output.find('\n', start)) != std::string::npos; start = nl + 1) {
    rows.push_back(output.substr(start, nl - start));
  }
  return rows;
}

TEST(CommandLine, UsageScreen) {
  FakeTerminal terminal;
  Console console(terminal);
  EXPECT_NO_THROW(showUsage(console));  // runProgram ends the run after it
  std::vector<std::string> rows = rowsOf(terminal.output);
  // This must stop the test on failure, since the fixed indexes below would read past the end.
  ASSERT_GE(rows.size(), 15u);
  EXPECT_TRUE(rows[0].starts_with("NETLOOM v0.06"));
  // Row 0 is the title, so the fixed rows of showUsage start at 1; a row added among them moves
  // the indexes used here.
  EXPECT_EQ(rows[6], " " + std::string(65, '~'));
  EXPECT_EQ(rows[7].find("your Nodelist-dir"), 16u);  // meaning in column 17
  EXPECT_EQ(rows[7].find("NODELIST.*"), 49u);         // default in column 50
  EXPECT_EQ(rows[12], " /D             Debug-mode (more screen-output)  disabled");
  EXPECT_EQ(rows[13].find("no limit"), 49u);
  EXPECT_TRUE(rows[13].starts_with(" /L<Number>     "));
  EXPECT_EQ(rows[rows.size() - 2], "");
  EXPECT_EQ(rows.back(),
            "Example: NETLOOM /nd:\\nodelist\\nodelist.* /z1 /sAll /oc:\\im\\route.im");
  // showUsage pads its rows but does not shorten them, so a long meaning in the option table fails
  // here.
  for (const std::string& row : rows) EXPECT_LT(row.size(), 80u) << row;
  // Every option of the table has its row, the long form in column 2.
  for (const Option& option : optionTable()) {
    std::string form = " --" + std::string(option.longName);
    if (option.takesValue()) form += "=" + std::string(option.valueName);
    // The blank after the form keeps a name that begins another from matching both rows, and the
    // count of 1 finds missing rows as well as doubled ones.
    EXPECT_EQ(std::ranges::count_if(rows,
                                    [&](const std::string& row) {
                                      return row.starts_with(form + " ") &&
                                             row.ends_with(option.meaning);
                                    }),
              1)
        << form;
  }
}

// Each slash letter and its long form, both spellings, set the same.
TEST(CommandLine, LongFormsSetWhatTheirLettersSet) {
  // longEquals is one argument, longSpaced the option and its value as two; --debug takes no
  // value, so its two lists are alike. An empty value is still a value: "/Z", "--zone=" and
  // "--zone" before an empty argument all set the zone to an empty text.
  struct Case {
    std::string slash;
    std::vector<std::string> longEquals, longSpaced;
  } cases[] = {
      {"/NNODELIST.*", {"--nodelist=NODELIST.*"}, {"--nodelist", "NODELIST.*"}},
      {"/Nd:/fido/nl.*", {"--nodelist=d:/fido/nl.*"}, {"--nodelist", "d:/fido/nl.*"}},
      {"/Z02", {"--zone=02"}, {"--zone", "02"}},
      {"/Z", {"--zone="}, {"--zone", ""}},
      {"/SAll", {"--all=All"}, {"--all", "All"}},
      {"/RRoute", {"--verb=Route"}, {"--verb", "Route"}},
      {"/Oroute.hpt", {"--output=route.hpt"}, {"--output", "route.hpt"}},
      {"/D", {"--debug"}, {"--debug"}},
      {"/L255", {"--limit=255"}, {"--limit", "255"}},
      {"/L0", {"--limit=0"}, {"--limit", "0"}},
  };
  auto parse = [](const CommandWords& words) {
    FakeTerminal terminal;
    Console console(terminal);
    Settings settings;
    parseCommandLine(words, settings, console);
    return std::pair(settings, terminal.output);
  };
  for (const Case& c : cases) {
    auto [slash, slashConsole] = parse({c.slash});
    for (const CommandWords& words : {c.longEquals, c.longSpaced}) {
      auto [other, otherConsole] = parse(words);
      EXPECT_EQ(other.nodelistPattern, slash.nodelistPattern) << c.slash;
      EXPECT_EQ(other.zoneText, slash.zoneText) << c.slash;
      EXPECT_EQ(other.allMaskText, slash.allMaskText) << c.slash;
      EXPECT_EQ(other.routeVerb, slash.routeVerb) << c.slash;
      EXPECT_EQ(other.outputFileName, slash.outputFileName) << c.slash;
      EXPECT_EQ(other.lineLimitText, slash.lineLimitText) << c.slash;
      EXPECT_EQ(other.lineLimit, slash.lineLimit) << c.slash;
      EXPECT_EQ(other.debugMode, slash.debugMode) << c.slash;
      // The rows quote the words as typed and would differ, so only their number is compared:
      // "/L0" and "--limit=0" are each ignored with one row.
      EXPECT_EQ(other.ignoredWords.size(), slash.ignoredWords.size()) << c.slash;
    }
  }
}

TEST(CommandLine, LettersAndLongFormsApplyLeftToRight) {
  // Both fields are compared on each row; one that no word sets stays at its default, "2" or
  // "route-to". The blank in "--verb=route normal" belongs to the value, because a long form is
  // not split at blanks.
  struct Case {
    CommandWords words;
    std::string zone, verb;
  } cases[] = {
      {{"/Z3", "--zone=4"}, "4", "route-to"},
      {{"--zone=4", "/Z3"}, "3", "route-to"},
      {{"--zone", "/Z3"}, "/Z3", "route-to"},  // the next word is the value, whatever it is
      {{"--verb=route normal", "/Z1"}, "1", "route normal"},
      {{"/Rroute", "--verb", "route\tnormal"}, "2", "route\tnormal"},
      {{"--zone=1=2"}, "1=2", "route-to"},
  };
  for (const Case& c : cases) {
    FakeTerminal terminal;
    Console console(terminal);
    Settings settings;
    parseCommandLine(c.words, settings, console);
    EXPECT_EQ(settings.zoneText, c.zone) << c.words[0];
    EXPECT_EQ(settings.routeVerb, c.verb) << c.words[0];
    EXPECT_TRUE(settings.ignoredWords.empty()) << c.words[0];
  }
}

TEST(CommandLine, DashArgumentsAskBeforeAnyRun) {
  // The refusal is about the first bad argument only: with "-Z1" and "--frob" both unknown, the
  // row names -Z1.
  struct Case {
    CommandWords words;
    bool help, version;
    std::string refusal;
  } cases[] = {
      {{"--zone=1", "--check", "/D"}, false, false, ""},
      {{"--help"}, true, false, ""},
      {{"/Z1", "-h"}, true, false, ""},
      {{"--version"}, false, true, ""},
      {{"--zone"}, false, false, "Option --zone lacks its value: write --zone=ZONE"},
      {{"/D", "--nodelist"},
       false,
       false,
       "Option --nodelist lacks its value: write --nodelist=PATTERN"},
      {{"--debug=yes"}, false, false, "Option --debug takes no value: write --debug"},
      {{"--zones=2"}, false, false, "Unknown option --zones=2: options start with /, as in /Z2"},
      {{"-Z1", "--frob"}, false, false, "Unknown option -Z1: options start with /, as in /Z1"},
      {{"--"}, false, false, "Unknown option --: options start with /, as in /Z2"},
      // A value word is no option of its own.
      {{"--verb", "-x"}, false, false, ""},
      {{"--output", "--help"}, false, false, ""},
  };
  for (const Case& c : cases) {
    DashArguments dash = readDashArguments(c.words);
    EXPECT_EQ(dash.help, c.help) << c.words[0];
    EXPECT_EQ(dash.version, c.version) << c.words[0];
    EXPECT_EQ(dash.refusal, c.refusal) << c.words[0];
  }
}

// A '-' for the '/' of a letter is answered with the slash form it meant.
TEST(CommandLine, UnknownOptionShowsTheSlashFormMeant) {
  // A letter of the table gets its own argument back with '/' for '-'. The others get /Z2: X is no
  // letter of the table, "-" has no letter at all, and in "--limit5" a second dash stands in its
  // place.
  struct Case {
    std::string argument, example;
  } cases[] = {
      {"-Z1", "/Z1"},      {"-nNODELIST.*", "/nNODELIST.*"},
      {"-L255", "/L255"},  {"-d", "/d"},
      {"-X5", "/Z2"},      {"-", "/Z2"},
      {"--limit5", "/Z2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unknownOptionText(c.argument),
              "Unknown option " + c.argument + ": options start with /, as in " + c.example);
  }
}

// Every word that sets nothing gets a row, in the order typed.
TEST(CommandLine, IgnoredWordsGetARowEach) {
  // An empty list means that nothing follows the "Ok." row. "x/Z7" belongs there, as text before
  // the '/' is dropped without a row. In "/ Z3" both pieces get a row, since the blank parts the
  // '/' from its letter.
  struct Case {
    CommandWords words;
    std::vector<std::string> rows;
  } cases[] = {
      {{"/Z2", "x/Z7", "/NNODELIST.*", "--all=*", "/L1"}, {}},
      {{"NODELIST.067"}, {"Ignored: NODELIST.067 (a nodelist goes in --nodelist=)"}},
      {{"/X5", "/"},
       {"Ignored: /X5 (no option /X; see netloom --help)",
        "Ignored: / (a letter must follow the /; see netloom --help)"}},
      {{"/srv/fido/NODELIST.074"},
       {"Odd value: /srv/fido/NODELIST.074 (a path? a nodelist goes in --nodelist=)"}},
      {{"--verb=a/b"}, {"Odd value: --verb=a/b (a path? a nodelist goes in --nodelist=)"}},
      {{"/Labc", "/L0", "--limit", "x"},
       {"Ignored: /Labc (the limit must be a number of 1 or more)",
        "Ignored: /L0 (the limit must be a number of 1 or more)",
        "Ignored: --limit x (the limit must be a number of 1 or more)"}},
      {{"/Rroute normal", "abc"},
       {"Ignored: normal (a blank ends a / option: use the -- form)",
        "Ignored: abc (not an option: options start with / or --)"}},
      {{"/ Z3"},
       {"Ignored: / (a letter must follow the /; see netloom --help)",
        "Ignored: Z3 (a blank ends a / option: use the -- form)"}},
      {{"/S/" + std::string(100, 'a') + "z"},
       {"Odd value: /S/" + std::string(9, 'a') + "..." + std::string(11, 'a') +
        "z (a path? a nodelist goes in --nodelist=)"}},
  };
  for (const Case& c : cases) {
    FakeTerminal terminal;
    Console console(terminal);
    Settings settings;
    parseCommandLine(c.words, settings, console);
    std::vector<std::string> rows = rowsOf(terminal.output);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "Parsing commandline... Ok.");
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.end()), c.rows) << c.words[0];
    ASSERT_EQ(settings.ignoredWords.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(settings.ignoredWords[i].row, c.rows[i]);
      // The 104-character word shows the shortening: verdict, advice and punctuation take 52 of 79
      // columns and the dots 3, so 24 are left, 12 for each end.
      EXPECT_LT(c.rows[i].size(), 80u);
    }
  }
}

// A word reported as ignored leaves the limit as the words before it set it.
TEST(CommandLine, AnIgnoredLimitKeepsTheLimitInForce) {
  // "/Labc" alone leaves the default of 0 with an empty text, and before "/L30" it does not block
  // the later value. After "--limit", "-1" is the value although it begins with a dash.
  struct Case {
    CommandWords words;
    float limit;
    std::string text;
  } cases[] = {
      {{"/L40", "/Labc"}, 40, "40"},         {{"--limit=40", "/L0"}, 40, "40"},
      {{"/L40", "--limit", "-1"}, 40, "40"}, {{"/Labc"}, 0, ""},
      {{"/Labc", "/L30"}, 30, "30"},
  };
  for (const Case& c : cases) {
    FakeTerminal terminal;
    Console console(terminal);
    Settings settings;
    parseCommandLine(c.words, settings, console);
    EXPECT_EQ(settings.lineLimit, c.limit) << c.words.back();
    EXPECT_EQ(settings.lineLimitText, c.text) << c.words.back();
    EXPECT_EQ(settings.ignoredWords.size(), 1u) << c.words.back();  // the doubtful word only
  }
}

TEST(CommandLine, IgnoredRowsFollowTheDebugSummary) {
  FakeTerminal terminal;
  Console console(terminal);
  Settings settings;
  // /X is typed first, yet its row comes last: rows are collected during the parse and shown once
  // the summary is complete.
  parseCommandLine(CommandWords{"/X", "/d"}, settings, console);
  EXPECT_EQ(terminal.output,
            "Parsing commandline...\n"
            " Zone: 2\n"
            " 'All'-string: *\n"
            " Routing-command: route-to\n"
            " Output-filename: ROUTE.FD\n"
            " Nodelist-path and -filename: NODELIST.*\n"
            "Ignored: /X (no option /X; see netloom --help)\n");
}

TEST(CommandLine, WordsOfATailAreItsTextBetweenBlanks) {
  EXPECT_EQ(commandWordsOf("/Z3  /NNODE LIST.* "), (CommandWords{"/Z3", "/NNODE", "LIST.*"}));
  EXPECT_EQ(commandWordsOf(""), CommandWords{});
  const char* argv[] = {"netloom", "--verb=route normal", ""};
  // Words from argv keep their inner blanks and an empty argument, both of which would be lost by
  // way of a tail.
  EXPECT_EQ(commandWordsFrom(3, argv), (CommandWords{"--verb=route normal", ""}));
}

}  // namespace
}  // namespace netloom
