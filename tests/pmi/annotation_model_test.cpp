/*
 * Checks the objects that hold annotations read from a part: their types and identifiers, texts,
 * datum references and tolerance frames, their display data, and the reader's maps from records to
 * annotations. Objects are built directly, without a part file, and then asked for what they hold.
 * Much of what is checked is the behaviour on bad input: an index out of range gives an empty
 * handle or value, and whether a failed call leaves its output argument alone differs from method
 * to method. Several tests release or copy an object first, since annotations are shared through
 * handles while text pieces are passed in as plain pointers.
 */
#include <gtest/gtest.h>

#include "pmi/records/holders.h"
#include "vornug/pmi/model/annotation.h"
#include "vornug/pmi/model/annotation_view.h"
#include "vornug/pmi/model/gdt.h"
#include "vornug/pmi/model/record_map.h"
#include "vornug/geometry/views.h"
#include "vornug/reader/data_reader.h"

namespace {

// Builds a datum reference with the given label and a modifier for each type, all with magnitude
// 0. The text, if given, must be newly allocated, as the reference takes it over.
VORNUgAnnotationDatumRefHandle Reference(const char* label, std::vector<VORNUgZoneModifierType> types,
                                         VORNUgText* text = nullptr) {
  std::vector<VORNUgZoneModifierDataHandle> modifiers;
  for (const auto type : types) modifiers.push_back(new VORNUgZoneModifierData(type, 0.0, false));
  return new VORNUgAnnotationDatumRef(0, modifiers, new VORNUgAnnotationDatum("", label), text);
}

TEST(AnnotationModel, TypesAndIdentifiers) {
  VORNUgAnnotationHandle base = new VORNUgAnnotation();
  VORNUgAnnotationDatumHandle datum = new VORNUgAnnotationDatum("D", "A", "", {}, false);
  EXPECT_EQ(base->GetAnnotationType(), VORNUgAnnotation::kBase);
  EXPECT_EQ(datum->GetAnnotationType(), VORNUgAnnotation::kBase);
  // The type follows this flag and not the class: the same object answered kBase just before.
  datum->SetValidDatumFlag(true);
  EXPECT_EQ(datum->GetAnnotationType(), VORNUgAnnotation::kDatum);
  EXPECT_EQ(VORNUgZoneModifierData().GetAnnotationType(), VORNUgAnnotation::kBase);
  // Persistent identifiers are numbers handed out in order, and a copy gets its own.
  const VORNUgAnnotation copy(*base);
  EXPECT_NE(copy.GetPersistentIdentifier(), base->GetPersistentIdentifier());
  // An address could be reused after an object is freed, so the identifier must not be derived
  // from it.
  EXPECT_NE(base->GetPersistentIdentifier(), reinterpret_cast<std::uintptr_t>(base.Get()));
}

TEST(AnnotationModel, ListsAndCallouts) {
  VORNUgAnnotation annotation;
  annotation.SetSMSPGeomLinkArray({3, 4, 3});
  // A second call adds to the list instead of replacing it, and numbers already present are
  // skipped: 3, 4, 3 and then 4, 5 give 3, 4, 5 in order of first appearance.
  annotation.SetSMSPGeomLinkArray({4, 5});
  EXPECT_EQ(annotation.GetSMSPGeomLinkArr(), (VORNDynamicArray<int>{3, 4, 5}));
  VORNUgAnnotationHandle none;
  EXPECT_EQ(annotation.AddCalloutAnnotationArray(none), kVORNFailure);
  // Starts with an element so that both outcomes show: with no callouts the call fails and leaves
  // the array alone, while a later success replaces its content and the size stays 1.
  VORNDynamicArray<VORNUgAnnotationHandle> out{new VORNUgAnnotation()};
  EXPECT_EQ(annotation.GetCalloutAnnotationArray(out), kVORNFailure);
  EXPECT_EQ(out.size(), 1u);
  VORNUgAnnotationHandle callout = new VORNUgAnnotation();
  EXPECT_EQ(annotation.AddCalloutAnnotationArray(callout), kVORNSuccess);
  EXPECT_EQ(annotation.GetCalloutAnnotationArray(out), kVORNSuccess);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], callout);
}

