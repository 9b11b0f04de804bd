// The product structure's own rules: placements compose when a component takes another's place, a dissolved dummy
// node keeps all its parts, and the instance's reference set stays with its component.
#include <gtest/gtest.h>

#include "vornug/assembly/assembly.h"
#include "vornug/assembly/assembly_component.h"

namespace {

// The morph takes the rotation by rows, then the translation; with identity rows it only shifts.
VORNMorph3D At(double x, double y, double z) { return VORNMorph3D({{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {x, y, z}); }

// A quarter turn about z.
VORNMorph3D Turned(double x, double y, double z) { return VORNMorph3D({{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}, {x, y, z}); }

TEST(ProductStructure, APlacementAppliedAfterAnotherComposes) {
  // The inner offset is rotated before the outer one is added: (2, 0, 0) turns to (0, 2, 0), and
  // adding (1, 0, 0) gives (1, 2, 0). Composed the other way round, the result would be (3, 0, 0).
  const VORNMorph3D outer = Turned(1, 0, 0);
  const VORNMorph3D composed = outer.Compose(At(2, 0, 0));
  EXPECT_EQ(composed.Translation(), (std::array<double, 3>{1, 2, 0})) << "the inner offset turns with the outer";
  // The inner rotation is the identity, so the outer one comes through unchanged.
  EXPECT_EQ(composed.Rotation(), outer.Rotation());
  EXPECT_TRUE(VORNMorph3D().Compose(VORNMorph3D()).IsIdentity());
}

TEST(ProductStructure, ADissolvedDummyNodeKeepsEveryPartPlacedWhereItStood) {
  VORNUgAssemblyHandle parent(new VORNUgAssembly());
  VORNUgAssemblyHandle dummy(new VORNUgAssembly(true, kVORNUnitMillimetre));
  const VORNUgPartHandle a(new VORNUgPart()), b(new VORNUgPart());
  // The order of adding matters: the checks below expect a in the dummy's place and b at the end.
  // The offsets lie on the turn's own axis, so the quarter turn leaves them as they are.
  dummy->AddComponent(new VORNUgComponent("a.prt", "MODEL", a, At(0, 0, 1), false, false));
  dummy->AddComponent(new VORNUgComponent("b.prt", "MODEL", b, At(0, 0, 2), false, false));
  // The component's definition is the same object as dummy, so the node dissolved below is the one
  // placed in parent.
  VORNUgComponentHandle placed(new VORNUgComponent("multi.prt", "MODEL", VORNUgPartHandle(dummy.Get()),
                                                   Turned(5, 0, 0), false, true));
  // An ordinary component fills index 0, which puts the dummy at index 1.
  parent->AddComponent(new VORNUgComponent("first.prt", "", VORNUgPartHandle(new VORNUgPart()), At(0, 0, 0), false,
                                           false));
  parent->AddComponent(placed);
  ASSERT_TRUE(dummy->IsADummyPartNode());

  EXPECT_TRUE(dummy->FixAssembly(parent, placed, false));
  // Two components less the dummy plus its two parts make three; the assertion stops the test
  // before the indexes below could run past the end.
  ASSERT_EQ(parent->GetNumberOfComponents(), 3) << "both parts stay";
  EXPECT_EQ(parent->GetComponent(1)->GetPartDefinition(), a) << "the first takes the dummy's place";
  // (0, 0, 1) is unmoved by the turn, and adding (5, 0, 0) gives (5, 0, 1).
  EXPECT_EQ(parent->GetComponent(1)->GetMorph().Translation(), (std::array<double, 3>{5, 0, 1}));
  EXPECT_EQ(parent->GetComponent(2)->GetPartDefinition(), b);
  EXPECT_EQ(parent->GetComponent(2)->GetMorph().Translation(), (std::array<double, 3>{5, 0, 2}));
  // The translations would match even if the turn were lost, so the rotation is checked
  // separately.
  EXPECT_EQ(parent->GetComponent(2)->GetMorph().Rotation(), Turned(0, 0, 0).Rotation());
}

TEST(ProductStructure, TheInstancesReferenceSetStaysWithItsComponent) {
  const VORNUgPartHandle shared(new VORNUgPart());
  shared->SetReferenceSetName("MODEL");
  // Both components hold one definition but are given different set names, so a name stored on the
  // definition would show up in both.
  const VORNUgComponent first("bolt.prt", "FACET", shared, At(0, 0, 0), false, false);
  const VORNUgComponent second("bolt.prt", "Entire Part", shared, At(0, 0, 0), false, false);
  EXPECT_EQ(first.GetReferenceSetName(), VORNString("FACET"));
  EXPECT_EQ(second.GetReferenceSetName(), VORNString("Entire Part"));
  EXPECT_EQ(shared->GetReferenceSetName(), VORNString("MODEL")) << "a shared definition keeps its own";
  const VORNUgComponent without("bolt.prt", "MODEL", VORNUgPartHandle(), At(0, 0, 0), false, false);
  EXPECT_FALSE(without.IsPartComponent()) << "a null definition is not dereferenced";
}

TEST(ProductStructure, AnInstanceIsSuppressedByItsFlagOrTheEmptySet) {
  const VORNUgAssemblyComponent empty(12, At(0, 0, 0), "Empty", false);
  // The set name is compared with case: "empty" does not suppress.
  const VORNUgAssemblyComponent lower(12, At(0, 0, 0), "empty", false);
  const VORNUgAssemblyComponent flagged(12, At(0, 0, 0), "MODEL", true);
  EXPECT_TRUE(empty.IsSuppressed());
  EXPECT_FALSE(lower.IsSuppressed());
  EXPECT_TRUE(flagged.IsSuppressed());
  VORNUgAssemblyComponent named(12, At(0, 0, 0), "MODEL", false);
  named.SetName("bolt.prt");
  VORNString ignored = "x";
  // Values passed to these two setters leave no trace: the getters still build "bolt.prt_12" from
  // the name and the instance number 12, and "12" from the number alone.
  named.SetPID(ignored);
  named.SetPNAME(ignored);
  EXPECT_EQ(named.GetPID(), VORNString("bolt.prt_12"));
  EXPECT_EQ(named.GetPNAME(), VORNString("12"));
}

}  // namespace
