#ifndef NETLOOM_TEXT_FTN_ADDRESS_H_
#define NETLOOM_TEXT_FTN_ADDRESS_H_

#include <optional>
#include <string>
#include <string_view>

namespace netloom {

/// A FidoNet address zone:net/node, with an optional .point and @domain.
struct FtnAddress {
  unsigned zone = 0;
  unsigned net = 0;
  unsigned node = 0;
  unsigned point = 0;  // 0: the node itself
  std::string domain;

  /// zone:net/node, the part a nodelist lists.
  std::string nodeText() const;
  bool sameNode(const FtnAddress& other) const {
    return zone == other.zone && net == other.net && node == other.node;
  }
};

/// The address the whole text spells: decimal numbers of at most 65535, a
/// zone above 0, a domain of letters, digits, '-', '_' and '.'. Nothing
/// for any other text.
std::optional<FtnAddress> parseFtnAddress(std::string_view text);

/// For a text that is not an address, the likely slip in a few words ("the
/// letter O for a zero", "no zone"), or nothing.
std::optional<std::string> addressSlip(std::string_view text);

}  // namespace netloom

#endif  // NETLOOM_TEXT_FTN_ADDRESS_H_
