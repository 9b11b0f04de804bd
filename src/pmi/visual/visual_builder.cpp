// The visual PMI builder: what the readers hand over, and the drawing steps the kinds share.

#include "vornug/pmi/visual/visual_builder.h"

#include "pmi/visual/orientation.h"
#include "vornug/attributes/value_holders.h"
#include "vornug/file/version_specific.h"
#include "vornug/geometry/arc.h"
#include "vornug/reader/data_reader.h"
#include "vornug/reader/record_objects.h"

namespace {

constexpr double kBlack[3] = {0.0, 0.0, 0.0};

}  // namespace

VORNUgVisualPMIEntityBase::~VORNUgVisualPMIEntityBase() {
  entity_ = VORNUgVisualPMIEntityHandle();
  record_ = nullptr;
}

void VORNUgVisualPMIEntityBase::ProcessGeometry(VORNUgDataReader* reader, Gk_Plane3*) {
  if (!record_ || !reader) return;
  if (record_->GetEntityType() == VORNUG_ENTITY_PMI_LABEL) {
    type_ = kPMINote;
    return;
  }
  const int version = reader->GetVersion();
  const VORNUGVersionSpecific& names = *VORNUGVersionSpecific::Instance();
  const VORNString name = record_->GetClassNameW();
  // An empty name is the class a version lacks: it matches no record.
  const auto is = [&name](const VORNString& kind) { return !kind.IsEmpty() && name == kind; };
  if (is(names.GetPMILW_DATUM(version)) || is(names.GetDraftDatum(version))) {
    type_ = kPMIDatumFeatureSymbol;
  } else if (is(names.GetPMILW_FCF(version)) || is(names.GetDraftFCF(version))) {
    type_ = kPMIFeatureControlFrame;
  } else if (is(names.GetPMI_UserSymbol(version))) {
    type_ = kPMIUserSymbol;
  } else if (is(names.GetSurfaceFinishSymbol(version))) {
    type_ = kPMISurfaceFinish;
  } else if (is(names.GetPMILW_NOTE(version))) {
    type_ = kPMINote;
  }
}

// GAP(visual-pmi): the texts of the annotation are laid out here once the visual texts are built; until then the
// base draws no text and leaves the result as it is.
void VORNUgVisualPMIEntityBase::ProcessText(VORNResult&, Gk_Plane3*, VORNUgDataReader*) {}

// GAP(visual-pmi): the entity is built from the builder's plane, leaders, arrows, texts and kind once the visual
// texts and leader lines are built; until then no annotation has one.
VORNUgVisualPMIEntity* VORNUgVisualPMIEntityBase::CreateVisualPMIEntity(VORNUgDataReader*) { return nullptr; }

// GAP(visual-pmi): datum targets get their entity with the visual datum targets.
VORNUgVisualPMIEntity* VORNUgVisualPMIEntityBase::CreateDatumTargetVisualPMIEntity(VORNUgDataReader*, int) {
  return nullptr;
}

void VORNUgVisualPMIEntityBase::AddLineLink(const VORNUgReadUtilClass* area) {
  if (!area) return;
  const VORNDynamicArray<int> ints = area->GetIntArray();
  if (!ints.empty()) lineLinks_.push_back(ints.front());
}

void VORNUgVisualPMIEntityBase::AddTextBlock(const VORNUgReadUtilClass* area, bool oldFormat) {
  if (!area) return;
  const VORNDynamicArray<int> ints = area->GetIntArray();
  const long count = static_cast<long>(ints.size());
  const long colourAt = count - (oldFormat ? 2 : 0) - 1;
  textBlocks_.push_back(area->GetDoubleArray());
  textLinks_.push_back(count > 0 ? ints.front() : -1);
  textColourNumbers_.push_back(colourAt >= 0 ? ints[static_cast<std::size_t>(colourAt)] : -1);
}

void VORNUgVisualPMIEntityBase::AddDisplayAttributes(int n, const int* values) {
  if (!values || n <= 0) return;
  displayAttributes_.insert(displayAttributes_.end(), values, values + n);
}

