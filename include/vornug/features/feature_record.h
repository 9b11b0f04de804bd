#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/base/containers.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

namespace vornug {
class FilingContext;
class RecordCursor;
struct FeatureRecordReading;
}  // namespace vornug

// One part-history feature record of the CMOD section, read in its constructor. It builds no geometry: it keeps the
// display names its feature gives entity ids (datum planes and axes, the planes of a datum coordinate system,
// points, flat-pattern curves, the deletion mark), a hole's expression ids (in the record int array) and thread data,
// the bodies of an assembly cut, and the text of a WAVE-linked feature. Ids are external-reference ids of the CMOD
// section.
class VORNUG_API VORNUgReadFeatureRecord : public VORNUgReadBaseEntity {
 public:
  // Thread and hole data of hole, hole-package and symbolic-thread records; ids -1 where the record names none.
  struct HoleData {
    int threadDepthId = -1;
    int threadPitchId = -1;
    // 1 or 2; -1: no thread data.
    int threadDirection = -1;
    int threadPolarity = -1;
    int threadExtraId = -1;
    int majorDiameterId = -1;
    int minorDiameterId = -1;
    int threadStandardId = -1;
    int threadCalloutId = -1;
    int shaftSizeId = -1;
    // The name of a record whose hole parameters come through a hole package.
    VORNString name;
    VORNString threadProfile;
    VORNString threadSize;
    // Object numbers of the face-reference records of the thread's faces.
    VORNDynamicArray<int> faceReferences;
  };

  // Reads the record from the cursor; in WAVE-link mode only its WAVE-link text. A failed read marks it invalid.
  VORNUgReadFeatureRecord(vornug::FilingContext& context, vornug::RecordCursor& in, bool waveLinkMode);
  // The same from the reader's stream position.
  VORNUgReadFeatureRecord(VORNUgDataReader& reader, int objectNumber, bool waveLinkMode);
  VORNUgReadFeatureRecord(const VORNUgReadFeatureRecord&) = default;
  ~VORNUgReadFeatureRecord() override = default;

  const char* GetName() const override { return "VORNUgReadFeatureRecord"; }
  VORNResult Restore(VORNUgDataReader& reader) override;
  // 0 or 0x1000001.
  VORNResult RestoreFrom(vornug::FilingContext& context, vornug::RecordCursor& in);
  void Dump() const override {}

  // 0x1000001, `out` untouched, when the record has neither a thread depth nor a package name.
  VORNResult GetHoleData(HoleData& out) const;
  VORNDynamicArray<int> GetTargetIdentifiers() const { return targetIds_; }
  VORNDynamicArray<int> GetToolIdentifiers() const { return toolIds_; }
  bool DoesFeatureRecordContainAssemblyCutData() const { return hasAssemblyCut_; }
  // 0x1000001 when the record holds no WAVE-link text.
  VORNResult GetWaveLinkData(VORNString& out) const;
  const VORNString& GetWaveLinkClassName() const { return waveLinkClassName_; }
  // The name given to the entity id; false, `name` untouched, when it has none.
  bool GetAttribNameFromMap(int id, VORNString& name) const;
  // The name given to the entity id, or null when it has none.
  const VORNString* AttribNameOf(int id) const;
  // True when the id had no name yet.
  bool AddToAttribNameMap(int id, VORNString& name);
  // Every id the record named, in naming order, repeats kept.
  VORNDynamicArray<int> GetExtRefIDArray() const { return extRefIds_; }
  VORNDynamicArray<int> GetChildFeatureIds() const { return childFeatureIds_; }
  // Object numbers of the records a hole package covers (its entity-feature-map links).
  const VORNDynamicArray<int>& GetCoveredRecords() const { return coveredRecords_; }
  bool GetSupressedFlag() const { return suppressed_; }
  // The record int array: a hole's expression ids, a package's covered records, a datum's header links.
  VORNDynamicArray<int>& GetRecordInts() { return GetAttribLinks(); }
  const VORNDynamicArray<int>& GetRecordInts() const { return GetAttribLinks(); }


 private:
  friend struct vornug::FeatureRecordReading;

  // The feature type of the class name a reading gave the record; 0 while it has its own.
  std::uint8_t classType_ = 0;
  bool suppressed_ = false;
  std::unordered_map<int, VORNString> attribNameMap_;
  VORNDynamicArray<int> extRefIds_;
  VORNDynamicArray<int> childFeatureIds_;
  VORNDynamicArray<int> coveredRecords_;
  HoleData holeData_;
  VORNDynamicArray<int> targetIds_;
  VORNDynamicArray<int> toolIds_;
  bool hasAssemblyCut_ = false;
  VORNString waveLinkClassName_;
  VORNString waveLinkData_;
  bool waveLinkMode_;
};
VORN_DECLARE_HANDLE(VORNUgReadFeatureRecord);
