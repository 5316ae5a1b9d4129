/*
 * Gathers what a check of the routing run finds and turns it into console text and file lines.
 * While the template is read, templateLine() looks for a catch-all statement, directive() judges
 * each directive and statementWritten() records the routed rows and their vias. viaAddresses()
 * then hands out the vias to look up, and viasListed() takes the answers back in the same order.
 * finish() comes after the last line and statement, since it judges regions and nodes against all
 * that was recorded. Findings stay in the order they were added until findings() returns a sorted
 * copy.
 */
#include "routing/check_report.h"

#include <algorithm>
#include <map>

#include "console/wrap_row.h"
#include "text/number_text.h"

namespace netloom {

namespace {

// Changes only A to Z, whatever the locale; other bytes, such as accented letters, stay as they
// are.
std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

/// A target that stands for every node of the zone: "*", "All", "World",
/// "2:*", "2:*/*", "*:*/*.*", or the /S word on its own or behind the zone.
bool coversWholeZone(std::string_view word, const Settings& settings) {
  std::string w = lowerCase(word);
  std::string zone = lowerCase(settings.zoneText) + ":";
  for (const std::string& prefix : {std::string(), std::string("*:"), zone}) {
    if (!w.starts_with(prefix)) continue;
    std::string rest = w.substr(prefix.size());
    // Without the test for an empty mask text, a bare "2:" would leave an empty rest equal to it
    // and pass as the whole zone.
    if (rest == "*" || rest == "*/*" || rest == "*/*.*" || rest == "all" || rest == "world" ||
        (!settings.allMaskText.empty() && rest == lowerCase(settings.allMaskText))) {
      return true;
    }
  }
  return false;
}

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (true) {
    // Skipping the whole run of blanks keeps empty words out; a line of blanks alone gives an
    // empty list.
    at = line.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) return out;
    std::size_t end = line.find_first_of(" \t", at);
    out.emplace_back(line.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) return out;
    at = end;
  }
}

// The mark goes before each part, not once before the list: 24 and 25 with mark R give "R24 R25".
std::string joined(const std::vector<std::string>& parts, std::string_view mark = "") {
  std::string text;
  for (const std::string& part : parts)
    text += (text.empty() ? "" : " ") + std::string(mark) + part;
  return text;
}

