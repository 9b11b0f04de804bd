// Holes and threads as the document hands them to the exporters.

#include "vornug/features/feature.h"

namespace {

// The test for empty has to come first, since the first character is read next.
bool StartsWithM(const VORNString& text) { return !text.IsEmpty() && (text[0] == u'M' || text[0] == u'm'); }

}  // namespace

VORNUgHoleFeature::VORNUgHoleFeature(holeType type, VORNPoint3D& position, VORNPoint3D& direction, double& diameter,
                                     double& depth, double& tipAngle,
                                     VORNDynamicArray<VORNUgReadBaseEntityHandle>& faces, VORNString& name)
    : VORNUgFeature(kHole, name, faces),
      holeType_(type),
      position_(position),
      direction_(direction),
      diameter_(diameter),
      depth_(depth),
      tipAngle_(tipAngle) {}

// The caller provides room for three doubles.
void VORNUgHoleFeature::GetPosition(double* const xyz) const {
  for (int i = 0; i < 3; ++i) xyz[i] = position_[i];
}

void VORNUgHoleFeature::GetDirection(double* const xyz) const {
  for (int i = 0; i < 3; ++i) xyz[i] = direction_[i];
}

// Without thread data the caller's string is emptied, and the result is true either way.
bool VORNUgHoleFeature::GetThreadStandard(VORNString& standard) const {
  standard = threaded_ ? threadStandard_ : VORNString();
  return true;
}

bool VORNUgHoleFeature::GetThreadDescription(VORNString& description) const {
  // Without thread data the caller's string stays as it was, unlike in GetThreadStandard.
  if (threaded_) description = threadDescription_;
  return true;
}

bool VORNUgHoleFeature::GetThreadDirection(ThreadDirection& direction) const {
  direction = threaded_ ? threadDirection_ : kNoThread;
  return true;
}

void VORNUgHoleFeature::GetMetricType(int& metric) const {
  // The caller's value stays untouched when the hole has no thread.
  if (!threaded_) return;
  // Both texts count: description "M8" with a non-empty standard gives 1, with an empty standard
  // 0.
  metric = !threadStandard_.IsEmpty() && StartsWithM(threadDescription_) ? 1 : 0;
}

VORNResult VORNUgHoleFeature::SetThreadData(int& directionCode, double& pitch, double& depth, double& diameter,
                                            VORNString& standard, VORNString& description) {
  // Refused before any member changes, so thread data set earlier stays whole.
  if (directionCode == -1) return kVORNFailure;
  // 1 is right-hand; every other code that gets here becomes left-hand.
  threadDirection_ = directionCode == 1 ? kRightHand : kLeftHand;
  threadPitch_ = pitch;
  threadDepth_ = depth;
  threadDiameter_ = diameter;
  threadStandard_ = standard;
  threadDescription_ = description;
  // The getters for standard, description, direction and metric type depend on this flag, which a
  // later call never clears.
  threaded_ = true;
  return kVORNSuccess;
}

// The second face array has no name and is not kept.
VORNUgThreadFeature::VORNUgThreadFeature(ThreadDirection direction, ThreadPolarity polarity, double pitch,
                                         double depth, double majorDiameter, double minorDiameter, double shaftSize,
                                         VORNString standard, VORNString description, VORNString profile,
                                         VORNString size, VORNDynamicArray<VORNUgReadBaseEntityHandle>& faces,
                                         VORNDynamicArray<VORNUgReadBaseEntityHandle>&, VORNString& name)
    : VORNUgFeature(kThread, name, faces),
      direction_(direction),
      polarity_(polarity),
      pitch_(pitch),
      depth_(depth),
      majorDiameter_(majorDiameter),
      minorDiameter_(minorDiameter),
      shaftSize_(shaftSize),
      standard_(std::move(standard)),
      description_(std::move(description)),
      profile_(std::move(profile)),
      size_(std::move(size)) {}

// Judges by the profile alone and sets the value in each case: "M10" gives 1, an empty profile 0.
void VORNUgThreadFeature::GetMetricType(int& metric) const { metric = StartsWithM(profile_) ? 1 : 0; }
