#pragma once

#include "platform/base/containers.h"
#include "platform/base/reference.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "platform/geometry/point.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

// A machining feature of a part (a hole or a thread): its kind, its name and the faces it made. Lengths and angles
// are the expression values as the part stores them, in the part's unit and in degrees; -1.0 where the part names no
// expression.
class VORNUG_API VORNUgFeature : public VORNReferenceCount {
 public:
  enum featureType : int { kHole = 0, kThread = 1 };

  VORNUgFeature(featureType type, VORNString& name, VORNDynamicArray<VORNUgReadBaseEntityHandle>& faces)
      : type_(type), faces_(faces), name_(name) {}
  VORNUgFeature(const VORNUgFeature& other) = default;

  const char* GetName() const override { return "VORNUgFeature"; }

  featureType GetFeatureType() const { return type_; }
  VORNString GetFeatureName() const { return name_; }
  VORNDynamicArray<VORNUgReadBaseEntityHandle> GetAssociatedFaces() const { return faces_; }

 private:
  featureType type_;
  VORNDynamicArray<VORNUgReadBaseEntityHandle> faces_;
  VORNString name_;
};
VORN_DECLARE_HANDLE(VORNUgFeature);

// A drilled hole: where it starts, its axis as stored (not normalised), its sizes and, when threaded, its thread.
class VORNUG_API VORNUgHoleFeature : public VORNUgFeature {
 public:
  enum holeType : int { kSimple = 0, kTapered = 1, kCounterBored = 2, kCounterSunk = 3 };
  enum ThreadDirection : int { kNoThread = 1, kRightHand = 2, kLeftHand = 3 };

  VORNUgHoleFeature(holeType type, VORNPoint3D& position, VORNPoint3D& direction, double& diameter, double& depth,
                    double& tipAngle, VORNDynamicArray<VORNUgReadBaseEntityHandle>& faces, VORNString& name);
  VORNUgHoleFeature(const VORNUgHoleFeature& other) = default;

  const char* GetName() const override { return "VORNUgHoleFeature"; }

  holeType GetHoleType() const { return holeType_; }
  // x, y, z into the caller's three doubles.
  void GetPosition(double* const xyz) const;
  void GetDirection(double* const xyz) const;
  double GetPrimaryDiameter() const { return diameter_; }
  double GetHoleDepth() const { return depth_; }
  // For a tapered hole, the taper angle.
  double GetTipAngle() const { return tipAngle_; }

  bool IsThreaded() const { return threaded_; }
  // -1.0 when the hole is not threaded.
  double GetThreadPitch() const { return threaded_ ? threadPitch_ : -1.0; }
  double GetThreadDepth() const { return threaded_ ? threadDepth_ : -1.0; }
  double GetThreadDiameter() const { return threaded_ ? threadDiameter_ : -1.0; }
  // Empty when not threaded; always true.
  bool GetThreadStandard(VORNString& standard) const;
  // Leaves `description` as it was when the hole is not threaded.
  bool GetThreadDescription(VORNString& description) const;
  // 1 when not threaded; always true.
  bool GetThreadDirection(ThreadDirection& direction) const;
  // Only when threaded: 1 for a metric thread (a standard, and a description that begins with M), else 0.
  void GetMetricType(int& metric) const;
  // 0x1000001, and nothing changed, for the direction code -1; code 1 is right hand, any other left hand.
  VORNResult SetThreadData(int& directionCode, double& pitch, double& depth, double& diameter, VORNString& standard,
                           VORNString& description);

 private:
  holeType holeType_;
  VORNPoint3D position_;
  VORNPoint3D direction_;
  double diameter_;
  double depth_;
  double tipAngle_;
  bool threaded_ = false;
  ThreadDirection threadDirection_ = kNoThread;
  double threadPitch_ = -1.0;
  double threadDepth_ = -1.0;
  double threadDiameter_ = -1.0;
  VORNString threadStandard_;
  VORNString threadDescription_;
};
VORN_DECLARE_HANDLE(VORNUgHoleFeature);

