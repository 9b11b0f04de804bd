// Text of the framework: the comparison with a literal agrees with comparing built strings, and the conversion from
// UTF-8 handles ASCII runs of every length before and after other characters.
#include "platform/base/string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(String, ComparingWithALiteralAgreesWithComparingWithTheBuiltString) {
  const char* literals[] = {"", "LINE", "LIN", "LINES", "line", "UGS::WireFrame::Line", "caf\xC3\xA9", "caf",
                            "\xC3\xA9", "\xFF", "\xC3", "a\xC3" "b", "\xEF\xBF\xBD"};
  const char* texts[] = {"", "LINE", "UGS::WireFrame::Line", "caf\xC3\xA9", "caf", "\xC3\xA9", "\xFF", "a\xC3" "b"};
  for (const char* text : texts) {
    const VORNString built = VORNString::FromUtf8(text);
    for (const char* literal : literals) {
      EXPECT_EQ(built == literal, built == VORNString(literal)) << text << " / " << literal;
      EXPECT_EQ(literal == built, built == literal) << text << " / " << literal;
    }
  }
  EXPECT_TRUE(VORNString() == static_cast<const char*>(nullptr));
  EXPECT_FALSE(VORNString("A") == static_cast<const char*>(nullptr));
  EXPECT_TRUE(VORNString("\xFF") == "\xEF\xBF\xBD");  // both are the replacement character
  EXPECT_TRUE(VORNString("LINE") != "LINEs");
}

TEST(String, AsciiRunsOfAnyLengthWidenAroundOtherCharacters) {
  for (std::size_t before = 0; before <= 17; ++before) {
    for (const char* other : {"\xC3\xA9", "\xF0\x9F\x98\x80", "\x80", ""}) {
      const std::string ascii(before, 'x');
      const std::string bytes = ascii + other + "yz";
      std::u16string expected(ascii.begin(), ascii.end());
      if (other == std::string("\xC3\xA9")) expected += u'\u00E9';
      if (other == std::string("\xF0\x9F\x98\x80")) expected += u"\U0001F600";
      if (other == std::string("\x80")) expected += u'\uFFFD';
      expected += u"yz";
      const VORNString text = VORNString::FromUtf8(bytes);
      EXPECT_EQ(text.Utf16(), expected) << before << " " << bytes;
      EXPECT_EQ(text.ToUtf8(), other == std::string("\x80") ? ascii + "\xEF\xBF\xBD" "yz" : bytes);
    }
    // A surrogate without its partner is written as the replacement character.
    const std::string ascii(before, 'x');
    std::u16string lone(ascii.begin(), ascii.end());
    lone += u'\xD800';
    lone += u'y';
    EXPECT_EQ(VORNString(lone).ToUtf8(), ascii + "\xEF\xBF\xBD" "y");
  }
}

}  // namespace
