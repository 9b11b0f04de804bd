// Geometric tolerances: rows, datum reference frames, compartments, datum references and their labels.

#include "vornug/pmi/model/gdt.h"

#include <utility>

namespace {

// The circled letter that follows a datum for its modifier; nothing for other modifiers.
const char16_t* ModifierSymbol(VORNUgZoneModifierType type) {
  // The cases give a circled M, L, S, F and P in turn. The default is an empty literal and not a
  // null pointer, because the caller builds a std::u16string straight from the result.
  switch (type) {
    case kZoneMMC:
      return u"\u24C2";
    case kZoneLMC:
      return u"\u24C1";
    case kZoneRFS:
      return u"\u24C8";
    case kZoneFreeState:
      return u"\u24BB";
    case kZoneProjected:
      return u"\u24C5";
    default:
      return u"";
  }
}

// The frame's constructor writes this character and ModifyLableForUnOrderedDatum searches for it,
// so both must keep using the same constant.
constexpr char16_t kCellSeparator = u'\u25C6';

}  // namespace

VORNUgZoneModifierData::~VORNUgZoneModifierData() = default;

// `text` may be null. The reference takes the object over, so the caller must not delete it
// afterwards.
VORNUgAnnotationDatumRef::VORNUgAnnotationDatumRef(int datumType, std::vector<VORNUgZoneModifierDataHandle> modifiers,
                                                   VORNUgAnnotationDatumHandle datum, VORNUgText* text)
    : datumType_(datumType), datum_(std::move(datum)), text_(text), modifiers_(std::move(modifiers)) {}

// The text is owned by one reference alone, so a copy gets its own duplicate, or none when the
// source has none. The datum and the modifiers are handles, and both references go on pointing at
// the same objects.
VORNUgAnnotationDatumRef::VORNUgAnnotationDatumRef(const VORNUgAnnotationDatumRef& other)
    : VORNReferenceCount(other),
      datumType_(other.datumType_),
      datum_(other.datum_),
      text_(other.text_ ? std::make_unique<VORNUgText>(*other.text_) : nullptr),
      modifiers_(other.modifiers_) {}

VORNUgAnnotationDatumRef::~VORNUgAnnotationDatumRef() = default;

// An index outside the list, negative ones included, gives an empty handle, so callers have to
// test the result before using it.
VORNUgZoneModifierDataHandle VORNUgAnnotationDatumRef::GetDatumModifiers(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= modifiers_.size()) return {};
  return modifiers_[static_cast<std::size_t>(i)];
}

// Builds the label once, from the references as they are now; a later change to a reference does
// not reach it. References A with an MMC modifier and B give "A", the circled M, "-" and "B".
VORNUgAnnotationDatumRefBox::VORNUgAnnotationDatumRefBox(
    const VORNDynamicArray<VORNUgAnnotationDatumRefHandle>& references)
    : references_(references) {
  VORNString label;
  for (std::size_t i = 0; i < references_.size(); ++i) {
    const VORNUgAnnotationDatumRef* reference = references_[i].Get();
    if (!reference) continue;
    // A reference without a datum contributes its modifiers alone.
    VORNString part;
    if (const VORNUgAnnotationDatumHandle datum = reference->getAnnotationDatum(); datum.IsValid()) {
      part = datum->GetLabel();
    }
    for (int m = 0; m < reference->GetDatumModifierCount(); ++m) {
      const VORNUgZoneModifierDataHandle modifier = reference->GetDatumModifiers(m);
      if (modifier.IsValid()) part += VORNString(std::u16string(ModifierSymbol(modifier->GetZoneModifierType())));
    }
    label += part;
    // The hyphen joins a reference to the next one, so the last gets none. The free text is read
    // in the other branch, which means that only the last reference's text can enter the label.
    if (i + 1 < references_.size()) {
      label += u'-';
    } else if (const VORNUgText* text = reference->GetDrefText()) {
      label += text->GetText();
    }
  }
  label_ = label;
}

VORNUgAnnotationDatumRefBox::~VORNUgAnnotationDatumRefBox() = default;

// Joins the compartment labels with the separator. An empty compartment handle adds no label but
// keeps its separator, so A, nothing, C has two separators in a row and C still reads as the third
// compartment.
VORNUgAnnotationDRF::VORNUgAnnotationDRF(const VORNDynamicArray<VORNUgAnnotationDatumRefBoxHandle>& compartments)
    : compartments_(compartments) {
  for (std::size_t i = 0; i < compartments_.size(); ++i) {
    if (i > 0) label_ += kCellSeparator;
    if (compartments_[i].IsValid()) label_ += compartments_[i]->GetLabel();
  }
}