std::string counted(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace

// Once catchAll_ is true the first test returns at once, so no later line can clear it again.
void CheckReport::templateLine(std::string_view line) {
  // Comment lines as the mailers have them.
  if (line.empty() || line[0] == ';' || line[0] == '%' || line[0] == '#' || catchAll_) return;
  // A section "[node:<pattern>]" is SBBSecho's statement, for its pattern.
  constexpr std::string_view Section = "[node:";
  if (line.starts_with(Section) && line.ends_with(']')) {
    line.remove_prefix(Section.size());
    line.remove_suffix(1);
    catchAll_ = coversWholeZone(line, settings_);
    return;
  }
  // A line of blanks gives no words, which is why the search below starts at the smaller of 1 and
  // the size: begin() + 1 would pass the end.
  std::vector<std::string> parts = words(line);
  // The first word is the route command; the via is an address, never a
  // mask. CrashMail has each in double quotes.
  catchAll_ = std::any_of(parts.begin() + std::min<std::size_t>(1, parts.size()), parts.end(),
                          [this](std::string_view w) {
                            // The size test keeps a single quote mark, which is front and back at
                            // once, from being cut twice.
                            if (w.size() >= 2 && w.front() == '"' && w.back() == '"') {
                              w = w.substr(1, w.size() - 2);
                            }
                            return coversWholeZone(w, settings_);
                          });
}

// Adds at most one finding a directive. A missing via is tested first, so such a directive is
// reported for that alone, even when its region is unknown too.
void CheckReport::directive(const RegionTable& regions, const RouteDirective& directive,
                            std::string_view line) {
  // Region 0 is never routed: "; Region 28 ..." is a comment that reads
  // as a directive.
  if (directive.region.isZero()) return;
  std::string region = directive.region.text();
  std::optional<int> row = regions.findRegion(directive.region);
  if (directive.viaText.empty()) {
    add({FindingKind::Note, "directive-without-via", region, "",
         "directive without a via address routes nothing: " + std::string(line)});
  } else if (!row) {
    add({FindingKind::Problem, "region-not-in-zone", region, directive.viaText,
         "directive for a region zone " + settings_.zoneText +
             " does not have: " + std::string(line)});
  } else if (!regions.isFilled(*row)) {
    add({FindingKind::Note, "region-routed-before", region, directive.viaText,
         "directive for a region an earlier directive routes: " + std::string(line)});
  }
}

// Called once for each statement written. The via is parsed here and kept even when it is no
// address, so that viasListed() can report it with its region.
void CheckReport::statementWritten(int row, const RouteDirective& directive,
                                   const std::vector<StatementPart>& parts, bool onePerTarget) {
  routedRows_.push_back(row);
  std::string region = directive.region.text();
  vias_.push_back({region, directive.viaText, parseFtnAddress(directive.viaText)});
  // With one statement a target, several parts are the normal form and not a split worth a note.
  if (parts.size() > 1 && !onePerTarget) splitRegions_.push_back(region);
  onePerTarget_ = onePerTarget;
  for (const StatementPart& part : parts) {
    for (const std::string& statementLine : part.lines) {
      // A limit below 1 turns the check off. A line of exactly the limit passes: with 80, a line
      // of 81 characters is the first to be reported.
      if (settings_.lineLimit >= 1 &&
          static_cast<float>(statementLine.size()) > settings_.lineLimit) {
        // Every part with lines must have at least one target, or front() has nothing to refer to.
        const std::string& target = part.targets.front();
        add({FindingKind::Problem, "target-too-long", region, target,
             "route statement of region " + region + ": target " + target + " alone passes " +
                 settings_.lineLimitText + " characters"});
      }
    }
  }
}

// Leaves out the vias that did not parse but keeps the order of the others, which viasListed()
// relies on. Repeated vias are not merged, so each use gets its own answer.
std::vector<FtnAddress> CheckReport::viaAddresses() const {
  std::vector<FtnAddress> addresses;
  for (const ViaUse& via : vias_) {
    if (via.address) addresses.push_back(*via.address);
  }
  return addresses;
}

// Takes one listing for each address of viaAddresses(), in that order. Only vias with an address
// use one up: for a good via, a malformed one and another good one, the second listing belongs to
// the third via. No statement may be recorded between the two calls, or the expected count
// changes.
void CheckReport::viasListed(const std::vector<NodeListing>& listings) {
  std::size_t next = 0;
  for (const ViaUse& via : vias_) {
    std::string about = "via " + via.viaText + " of region " + via.region;
    if (!via.address) {
      std::optional<std::string> slip = addressSlip(via.viaText);
      add({FindingKind::Problem, "via-not-address", via.region, via.viaText,
           about + " is not a FidoNet address (zone:net/node)" +
               (slip ? ": " + *slip + "?" : std::string())});
      continue;
    }
    if (next >= listings.size()) break;
    NodeListing listing = listings[next++];
    // The list has no points: a point's node stands for it.
    std::string node =
        via.address->point != 0 ? about + ": its node " + via.address->nodeText() : about;
    switch (listing) {
      case NodeListing::Absent:
        add({FindingKind::Problem, "via-not-listed", via.region, via.viaText,
             node + " is not in the nodelist"});
        break;
      case NodeListing::Down:
        add({FindingKind::Problem, "via-down", via.region, via.viaText,
             node + " is listed as Down"});
        break;
      case NodeListing::Hold:
        add({FindingKind::Note, "via-hold", via.region, via.viaText,
             node + " is listed as Hold: mail waits until it calls"});
        break;
      case NodeListing::Pvt:
        add({FindingKind::Note, "via-pvt", via.region, via.viaText,
             node + " is listed as Pvt: it has no published number"});
        break;
      default:
        break;
    }
  }
}

// Adds one row to reports_ in each of the three cases: matching, none stated, or different. Only
// the last two also become findings.
void CheckReport::nodelistCrc(std::optional<unsigned> stated, unsigned computed) {
  // The CRC has a row of its own ahead of the findings, whatever it is,
  // which scripts look for.
  std::string computedText = std::to_string(computed);
  if (stated && *stated == computed) {
    reports_.push_back("Nodelist CRC ok (" + computedText + ")");
    return;
  }
  // Starts as the note for a list that states no CRC; a stated one that differs replaces it as a
  // whole below.
  Finding finding{
      FindingKind::Note,
      "crc-none",
      "",
      "",
      "Nodelist CRC: its first line states none (the list's CRC is " + computedText + ")",
      true};
  if (stated) {
    finding = {FindingKind::Problem,
               "crc-mismatch",
               "",
               "",
               "Nodelist CRC does not match: the first line says " + std::to_string(*stated) +
                   ", the list gives " + computedText +
                   " (still being written, damaged or edited by hand?)",
               true};
  }
  // The words go to both lists: the report gives the console row, the finding gives the count and
  // the file line. shownAsReport keeps showCheckReport() from printing them twice. The copy comes
  // first because add() is handed the finding by move.
  reports_.push_back(finding.words);
  add(std::move(finding));
}

void CheckReport::finish(const RegionTable& regions, const IndependentNodeTable& nodes) {
  // The ending for n regions or nodes, empty when the template has no catch-all: 1 gives "and
  // falls to", 3 gives "and fall to".
  auto fallsTo = [this](std::size_t n) {
    return std::string(!catchAll_ ? ""
                       : n == 1   ? " and falls to the catch-all statement"
                                  : " and fall to the catch-all statement");
  };
  if (!splitRegions_.empty()) {
    add({FindingKind::Note, "statements-split", joined(splitRegions_), "",
         "route statements split into lines of at most " + settings_.lineLimitText +
             " characters: " + joined(splitRegions_, "R")});
  }
  std::vector<std::string> unrouted;
  for (RegionKey key : regions.unroutedRegions()) unrouted.push_back(key.text());
  if (!unrouted.empty()) {
    add({FindingKind::Note, "regions-unrouted", joined(unrouted), "",
         counted(unrouted.size(), "region is", "regions are") + " routed by no directive" +
             fallsTo(unrouted.size()) + ": " + joined(unrouted, "R")});
  }

  const std::string& zone = settings_.zoneText;
  std::vector<std::string> unpublished;
  // The nodes in more than one statement, by the regions of those statements.
  std::map<std::vector<std::string>, std::vector<std::string>> several;
  for (int i = 1; i <= nodes.independentNodeCount(); ++i) {
    const IndependentNode& node = nodes.row(i);
    std::string address = zone + ":" + zone + "/" + bareNumberText(node.nodeNumber);
    std::vector<std::string> in;
    for (int row : routedRows_) {
      if (RegionTable::sharesCountryCode(node, regions.row(row).countryCode)) {
        in.push_back(regions.row(row).key.text());
      }
    }
    // One statement a target writes a node once, in the first of them.
    if (onePerTarget_ && in.size() > 1) in.resize(1);
    // Nodes with the same list of regions share one entry and so one note: two nodes that are both
    // in the statements of 24 and 25 appear together in it.
    if (in.size() > 1) several[in].push_back(address);
    if (!in.empty()) continue;
    // Country code 0 marks an unpublished phone. These nodes are gathered into one note, while the
    // others get one each, since their country code tells why no statement fits.
    if (node.countryCode == 0) {
      unpublished.push_back(address);
    } else {
      add({FindingKind::Note, "node-unrouted", "", address,
           "independent node " + address + " (country code " + bareNumberText(node.countryCode) +
               ") is in no route statement" + fallsTo(1)});
    }
  }
  if (!unpublished.empty()) {
    add({FindingKind::Note, "nodes-unpublished-unrouted", "", joined(unpublished),
         counted(unpublished.size(), "independent node with an unpublished phone is",
                 "independent nodes with unpublished phones are") +
             " in no route statement" + fallsTo(unpublished.size()) + ": " + joined(unpublished)});
  }
  for (const auto& [in, addresses] : several) {
    Finding finding{FindingKind::Note, "nodes-in-several", joined(in), joined(addresses), ""};
    // True when there is a single region list and it is as long as the list of routed rows: with
    // three statements, each of these nodes is in all three.
    if (several.size() == 1 && in.size() == routedRows_.size()) {
      // In zone 1 every region has the same country code: every independent
      // node is in every statement, which is one fact, not one per node.
      finding.words = counted(addresses.size(), "independent node is", "independent nodes are") +
                      " in every route statement (" + std::to_string(in.size()) +
                      ", one country code): the first routes them";
    } else {
      finding.words = counted(addresses.size(), "independent node is", "independent nodes are") +
                      " in " + std::to_string(in.size()) + " route statements, " + joined(in, "R") +
                      " (the first routes them): " + joined(addresses);
    }
    add(std::move(finding));
  }
}

// Sorts a copy, problems ahead of notes, and keeps the recorded order within each kind: note A,
// problem B, note C, problem D come out as B, D, A, C.
std::vector<Finding> CheckReport::findings() const {
  std::vector<Finding> sorted = findings_;
  std::stable_partition(sorted.begin(), sorted.end(),
                        [](const Finding& f) { return f.kind == FindingKind::Problem; });
  return sorted;
}

// Findings shown as reports count too, so a CRC that does not match adds one to the problems.
int CheckReport::count(FindingKind kind) const {
  return static_cast<int>(std::count_if(findings_.begin(), findings_.end(),
                                        [kind](const Finding& f) { return f.kind == kind; }));
}

// Zero has words of its own: no problem and one note read "No problems, 1 note", two problems and
// no note "2 problems, no notes".
std::string CheckReport::countText() const {
  auto part = [](int n, const char* one, const char* many, const char* none) {
    return n == 0 ? std::string(none) : std::to_string(n) + " " + (n == 1 ? one : many);
  };
  return part(count(FindingKind::Problem), "problem", "problems", "No problems") + ", " +
         part(count(FindingKind::Note), "note", "notes", "no notes");
}

// A finding shown as a report keeps its bare words, the same text as its row in reports_.
std::string CheckReport::consoleText(const Finding& finding) {
  if (finding.shownAsReport) return finding.words;
  return (finding.kind == FindingKind::Problem ? "Problem: " : "Note: ") + finding.words;
}

// An empty field keeps its tab, so the columns stay in place: a CRC finding has nothing between
// the tabs for region and address.
std::string CheckReport::fileLine(const Finding& finding) {
  std::string line = finding.kind == FindingKind::Problem ? "problem" : "note";
  for (const std::string* field :
       {&finding.key, &finding.region, &finding.address, &finding.words}) {
    // One finding, one line of five fields, whatever a word of the command
    // line held.
    std::string text = *field;
    // A tab would add a field and a line break would start a new line; each becomes one space.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    line += "\t" + text;
  }
  return line;
}

// Reports come first, then problems, notes and the totals. The totals include the findings skipped
// in the second loop, which were already shown among the reports.
void showCheckReport(Console& console, const CheckReport& report) {
  for (const std::string& row : report.reports()) showWrapped(console, row);
  for (const Finding& finding : report.findings()) {
    if (!finding.shownAsReport) showWrapped(console, CheckReport::consoleText(finding));
  }
  showWrapped(console, report.countText());
}

}  // namespace netloom
