/*
 * These checks pin the class name that each getter and each Kind gives at a version index, and the
 * lookup back from a name to its kinds. Hand-written cases fix exact strings around the indices
 * where a name changes, while a list expanded from the name table lets other tests sweep the
 * getters against the kind-level functions. Some names also depend on an environment switch that
 * the shared VORNUGVersionSpecific object reads when it is created. Tests that vary the switch
 * must therefore set it first and then replace the object, which is what the fixture's Restart
 * does.
 */
#include "file/class_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vornug/file/version_specific.h"

namespace {

using vornug::ClassNameBytesOf;
using vornug::ClassNameOf;
using vornug::Kind;
using vornug::KindsNamed;
using Getter = std::function<VORNString(const VORNUGVersionSpecific&, int)>;

constexpr const char* kSwitch = "VORNEnableNXDraftingPMI";

// Each test starts and ends with no object and no drafting switch.
class ClassNames : public ::testing::Test {
 protected:
  // The environment and the shared object outlive a single test, so both ends reset them.
  // Otherwise a switch left at "1" would change the drafting names seen by whatever test runs next
  // in the process.
  void SetUp() override { Restart(nullptr); }
  void TearDown() override { Restart(nullptr); }

  // A new object that reads the switch set to `value` (unset for null).
  static const VORNUGVersionSpecific& Restart(const char* value) {
    if (value) {
      setenv(kSwitch, value, 1);
    } else {
      unsetenv(kSwitch);
    }
    // Clear has to come after the environment change and before Instance: an object that already
    // exists keeps the switch value it was created with. Use only the reference from the latest
    // call, since Clear drops the object behind an earlier one.
    VORNUGVersionSpecific::Clear();
    return *VORNUGVersionSpecific::Instance();
  }
};

// One row of the name table. Wrapping the getter in a common signature lets a loop call those with
// and without a version argument alike; the latter ignore the index.
struct Entry {
  Kind kind;
  const char* getter;
  Getter get;
};

const std::vector<Entry>& AllGetters() {
  // The included table expands to one initializer per VORN_CLASS_NAME line. Its form argument is
  // pasted onto VORN_GETTER_ to choose the lambda, so a form other than Indexed or Unindexed fails
  // to compile. The list is built on the first call and then shared.
  static const std::vector<Entry> entries = {
#define VORN_GETTER_Indexed(getter) [](const VORNUGVersionSpecific& s, int v) { return s.getter(v); }
#define VORN_GETTER_Unindexed(getter) [](const VORNUGVersionSpecific& s, int) { return s.getter(); }
#define VORN_CLASS_NAME(getter, kind, form, drafting, ...) {Kind::kind, #getter, VORN_GETTER_##form(getter)},
#include "vornug/file/class_name_table.inc"
#undef VORN_CLASS_NAME
#undef VORN_GETTER_Unindexed
#undef VORN_GETTER_Indexed
  };
  return entries;
}

struct NameCase {
  const char* getter;
  Getter get;
  int version;
  const char* name;
};

// The getter is one token used twice, as text for the failure message and as the call itself, so
// the two can't drift apart. It suits only getters that take a version.
#define CASE(getter, version, name) \
  NameCase { #getter, [](const VORNUGVersionSpecific& s, int v) { return s.getter(v); }, version, name }

TEST_F(ClassNames, NamesChangeAtTheirIndices) {
  // Cases come mostly in pairs on either side of a change. GetANN_NOTE, for instance, gives three
  // names at 24, 25 and 26, and GetArc bears "ES_geom_arc" at 12 alone, going back to "ARC" at 13.
  // An empty string means that the class has no name at that index.
  const NameCase cases[] = {
      CASE(GetANASOC, 24, "ANASOC"),
      CASE(GetANASOC, 25, "UGS::ANASOC"),
      CASE(GetBCurve, 24, "BCURVE"),
      CASE(GetBCurve, 25, "UGS::BCURVE"),
      CASE(GetANN_NOTE, 24, "ANN_NOTE"),
      CASE(GetANN_NOTE, 25, "UGS::ANN_NOTE"),
      CASE(GetANN_NOTE, 26, "UGS::Annot::BasicNote"),
      CASE(GetAssyReferenceSet, 24, "ASSY_reference_set"),
      CASE(GetAssyReferenceSet, 25, "UGS::ASSY_reference_set"),
      CASE(GetAssyReferenceSet, 26, "UGS::Assy::ReferenceSet"),
      CASE(GetANN_NOTE, -1, "ANN_NOTE"),
      CASE(GetArc, -1, "ARC"),
      CASE(GetArc, 11, "ARC"),
      CASE(GetArc, 12, "ES_geom_arc"),
      CASE(GetArc, 13, "ARC"),
      CASE(GetArc, 25, "UGS::ARC"),
      CASE(GetLine, 12, "ES_geom_line"),
      CASE(GetLine, 24, "LINE"),
      CASE(GetLine, 25, "UGS::WireFrame::Line"),
      CASE(GetMatrix, 12, "ES_base_matrix"),
      CASE(GetMatrix, 13, "MATRIX"),
      CASE(GetPoint, 11, "POINT"),
      CASE(GetPoint, 12, "ES_geom_point"),
      CASE(GetABS_DAXIS_PARMS, 24, ""),
      CASE(GetABS_DAXIS_PARMS, 25, "UGS::ABS_DAXIS_PARMS"),
      CASE(GetTOL_FEAT_DIM_cyl, 24, "TOL_FEAT_DIM_CYL"),
      CASE(GetTOL_FEAT_DIM_cyl, 25, "UGS::TOL_FEAT_DIM_cyl"),
      CASE(GetXGenericReadPh, 24, "/XGeneric/ReadPh"),
      CASE(GetXGenericReadPh, 25, "UGS::/XGeneric/ReadPh"),
      CASE(GetUnsignedOneIntRecordArea, 24, "one_unsigned_int_record_area"),
      CASE(GetUnsignedOneIntRecordArea, 25, "UGS::RM_one_unsigned_int_record_area"),
      CASE(GetFitParam, 23, "FeatCache::FitParam"),
      CASE(GetFitParam, 24, "UGS::FeatCache::FitParam"),
      CASE(GetAnnot_Value, 25, ""),
      CASE(GetAnnot_Value, 26, "UGS::Annot::Value"),
      CASE(GetOmOptStringValue, 25, "OM_opt_string_value"),
      CASE(GetOmOptStringValue, 26, "UGS::OM::OptStringValue"),
      CASE(GetSMSP_VAL_url, 26, ""),
      CASE(GetSMSP_VAL_url, 27, "UGS::SMSP_VAL_url"),
      CASE(GetLeaderPlain, 27, ""),
      CASE(GetLeaderPlain, 28, "UGS::Leader::Plain"),
      CASE(GetOccInstance, 24, "OCC_instance"),
      CASE(GetOccInstance, 28, "UGS::OCC_instance"),
      CASE(GetOccInstance, 29, "UGS::OCC::BasicInstance"),
      CASE(GetModlNXParasolidVersioningService, 34, ""),
      CASE(GetModlNXParasolidVersioningService, 35, "UGS::Modl::NXParasolidVersioningService"),
      CASE(GetOmOptShortValue, 35, ""),
      CASE(GetOmOptShortValue, 36, "UGS::OM::OptShortValue"),
      CASE(GetANN_IDSYM_divided_circle, 42, "UGS::ANN_IDSYM_divided_circle"),
      CASE(GetANN_IDSYM_divided_circle, 43, "UGS::Annot::DividedCircleIdSymbol"),
      CASE(GetCircleBalloonSymbol, 42, ""),
      CASE(GetCircleBalloonSymbol, 43, "UGS::PMI::CircleIdSymbol"),
      CASE(GetSurfaceFinishSymbol, 45, "SurfaceFinishSymbol"),
      CASE(GetSurfaceFinishSymbol, 46, "UGS::PMI::SurfaceFinishSymbol"),
      CASE(Get_Annot_Point_Tangent_To_Object_Parms, 24, "Annot::PointTangentToObjectParms"),
      CASE(ReadLayoutCache, -1, "UGS::LAYOUT_layout_cache"),
      CASE(GetDraftFCF, 47, "DraftFCF"),
  };
  const auto& names = *VORNUGVersionSpecific::Instance();
  for (const auto& c : cases) {
    EXPECT_EQ(c.get(names, c.version).ToUtf8(), c.name) << c.getter << " at " << c.version;
  }
  // These two take no version, so they can't go through CASE.
  EXPECT_EQ(names.GetDWG().ToUtf8(), "UGS::DWG");
  EXPECT_EQ(names.GetAnnot_TitleBlock().ToUtf8(), "UGS::Annot::TitleBlock");
}

TEST_F(ClassNames, UnrecognisedAndOldVersionsBearTheOldestNames) {
  for (const auto& e : AllGetters()) {
    EXPECT_EQ(ClassNameOf(e.kind, -1), ClassNameOf(e.kind, 10)) << e.getter;
    EXPECT_EQ(ClassNameOf(e.kind, 9), ClassNameOf(e.kind, 10)) << e.getter;
  }
}

TEST_F(ClassNames, DraftingNamesFollowTheSwitchReadAtCreation) {
  struct SwitchCase {
    const char* value;
    bool on;
  };
  // Only the exact value "1" turns the switch on; "2" and "yes" count as off, just like an unset
  // variable.
  for (const SwitchCase s : {SwitchCase{nullptr, false}, {"0", false}, {"1", true}, {"2", false}, {"yes", false}}) {
    const auto& names = Restart(s.value);
    const std::string label = s.value ? s.value : "unset";
    // Index 47 is where the switch begins to matter for this getter: 46 gives the old name either
    // way, and 80 shows that the choice made at 47 carries on.
    EXPECT_EQ(names.GetDraftFCF(46).ToUtf8(), "DraftFCF") << label;
    EXPECT_EQ(names.GetDraftFCF(47).ToUtf8(), s.on ? "UGS::Annot::FCF" : "DraftFCF") << label;
    EXPECT_EQ(names.GetDraftFCF(80).ToUtf8(), s.on ? "UGS::Annot::FCF" : "DraftFCF") << label;
    EXPECT_EQ(names.GetSMSP_ATT_surface_finish_base(47).ToUtf8(),
              s.on ? "SMSP_ATT_surface_finish_base" : "surface_finish_base")
        << label;
    EXPECT_EQ(names.GetANNOT_DIM_ordinate_vert(-1).ToUtf8(), "DraftVerticalOrdinateDimension") << label;
    EXPECT_EQ(ClassNameOf(Kind::DraftFCF, 47), names.GetDraftFCF(47)) << label;

    std::vector<Kind> kinds;
    // The reverse lookup must follow the same switch, so exactly one of the two names finds the
    // kind at 47. The vector is reused on purpose: the second call has to replace what the first
    // one left.
    KindsNamed("UGS::Annot::FCF", 47, kinds);
    EXPECT_EQ(kinds, s.on ? std::vector<Kind>{Kind::DraftFCF} : std::vector<Kind>{}) << label;
    KindsNamed("DraftFCF", 47, kinds);
    EXPECT_EQ(kinds, s.on ? std::vector<Kind>{} : std::vector<Kind>{Kind::DraftFCF}) << label;
  }
}

TEST_F(ClassNames, SwitchIsReadOncePerObject) {
  const auto& names = Restart("1");
  unsetenv(kSwitch);
  EXPECT_EQ(names.GetDraftDatum(47).ToUtf8(), "UGS::Annot::DraftDatum");
  EXPECT_EQ(ClassNameOf(Kind::DraftDatum, 47).ToUtf8(), "UGS::Annot::DraftDatum");

  // Without an object, the kind-level answer reads the switch as a new object would.
  VORNUGVersionSpecific::Clear();
  EXPECT_EQ(ClassNameOf(Kind::DraftDatum, 47).ToUtf8(), "DraftDatum");
  setenv(kSwitch, "1", 1);
  // The switch is now "1", yet the answer stays off, because the call before it settled the value.
  // It holds until the next Clear.
  EXPECT_EQ(ClassNameOf(Kind::DraftDatum, 47).ToUtf8(), "DraftDatum");
  VORNUGVersionSpecific::Clear();
  EXPECT_EQ(ClassNameOf(Kind::DraftDatum, 47).ToUtf8(), "UGS::Annot::DraftDatum");
}

TEST_F(ClassNames, ClearWithoutAnObjectDoesNothing) {
  // SetUp leaves an object behind, so the first call drops it and the second is the one that finds
  // none.
  VORNUGVersionSpecific::Clear();
  VORNUGVersionSpecific::Clear();
  const VORNUGVersionSpecific* first = VORNUGVersionSpecific::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(VORNUGVersionSpecific::Instance(), first);
  VORNUGVersionSpecific::Clear();
  VORNUGVersionSpecific::Clear();
  // Only non-null is checked, as a new object may well get the address of the old one.
  EXPECT_NE(VORNUGVersionSpecific::Instance(), nullptr);
}

TEST_F(ClassNames, GettersAndKindsAgreeAtEveryIndex) {
  // The count guards against rows lost from the table, so adding or removing a row means changing
  // this number.
  ASSERT_EQ(AllGetters().size(), 553u);
  // The cast gives both list elements the type const char*; a bare nullptr would leave the loop's
  // list type undeducible.
  for (const char* value : {static_cast<const char*>(nullptr), "1"}) {
    const auto& names = Restart(value);
    std::vector<Kind> kinds;
    for (int version = -2; version <= 72; ++version) {
      for (const auto& e : AllGetters()) {
        const VORNString name = e.get(names, version);
        ASSERT_EQ(name, ClassNameOf(e.kind, version)) << e.getter << " at " << version;
        const std::string_view bytes = ClassNameBytesOf(e.kind, version);
        // Without the cast, a byte of 0x80 or above would be negative where char is signed and
        // would pass the test.
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            << e.getter << " at " << version;
        EXPECT_EQ(VORNString(bytes), name) << e.getter << " at " << version;
        KindsNamed(name, version, kinds);
        // An empty name stands for no name, so the lookup returns nothing for it and the search
        // below would fail.
        if (name.IsEmpty()) {
          EXPECT_TRUE(kinds.empty()) << e.getter << " at " << version;
          continue;
        }
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), e.kind), kinds.end()) << e.getter << " at " << version;
        // The previous check shows that the kind is in the list; this one shows that the list
        // holds no kind with a different name.
        for (const Kind k : kinds) EXPECT_EQ(ClassNameOf(k, version), name) << e.getter << " at " << version;
      }
    }
  }
}

