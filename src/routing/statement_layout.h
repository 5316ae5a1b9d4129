#ifndef NETLOOM_ROUTING_STATEMENT_LAYOUT_H_
#define NETLOOM_ROUTING_STATEMENT_LAYOUT_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace netloom {

/// How a route statement is written (--statement=FORMAT). In the format
/// %VIA% is the via address, %TARGETS% all targets separated by one blank,
/// %TARGET% a single target (one statement per target), %AKA% the system's
/// own address (--aka), "\n" starts a new line of the same statement and
/// "%%" is a '%'; everything else is written as it stands.
class StatementLayout {
 public:
  /// The layout of a plain verb: "<verb> %VIA% %TARGETS%", the verb taken
  /// as it stands (a '%' in it is no placeholder).
  static StatementLayout forVerb(std::string_view verb);
  /// The layout of a format, or nothing with the reason in problem: it must
  /// hold %VIA% and either %TARGETS% or %TARGET%, and every '%' must begin
  /// one of the placeholders or "%%".
  static std::optional<StatementLayout> parse(std::string_view format, std::string& problem);

  /// One statement per target (%TARGET%), or all targets in one (%TARGETS%).
  bool onePerTarget() const { return onePerTarget_; }
  bool usesAka() const { return usesAka_; }

  /// The lines of one statement. With onePerTarget, targets holds one.
  std::vector<std::string> lines(std::string_view via, std::span<const std::string> targets,
                                 std::string_view aka) const;

 private:
  enum class Kind { Text, Via, Targets, Target, Aka, LineEnd };
  struct Piece {
    Kind kind;
    std::string text;  // for Text
  };
  std::vector<Piece> pieces_;
  bool onePerTarget_ = false;
  bool usesAka_ = false;
};

}  // namespace netloom

#endif  // NETLOOM_ROUTING_STATEMENT_LAYOUT_H_