TEST(AnnotationModel, TextPiecesAreOwnedOnceAcrossCopies) {
  VORNUgText* piece = new VORNUgText(VORNString(std::u16string(u"A\rB\u0003")), VORNUgFontInfo());
  // The carriage return and the character 3 each become a zero character. The explicit length of 4
  // is needed because a literal taken without it would end at the first zero.
  EXPECT_EQ(piece->GetText().Utf16(), std::u16string(u"A\0B\0", 4));
  EXPECT_EQ(piece->GetFontInfo().fontName, VORNString("Courier"));
  // The null piece is dropped, so the copy below holds one piece and not two.
  VORNUgAnnotationTextHandle note = new VORNUgAnnotationText("N", {piece, nullptr}, {});
  VORNUgAnnotationTextHandle copy = new VORNUgAnnotationText(*note);
  note = nullptr;  // the copy's pieces outlive the original
  ASSERT_EQ(copy->getUgTextArray().size(), 1u);
  EXPECT_EQ(copy->getUgTextArray()[0]->GetText().Utf16(), std::u16string(u"A\0B\0", 4));
  // A datum reference's piece likewise.
  VORNUgAnnotationDatumRefHandle reference = Reference("A", {}, new VORNUgText("x", VORNUgFontInfo()));
  VORNUgAnnotationDatumRefHandle referenceCopy = new VORNUgAnnotationDatumRef(*reference);
  reference = nullptr;
  ASSERT_NE(referenceCopy->GetDrefText(), nullptr);
  EXPECT_EQ(referenceCopy->GetDrefText()->GetText(), VORNString("x"));
  EXPECT_FALSE(referenceCopy->GetDatumModifiers(0).IsValid());
  EXPECT_FALSE(referenceCopy->GetDatumModifiers(-1).IsValid());
}

TEST(AnnotationModel, DatumTargetsAndRoughness) {
  double first[3] = {1, 2, 3};
  double second[3] = {4, 5, 6};
  VORNUgAnnotationDatumElement line("T", "A1", "", VORNUgAnnotationDatumElement::kLine, {}, nullptr, second, nullptr,
                                    {}, false);
  double a[3] = {9, 9, 9}, b[3] = {9, 9, 9};
  // The line was given only one of its positions. The outputs are still written, with zeros in
  // place of the 9s.
  line.GetOrientPositions(a, b);
  EXPECT_EQ(a[0], 0.0);
  EXPECT_EQ(b[2], 0.0);
  VORNUgAnnotationDatumElement annular("T", "A1", "", VORNUgAnnotationDatumElement::kAnnularArea, {}, first, second,
                                       nullptr, {}, false);
  double c[3] = {9, 9, 9}, d[3] = {9, 9, 9};
  // For an annular area the first output keeps its 9, although two positions were given, so a
  // caller must set the arrays beforehand.
  annular.GetOrientPositions(c, d);
  EXPECT_EQ(c[0], 9.0);
  VORNUgAnnotationSurfRoughness rough("R", {"Ra 1.6"}, {}, VORNUgAnnotationSurfRoughness::kObtentionDefault,
                                      VORNUgAnnotationSurfRoughness::kApplicabilityDefault);
  EXPECT_EQ(rough.GetParamAt(0), VORNString("Ra 1.6"));
  EXPECT_TRUE(rough.GetParamAt(-1).IsEmpty());
  EXPECT_TRUE(rough.GetParamAt(1).IsEmpty());
}

TEST(GdtModel, CompartmentAndFrameLabels) {
  VORNUgAnnotationDatumRefBoxHandle first =
      new VORNUgAnnotationDatumRefBox({Reference("A", {kZoneMMC}), Reference("B", {kZoneNone, kZoneStatistical})});
  // References in one compartment are joined by a hyphen, each followed by the signs of its
  // modifiers. Maximum material gives the circled M after A; the none and statistical modifiers
  // after B add nothing.
  EXPECT_EQ(first->GetLabel().Utf16(), std::u16string(u"A\u24C2-B"));
  VORNUgAnnotationDatumRefBoxHandle second =
      new VORNUgAnnotationDatumRefBox({Reference("C", {kZoneLMC}, new VORNUgText("*", VORNUgFontInfo()))});
  // The reference's own text comes after the modifier sign: C, circled L, then the asterisk.
  EXPECT_EQ(second->GetLabel().Utf16(), std::u16string(u"C\u24C1*"));
  VORNUgAnnotationDRF frame({first, second});
  EXPECT_EQ(frame.GetLabel().Utf16(), std::u16string(u"A\u24C2-B\u25C6C\u24C1*"));
  // Turns the diamond between compartments into a hyphen in the stored label. The hyphen inside
  // the first compartment stays as it was, so the two kinds of joint can no longer be told apart.
  frame.ModifyLableForUnOrderedDatum();
  EXPECT_EQ(frame.GetLabel().Utf16(), std::u16string(u"A\u24C2-B-C\u24C1*"));
  EXPECT_TRUE(VORNUgAnnotationDRF({}).GetLabel().IsEmpty());
}

