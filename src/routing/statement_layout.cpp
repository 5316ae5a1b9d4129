/*
 * Keeps a statement's form as a list of pieces, fixed text and placeholders, and fills it in on
 * demand. The list comes from a verb or from a parsed format; parse() gives nothing and sets
 * problem when it refuses the format. lines() walks the pieces for one via and the targets passed,
 * so the caller decides how many targets share a statement.
 */
#include "routing/statement_layout.h"

#include "text/text_ops.h"

namespace netloom {

StatementLayout StatementLayout::forVerb(std::string_view verb) {
  StatementLayout layout;
  layout.pieces_ = {{Kind::Text, std::string(verb) + " "},
                    {Kind::Via, {}},
                    {Kind::Text, " "},
                    {Kind::Targets, {}}};
  return layout;
}

std::optional<StatementLayout> StatementLayout::parse(std::string_view format,
                                                      std::string& problem) {
  static constexpr std::pair<std::string_view, Kind> Placeholders[] = {
      {"%VIA%", Kind::Via},
      {"%TARGETS%", Kind::Targets},
      {"%TARGET%", Kind::Target},
      {"%AKA%", Kind::Aka},
  };
  StatementLayout layout;
  std::string text;
  // Text gathered so far has to become a piece before the next placeholder or line end is added,
  // or the pieces would be out of order.
  auto endText = [&] {
    if (!text.empty()) layout.pieces_.push_back({Kind::Text, std::move(text)});
    text.clear();
  };
  bool hasVia = false;
  bool hasTargets = false;
  std::string_view rest = format;
  while (!rest.empty()) {
    // The format holds a backslash and an n as two characters, not a real line end.
    if (rest.starts_with("\\n")) {
      endText();
      layout.pieces_.push_back({Kind::LineEnd, {}});
      rest.remove_prefix(2);
      continue;
    }
    // This test comes before the placeholders, or a doubled percent sign would be refused: "100%%"
    // gives "100%".
    if (rest.starts_with("%%")) {
      text += '%';
      rest.remove_prefix(2);
      continue;
    }
    if (rest[0] != '%') {
      text += rest[0];
      rest.remove_prefix(1);
      continue;
    }
    bool known = false;
    // The closing percent sign keeps %TARGET% from matching %TARGETS%, so the order of the table
    // does not matter.
    for (const auto& [word, kind] : Placeholders) {
      if (!rest.starts_with(word)) continue;
      endText();
      layout.pieces_.push_back({kind, {}});
      hasVia |= kind == Kind::Via;
      hasTargets |= kind == Kind::Targets;
      layout.onePerTarget_ |= kind == Kind::Target;
      layout.usesAka_ |= kind == Kind::Aka;
      rest.remove_prefix(word.size());
      known = true;
      break;
    }
    if (!known) {
      problem = "a '%' that begins none of %VIA% %TARGETS% %TARGET% %AKA% %%";
      return std::nullopt;
    }
  }
  endText();
  if (!hasVia) {
    problem = "the statement needs %VIA%";
  } else if (hasTargets == layout.onePerTarget_) {
    // Equal flags mean that both words were given or neither.
    problem = "the statement needs either %TARGETS% or %TARGET%";
  } else {
    return layout;
  }
  return std::nullopt;
}

std::vector<std::string> StatementLayout::lines(std::string_view via,
                                                std::span<const std::string> targets,
                                                std::string_view aka) const {
  std::vector<std::string> lines(1);
  for (const Piece& piece : pieces_) {
    // Taken anew for each piece, since adding a line can move the others in memory.
    std::string& line = lines.back();
    switch (piece.kind) {
      case Kind::Text:
        appendText(line, piece.text);
        break;
      case Kind::Via:
        appendText(line, via);
        break;
      case Kind::Aka:
        appendText(line, aka);
        break;
      case Kind::Target:
      case Kind::Targets:
        for (std::size_t i = 0; i < targets.size(); ++i) {
          if (i > 0) appendText(line, " ");
          appendText(line, targets[i]);
        }
        break;
      case Kind::LineEnd:
        lines.emplace_back();
        break;
    }
  }
  return lines;
}

}  // namespace netloom
