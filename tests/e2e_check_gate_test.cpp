// --check as the weekly gate: real lists, every region routed via its
// coordinator and a catch-all at the end, pass with notes only; a via that
// is wrong in one way is one problem; the rows fit and cut no address.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "testing/reference_crc.h"
#include "tests/e2e_support.h"

namespace netloom::testing {
namespace {

/// The list with its first line's CRC made right for its content.
std::string withCrcRecomputed(const std::string& list) {
  std::size_t firstEnd = list.find("\r\n");
  std::string content = list.substr(firstEnd + 2);
  content = content.substr(0, content.find('\x1A'));
  std::string first = list.substr(0, list.rfind(':', firstEnd) + 1);
  char crc[8];
  std::snprintf(crc, sizeof crc, " %05u", bitwiseCrc16(content));
  return first + crc + list.substr(firstEnd);
}

/// The region numbers of the zone, in the order of the list.
std::vector<std::string> zoneRegions(const std::string& list, const std::string& zone) {
  std::vector<std::string> regions;
  std::vector<std::string> lines = referenceLines(list, std::string::npos).lines;
  bool inZone = false;
  for (const std::string& line : lines) {
    if (line.starts_with("Zone,")) inZone = line.starts_with("Zone," + zone + ",");
    if (inZone && line.starts_with("Region,"))
      regions.push_back(line.substr(7, line.find(',', 7) - 7));
  }
  return regions;
}

/// Every region routed via its coordinator (zone:region/0) unless vias
/// names another, and a catch-all statement last.
std::string coordinatorTemplate(const std::string& list, const std::string& zone,
                                const std::map<std::string, std::string>& vias = {}) {
  std::string text = "; Every region via its coordinator\r\n";
  for (const std::string& region : zoneRegions(list, zone)) {
    auto other = vias.find(region);
    text += "; R" + region + " " +
            (other != vias.end() ? other->second : zone + ":" + region + "/0") + " %NAME%\r\n";
  }
  return text + "; the rest via the zone coordinator\r\nroute-to " + zone + ":" + zone + "/0 " +
         zone + ":*\r\n";
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

/// Characters of a UTF-8 row: each cell is one glyph.
std::size_t cells(const std::string& row) {
  std::size_t n = 0;
  for (unsigned char c : row) n += (c & 0xC0) != 0x80;
  return n;
}

/// The console rows from the CRC row on, each within 80 columns, with
/// their continuation rows joined back: a row cut inside a word would not
/// give the words of its finding back.
std::vector<std::string> checkRows(const std::string& console) {
  std::vector<std::string> rows;
  std::size_t start = console.find("Generating file <");
  if (start == std::string::npos) return {"<no template pass>"};
  for (const std::string& row : split(console.substr(console.find('\n', start) + 1), '\n')) {
    EXPECT_LE(cells(row), 80u) << row;
    if (row.starts_with("  ") && !rows.empty())
      rows.back() += " " + row.substr(2);
    else
      rows.push_back(row);
  }
  return rows;
}

/// The rows a findings file gives, in the console's words and order.
std::vector<std::string> rowsOfFindings(const std::string& findings) {
  std::vector<std::string> rows;
  for (std::string line : split(findings, '\n')) {
    EXPECT_TRUE(line.ends_with("\r")) << line;
    line.pop_back();
    std::vector<std::string> fields = split(line, '\t');
    if (fields.size() == 4) fields.emplace_back();
    EXPECT_EQ(fields.size(), 5u) << line;
    if (fields.size() != 5) continue;
    rows.push_back((fields[0] == "problem" ? "Problem: " : "Note: ") + fields[4]);
  }
  return rows;
}

const std::string Data = NETLOOM_TEST_DATA;

struct GateCase {
  std::string path, name, zone;
  std::string findings;  // the findings file, CR LF lines
};

TEST(CheckGate, RealListsPassWithNotesOnly) {
  const GateCase cases[] = {
      // Two nodes whose country code no region has, one unpublished, one in
      // the two regions of code 49.
      {Data + "/NODELIST.122", "NODELIST.122", "2",
       "note\tnode-unrouted\t\t2:2/0\tindependent node 2:2/0 (country code 32) is in no "
       "route statement and falls to the catch-all statement\r\n"
       "note\tnode-unrouted\t\t2:2/33\tindependent node 2:2/33 (country code 39) is in no "
       "route statement and falls to the catch-all statement\r\n"
       "note\tnodes-unpublished-unrouted\t\t2:2/20\t1 independent node with an unpublished "
       "phone is in no route statement and falls to the catch-all statement: 2:2/20\r\n"
       "note\tnodes-in-several\t24 56\t2:2/1003\t1 independent node is in 2 route "
       "statements, R24 R56 (the first routes them): 2:2/1003\r\n"},
      {Data + "/NODELIST.067", "NODELIST.067", "2",
       "note\tnodes-unpublished-unrouted\t\t2:2/0 2:2/29 2:2/222 2:2/1000 2:2/1002\t5 "
       "independent nodes with unpublished phones are in no route statement and fall to the "
       "catch-all statement: 2:2/0 2:2/29 2:2/222 2:2/1000 2:2/1002\r\n"
       "note\tnodes-in-several\t24 56\t2:2/1003\t1 independent node is in 2 route "
       "statements, R24 R56 (the first routes them): 2:2/1003\r\n"},
      // Zone 1: every region has country code 1.
      {std::string(NETLOOM_EXTRA_NODELISTS) + "/nodelist.362", "NODELIST.362", "1",
       "note\tnodes-in-several\t10 11 12 13 14 15 16 17 18 19\t1:1/0 1:1/1 1:1/2 1:1/3 1:1/4 "
       "1:1/5 1:1/6 1:1/23 1:1/50 1:1/101 1:1/102 1:1/103 1:1/105 1:1/113 1:1/116 1:1/117 "
       "1:1/119 1:1/120 1:1/121 1:1/122 1:1/124 1:1/133 1:1/141 1:1/143 1:1/144 1:1/146 "
       "1:1/147 1:1/148 1:1/150 1:1/200 1:1/201 1:1/210 1:1/211 1:1/212 1:1/213 1:1/214 "
       "1:1/215 1:1/216 1:1/217 1:1/218 1:1/219\t41 independent nodes are in every route "
       "statement (10, one country code): the first routes them\r\n"},
      {std::string(NETLOOM_EXTRA_NODELISTS) + "/nodelist.362", "NODELIST.362", "2",
       "note\tnode-unrouted\t\t2:2/900\tindependent node 2:2/900 (country code 965) is in no "
       "route statement and falls to the catch-all statement\r\n"
       "note\tnodes-in-several\t44 50\t2:2/106\t1 independent node is in 2 route "
       "statements, R44 R50 (the first routes them): 2:2/106\r\n"},
  };
  for (const GateCase& c : cases) {
    std::string list = readFile(c.path);
    if (list.empty()) {
      std::cout << "[ skipped  ] " << c.path << ": set NETLOOM_EXTRA_NODELISTS\n";
      continue;
    }
    Netloom run("", coordinatorTemplate(list, c.zone));
    run.dir.write(c.name, list);
    RunOutcome outcome = run({"--check", "--findings=findings.txt", "/Z" + c.zone});
    EXPECT_EQ(outcome.exitStatus, 0) << c.name << " zone " << c.zone << "\n" << outcome.console;
    std::string findings = run.dir.read("findings.txt");
    EXPECT_EQ(findings, c.findings) << c.name << " zone " << c.zone;
    // The whole-list row, the CRC's, the findings, the count, the end.
    std::vector<std::string> rows = checkRows(outcome.console);
    ASSERT_GE(rows.size(), 4u) << outcome.console;
    EXPECT_EQ(rows[0], "Checking the whole nodelist... Ok.");
    EXPECT_TRUE(rows[1].starts_with("Nodelist CRC ok (")) << rows[1];
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 2, rows.end() - 2), rowsOfFindings(findings))
        << c.name << " zone " << c.zone;
    EXPECT_TRUE(rows[rows.size() - 2].starts_with("No problems, ")) << rows[rows.size() - 2];
    EXPECT_EQ(rows.back(), "NETLOOM done.");
    EXPECT_EQ(run.dir.names(), (std::vector<std::string>{"NETLOOM.CFG", c.name, "findings.txt"}));
  }
}

TEST(CheckGate, OneWrongViaIsOneProblemAndNothingWritten) {
  std::string list = readFile(Data + "/NODELIST.122");
  // A copy in which node 2:24/100 is Down, its CRC right for the change, so
  // that only the via is wrong.
  std::string down = list;
  std::size_t node = down.find("\r\n,100,R24_Central_IO,");
  ASSERT_NE(node, std::string::npos);
  down.insert(node + 2, "Down");
  down = withCrcRecomputed(down);
  struct Case {
    std::string via, list, problem;
  } cases[] = {
      {"2:24/O", list,
       "problem\tvia-not-address\t24\t2:24/O\tvia 2:24/O of region 24 is not a FidoNet address "
       "(zone:net/node): the letter O for a zero?"},
      {"24/0", list,
       "problem\tvia-not-address\t24\t24/0\tvia 24/0 of region 24 is not a FidoNet address "
       "(zone:net/node): no zone?"},
      {"2:24/9999", list,
       "problem\tvia-not-listed\t24\t2:24/9999\tvia 2:24/9999 of region 24 is not in the "
       "nodelist"},
      {"2:24/100", down,
       "problem\tvia-down\t24\t2:24/100\tvia 2:24/100 of region 24 is listed as Down"},
  };
  Netloom clean("", coordinatorTemplate(list, "2"));
  clean.dir.write("NODELIST.122", list);
  ASSERT_EQ(clean({"--check", "--findings=findings.txt"}).exitStatus, 0);
  const std::string notes = clean.dir.read("findings.txt");
  for (const Case& c : cases) {
    Netloom run("", coordinatorTemplate(list, "2", {{"24", c.via}}));
    run.dir.write("NODELIST.122", c.list);
    run.dir.write("ROUTE.FD", "last week\r\n");
    RunOutcome outcome = run({"--check"});
    EXPECT_EQ(outcome.exitStatus, 3) << c.via << "\n" << outcome.console;
    EXPECT_NE(outcome.console.find("\nNodelist CRC ok ("), std::string::npos) << outcome.console;
    EXPECT_NE(outcome.console.find("\n1 problem, "), std::string::npos) << outcome.console;
    EXPECT_EQ(run.dir.names(),
              (std::vector<std::string>{"NETLOOM.CFG", "NODELIST.122", "ROUTE.FD"}));
    EXPECT_EQ(run.dir.read("ROUTE.FD"), "last week\r\n");

    ASSERT_EQ(run({"--check", "--findings=findings.txt"}).exitStatus, 3);
    EXPECT_EQ(run.dir.read("findings.txt"), c.problem + "\r\n" + notes) << c.via;
    EXPECT_EQ(run.dir.read("ROUTE.FD"), "last week\r\n");
  }
}

}  // namespace
}  // namespace netloom::testing
