/*
 * Gives a part its starting state and answers index, name and display queries, where a body takes
 * its answers from its section entry.
 */
#include "vornug/assembly/part.h"

#include "vornug/file/section_entry.h"

void VORNUgPart::Init() {
  topPart_ = false;
  plainPart_ = true;
  generated_ = false;
  SetType(VORNUG_ENTITY_TYPE_PART);
}

VORNUgPartHandle VORNUgPart::GetPartDef(int i) const {
  if (i < 0 || i >= GetPartDefCount()) return {};
  return partDefinitions_[static_cast<std::size_t>(i)];
}

void VORNUgPart::SetReferenceSetName(const VORNString& name) {
  // An empty name leaves the earlier one standing, so a name cannot be cleared here.
  if (!name.IsEmpty()) referenceSetName_ = name;
}

const double* VORNUgBody::GetColor() const { return section_ ? section_->GetColor() : nullptr; }

VORNString VORNUgBody::GetSectionName() const { return section_ ? section_->GetSectionName() : VORNString(); }

// -1 stands for a body without a section entry.
int VORNUgBody::GetLayerNum() const { return section_ ? section_->GetLayerNum() : -1; }

bool VORNUgBody::GetShow() const { return section_ && section_->GetLayerVisibility() && !section_->IsBlanked(); }