// A counterbored hole: the bore's diameter and depth besides the hole's.
class VORNUG_API VORNUgCounterBoreHoleFeature : public VORNUgHoleFeature {
 public:
  VORNUgCounterBoreHoleFeature(holeType type, VORNPoint3D& position, VORNPoint3D& direction, double& diameter,
                               double& depth, double& tipAngle, VORNDynamicArray<VORNUgReadBaseEntityHandle>& faces,
                               VORNString& name, double& boreDiameter, double& boreDepth)
      : VORNUgHoleFeature(type, position, direction, diameter, depth, tipAngle, faces, name),
        boreDiameter_(boreDiameter),
        boreDepth_(boreDepth) {}
  VORNUgCounterBoreHoleFeature(const VORNUgCounterBoreHoleFeature& other) = default;

  const char* GetName() const override { return "VORNUgCounterBoreHoleFeature"; }
  double GetCBDiameter() const { return boreDiameter_; }
  double GetCBDepth() const { return boreDepth_; }

 private:
  double boreDiameter_;
  double boreDepth_;
};
VORN_DECLARE_HANDLE(VORNUgCounterBoreHoleFeature);

// A countersunk hole: the sink's diameter and angle besides the hole's.
class VORNUG_API VORNUgCounterSunkHoleFeature : public VORNUgHoleFeature {
 public:
  VORNUgCounterSunkHoleFeature(holeType type, VORNPoint3D& position, VORNPoint3D& direction, double& diameter,
                               double& depth, double& tipAngle, VORNDynamicArray<VORNUgReadBaseEntityHandle>& faces,
                               VORNString& name, double& sinkDiameter, double& sinkAngle)
      : VORNUgHoleFeature(type, position, direction, diameter, depth, tipAngle, faces, name),
        sinkDiameter_(sinkDiameter),
        sinkAngle_(sinkAngle) {}
  VORNUgCounterSunkHoleFeature(const VORNUgCounterSunkHoleFeature& other) = default;

  const char* GetName() const override { return "VORNUgCounterSunkHoleFeature"; }
  double GetCSDiameter() const { return sinkDiameter_; }
  double GetCSAngle() const { return sinkAngle_; }

 private:
  double sinkDiameter_;
  double sinkAngle_;
};
VORN_DECLARE_HANDLE(VORNUgCounterSunkHoleFeature);

// A symbolic thread: its codes and sizes as the thread's expressions hold them, and its callout texts.
class VORNUG_API VORNUgThreadFeature : public VORNUgFeature {
 public:
  enum ThreadDirection : int {};
  enum ThreadPolarity : int {};

  // The further faces are not kept.
  VORNUgThreadFeature(ThreadDirection direction, ThreadPolarity polarity, double pitch, double depth,
                      double majorDiameter, double minorDiameter, double shaftSize, VORNString standard,
                      VORNString description, VORNString profile, VORNString size,
                      VORNDynamicArray<VORNUgReadBaseEntityHandle>& faces,
                      VORNDynamicArray<VORNUgReadBaseEntityHandle>& furtherFaces, VORNString& name);
  VORNUgThreadFeature(const VORNUgThreadFeature& other) = default;

  const char* GetName() const override { return "VORNUgThreadFeature"; }

  double GetThreadPitch() const { return pitch_; }
  // The thread's length.
  double GetThreadDepth() const { return depth_; }
  double GetThreadMajorDiameter() const { return majorDiameter_; }
  double GetThreadMinorDiameter() const { return minorDiameter_; }
  double GetThreadShaftSize() const { return shaftSize_; }
  bool GetThreadStandard(VORNString& out) const { return Assign(out, standard_); }
  bool GetThreadDescription(VORNString& out) const { return Assign(out, description_); }
  bool GetThreadProfile(VORNString& out) const { return Assign(out, profile_); }
  bool GetThreadSize(VORNString& out) const { return Assign(out, size_); }
  bool GetThreadDirection(ThreadDirection& out) const {
    out = direction_;
    return true;
  }
  bool GetThreadPolarity(ThreadPolarity& out) const {
    out = polarity_;
    return true;
  }
  // 1 when the profile begins with M, else 0.
  void GetMetricType(int& metric) const;

 private:
  static bool Assign(VORNString& out, const VORNString& value) {
    out = value;
    return true;
  }

  ThreadDirection direction_;
  ThreadPolarity polarity_;
  double pitch_;
  double depth_;
  double majorDiameter_;
  double minorDiameter_;
  double shaftSize_;
  VORNString standard_;
  VORNString description_;
  VORNString profile_;
  VORNString size_;
};
VORN_DECLARE_HANDLE(VORNUgThreadFeature);
