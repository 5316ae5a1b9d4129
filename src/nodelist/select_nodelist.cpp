#include "nodelist/select_nodelist.h"

#include <algorithm>

#include "platform/file_names.h"
#include "text/leading_number.h"
#include "text/text_ops.h"

namespace netloom {

namespace {

// A weekly list is numbered by its day of the year. When the numbers span
// more than half a year, the small ones belong to the year that began.
constexpr float HalfYear = 183;
constexpr float Year = 366;

}  // namespace

float nodelistNumber(std::string_view name) { return leadingNumber(rightPart(name, 3)); }

std::size_t newestNodelist(const std::vector<float>& numbers) {
  auto [lowest, highest] = std::minmax_element(numbers.begin(), numbers.end());
  bool spansYearEnd = *highest - *lowest > HalfYear;
  auto age = [&](float number) {
    return spansYearEnd && number <= HalfYear ? number + Year : number;
  };
  std::size_t newest = 0;
  for (std::size_t i = 1; i < numbers.size(); ++i) {
    if (age(numbers[i]) > age(numbers[newest])) newest = i;
  }
  return newest;
}

NodelistCandidates findNodelistCandidates(DirectorySearch& search, const std::string& pattern) {
  NodelistCandidates found;
  if (!search.beginSearch(pattern)) return found;
  while (!search.searchFinished()) {
    std::string name = search.nextName();
    // A directory (the search marks it with a trailing backslash) is never
    // a nodelist, whatever its name: "NODELIST.340\\" would read as 40.
    if (name.ends_with('\\')) continue;
    found.fileMatched = true;
    float number = nodelistNumber(name);
    if (number > 0) {
      found.names.push_back(std::move(name));
      found.numbers.push_back(number);
    }
  }
  return found;
}

ChosenNodelist selectNodelist(const Settings& settings, DirectorySearch& search, InputFiles& files,
                              Console& console) {
  console.showText("Looking for nodelist... ");
  NodelistCandidates found = findNodelistCandidates(search, settings.nodelistPattern);
  if (!found.fileMatched) console.fatalStop("NOT FOUND!");
  if (found.names.empty()) console.fatalStop("no extension .### found!");
  const std::string& chosen = found.names[newestNodelist(found.numbers)];

  // The directory part ends at the last separator; Linux paths use '/'.
  ChosenNodelist result{chosen, splitPath(settings.nodelistPattern).directory + chosen, {}, {}};
  result.openedPath = systemPath(result.nodelistPath);
  console.showText("Ok.");
  console.endLine();

  console.showText("Opening file <");
  console.showText(upperCase(result.nodelistPath));
  console.showText("> for input... ");
  // The name is the one the directory delivered: open that very file, even
  // where another differs from it in letter case only.
  files.openForInput(InputFile::Nodelist, result.nodelistPath, InputFiles::NameCase::Exact);
  result.identity = files.identity(InputFile::Nodelist);
  console.showText("Ok.");
  console.endLine();
  return result;
}

}  // namespace netloom