VORNUgAnnotationDRF::~VORNUgAnnotationDRF() = default;

// Rewrites the label alone and leaves the compartments as they are. One code unit replaces
// another, so the length stays the same. Afterwards these hyphens look just like those that join
// the datums inside one compartment, so the compartments can no longer be told apart from the
// label.
void VORNUgAnnotationDRF::ModifyLableForUnOrderedDatum() {
  std::u16string units = label_.Utf16();
  for (char16_t& c : units) {
    if (c == kCellSeparator) c = u'-';
  }
  label_ = VORNString(std::move(units));
}

VORNUgAnnotationGDTRow::VORNUgAnnotationGDTRow(VORNUgValueType type, double value, double refineTol,
                                               double unitBasis1, double unitBasis2,
                                               std::vector<VORNUgZoneModifierDataHandle>& modifiers,
                                               const VORNUgAnnotationDRFHandle& frame)
    : valueType_(type),
      value_(value),
      refineTol_(refineTol),
      unitBasis_{unitBasis1, unitBasis2},
      modifiers_(modifiers),
      frame_(frame) {}

VORNUgAnnotationGDTRow::~VORNUgAnnotationGDTRow() = default;

void VORNUgAnnotationGDTRow::operator=(const VORNUgAnnotationGDTRow& other) {
  valueType_ = other.valueType_;
  value_ = other.value_;
  unitBasis_ = other.unitBasis_;
  if (this != &other) modifiers_ = other.modifiers_;
  frame_ = other.frame_;
}

// Gives an empty handle for an index outside the modifiers.
VORNUgZoneModifierDataHandle VORNUgAnnotationGDTRow::GetZoneModifierAt(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= modifiers_.size()) return {};
  return modifiers_[static_cast<std::size_t>(i)];
}

VORNUgAnnotationGDT::VORNUgAnnotationGDT(VORNUgGDTSuperType superType, VORNUgGDTType type,
                                         std::vector<VORNUgAnnotationGDTRowHandle>& rows,
                                         VORNUgAllAroundType& allAround, const VORNString& name,
                                         const VORNDynamicArray<VORNUgReadBaseEntityHandle>& linked)
    : VORNUgAnnotation(name, linked, -1), superType_(superType), type_(type), allAround_(allAround), rows_(rows) {}

VORNUgAnnotationGDT::~VORNUgAnnotationGDT() = default;

// Gives an empty handle for an index outside the rows, so a caller can probe without knowing the
// count.
VORNUgAnnotationGDTRowHandle VORNUgAnnotationGDT::GetGDTRowDataAt(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= rows_.size()) return {};
  return rows_[static_cast<std::size_t>(i)];
}

// One non-empty text among the four is enough to make this false, whatever the version. With all
// four empty, version 28 gives true and version 29 gives false.
bool VORNUgAnnotationGDT::ShouldReturnConcatenatedNoteForOldVersion() const {
  return before_.IsEmpty() && after_.IsEmpty() && upper_.IsEmpty() && lower_.IsEmpty() && version_ < 29;
}

// A false result leaves `out` untouched. True with an empty `out` is a different answer: the texts
// are kept separately and this one has no content.
bool VORNUgAnnotationGDT::getBeforeTexts(VORNString& out) const {
  if (ShouldReturnConcatenatedNoteForOldVersion()) return false;
  out = before_;
  return true;
}

bool VORNUgAnnotationGDT::getAfterTexts(VORNString& out) const {
  if (ShouldReturnConcatenatedNoteForOldVersion()) return false;
  out = after_;
  return true;
}

bool VORNUgAnnotationGDT::getLowerTexts(VORNString& out) const {
  if (ShouldReturnConcatenatedNoteForOldVersion()) return false;
  out = lower_;
  return true;
}

// Unlike its three siblings this one returns true in both cases, because the text on the right
// stands in for the upper text when the separate texts do not apply.
bool VORNUgAnnotationGDT::getUpperTexts(VORNString& out) const {
  out = ShouldReturnConcatenatedNoteForOldVersion() ? textOnRight_ : upper_;
  return true;
}
