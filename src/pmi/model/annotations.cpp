// Annotations, and what the reader answers about the PMI of its part.

#include <algorithm>
#include <utility>

#include "vornug/pmi/model/annotation.h"
#include "vornug/pmi/model/annotation_view.h"
#include "vornug/reader/data_reader.h"

VORNUgAnnotation::VORNUgAnnotation(const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked, int id)
    : VORNUgAnnotation(VORNString(), linked, id) {}

VORNUgAnnotation::VORNUgAnnotation(const VORNString& name, const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked,
                                   int id)
    : name_(name), id_(id), linked_(linked) {}

void VORNUgAnnotation::SetLinkedEntities(const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked) {
  linked_.insert(linked_.end(), linked.begin(), linked.end());
}

void VORNUgAnnotation::SetSMSPGeomLinkArray(const VORNDynamicArray<int>& links) {
  for (const int link : links) {
    if (std::find(smspGeomLinks_.begin(), smspGeomLinks_.end(), link) == smspGeomLinks_.end()) {
      smspGeomLinks_.push_back(link);
    }
  }
}

VORNUgAnnotationDatumElement::VORNUgAnnotationDatumElement(
    const VORNString& name, const VORNString& label, const VORNString& note, DatumType type,
    const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked, double* first, double* second, VORNUgDataReader* reader,
    VORNUgReadBaseEntityHandle record, bool positionFromPSBody)
    : VORNUgAnnotation(name, linked, -1),
      label_(label),
      note_(note),
      type_(type),
      positionFromPSBody_(positionFromPSBody),
      record_(std::move(record)),
      reader_(reader) {
  if (!first) return;
  std::copy(first, first + 3, first_.begin());
  second_ = first_;
  if (second) std::copy(second, second + 3, second_.begin());
}

VORNUgAnnotationDatumElement::~VORNUgAnnotationDatumElement() {
  reader_ = nullptr;
  record_ = VORNUgReadBaseEntityHandle();
}

void VORNUgAnnotationDatumElement::GetOrientPositions(double* const first, double* const second) const {
  switch (type_) {
    case kLine:
    case kRectangularArea:
    case kUserDefinedArea:
      std::copy(first_.begin(), first_.end(), first);
      std::copy(second_.begin(), second_.end(), second);
      return;
    case kPoint:
    case kCircularArea:
    case kUnknown5:
    case kCylindricalArea:
      std::copy(first_.begin(), first_.end(), first);
      std::copy(first_.begin(), first_.end(), second);
      return;
    default:
      return;
  }
}

// GAP(pmi): the annotation sets are built from the PMI records, which are not read yet; until then a part has none.
VORNDynamicArray<VORNUgAnnotationSetHandle> VORNUgDataReader::GetAnnotationSets() { return {}; }

// GAP(pmi): the linked entities are resolved through the PMI and associativity records, which are not read yet;
// until then no PMI object refers to anything.
void VORNUgDataReader::GetPMILinkedEntities(int, VORNDynamicArray<VORNUgReadBaseEntityHandle>&, int, bool, bool,
                                            bool) const {}