TEST(GdtModel, RowsAndOldVersionTexts) {
  std::vector<VORNUgZoneModifierDataHandle> modifiers{new VORNUgZoneModifierData()};
  VORNUgAnnotationGDTRowHandle row = new VORNUgAnnotationGDTRow(kValuePlain, 0.1, 0.02, 0, 0, modifiers, {});
  VORNUgAnnotationGDTRow target;
  target.SetRefineTol(0.5);
  // Assignment copies the tolerance value but leaves the target's refine tolerance alone: the
  // value becomes 0.1 while the 0.5 set before remains. Code that needs both must set the second
  // one itself.
  target = *row;
  EXPECT_EQ(target.GetValue(), 0.1);
  EXPECT_EQ(target.GetRefineTol(), 0.5);
  EXPECT_FALSE(target.GetZoneModifierAt(1).IsValid());
  double magnitude = 7;
  // Returns false but still overwrites the output with 0, so the 7 is lost; here the return value
  // is what tells a missing magnitude from a real zero.
  EXPECT_FALSE(target.GetZoneModifierAt(0)->GetZoneModifierMagnitude(magnitude));
  EXPECT_EQ(magnitude, 0.0);

  std::vector<VORNUgAnnotationGDTRowHandle> rows{row};
  VORNUgAllAroundType around = kAllAroundNone;
  VORNUgAnnotationGDT gdt(kGdtSuperForm, kGdtFlatness, rows, around, "F", {});
  EXPECT_EQ(gdt.GetAnnotationType(), VORNUgAnnotation::kGeometricTolerance);
  EXPECT_FALSE(gdt.GetGDTRowDataAt(1).IsValid());
  EXPECT_FALSE(gdt.GetGDTRowDataAt(-1).IsValid());
  gdt.setAdditionalTextOnRight("right");
  // The version decides where additional texts are found. At 28 the text set on the right is
  // returned as the upper text, and asking for the text before fails without touching the output.
  // At 29 that same call succeeds and empties the output when there is no such text.
  gdt.setUGVersion(28);
  VORNString text = "kept";
  EXPECT_FALSE(gdt.getBeforeTexts(text));
  EXPECT_EQ(text, VORNString("kept"));
  EXPECT_TRUE(gdt.getUpperTexts(text));
  EXPECT_EQ(text, VORNString("right"));
  gdt.setUGVersion(29);
  EXPECT_TRUE(gdt.getBeforeTexts(text));
  EXPECT_TRUE(text.IsEmpty());
}

