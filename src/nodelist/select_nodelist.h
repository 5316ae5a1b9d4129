#ifndef NETLOOM_NODELIST_SELECT_NODELIST_H_
#define NETLOOM_NODELIST_SELECT_NODELIST_H_

#include <string>

#include "base/settings.h"
#include "console/console.h"
#include "files/input_files.h"
#include "platform/platform.h"

namespace netloom {

struct ChosenNodelist {
  std::string nodelistFileName;  // bare, as the directory search delivered it
  std::string nodelistPath;      // directory part of nodelistPattern + name
};

/// Finds the first entry matching nodelistPattern, in directory order, whose
/// last three characters read as a number above 0, and opens it as input
/// file 1. Ends the run with "NOT FOUND!" or "no extension .### found!".
ChosenNodelist selectNodelist(const Settings& settings, DirectorySearch& search, InputFiles& files,
                              Console& console);

}  // namespace netloom

#endif  // NETLOOM_NODELIST_SELECT_NODELIST_H_
