// Annotations, and what the reader answers about the PMI of its part.

#include <algorithm>
#include <atomic>
#include <utility>

#include "vornug/pmi/model/annotation.h"
#include "vornug/pmi/model/annotation_view.h"
#include "vornug/pmi/visual/visual_pmi_entity.h"
#include "vornug/reader/data_reader.h"

namespace {

// Hands out 1, 2, 3 and so on, in order of construction, so an id identifies an annotation within
// one run of the process only.
std::uint64_t NextPersistentId() {
  static std::atomic<std::uint64_t> next{1};
  // The atomic add is what keeps ids distinct across threads. Relaxed order is enough, because no
  // other data is published through the counter.
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

VORNUgAnnotation::VORNUgAnnotation() : persistentId_(NextPersistentId()) {}

// Delegates with an empty name instead of setting members itself, so just one persistent id is
// drawn per object.
VORNUgAnnotation::VORNUgAnnotation(const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked, int id)
    : VORNUgAnnotation(VORNString(), linked, id) {}

VORNUgAnnotation::VORNUgAnnotation(const VORNString& name, const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked,
                                   int id)
    : name_(name), id_(id), linked_(linked), persistentId_(NextPersistentId()) {}

// Takes over the members of the source but draws a new persistent id, so a copy can be told from
// its original. The list is written by hand: a member added to the class must be added here too,
// or copies will get its default value.
VORNUgAnnotation::VORNUgAnnotation(const VORNUgAnnotation& other)
    : VORNReferenceCount(other),
      annotationType_(other.annotationType_),
      name_(other.name_),
      id_(other.id_),
      display_(other.display_),
      linked_(other.linked_),
      smspGeomLinks_(other.smspGeomLinks_),
      fileName_(other.fileName_),
      visualPMI_(other.visualPMI_),
      callouts_(other.callouts_),
      persistentId_(NextPersistentId()) {}

VORNUgAnnotation::~VORNUgAnnotation() = default;

void VORNUgAnnotation::SetDisplayInfo(const VORNUgAnnotationDisplayHandle& display) { display_ = display; }

// Appends to the links given to the constructor or by earlier calls; it doesn't replace them.
// Duplicates are kept, unlike in SetSMSPGeomLinkArray.
void VORNUgAnnotation::SetLinkedEntities(const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked) {
  linked_.insert(linked_.end(), linked.begin(), linked.end());
}

// Merges into the existing links and keeps the order of first appearance: with 4, 7 stored, adding
// 7, 9, 9 gives 4, 7, 9. The search is linear for each link, so the cost grows with the product of
// both sizes.
void VORNUgAnnotation::SetSMSPGeomLinkArray(const VORNDynamicArray<int>& links) {
  for (const int link : links) {
    if (std::find(smspGeomLinks_.begin(), smspGeomLinks_.end(), link) == smspGeomLinks_.end()) {
      smspGeomLinks_.push_back(link);
    }
  }
}

// Rejects an invalid handle, so callouts_ gains no empty entries here. Adding the same annotation
// twice stores it twice.
VORNResult VORNUgAnnotation::AddCalloutAnnotationArray(VORNUgAnnotationHandle& annotation) {
  if (!annotation.IsValid()) return kVORNFailure;
  callouts_.push_back(annotation);
  return kVORNSuccess;
}

VORNResult VORNUgAnnotation::GetCalloutAnnotationArray(VORNDynamicArray<VORNUgAnnotationHandle>& out) const {
  // Having no callouts is reported as failure, and out is then left as it was, not cleared.
  if (callouts_.empty()) return kVORNFailure;
  // Skips the assignment when the caller passes the member itself as the output.
  if (&out != &callouts_) out = callouts_;
  return kVORNSuccess;
}

// Turns U+0003 and carriage returns into U+0000, one unit for one, so the length and the positions
// of other characters don't change. The stored text can therefore hold embedded nulls, and code
// that stops at the first null sees just the first segment.
VORNUgText::VORNUgText(const VORNString& text, const VORNUgFontInfo& font) : font_(font) {
  std::u16string units = text.Utf16();
  std::replace(units.begin(), units.end(), u'\u0003', u'\0');
  std::replace(units.begin(), units.end(), u'\r', u'\0');
  text_ = VORNString(std::move(units));
}

// Takes ownership of the text pointers: each must come from new, appear once in the array and not
// be deleted by the caller afterwards. Null entries are skipped, so texts_ can be shorter than the
// input.
VORNUgAnnotationText::VORNUgAnnotationText(const VORNString& name, const VORNDynamicArray<VORNUgText*>& texts,
                                           const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked)
    : VORNUgAnnotation(name, linked, -1) {
  for (VORNUgText* text : texts) {
    if (text) texts_.emplace_back(text);
  }
}

VORNUgAnnotationText::VORNUgAnnotationText(const VORNUgAnnotationText& other) : VORNUgAnnotation(other) {
  // Clones each text so that the two annotations own separate objects. The dereference relies on
  // texts_ holding no null, which the other constructor ensures. The base copy has already given
  // this object its own persistent id.
  for (const auto& text : other.texts_) texts_.push_back(std::make_unique<VORNUgText>(*text));
}

VORNUgAnnotationText::~VORNUgAnnotationText() = default;

// The pointers are borrowed: they stay owned by this annotation and become invalid when it is
// destroyed. The array itself is a fresh copy, so changing it doesn't affect texts_.
VORNDynamicArray<VORNUgText*> VORNUgAnnotationText::getUgTextArray() const {
  VORNDynamicArray<VORNUgText*> out;
  out.reserve(texts_.size());
  for (const auto& text : texts_) out.push_back(text.get());
  return out;
}

VORNUgAnnotationDatum::VORNUgAnnotationDatum(const VORNString& name, const VORNString& label,
                                             const VORNString& secondText,
                                             const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked)
    : VORNUgAnnotation(name, linked, -1), label_(label), secondText_(secondText) {}

// Takes the target array as it is, without the validity test that addToDatumTargetArray makes, so
// callers should pass valid handles only.
VORNUgAnnotationDatum::VORNUgAnnotationDatum(const VORNString& name, const VORNString& label,
                                             const VORNString& secondText,
                                             const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked,
                                             VORNDynamicArray<VORNUgAnnotationDatumElementHandle>& targets)
    : VORNUgAnnotation(name, linked, -1), targets_(targets), label_(label), secondText_(secondText) {}

// The one constructor that sets valid_ from an argument; the others leave it at its initial value.
VORNUgAnnotationDatum::VORNUgAnnotationDatum(const VORNString& name, const VORNString& label,
                                             const VORNString& secondText,
                                             const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked,
                                             const bool& valid)
    : VORNUgAnnotation(name, linked, -1), label_(label), secondText_(secondText), valid_(valid) {}

// Has no linked entities, and secondText_ stays at its default.
VORNUgAnnotationDatum::VORNUgAnnotationDatum(const VORNString& name, const VORNString& label)
    : VORNUgAnnotation(name, {}, -1), label_(label) {}

// Defaulted, yet the copy still gets its own persistent id, because the base copy constructor
// draws a new one.
VORNUgAnnotationDatum::VORNUgAnnotationDatum(const VORNUgAnnotationDatum& other) = default;

VORNUgAnnotationDatum::~VORNUgAnnotationDatum() = default;

// Ignores an invalid handle without telling the caller; duplicates are accepted.
void VORNUgAnnotationDatum::addToDatumTargetArray(VORNUgAnnotationDatumElementHandle& target) {
  if (target.IsValid()) targets_.push_back(target);
}

VORNDynamicArray<VORNUgAnnotationDatumElementHandle> VORNUgAnnotationDatum::getDatumTargetArray() const {
  return targets_;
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
  // Without a first position both members keep their initial values, and second is ignored even if
  // it was given.
  if (!first) return;
  std::copy(first, first + 3, first_.begin());
  // A missing second position falls back to the first, so the two coincide. Each non-null pointer
  // must refer to three doubles.
  second_ = first_;
  if (second) std::copy(second, second + 3, second_.begin());
}

// Lets go of the reader and the record before the remaining members and the base class are
// destroyed.
VORNUgAnnotationDatumElement::~VORNUgAnnotationDatumElement() {
  reader_ = nullptr;
  record_ = VORNUgReadBaseEntityHandle();
}

// Both outputs need room for three doubles. Lines, rectangular areas and user-defined areas report
// two separate positions, while the point-like and round types report the first position twice.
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
      // Any other type leaves both arrays untouched, so a caller must initialise them if the type
      // may be outside the cases above.
      return;
  }
}