TEST(AnnotationDisplay, DisplaysLeadersViewsAndSets) {
  double plane[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  double origin[2] = {0, 0}, end[2] = {3, 4};
  VORNPoint2D at(1, 2);
  VORNUgDimensionDisplay dimension(origin, end, plane, at, 0, 0);
  EXPECT_TRUE(dimension.IsOf(VORNUgAnnotation::kDimension));
  // IsOf compares the exact kind: a dimension's display does not count as a base one as well.
  EXPECT_FALSE(dimension.IsOf(VORNUgAnnotation::kBase));
  float p[2] = {9, 9}, q[2] = {9, 9};
  EXPECT_EQ(dimension.GetDimLineExtremities(p, q), kVORNSuccess);
  EXPECT_EQ(q[1], 4.0f);
  // With both ends at the same point there is no line to report: the call fails and the outputs
  // keep their 9s.
  VORNUgDimensionDisplay flat(origin, origin, plane, at, 0, 0);
  float r[2] = {9, 9}, s[2] = {9, 9};
  EXPECT_EQ(flat.GetDimLineExtremities(r, s), kVORNFailure);
  EXPECT_EQ(r[0], 9.0f);

  VORNUgPMILeaderHandle leader = new VORNUgPMILeader(VORNPoint2D(0, 0), VORNPoint2D(1, 1));
  EXPECT_EQ(leader->GetPointCount(), 2);
  VORNPoint3D out(5, 5, 5);
  // A leader made from 2D points has no 3D ones, so even a valid index is refused.
  EXPECT_FALSE(leader->Get3DPointAt(0, out));
  EXPECT_EQ(leader->GetPointAt(7), VORNPoint2D());
  EXPECT_EQ(VORNUgPMILeader().GetPointCount(), 0);
  VORNUgAnnotationDisplayHandle display = new VORNUgAnnotationDisplay(plane, at, 0, 0, {leader});
  EXPECT_TRUE(display->IsOf(VORNUgAnnotation::kBase));
  EXPECT_FALSE(display->GetAnnotationLeaderAt(1).IsValid());

  VORNUgAnnotationHandle bare = new VORNUgAnnotation();
  // Made before the annotation has display data, so the view holds no annotation; the one built
  // after SetDisplayInfo holds one.
  VORNUgAnnotationView empty(bare);
  EXPECT_TRUE(empty.GetAnnotations().empty());
  bare->SetDisplayInfo(display);
  VORNUgAnnotationView view(bare);
  ASSERT_EQ(view.GetAnnotations().size(), 1u);
  float planeOut[9];
  view.GetPlaneInfo(planeOut);
  EXPECT_EQ(planeOut[3], 1.0f);
  // An empty handle is ignored, so the list contains no entries that would have to be checked
  // before use.
  view.AddVisualPMIEntity(VORNUgVisualPMIEntityHandle());
  EXPECT_TRUE(view.GetVisualPMIEntities().empty());
  VORNUgAnnotationSet set({new VORNUgAnnotationView(view)});
  EXPECT_EQ(set.GetViews().size(), 1u);
  EXPECT_TRUE(set.GetCaptures().empty());
}

TEST(PmiRegistries, MapsKeepFirstEntriesInOrder) {
  VORNUgDataReader reader;
  VORNUgAnnotationHandle annotation = new VORNUgAnnotation();
  reader.PMIEntIDToAnnotationHandleMapCheckandAdd(7, annotation);
  // The same annotation under the same identifier is entered once, so reading a link twice does no
  // harm.
  reader.PMIEntIDToAnnotationHandleMapCheckandAdd(7, annotation);
  EXPECT_EQ(reader.GetPMIEntIDToAnnotationHandleMap().Lookup(7)->size(), 1u);

  VORNDynamicArray<VORNUgReadBaseEntityHandle> records;
  for (int i = 0; i < 5; ++i) records.push_back(new VORNUg_SYMBOL_master("SYMBOL_master"));
  // Entered in an order unrelated to the records' addresses; iteration follows the entering.
  for (int i : {3, 0, 4, 1}) reader.SetLinkedAnnotation(records[static_cast<std::size_t>(i)], annotation);
  VORNDynamicArray<VORNUgReadBaseEntity*> order;
  for (const auto& [record, a] : reader.GetPMIEntHandleToAnnotationHandleMap()) order.push_back(record.Get());
  EXPECT_EQ(order, (VORNDynamicArray<VORNUgReadBaseEntity*>{records[3], records[0], records[4], records[1]}));
  VORNUgAnnotationHandle out;
  // Record 2 is the one left out of the entries above; the lookup fails and the output handle
  // stays empty.
  EXPECT_FALSE(reader.GetLinkedAnnotation(records[2], out));
  EXPECT_FALSE(out.IsValid());
  EXPECT_TRUE(reader.GetLinkedAnnotation(records[4], out));

  // Both an empty handle and a record without an entry give -1, so a caller cannot tell the two
  // apart by the number.
  EXPECT_EQ(reader.GetPMISeqNum({}), -1);
  EXPECT_EQ(reader.GetPMISeqNum(records[0]), -1);
  reader.AddToSubFeatMap(records[0], 4);
  // The first number entered for a record stays; the second call changes nothing.
  reader.AddToSubFeatMap(records[0], 9);
  EXPECT_EQ(reader.GetPMISeqNum(records[0]), 4);
}

}  // namespace
