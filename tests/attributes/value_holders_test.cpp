/*
 * Fills value holders and properties by hand and reads them back through their general accessors.
 * The first test goes through base-class handles, the second compares the text and kind number
 * GetData reports for each property type, and the third looks up one property in a set by title.
 */
#include "vornug/attributes/value_holders.h"

#include <gtest/gtest.h>

#include <cstring>

#include "vornug/attributes/property.h"

namespace {

// An accessor that does not match the holder's own kind gives an empty result instead of failing,
// so callers can ask without checking GetType first.
TEST(ValueHolders, AnyHolderAnswersEveryKindAndOnlyItsOwnIsFilled) {
  VORNUgReadUtilClassHandle both(new VORNUgReadUtilDoubleAndIntArray(VORNString("UGS::PBDIMR")));
  // The static cast is not checked at run time; it relies on the handle having just been built
  // from this very type.
  auto* pair = static_cast<VORNUgReadUtilDoubleAndIntArray*>(both.Get());
  pair->AddToDoubleArray(1.5);
  pair->AddToIntArray(4);
  EXPECT_EQ(both->GetType(), VORNUgReadUtilClass::kDoubleAndInt);
  EXPECT_EQ(both->GetDoubleArray(), std::vector<double>{1.5});
  EXPECT_EQ(both->GetIntArray(), std::vector<int>{4});
  EXPECT_TRUE(both->GetString().IsEmpty());
  VORNString name;
  both->GetName(name);
  EXPECT_EQ(name, VORNString("UGS::PBDIMR"));

  VORNUgReadUtilClassHandle doubles(new VORNUgReadUtilDoubleArray(VORNString("d")));
  EXPECT_EQ(doubles->GetType(), VORNUgReadUtilClass::kDoubleArray);
  EXPECT_TRUE(doubles->GetIntArray().empty());
  VORNUgReadUtilClassHandle text(new VORNUgReadUtilString(VORNString("s")));
  static_cast<VORNUgReadUtilString*>(text.Get())->SetString(VORNString("Hole"));
  EXPECT_EQ(text->GetType(), VORNUgReadUtilClass::kString);
  EXPECT_EQ(text->GetString(), VORNString("Hole"));
  EXPECT_TRUE(text->GetDoubleArray().empty());
  VORNUgReadUtilClassHandle ints(new VORNUgReadUtilIntArray(VORNString("i")));
  EXPECT_EQ(ints->GetType(), VORNUgReadUtilClass::kIntArray);
}

TEST(Properties, ReportTheirValueByType) {
  struct Case {
    int type;
    valueUnion value;
    const char* text;
    int kind;
  };
  valueUnion real{}, integer{}, yes{}, two{}, none{};
  real.doubleValue = 2.5;
  integer.intValue = -7;
  yes.boolValue = true;
  std::uint8_t byte = 2;
  // Assigning 2 to boolValue would convert it to true, so the raw byte has to be copied in.
  std::memcpy(&two, &byte, 1);  // a stored byte of 2 is not "True"
  const Case cases[] = {
      {VORNUgProperty::kReal, real, "2.5", 3},    {VORNUgProperty::kInteger, integer, "-7", 2},
      {VORNUgProperty::kBoolean, yes, "True", 4}, {VORNUgProperty::kBoolean, two, "False", 4},
      {VORNUgProperty::kNull, none, "", 1},
      {VORNUgProperty::kNotSet, none, "", 1},
  };
  for (const auto& c : cases) {
    VORNUgProperty p(VORNString("Title"), c.type, c.value);
    VORNString name, value;
    int kind = 0;
    p.GetData(name, value, kind);
    EXPECT_EQ(value.ToUtf8(), c.text) << c.type;
    EXPECT_EQ(kind, c.kind) << c.type;
  }
  // A date keeps its text as given: "7:3:9" is not padded to two digits.
  VORNUgProperty date(VORNString("Made"), VORNUgProperty::kDate, VORNString("1/5/2019 7:3:9 GMT"));
  date.AppendCategoryToAttributeName(VORNString("Dates"));
  VORNString name, value;
  int kind = 0;
  date.GetData(name, value, kind);
  EXPECT_EQ(name, VORNString("Dates|Made"));
  EXPECT_EQ(value, VORNString("1/5/2019 7:3:9 GMT"));
  EXPECT_EQ(kind, 5);
}

TEST(Properties, TheGeometryValueIsFoundByTitleInAnyCase) {
  valueUnion number{};
  number.intValue = 3;
  // The lookup must pass the null handle and the integer titled "UG GEOMETRY", and match behind
  // the "Attributes|" prefix, to give "body" rather than "3".
  VORNDynamicArray<VORNUgPropertyHandle> list{
      VORNUgPropertyHandle(),
      VORNUgPropertyHandle(new VORNUgProperty(VORNString("UG GEOMETRY"), VORNUgProperty::kInteger, number)),
      VORNUgPropertyHandle(
          new VORNUgProperty(VORNString("Attributes|ug geometry"), VORNUgProperty::kString, VORNString("body"))),
  };
  VORNUgUserProperties set(list);
  VORNString out("unchanged");
  EXPECT_TRUE(set.GetUgGeometryPropertyValue(out).IsSuccess());
  EXPECT_EQ(out, VORNString("body"));
  VORNUgUserProperties empty;
  // Reset so that a leftover "body" cannot hide a write on the failing path.
  out = VORNString("unchanged");
  EXPECT_EQ(empty.GetUgGeometryPropertyValue(out).Code(), kVORNFailure);
  EXPECT_EQ(out, VORNString("unchanged"));
}

}  // namespace
