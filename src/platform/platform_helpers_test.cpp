/*
 * Tests the platform helpers that need no real system: wildcard matching, errno mapping, file name
 * resolution and key decoding. The wildcard matcher is checked twice, against a simple recursive
 * reference over many short words and against fixed examples for the rules the reference lacks.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/error_mapping.h"
#include "platform/fake/fake_platform.h"
#include "platform/file_names.h"
#include "platform/key_decoder.h"
#include "platform/wildcard.h"

namespace netloom {
namespace {

// A plain recursive matcher, the reference for the one in use.
bool referenceMatch(std::string_view p, std::string_view n) {
  if (p.empty()) return n.empty();
  // A star either matches nothing and is dropped, or takes one character and stays for the rest.
  if (p[0] == '*')
    return referenceMatch(p.substr(1), n) || (!n.empty() && referenceMatch(p, n.substr(1)));
  if (n.empty()) return false;
  bool same = p[0] == '?' || std::toupper(p[0]) == std::toupper(n[0]);
  return same && referenceMatch(p.substr(1), n.substr(1));
}

// Has no dot in either alphabet, because the reference treats a dot as an ordinary character. Up
// to length 4 there are 341 patterns and 121 names, 41261 pairs in all.
TEST(Wildcard, AgreesWithAPlainMatcherOverATinyAlphabet) {
  const std::string alphabet = "aA*?";
  const std::string names = "aAb";
  auto words = [](const std::string& letters, int maxLength) {
    std::vector<std::string> out{""};
    // The list is its own work queue: each word shorter than maxLength appends its extensions,
    // which the loop reaches later. It goes by index because push_back may move the elements.
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (static_cast<int>(out[i].size()) == maxLength) continue;
      for (char c : letters) out.push_back(out[i] + c);
    }
    return out;
  };
  for (const std::string& pattern : words(alphabet, 4)) {
    for (const std::string& name : words(names, 4)) {
      EXPECT_EQ(matchesWildcard(pattern, name), referenceMatch(pattern, name))
          << pattern << " vs " << name;
    }
  }
}

TEST(Wildcard, DosRules) {
  EXPECT_TRUE(matchesWildcard("NODELIST.*", "nodelist.123"));
  // A name without a dot still matches ".*", where the reference would say no.
  EXPECT_TRUE(matchesWildcard("NODELIST.*", "NODELIST"));
  EXPECT_TRUE(matchesWildcard("*.*", "README"));
  EXPECT_TRUE(matchesWildcard("*", "a.b.c"));
  EXPECT_TRUE(matchesWildcard("NODELIST.??1", "NODELIST.071"));
  EXPECT_FALSE(matchesWildcard("NODELIST.??1", "NODELIST.07"));
  EXPECT_FALSE(matchesWildcard("NODELIST.*", "NODELIST1"));
  EXPECT_FALSE(matchesWildcard("NODE", "NODELIST"));
}

// Expected values are plain integers, so a renumbered enumerator fails here too. ELOOP and EINVAL
// exercise the default case.
TEST(ErrorMapping, EveryErrnoHasItsNumber) {
  struct Case {
    int errnoValue;
    bool directoryMissing;
    int expected;
  } cases[] = {
      {ENOENT, false, 53}, {ENOENT, true, 76},  {ENOTDIR, false, 76}, {EACCES, false, 75},
      {EPERM, false, 75},  {EISDIR, false, 75}, {EROFS, false, 70},   {ETXTBSY, false, 70},
      {EBUSY, false, 70},  {EMFILE, false, 67}, {ENFILE, false, 67},  {ENXIO, false, 68},
      {ENODEV, false, 68}, {EIO, false, 57},    {ENOMEM, false, 7},   {ENAMETOOLONG, false, 64},
      {ENOSPC, false, 61}, {EDQUOT, false, 61}, {EFBIG, false, 61},   {ELOOP, false, 75},
      {EINVAL, false, 75}, {EXDEV, false, 74},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(errorNumberForErrno(c.errnoValue, c.directoryMissing)), c.expected)
        << "errno " << c.errnoValue;
  }
}

TEST(FileNames, CaseInsensitiveChoice) {
  FakeFileSystem fs;
  fs.files["NETLOOM.CFG"] = {};
  EXPECT_EQ(resolveFileName("netloom.cfg", fs), "NETLOOM.CFG");  // upper-cased form first

  FakeFileSystem typed;
  typed.files["netloom.cfg"] = {};
  EXPECT_EQ(resolveFileName("netloom.cfg", typed), "netloom.cfg");

  FakeFileSystem mixed;
  mixed.files["NetLoom.Cfg"] = {};
  // The last two names both match ignoring case, so the earlier one must win. The fake lists
  // directoryOrder but answers exists() from files.
  mixed.directoryOrder = {"other", "NetLoom.Cfg", "NETLOOM.cfg"};
  EXPECT_EQ(resolveFileName("netloom.cfg", mixed), "NetLoom.Cfg");  // directory order

  FakeFileSystem none;
  EXPECT_EQ(resolveFileName("sub\\route.fd", none), "sub/route.fd");  // as typed, '/' form
}

TEST(KeyDecoder, TerminalSequencesAreOneKey) {
  std::deque<Key> keys;
  // In turn: a letter, an arrow sequence, an ESC O sequence, a sequence with parameters, and a
  // final lone ESC.
  decodeTerminalKeys("a\x1b[A\x1bOP\x1b[15~\x1b", keys);
  EXPECT_EQ(keys, (std::deque<Key>{Key::Other, Key::Other, Key::Other, Key::Other, Key::Esc}));
  keys.clear();
  decodeTerminalKeys("\x1b\x1b", keys);
  EXPECT_EQ(keys, (std::deque<Key>{Key::Esc, Key::Esc}));
  keys.clear();
  // From a stream the same arrow sequence is three keys, the first of them Esc.
  decodeStreamKeys("a\x1b[A", keys);
  EXPECT_EQ(keys, (std::deque<Key>{Key::Other, Key::Esc, Key::Other, Key::Other}));
}

}  // namespace
}  // namespace netloom