void VORNUgVisualPMIEntityBase::SetDimensionParameters(const VORNUgReadUtilClass* area) {
  if (!area) return;
  const VORNDynamicArray<double> doubles = area->GetDoubleArray();
  if (doubles.size() >= 6) arrowSize_ = doubles.front();
  const VORNDynamicArray<int> ints = area->GetIntArray();
  if (!ints.empty()) textAnchor_ = ints.front();
}

void VORNUgVisualPMIEntityBase::AddArrowHandle(VORNUgVisualArrowHandle arrow) {
  if (arrow.IsValid()) arrows_.push_back(std::move(arrow));
}

void VORNUgVisualPMIEntityBase::GetTextBlocks(VORNDynamicArray<VORNDynamicArray<double>>& values,
                                              VORNDynamicArray<int>& textLinks,
                                              VORNDynamicArray<int>& colourNumbers) const {
  values = textBlocks_;
  textLinks = textLinks_;
  colourNumbers = textColourNumbers_;
}

void VORNUgVisualPMIEntityBase::SetTextBlocks(const VORNDynamicArray<VORNDynamicArray<double>>& values,
                                              const VORNDynamicArray<int>& textLinks,
                                              const VORNDynamicArray<int>& colourNumbers) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    textBlocks_.push_back(values[i]);
    textLinks_.push_back(i < textLinks.size() ? textLinks[i] : -1);
    textColourNumbers_.push_back(i < colourNumbers.size() ? colourNumbers[i] : -1);
  }
}

// GAP(pmi-records): the text-data reference and text-data records are read with the text records; until then no
// annotation has text settings and the values stay.
void VORNUgVisualPMIEntityBase::GetTextSettings(VORNUgDataReader*, float&, float&, float&) const {}

void VORNUgVisualPMIEntityBase::SetAnnotationPlane(const Gk_Plane3& plane) { plane_ = new Gk_Plane3(plane); }

VORNPoint3D VORNUgVisualPMIEntityBase::PlaneToModel(double u, double v) const {
  if (plane_) return plane_->Eval(u, v);
  return {u, v, 0.0};
}

void VORNUgVisualPMIEntityBase::AddSegment(const VORNPoint3D& start, const VORNPoint3D& end, const double* rgb) {
  if (!entity_) return;
  VORNUgVisualPolyLineSetHandle set = new VORNUgVisualPolyLineSet(kBlack, false);
  set->AddPolyLine(new VORNUgVisualPolyLine(start, end, rgb));
  entity_->AddPolylines(set);
}

void VORNUgVisualPMIEntityBase::AddSymbolLine(const VORNPoint3D& start, const VORNPoint3D& end,
                                              const VORNAffine3D& transformation, const double* rgb) {
  AddSegment(transformation.Apply(start), transformation.Apply(end), rgb);
}

void VORNUgVisualPMIEntityBase::AddSymbolArc(const VORNPoint3D& centre, double radius, const Gk_Plane3& plane,
                                             const VORNDynamicArray<double>& parameters,
                                             const VORNAffine3D& transformation, short colourNumber,
                                             const double* rgb) {
  if (!entity_) return;
  // The axes turn with the matrix alone; the centre moves with the whole transformation, as the lines' ends do.
  const VORNAffine3D turn = VORNAffine3D(
      {transformation(0, 0), transformation(0, 1), transformation(0, 2), transformation(1, 0), transformation(1, 1),
       transformation(1, 2), transformation(2, 0), transformation(2, 1), transformation(2, 2)});
  const Gk_Plane3 turned(plane.GetPoint(), turn.Apply(plane.GetAxisX()), turn.Apply(plane.GetAxisY()));
  VORNUgArcHandle arc = new VORNUgArc(transformation.Apply(centre), radius, turned, parameters);
  arc->SetColorNumber(colourNumber);
  if (rgb) arc->SetRGB(rgb);
  entity_->AddArc(arc);
}
