#include "nodelist/select_nodelist.h"

#include "platform/file_names.h"
#include "text/leading_number.h"
#include "text/text_ops.h"

namespace netloom {

ChosenNodelist selectNodelist(const Settings& settings, DirectorySearch& search, InputFiles& files,
                              Console& console) {
  console.showText("Looking for nodelist... ");
  if (!search.beginSearch(settings.nodelistPattern)) console.fatalStop("NOT FOUND!");
  std::string chosen;
  while (!search.searchFinished()) {
    std::string name = search.nextName();
    if (leadingNumber(rightPart(name, 3)) > 0) {
      chosen = name;
      break;
    }
  }
  if (chosen.empty()) console.fatalStop("no extension .### found!");

  // The directory part ends at the last separator; Linux paths use '/'.
  ChosenNodelist result{chosen, splitPath(settings.nodelistPattern).directory + chosen};
  console.showText("Ok.");
  console.endLine();

  console.showText("Opening file <");
  console.showText(upperCase(result.nodelistPath));
  console.showText("> for input... ");
  // The name is the one the directory delivered: open that very file, even
  // where another differs from it in letter case only.
  files.openForInput(1, result.nodelistPath, InputFiles::NameCase::Exact);
  console.showText("Ok.");
  console.endLine();
  return result;
}

}  // namespace netloom
