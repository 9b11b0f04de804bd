#pragma once

#include <algorithm>
#include <set>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/containers.h"
#include "platform/base/reference.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "vornug/features/assembly_cut.h"
#include "vornug/features/feature.h"
#include "vornug/features/feature_record.h"

namespace vornug {

class FilingContext;
struct FeatureTables;

// The face ids of the feature records' face references, by the record's object number: filed in reading order and
// ordered once before they are looked up, each record's faces in the order they were filed.
class FaceIdsByRecord {
 public:
  void Add(int record, int face) { filed_.emplace_back(record, face); }
  void Reserve(std::size_t n) { filed_.reserve(n); }
  // Orders what was filed so far; Lookup answers from then on.
  void Order();
  // The faces of the record; empty when none was filed for it.
  std::span<const int> Lookup(int record) const;

 private:
  std::vector<std::pair<int, int>> filed_;
  // As ordered: the records, ascending, and beside each its face.
  std::vector<int> records_;
  std::vector<int> faces_;
};

// The face references the hole and thread builder asks for: those of the hole records, by the record's object
// number, and those that the hole data of packages and threads list, by their own object number. Both ascending.
struct AskedFaceReferences {
  std::vector<int> holeRecords;
  std::vector<int> references;

  bool empty() const { return holeRecords.empty() && references.empty(); }
  bool Asks(int record, int reference) const {
    return std::binary_search(holeRecords.begin(), holeRecords.end(), record) ||
           (!references.empty() && std::binary_search(references.begin(), references.end(), reference));
  }
};

// Expression values by RM id, filed in reading order and ordered once before they are looked up: the value filed
// first for an id is the one found.
class ExpressionValues {
 public:
  void Add(int id, double value) { entries_.emplace_back(id, value); }
  void Reserve(std::size_t n) { entries_.reserve(n); }
  // Orders what was filed; Lookup answers from then on.
  void Order();
  // The value of the id; null when none was filed.
  const double* Lookup(int id) const;

 private:
  std::vector<std::pair<int, double>> entries_;
};

// The one-shot reader of a part's CMOD section: it reads the feature records, the expressions and the face
// references, and builds the holes and threads; or, in its WAVE-link pass, collects the WAVE-link texts. It reads
// the current section, which must be the CMOD section, and the ESS section for the expressions.
class VORNUgFeatureReader : public VORNReferenceCount {
 public:
  using RecordList = VORNDynamicArray<VORNUgReadFeatureRecordHandle>;

  VORNUgFeatureReader(FilingContext& context, FeatureTables& tables);

  const char* GetName() const override { return "VORNUgFeatureReader"; }

  // The CMOD pass: 0, or 0x1000004 below version index 26, where no feature is built.
  void ReadFeatures(VORNResult& result);
  // The texts of the WAVE-linked features, appended in record order; the last record's result.
  VORNResult ReadWaveLinkData(std::vector<VORNString>& out);

  VORNResult GetAllFeaturesList(VORNDynamicArray<VORNUgFeatureHandle>& out) const;
  VORNResult GetAssemblyCutFeatures(VORNDynamicArray<VORNUgAssemblyCutFeatureHandle>& out) const;
  VORNResult GetFeatureMaps(std::unordered_map<int, VORNUgFeatureHandle>& features,
                            std::unordered_map<int, VORNUgReadFeatureRecordHandle>& records) const;
  VORNResult GetExpressionNameValueMap(VORNHashMap<VORNString, double>& out) const;
  VORNResult GetRefPointFeatures(std::set<int>& out) const;
  // Moves what the CMOD pass built into the tables, as the getters above would copy it: a list or map the pass
  // left empty leaves the table's as it was, the reference points replace the table's.
  void HandOver(FeatureTables& tables);

  // The steps of ReadFeatures.
  void ReadFeatureRecords(VORNResult& result, RecordList& records,
                          VORNDynamicArray<VORNUgAssemblyCutFeatureHandle>& cuts);
  void ReadExpressions(VORNResult& result, ExpressionValues& values, VORNString& listText);
  void ReadExpressionStrings(VORNResult& result, VORNHashMap<int, VORNString>& texts, const VORNString& listText);
  // Only the asked references are filed: the builder looks no other up.
  void ReadFaceReferences(VORNResult& result, FaceIdsByRecord& faceIds, const AskedFaceReferences& asked);
  void GetFaceEntities(VORNResult& result, std::span<const int> faceIds,
                       VORNDynamicArray<VORNUgReadBaseEntityHandle>& out) const;
  void CreateHoleAndThreadFeatures(VORNResult& result, const RecordList& records,
                                   const ExpressionValues& values, const FaceIdsByRecord& faceIds,
                                   const VORNHashMap<int, VORNString>& texts);

 private:
  // The face references of the holes and of the references that hole data lists; none without a hole or a thread.
  static AskedFaceReferences FaceReferencesAsked(const RecordList& records);
  // The face id of the face reference at the object number; -1 when there is none.
  int FaceOfReference(int objectNumber) const;
  std::vector<int> FacesToResolve(const RecordList& records, const FaceIdsByRecord& faceIds,
                                  const VORNHashMap<int, VORNUgReadFeatureRecord::HoleData>& holeDataByIndex) const;

  FilingContext& context_;
  // Where the records file the ids they named.
  FeatureTables& tables_;
  int version_;
  VORNDynamicArray<VORNUgFeatureHandle> features_;
  std::set<int> referencePointIds_;
  VORNDynamicArray<VORNUgAssemblyCutFeatureHandle> assemblyCuts_;
  std::unordered_map<int, VORNUgFeatureHandle> featuresByRecord_;
  std::unordered_map<int, VORNUgReadFeatureRecordHandle> recordsByObject_;
  // (object number of a face reference, its face id), by object number.
  std::vector<std::pair<int, int>> faceReferencesByObject_;
  // The record entities of the faces that holes and threads name, resolved at once; GetFaceEntities asks the
  // reader for an id that is not here.
  std::unordered_map<int, VORNUgReadBaseEntity*> faceEntities_;
  VORNHashMap<VORNString, double> expressionValues_;
};

}  // namespace vornug