// Same as the constructor below with kCalloutNone as the callout; keep the order of the forwarded
// arguments in step with it, since several neighbours are plain doubles that the compiler won't
// tell apart.
VORNUgAnnotationDimension::VORNUgAnnotationDimension(DIMType type, DIMSubType subType, double& value,
                                                     const VORNString& name,
                                                     const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked,
                                                     double& upper, double& lower, double& precision,
                                                     double& valuePrecision, VORNString& lowerAlphaNum,
                                                     VORNString& upperAlphaNum)
    : VORNUgAnnotationDimension(type, subType, kCalloutNone, value, name, linked, upper, lower, precision,
                                valuePrecision, lowerAlphaNum, upperAlphaNum) {}

// The numbers and strings come in by non-const reference, so callers need named variables, but
// they are only read here. No check is made that upper is above lower.
VORNUgAnnotationDimension::VORNUgAnnotationDimension(DIMType type, DIMSubType subType,
                                                     CalloutFeatureAnnotationType callout, double& value,
                                                     const VORNString& name,
                                                     const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked,
                                                     double& upper, double& lower, double& precision,
                                                     double& valuePrecision, VORNString& lowerAlphaNum,
                                                     VORNString& upperAlphaNum)
    : VORNUgAnnotation(name, linked, -1),
      type_(type),
      subType_(subType),
      callout_(callout),
      value_(value),
      upper_(upper),
      lower_(lower),
      precision_(precision),
      valuePrecision_(valuePrecision),
      lowerAlphaNum_(lowerAlphaNum),
      upperAlphaNum_(upperAlphaNum) {}

