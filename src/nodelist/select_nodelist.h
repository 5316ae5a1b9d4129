#ifndef NETLOOM_NODELIST_SELECT_NODELIST_H_
#define NETLOOM_NODELIST_SELECT_NODELIST_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/settings.h"
#include "console/console.h"
#include "files/input_files.h"
#include "platform/platform.h"

namespace netloom {

struct ChosenNodelist {
  std::string nodelistFileName;  // bare, as the directory search delivered it
  std::string nodelistPath;      // directory part of nodelistPattern + name
  std::string openedPath;        // the system's name for it
  FileIdentity identity;         // of the file opened
};

/// The number a nodelist's name ends with: its last three characters read
/// as a number (day of the year for a weekly list); 0 or less disqualifies.
float nodelistNumber(std::string_view name);

/// The index of the newest of the numbers (each above 0): the highest,
/// where numbers of the new year's first half count after the old year's
/// when the numbers span a year's end. Ties go to the first.
std::size_t newestNodelist(const std::vector<float>& numbers);

/// The files a nodelist pattern matches, in the directory's order, that
/// can be nodelists: directories are passed over, and so are names whose
/// number is not above 0.
struct NodelistCandidates {
  std::vector<std::string> names;
  std::vector<float> numbers;  // nodelistNumber of each name
  bool fileMatched = false;    // a file (not a directory) matched at all
};
NodelistCandidates findNodelistCandidates(DirectorySearch& search, const std::string& pattern);

/// Of the files matching nodelistPattern whose number is above 0, opens
/// the newest with the nodelist reader; directories are passed over. Ends
/// the run with "NOT FOUND!" (no file matches) or "no extension .### found!".
ChosenNodelist selectNodelist(const Settings& settings, DirectorySearch& search, InputFiles& files,
                              Console& console);

}  // namespace netloom

#endif  // NETLOOM_NODELIST_SELECT_NODELIST_H_
