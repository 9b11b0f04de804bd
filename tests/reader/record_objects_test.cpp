/*
 * Checks the record entities a reader works with: which visual builder a kind and class name
 * select, which values read as absent until they are set, what a copy keeps for itself, and who
 * destroys a builder or a shared object. The entities are built directly in memory, so no part
 * file is opened. CountedEntity and TracedBuilder add one to an int of the test when they are
 * destroyed, and the ownership tests read that int after each release. The int therefore has to be
 * declared before such objects and outlive them.
 */
#include "vornug/reader/record_objects.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include <optional>

#include "file/class_names.h"
#include "vornug/pmi/visual/visual_builder.h"

namespace {

using PMIType = VORNUgVisualPMIEntityBase::PMIType;

// The builder that an entity of each kind gets from the class-name constructor.
struct BuilderCase {
  VORNUG_ENTITY_TYPE type;
  const char* className;
  std::optional<PMIType> builder;  // none: no builder
};

// Has no state of its own; it carries the parameter type, and the test body builds a new entity
// for each case.
class BuilderTest : public testing::TestWithParam<BuilderCase> {};

// Neither argument decides alone: "UGS::PMI::SurfaceFinishSymbol" gives kRoughness with
// VORNUG_ENTITY_FCF but kDimension with VORNUG_ENTITY_DIMENSION.
TEST_P(BuilderTest, KindAndClassNameChooseTheBuilder) {
  const BuilderCase& c = GetParam();
  VORNUgDrawingEntity entity(c.className, c.type);
  // Gives the out parameter a non-null start, so the null check below passes only if GetVisualPMI
  // itself writes null. A pointer left untouched would still hold this address.
  VORNUgVisualPMIEntityBase sentinel(nullptr);
  VORNUgVisualPMIEntityBase* builder = &sentinel;
  entity.GetVisualPMI(builder);
  if (!c.builder) {
    EXPECT_EQ(builder, nullptr);
    return;
  }
  // ASSERT leaves the test on null; with EXPECT the next two lines would dereference a null
  // pointer.
  ASSERT_NE(builder, nullptr);
  EXPECT_EQ(builder->GetPMIType(), *c.builder);
  EXPECT_EQ(builder->GetOwner(), &entity);
}

// The name function at the end supplies the last part of the test name, so the first case runs as
// Kinds/BuilderTest.KindAndClassNameChooseTheBuilder/0_UGS__Annot__Dimension.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BuilderTest,
    testing::Values(BuilderCase{VORNUG_ENTITY_DIMENSION, "UGS::Annot::Dimension", PMIType::kDimension},
                    BuilderCase{VORNUG_ENTITY_FCF, "UGS::FCF", PMIType::kGTol},
                    // Only the exact name selects the tolerance builder; the comparison keeps case.
                    BuilderCase{VORNUG_ENTITY_FCF, "UGS::Annot::FCF", PMIType::kBase},
                    BuilderCase{VORNUG_ENTITY_FCF, "ugs::fcf", PMIType::kBase},
                    BuilderCase{VORNUG_ENTITY_FCF, "UGS::PMI::SurfaceFinishSymbol", PMIType::kRoughness},
                    BuilderCase{VORNUG_ENTITY_DIMENSION, "UGS::PMI::SurfaceFinishSymbol", PMIType::kDimension},
                    BuilderCase{VORNUG_ENTITY_COMBINED_INSTANCE, "UGS::SMSP_INST_combined", std::nullopt},
                    BuilderCase{VORNUG_ENTITY_BALLOON, "UGS::Annot::Balloon", std::nullopt},
                    BuilderCase{VORNUG_ENTITY_USER_SYMBOL, "UGS::PMI::UserSymbol", PMIType::kUserSymbol},
                    BuilderCase{VORNUG_ENTITY_LINE, "UGS::LINE", PMIType::kBase},
                    BuilderCase{VORNUG_ENTITY_NONE, "UGS::SKETCH_new_sketch", PMIType::kBase}),
    // Named by the class name and the place in the list (a class name comes twice), not by the case's bytes.
    [](const testing::TestParamInfo<BuilderCase>& info) {
      // The index counts from 0, so the two surface-finish cases become
      // 4_UGS__PMI__SurfaceFinishSymbol and 5_UGS__PMI__SurfaceFinishSymbol. Without it they would
      // clash, and gtest wants unique names.
      std::string name = std::to_string(info.index) + "_" + info.param.className;
      for (char& ch : name) {
        // gtest allows letters, digits and underscores here, so each colon is replaced. The cast
        // matters because isalnum is undefined for a negative value, which a plain char may hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// A record entity that counts its destructions, for the handle tests.
class CountedEntity : public VORNUgReadBaseEntity {
 public:
  // The default position of -1 is what the identifier test uses for an entity without a position.
  explicit CountedEntity(int* destroyed, int position = -1)
      : VORNUgReadBaseEntity(position, VORNUG_ENTITY_DEFAULT), destroyed_(destroyed) {}
  // The implicit copy constructor copies the pointer, so the end of a copy is counted in the same
  // int.
  ~CountedEntity() override { ++*destroyed_; }
  void Dump() const override {}

 private:
  // Borrowed from the test and not freed here.
  int* destroyed_;
};

// The position goes to the base constructor without a class name, and the entity ends up with no
// builder. The destroyed count is needed only to construct CountedEntity and is not checked.
TEST(ReadBaseEntity, PositionAndDefaultConstructorsMakeNoBuilder) {
  int destroyed = 0;
  CountedEntity byPosition(&destroyed, 12);
  VORNUgVisualPMIEntityBase* builder = nullptr;
  byPosition.GetVisualPMI(builder);
  EXPECT_EQ(builder, nullptr);
  EXPECT_EQ(byPosition.GetEntityPosition(), 12);
  EXPECT_EQ(byPosition.GetEntityType(), VORNUG_ENTITY_DEFAULT);
}

// An entity without a colour is not black: GetRGBColor leaves the caller's array as it was, and
// GetRGB returns null.
TEST(ReadBaseEntity, ColourIsUntouchedUntilSetAndCopiedWhenSet) {
  VORNUgDrawingEntity entity("UGS::LINE", VORNUG_ENTITY_LINE);
  double out[3] = {7, 8, 9};
  entity.GetRGBColor(out);
  EXPECT_EQ(out[0], 7);
  EXPECT_EQ(out[2], 9);
  EXPECT_EQ(entity.GetRGB(), nullptr);

  // Null is accepted and leaves the entity without a colour.
  entity.SetRGB(nullptr);
  EXPECT_EQ(entity.GetRGB(), nullptr);

  const double red[3] = {1, 0, 0};
  const double blue[3] = {0, 0, 1};
  entity.SetRGB(red);
  // Both setters write the same colour, so the later call wins: red followed by blue reads back as
  // 0 in out[0] and 1 in out[2].
  entity.SetRGBColor(blue);
  entity.GetRGBColor(out);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[2], 1);

  // A copy has a colour of its own.
  VORNUgDrawingEntity copy(entity);
  // Red goes to the copy alone. If the two shared storage, out[2] read from the original would now
  // be 0.
  copy.SetRGB(red);
  entity.GetRGBColor(out);
  EXPECT_EQ(out[2], 1);
  // The UGS::LINE case above shows that an entity built from this name and kind has a kBase
  // builder. Copying neither shares that builder, whose owner is the original, nor makes a new
  // one.
  VORNUgVisualPMIEntityBase* builder = nullptr;
  copy.GetVisualPMI(builder);
  EXPECT_EQ(builder, nullptr);
}

// 0x0104 loses its high byte and is stored as 4. 0x04FF is stored as 255 and not -1, so the low
// byte is not sign-extended. 0x0400 leaves 0, which is not blanked although the given value was
// not zero.
TEST(ReadBaseEntity, BlankedStatusKeepsTheLowByte) {
  struct Case {
    std::int16_t status;
    std::int16_t stored;
    bool blanked;
  };
  for (const Case c : {Case{0x0104, 4, true}, Case{3, 3, false}, Case{0x04FF, 0xFF, true}, Case{0x0400, 0, false}}) {
    VORNUgDrawingEntity entity("UGS::LINE", VORNUG_ENTITY_LINE);
    entity.SetBlankedStatus(c.status);
    EXPECT_EQ(entity.GetBlankedStatus(), c.stored) << c.status;
    EXPECT_EQ(entity.IsBlanked(), c.blanked) << c.status;
  }
}

// The text is the entity id, an underscore and the revision, in decimal, and it follows the
// current values: after the second pair of setters it changes too. A negative id keeps its sign
// and a revision of 0 is still written.
TEST(ReadBaseEntity, PersistentIdIsEntityIdAndRevision) {
  VORNUgDrawingEntity entity("UGS::LINE", VORNUG_ENTITY_LINE);
  entity.SetEntityId(1234);
  entity.SetRevision(2);
  EXPECT_EQ(entity.GetPersistantID(), VORNString("1234_2"));
  entity.SetEntityId(-5);
  entity.SetRevision(0);
  EXPECT_EQ(entity.GetPersistantID(), VORNString("-5_0"));
}

// Two separate objects at position 41 agree, so the identifier does not depend on the object's
// address. An entity without a position answers 0.
TEST(Object, PersistentIdentifierComesFromThePosition) {
  int destroyed = 0;
  CountedEntity first(&destroyed, 41);
  CountedEntity second(&destroyed, 41);
  CountedEntity other(&destroyed, 42);
  CountedEntity none(&destroyed);
  EXPECT_EQ(first.GetPersistentIdentifier(), second.GetPersistentIdentifier());
  EXPECT_NE(first.GetPersistentIdentifier(), other.GetPersistentIdentifier());
  EXPECT_EQ(none.GetPersistentIdentifier(), 0u);
}

// The ints in an entity's int-array areas act as positions into the map, and GetObjectsOf gives
// the mapped objects whose class name matches.
TEST(ReadBaseEntity, ObjectsOfAClassComeFromIntArrayAreas) {
  const VORNUgEntityMap positions = {
      {3, VORNUgReadBaseEntityHandle(new VORNUgDrawingEntity("UGS::LINE", VORNUG_ENTITY_LINE))},
      {4, VORNUgReadBaseEntityHandle(new VORNUgDrawingEntity("UGS::ARC", VORNUG_ENTITY_ARC))},
  };

  VORNUgDrawingEntity entity("UGS::Annot::Dimension", VORNUG_ENTITY_DIMENSION);
  // No area is attached yet, so the result is empty although the map holds a line.
  EXPECT_TRUE(entity.GetObjectsOf("UGS::LINE", positions).empty());

  auto* links = new VORNUgReadUtilIntArray("UGS::RM_link_record_area");
  // Position 4 is in the map but is an arc, so it is left out of the UGS::LINE result and is the
  // single UGS::ARC object.
  for (const int position : {3, 9, 4, 3}) links->AddToIntArray(position);
  auto* doubles = new VORNUgReadUtilDoubleAndIntArray("UGS::RM_double_record_area");
  doubles->AddToIntArray(3);  // ints of another kind of area are not links
  // The handles take over both raw pointers, so the test must not delete them. If the 3 in the
  // double area counted as a link, the UGS::LINE result would have three entries.
  entity.AddToUtilClasses(VORNUgReadUtilClassHandle(doubles));
  entity.AddToUtilClasses(VORNUgReadUtilClassHandle(links));

  const auto lines = entity.GetObjectsOf("UGS::LINE", positions);
  ASSERT_EQ(lines.size(), 2u);  // position 3 twice; 9 is not in the map
  // The result refers to the map's own object, not to a copy of it.
  EXPECT_EQ(lines[0], *positions.Find(3));
  EXPECT_EQ(entity.GetObjectsOf("UGS::ARC", positions).size(), 1u);
}

TEST(ReadBaseEntity, AClassNameFromTheTableIsReferredToAndAnyOtherCopied) {
  const VORNString& tableName = vornug::ClassNameOf(vornug::Kind::XFORM, 30);
  ASSERT_FALSE(tableName.IsEmpty());
  EXPECT_TRUE(vornug::IsClassNameTableText(tableName));
  // This copy has the same characters and still fails the check, so IsClassNameTableText goes by
  // which text it is given, not by what the text says.
  const VORNString equal = tableName;
  EXPECT_FALSE(vornug::IsClassNameTableText(equal));

  VORNUgDrawingEntity shared(tableName, VORNUG_ENTITY_XFORM);
  EXPECT_EQ(shared.GetClassNameW(), tableName);
  // A name from elsewhere outlives the text it came from (a reference to it would be read after it died).
  auto made = std::make_unique<VORNString>("UGS::A_name_longer_than_any_short_string");
  VORNUgDrawingEntity copied(*made, VORNUG_ENTITY_LINE);
  made.reset();
  EXPECT_EQ(copied.GetClassNameW(), "UGS::A_name_longer_than_any_short_string");

  const VORNUgDrawingEntity copy(shared);
  EXPECT_EQ(copy.GetClassNameW(), tableName);
  {
    // The block ends the source string before the name is read, so SetClassName must keep its own
    // text as well. This call moves the entity from a table name to a text of its own; the call on
    // copied below goes the other way.
    const VORNString renamed("UGS::Another_name_longer_than_a_short_string");
    shared.SetClassName(renamed);
  }
  EXPECT_EQ(shared.GetClassNameW(), "UGS::Another_name_longer_than_a_short_string");
  copied.SetClassName(tableName);
  EXPECT_EQ(copied.GetClassNameW(), tableName);
}

TEST(Handles, EmptyHandleIsNull) {
  const VORNUgReadBaseEntityHandle handle;
  EXPECT_TRUE(handle == nullptr);
  EXPECT_EQ(static_cast<VORNUgReadBaseEntity*>(handle), nullptr);
  EXPECT_FALSE(handle.IsValid());
}

TEST(Handles, TheLastReferenceDestroysTheObject) {
  int destroyed = 0;
  auto* entity = new CountedEntity(&destroyed);
  // The optional lets the test drop the first handle early with reset(); a plain local would hold
  // its reference until the test ends.
  auto first = std::make_optional<VORNUgReadBaseEntityHandle>(entity);
  {
    const VORNUgReadBaseEntityHandle second = *first;
    // Two handles refer to the entity up to here. This leaves one, so the count stays 0 until
    // second goes at the end of the block.
    first.reset();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(second.Get(), entity);
  }
  EXPECT_EQ(destroyed, 1);
}

// A builder that says when it is destroyed.
class TracedBuilder : public VORNUgVisualPMIEntityBase {
 public:
  TracedBuilder(VORNUgReadBaseEntity* owner, int* destroyed) : VORNUgVisualPMIEntityBase(owner), destroyed_(destroyed) {}
  // Being an override, this runs also when the builder is deleted through a pointer to its base
  // class, which is how the entity holds it.
  ~TracedBuilder() override { ++*destroyed_; }

 private:
  // Borrowed from the test, and shared by both builders below so that one int counts them
  // together.
  int* destroyed_;
};

TEST(ReadBaseEntity, TheEntityOwnsItsBuilder) {
  // Stands outside the block because the entity's destructor still adds to it when the block ends.
  int destroyed = 0;
  {
    VORNUgDrawingEntity entity("UGS::Annot::Note", VORNUG_ENTITY_NOTE);
    VORNUgVisualPMIPtr first(new TracedBuilder(&entity, &destroyed));
    // Taken before the move, since first gives up the builder there. It serves for comparing
    // addresses.
    VORNUgVisualPMIEntityBase* kept = first.get();
    entity.SetVisualPMI(std::move(first));
    VORNUgVisualPMIEntityBase* out = nullptr;
    entity.GetVisualPMI(out);
    EXPECT_EQ(out, kept);
    entity.SetVisualPMI(VORNUgVisualPMIPtr(new TracedBuilder(&entity, &destroyed)));
    EXPECT_EQ(destroyed, 1);  // the replaced builder
  }
  EXPECT_EQ(destroyed, 2);  // the last one goes with its entity
}

// An index past the end or below zero is answered, not refused: a reference set name comes back
// empty and a PMI link as -1.
TEST(DrawingEntity, ListsAnswerAbsenceOutOfRange) {
  VORNUgDrawingEntity entity("UGS::LINE", VORNUG_ENTITY_LINE);
  EXPECT_FALSE(entity.GetConstructionGeomFlag());
  EXPECT_TRUE(entity.GetToBeTranslatedFlag());
  entity.SetReferenceSetName({"BODY", "MODEL"});
  EXPECT_EQ(entity.GetNumberOfReferenceSets(), 2);
  EXPECT_EQ(entity.GetReferenceSetNameAt(1), VORNString("MODEL"));
  EXPECT_TRUE(entity.GetReferenceSetNameAt(2).IsEmpty());
  EXPECT_TRUE(entity.GetReferenceSetNameAt(-1).IsEmpty());
  entity.AddToPMILinks(17);
  EXPECT_EQ(entity.GetPMILinkAt(0), 17);
  EXPECT_EQ(entity.GetPMILinkAt(1), -1);
  // Links past the first few keep their order, in a copy too.
  for (const int link : {18, 19, 20}) entity.AddToPMILinks(link);
  const VORNUgDrawingEntity copy(entity);
  ASSERT_EQ(copy.GetNumberOfPMILinks(), 4);
  // The links 17, 18, 19 and 20 were added in that order, so index i holds 17 + i.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(copy.GetPMILinkAt(i), 17 + i);
  EXPECT_EQ(copy.GetPMILinkAt(4), -1);
  EXPECT_EQ(copy.GetPMILinkAt(-1), -1);
}

// Reading gives identity both when no frame was set and when identity itself was set, so a caller
// cannot tell the two apart by comparing.
TEST(DrawingEntity, TheFrameIsIdentityUntilAnotherIsSetAndACopyKeepsItsOwn) {
  const VORNAffine3D identity;
  VORNUgDrawingEntity entity("UGS::LINE", VORNUG_ENTITY_LINE);
  EXPECT_EQ(entity.GetTransformation(), identity);
  entity.SetTransformation(identity);
  EXPECT_EQ(entity.GetTransformation(), identity);
  // A negative zero compares equal to identity and is still kept as it was given.
  entity.SetTransformation(VORNAffine3D({1, -0.0, 0, 0, 1, 0, 0, 0, 1}));
  // Since -0.0 == 0.0, comparing with identity would pass even if the sign were lost, so the sign
  // bit is read. The second of the nine values is element (0, 1), which shows that they are given
  // row by row.
  EXPECT_TRUE(std::signbit(entity.GetTransformation()(0, 1)));

  const VORNAffine3D turned({0, -1, 0, 1, 0, 0, 0, 0, 1});
  entity.SetTransformation(turned);
  entity.SetReferenceSetName({"BODY"});
  // Taken while the frame is turned and the one reference set is BODY; the changes to the original
  // that follow must not reach it.
  const VORNUgDrawingEntity copy(entity);
  entity.SetTransformation(identity);
  entity.SetReferenceSetName({"MODEL", "LIGHT"});
  EXPECT_EQ(entity.GetTransformation(), identity);
  // This element was -1 in the turned frame, so a clear sign bit shows that the old value is
  // really gone.
  EXPECT_FALSE(std::signbit(entity.GetTransformation()(0, 1)));
  EXPECT_EQ(copy.GetTransformation(), turned);
  ASSERT_EQ(copy.GetNumberOfReferenceSets(), 1);
  EXPECT_EQ(copy.GetReferenceSetNameAt(0), VORNString("BODY"));
  EXPECT_EQ(entity.GetNumberOfReferenceSets(), 2);
}

// Unlike GetRGBColor, these getters write to the caller's variable even when nothing was set: 5
// becomes -1, and an array that held an object comes back empty.
TEST(ReadBaseEntity, DimensionValuesAreEmptyUntilSetAndACopyHasItsOwn) {
  VORNUgDrawingEntity line("UGS::LINE", VORNUG_ENTITY_LINE);
  VORNUgDrawingEntity entity("UGS::Annot::Dimension", VORNUG_ENTITY_DIMENSION);
  int type = 5;
  entity.GetCalloutMainType(type);
  EXPECT_EQ(type, -1);
  type = 5;
  entity.GetCalloutFeatureAnnotationType(type);
  EXPECT_EQ(type, -1);
  VORNDynamicArray<VORNUgReadBaseEntity*> objects{&line};
  entity.GetDimObjectArray(objects);
  EXPECT_TRUE(objects.empty());
  // Giving the absent values to an entity that has none leaves it reading the same.
  entity.SetDimObjectArray({});
  entity.SetCalloutMainType(-1);
  entity.GetDimObjectArray(objects);
  EXPECT_TRUE(objects.empty());
  EXPECT_TRUE(entity.GetDimUtilClasses().empty());

  // The same object may be listed twice, and both places are kept. The list holds plain pointers,
  // so line is declared before the entities and outlives them.
  entity.SetDimObjectArray({&line, &line});
  entity.AddToDimUtilClasses(VORNUgReadUtilClassHandle(new VORNUgReadUtilIntArray("UGS::RM_link_record_area")));
  entity.SetCalloutMainType(3);
  entity.SetCalloutFeatureAnnotationType(7);
  const VORNUgDrawingEntity copy(entity);
  entity.SetDimObjectArray({});
  entity.SetCalloutMainType(-1);
  entity.GetDimObjectArray(objects);
  EXPECT_TRUE(objects.empty());
  entity.GetCalloutMainType(type);
  EXPECT_EQ(type, -1);

  copy.GetDimObjectArray(objects);
  EXPECT_EQ(objects.size(), 2u);
  EXPECT_EQ(copy.GetDimUtilClasses().size(), 1u);
  copy.GetCalloutMainType(type);
  EXPECT_EQ(type, 3);
  copy.GetCalloutFeatureAnnotationType(type);
  EXPECT_EQ(type, 7);
}

TEST(ReadBaseEntity, AClassNameOfItsOwnIsCopiedWithTheEntity) {
  VORNUgDrawingEntity entity(VORNString("UGS::A_name_longer_than_any_short_string"), VORNUG_ENTITY_LINE);
  const VORNUgDrawingEntity copy(entity);
  entity.SetClassName(VORNString("UGS::Another_name_longer_than_a_short_string"));
  EXPECT_EQ(copy.GetClassNameW(), "UGS::A_name_longer_than_any_short_string");
  EXPECT_EQ(entity.GetClassNameW(), "UGS::Another_name_longer_than_a_short_string");
  // An empty name is an accepted value and replaces the earlier one.
  entity.SetClassName(VORNString());
  EXPECT_TRUE(entity.GetClassNameW().IsEmpty());
  int destroyed = 0;
  // An entity built from a position has an empty class name. The temporary lives to the end of the
  // expression, so the name is read before it goes.
  EXPECT_TRUE(CountedEntity(&destroyed, 3).GetClassNameW().IsEmpty());
}

// GetAttribName clears the caller's string when there is no name: "before" comes back empty.
// Setting an empty name reads the same as setting none, also after "Rib" was set.
TEST(Object, TheAttributeNameIsEmptyUntilSetAndACopyHasItsOwn) {
  int destroyed = 0;
  CountedEntity entity(&destroyed, 8);
  VORNString name("before");
  entity.GetAttribName(name);
  EXPECT_TRUE(name.IsEmpty());
  entity.SetAttribName(VORNString());
  entity.GetAttribName(name);
  EXPECT_TRUE(name.IsEmpty());
  entity.SetAttribName("Rib");
  const CountedEntity copy(entity);
  entity.SetAttribName(VORNString());
  entity.GetAttribName(name);
  EXPECT_TRUE(name.IsEmpty());
  copy.GetAttribName(name);
  EXPECT_EQ(name, VORNString("Rib"));
}

}  // namespace