VORNUgAnnotationDimension::VORNUgAnnotationDimension(const VORNUgAnnotationDimension& other) = default;

VORNUgAnnotationDimension::~VORNUgAnnotationDimension() = default;

VORNUgAnnotationSurfRoughness::VORNUgAnnotationSurfRoughness(
    const VORNString& name, const VORNDynamicArray<VORNString>& parameters,
    const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked, ObtentionType obtention,
    ApplicabilityType applicability)
    : VORNUgAnnotation(name, linked, -1), parameters_(parameters), obtention_(obtention), applicability_(applicability) {}

VORNUgAnnotationSurfRoughness::VORNUgAnnotationSurfRoughness(const VORNUgAnnotationSurfRoughness& other) = default;

VORNUgAnnotationSurfRoughness::~VORNUgAnnotationSurfRoughness() = default;

VORNString VORNUgAnnotationSurfRoughness::GetParamAt(const int& i) const {
  // Out of range gives a default string, so a missing parameter looks the same as one stored
  // empty.
  if (i < 0 || static_cast<std::size_t>(i) >= parameters_.size()) return {};
  return parameters_[static_cast<std::size_t>(i)];
}

// GAP(pmi): the annotation sets are built from the PMI records, which are not read yet; until then a part has none.
VORNDynamicArray<VORNUgAnnotationSetHandle> VORNUgDataReader::GetAnnotationSets() { return {}; }

// GAP(pmi): the linked entities are resolved through the PMI and associativity records, which are not read yet;
// until then no PMI object refers to anything.
void VORNUgDataReader::GetPMILinkedEntities(int, VORNDynamicArray<VORNUgReadBaseEntityHandle>&, int, bool, bool,
                                            bool) const {}
