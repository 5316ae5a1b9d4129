#include "console/wrap_row.h"

namespace netloom {

std::vector<std::string> wrapRow(std::string_view text, std::size_t indent, std::size_t width) {
  std::vector<std::string> rows;
  std::string lead;
  while (true) {
    std::size_t room = width - lead.size();
    if (text.size() <= room) {
      rows.push_back(lead + std::string(text));
      return rows;
    }
    // The last blank that leaves the row's text within the room; without
    // one the word is cut at the row's end.
    std::size_t cut = text.rfind(' ', room);
    std::size_t rowEnd = cut == std::string_view::npos ? room : cut;
    while (rowEnd > 0 && text[rowEnd - 1] == ' ') --rowEnd;
    if (rowEnd == 0) rowEnd = cut == std::string_view::npos || cut == 0 ? room : cut;
    rows.push_back(lead + std::string(text.substr(0, rowEnd)));
    std::size_t next = text.find_first_not_of(' ', rowEnd);
    if (next == std::string_view::npos) return rows;
    text.remove_prefix(next);
    lead.assign(indent, ' ');
  }
}

void showWrapped(Console& console, std::string_view text) {
  for (const std::string& row : wrapRow(text)) {
    console.showText(row);
    if (console.column() != 1 || row.empty()) console.endLine();
  }
}

}  // namespace netloom
