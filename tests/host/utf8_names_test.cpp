// Values listed by the UTF-8 of their names come in byte order, each name once, as a map by UTF-8 keeps them.
#include "utf8_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(Utf8Names, InByteOrderEachNameOnceAsAMapByUtf8) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::u16string, double>> names;
  };
  const std::vector<Case> cases = {
      {"none", {}},
      {"plain names, in order already", {{u"p0", 1.0}, {u"p1", 2.0}, {u"width", 3.0}}},
      // U+E000 sorts after a surrogate pair in UTF-16 and before its four bytes in UTF-8.
      {"a private-use name beside one past the first plane", {{u"\U00010000", 1.0}, {u"\uE000", 2.0}, {u"z", 3.0}}},
      // Two lone surrogates both become U+FFFD: the first keeps its value.
      {"two names alike in UTF-8", {{u"\xD800", 1.0}, {u"\xDC00", 2.0}, {u"a", 3.0}, {u"\U00010000", 4.0}}},
  };
  for (const Case& c : cases) {
    VORNHashMap<VORNString, double> map;
    std::map<std::string, double> expected;
    for (const auto& [name, value] : c.names) map.Add(VORNString(name), value);
    for (const auto& [name, value] : map) expected.emplace(name.ToUtf8(), value);
    using Listed = std::vector<std::pair<std::string, double>>;
    const Listed listed = ugread::ByUtf8Name(map);
    EXPECT_EQ(listed, Listed(expected.begin(), expected.end())) << c.what;
  }
}

}  // namespace