TEST_F(ClassNames, KindsNamedFindsSharedNamesAndNothingElse) {
  struct LookupCase {
    const char* name;
    int version;
    std::vector<Kind> kinds;
  };
  // The vectors are compared whole, so order and completeness both count. "LINE_two_points_parms"
  // belongs to two kinds at 24, which part ways at 25. Matching takes letter case and version into
  // account: "UGS::CM_LIST" finds nothing at 24.
  const LookupCase cases[] = {
      {"LINE_two_points_parms", 24, {Kind::LINE_two_points_parms, Kind::LineTwoPointsParms}},
      {"UGS::LINE_two_points_parms", 25, {Kind::LINE_two_points_parms}},
      {"UGS::WireFrame::LineTwoPointsParms", 25, {Kind::LineTwoPointsParms}},
      {"UGS::ABS_DAXIS_PARMS", 25, {Kind::DatumAxisParams, Kind::ABS_DAXIS_PARMS}},  // in the order of Kind
      {"UGS::ABS_DAXIS_PARMS", 24, {Kind::DatumAxisParams}},
      {"UGS::ANN_NOTE", 26, {}},
      {"ES_geom_arc", 12, {Kind::Arc}},
      {"ES_geom_arc", 13, {}},
      {"UGS::OM::SubObject", -1, {Kind::UGSSubObject}},
      {"CM_LIST", 24, {Kind::CmList}},
      {"UGS::CM_LIST", 24, {}},
      {"UGS::LAYOUT_layout_cache", 30, {Kind::LayoutCache}},
      {"ugs::cm_list", 30, {}},
      {"NO_SUCH_CLASS", 30, {}},
      {"", 10, {}},
  };
  for (const auto& c : cases) {
    std::vector<Kind> kinds{Kind::None};  // left over from an earlier call
    KindsNamed(c.name, c.version, kinds);
    EXPECT_EQ(kinds, c.kinds) << c.name << " at " << c.version;
  }
}

}  // namespace
