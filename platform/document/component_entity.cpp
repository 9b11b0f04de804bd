#include "platform/document/component_entity.h"

void VORNComponentEntity::SetColorRGBA(const float (&rgba)[4]) {
  for (std::size_t i = 0; i < rgba_.size(); ++i) rgba_[i] = rgba[i];
  colorSet_ = true;
}

void VORNComponentEntity::AddComponentInstance(const Instance& instance) {
  if (instance) instances_.push_back(instance);
}

VORNComponentEntity::Instance VORNComponentEntity::GetComponentInstance(int i) const {
  if (i < 0 || i >= GetComponentInstancePathLength()) return {};
  return instances_[static_cast<std::size_t>(i)];
}
