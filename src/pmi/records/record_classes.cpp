// Which PMI family a record belongs to, by the class names that its kinds bear at the file's version.

#include <algorithm>
#include <initializer_list>

#include "file/class_names.h"
#include "pmi/records/pmi_tables.h"
#include "vornug/reader/data_reader.h"

namespace {

using vornug::Kind;
using Kinds = std::initializer_list<Kind>;

// The array behind a namespace-scope initializer_list lives as long as the program, so handing a
// Kinds by value to the helpers below copies only a view of it.
constexpr Kinds kPmiDimensions = {
    Kind::PMILW_DIM_vertical,       Kind::PMILW_DIM_diameter,      Kind::PMILW_DIM_ordinate_origin,
    Kind::PMILW_DIM_ordinate_horiz, Kind::PMILW_DIM_ordinate_vert, Kind::PMILW_DIM_radius,
    Kind::PMILW_DIM_parallel,       Kind::PMILW_DIM_hole,          Kind::PMILW_DIM_perpendicular,
    Kind::PMILW_DIM_chamfer,        Kind::PMILW_DIM_horizontal,    Kind::PMILW_DIM_cylinder,
    Kind::PMILW_DIM_angular_minor,  Kind::PMILW_DIM_angular_major, Kind::PMILW_DIM_arclength,
    Kind::PMILW_DIM_baseline,       Kind::PMILW_DIM_concir,        Kind::PMILW_DIM_cylindrical,
    Kind::PMILW_DIM_folded_radius,  Kind::ANNOT_DIM_ordinate_origin, Kind::ANNOT_DIM_ordinate_horiz,
    Kind::ANNOT_DIM_ordinate_vert};

// Tested only by IsObjectOfDimensionToBeSkipped. It shares no entry with kPmiDimensions, so
// IsObjectOfDimensionClass does not look for these kinds.
constexpr Kinds kDraftingDimensions = {Kind::DIM_DIAM,   Kind::DIM_RAD,       Kind::DIM_PARA, Kind::DIM_CHAM,
                                       Kind::DIM_HOLE,   Kind::DIM_ANG_minor, Kind::DIM_ARCLEN, Kind::DIM_FRAD,
                                       Kind::DIM_PERP,   Kind::DIM_VERT,      Kind::DIM_HORIZ, Kind::DIM_CYL};

// These six are repeated in kToleranceFeatureObjects; a kind added here is found by the object
// test only if it is added there too.
constexpr Kinds kTargetInstances = {Kind::TOL_FEAT_point_instance,     Kind::TOL_FEAT_rect_area_instance,
                                    Kind::TOL_FEAT_udef_area_instance, Kind::TOL_FEAT_line_instance,
                                    Kind::TOL_FEAT_circ_area_instance, Kind::TOL_FEAT_cyl_area_instance};

// The six target instances plus TOL_FEAT_tolerance_instance, for tests on an object index rather
// than on a class name.
constexpr Kinds kToleranceFeatureObjects = {
    Kind::TOL_FEAT_point_instance,     Kind::TOL_FEAT_rect_area_instance, Kind::TOL_FEAT_udef_area_instance,
    Kind::TOL_FEAT_line_instance,      Kind::TOL_FEAT_circ_area_instance, Kind::TOL_FEAT_cyl_area_instance,
    Kind::TOL_FEAT_tolerance_instance};

// Leaves out the six target instances, which IsTolFeatTypeClass covers with a second test. ANN_GDT
// and the TOL_FEAT_DIM kinds stand in this list alone, so the object test does not look for them.
constexpr Kinds kToleranceFeatures = {
    Kind::ANN_GDT,          Kind::TOL_FEAT_DIM_hole, Kind::TOL_FEAT_DIM_cyl,  Kind::TOL_FEAT_tolerance_instance,
    Kind::TOL_FEAT_DIM_horiz, Kind::TOL_FEAT_DIM_vert, Kind::TOL_FEAT_DIM_rad, Kind::TOL_FEAT_DIM_diam,
    Kind::TOL_FEAT_DIM_perp, Kind::TOL_FEAT_DIM_para, Kind::TOL_FEAT_DIM_ang_minor};

constexpr Kinds kBalloons = {
    Kind::CircleBalloonSymbol,         Kind::DividedCircleBalloonSymbol, Kind::HexagonBalloonSymbol,
    Kind::DividedHexagonBalloonSymbol, Kind::TriangleDownBalloonSymbol,  Kind::TriangleUpBalloonSymbol,
    Kind::NoSymbolBalloonSymbol,       Kind::SquareBalloonSymbol,        Kind::DividedSquareBalloonSymbol,
    Kind::QuadrantCircleBalloonSymbol, Kind::UnderlineBalloonSymbol,     Kind::RoundedBoxBalloonSymbol};

// A kind that the version does not have matches nothing, the empty class name included.
bool ObjectOfAny(const VORNUgDataReader& reader, int object, Kinds kinds) {
  // The link is checked before any class test, so an invalid index gives false and never reaches
  // IsObjectOfClass.
  if (!reader.IsValidObjectLink(object)) return false;
  return std::any_of(kinds.begin(), kinds.end(), [&](Kind kind) {
    // Names are looked up again for each kind because they depend on the version of the reader's
    // file. An object that matches no PMI dimension costs 22 lookups.
    const VORNString name = vornug::ClassNameOf(kind, reader.GetVersion());
    return !name.IsEmpty() && reader.IsObjectOfClass(object, name);
  });
}

bool NamedAny(const VORNUgDataReader& reader, const VORNString& className, Kinds kinds) {
  // Without this test an empty name would equal the empty name of a kind the version lacks, and
  // the result would be true.
  if (className.IsEmpty()) return false;
  return std::any_of(kinds.begin(), kinds.end(),
                     [&](Kind kind) { return vornug::ClassNameOf(kind, reader.GetVersion()) == className; });
}

}  // namespace

bool VORNUgDataReader::IsObjectOfDimensionClass(int object) const { return ObjectOfAny(*this, object, kPmiDimensions); }

// The answer depends on acceptedDimensions, so ask only after the readers that fill it have run. A
// DIM_DIAM object at index 40 gives true while 40 is not in the list and false once it is.
bool VORNUgDataReader::IsObjectOfDimensionToBeSkipped(int object) const {
  const VORNDynamicArray<int>& accepted = pmi_tables_->acceptedDimensions;
  if (std::find(accepted.begin(), accepted.end(), object) != accepted.end()) return false;
  return ObjectOfAny(*this, object, kDraftingDimensions);
}

bool VORNUgDataReader::IsTolFeatTypeClassObject(int object) const {
  return ObjectOfAny(*this, object, kToleranceFeatureObjects);
}

bool VORNUgDataReader::IsPMIBalloon(const VORNString& className) const { return NamedAny(*this, className, kBalloons); }

// A TOL_FEAT_point_instance name misses the first list and is matched by the second test; a
// TOL_FEAT_DIM_hole name is matched at once.
bool VORNUgDataReader::IsTolFeatTypeClass(const VORNString& className) const {
  return NamedAny(*this, className, kToleranceFeatures) || IsTolFeatTypeClassInstanse(className);
}

bool VORNUgDataReader::IsTolFeatTypeClassInstanse(const VORNString& className) const {
  return NamedAny(*this, className, kTargetInstances);
}
