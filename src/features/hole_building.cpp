// Holes and threads from the retained feature records: the record's expression ids give the hole's position,
// direction and sizes, a hole package lends its thread data to the holes it covers, and a symbolic thread that no
// simple hole owns becomes a thread feature.

#include <algorithm>
#include <array>
#include <charconv>

#include "features/feature_reader.h"
#include "features/feature_record_reading.h"
#include "features/feature_types.h"
#include "reader/filing_context.h"

namespace vornug {

namespace {

using HoleData = VORNUgReadFeatureRecord::HoleData;

// The least a hole record's ids hold: position, direction, diameter and two sizes.
constexpr std::size_t kHoleIds = 9;

// Sixteen characters hold any 32-bit int, which needs at most eleven with its sign, so the
// conversion cannot run out of room and its error code is not looked at.
VORNString Decimal(int n) {
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
  return VORNString(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

// "TYPE (n)", then "|" and the package's name.
VORNString FeatureName(const VORNString& type, int counter, bool found, const HoleData& hd) {
  VORNString name = type + VORNString(" (") + Decimal(counter) + VORNString(")");
  // An empty package name adds no bar. With type "T" and counter 0 the name is "T (0)|P" under a
  // package named "P", and plain "T (0)" under a nameless package or none.
  if (found && !hd.name.IsEmpty()) name += VORNString("|") + hd.name;
  return name;
}

// The face gathering and the build loop both ask this, so they agree on which records are holes. A
// type added here also needs its own branch in MakeHole, whose last return takes whatever the
// earlier branches leave.
bool IsHole(FeatureType type) {
  using enum FeatureType;
  return type == SimpleHole || type == TaperHole || type == CboreHole || type == CsunkHole;
}

// Holds references to the caller's two maps, so an object of this type must not outlive them.
struct Expressions {
  const ExpressionValues& values;
  const VORNHashMap<int, VORNString>& texts;

  // An id without a value gives -1.0, the same answer as a position past the record's ids, so a
  // missing size reaches the feature as -1.0 and does not stop the build.
  double value(int id) const {
    const double* v = values.Lookup(id);
    return v ? *v : -1.0;
  }
  VORNString text(int id) const {
    const VORNString* t = texts.Lookup(id);
    return t ? *t : VORNString();
  }
  // The value of the record's i-th id; -1.0 past its ids.
  double at(const VORNDynamicArray<int>& ids, std::size_t i) const { return i < ids.size() ? value(ids[i]) : -1.0; }
};

// One of the four hole types.
VORNUgFeatureHandle MakeHole(FeatureType type, const VORNDynamicArray<int>& ids, const Expressions& x,
                             VORNDynamicArray<VORNUgReadBaseEntityHandle>& faces, VORNString& name) {
  // Ids 0 to 2 are the position, 3 to 5 the direction and 6 the diameter for each of the four
  // types; from 7 on the meaning depends on the type. The values sit in named variables because
  // the hole constructor takes them by non-const reference.
  VORNPoint3D position(x.at(ids, 0), x.at(ids, 1), x.at(ids, 2));
  VORNPoint3D direction(x.at(ids, 3), x.at(ids, 4), x.at(ids, 5));
  double diameter = x.at(ids, 6);
  const bool tapered = type == FeatureType::TaperHole;
  if (type == FeatureType::SimpleHole || tapered) {
    // A simple hole reads its angle from id 8, a tapered one from id 9 and passes over id 8. A
    // tapered record with just nine ids still gets here and its angle becomes -1.0.
    double depth = x.at(ids, 7);
    // A tapered hole keeps its taper angle as the tip angle.
    double angle = x.at(ids, tapered ? 9 : 8);
    const auto kind = tapered ? VORNUgHoleFeature::kTapered : VORNUgHoleFeature::kSimple;
    return VORNUgFeatureHandle(new VORNUgHoleFeature(kind, position, direction, diameter, depth, angle, faces, name));
  }
  // These two types use eleven ids, up to index 10, while the caller asks for only nine; a record
  // that stops at nine gets -1.0 for the second size and the tip angle.
  double secondDiameter = x.at(ids, 7);
  double depth = x.at(ids, 8);
  double secondSize = x.at(ids, 9);
  double tipAngle = x.at(ids, 10);
  if (type == FeatureType::CboreHole) {
    return VORNUgFeatureHandle(new VORNUgCounterBoreHoleFeature(VORNUgHoleFeature::kCounterBored, position, direction,
                                                                diameter, depth, tipAngle, faces, name,
                                                                secondDiameter, secondSize));
  }
  // Reached for countersunk holes only, because the caller has already turned away types that
  // IsHole refuses.
  return VORNUgFeatureHandle(new VORNUgCounterSunkHoleFeature(VORNUgHoleFeature::kCounterSunk, position, direction,
                                                              diameter, depth, tipAngle, faces, name, secondDiameter,
                                                              secondSize));
}

}  // namespace

AskedFaceReferences VORNUgFeatureReader::FaceReferencesAsked(const RecordList& records) {
  AskedFaceReferences asked;
  bool anyThread = false;
  for (const VORNUgReadFeatureRecordHandle& record : records) {
    const FeatureType type = FeatureRecordReading::ClassTypeOf(*record);
    if (IsHole(type)) asked.holeRecords.push_back(record->GetPosition());
    anyThread = anyThread || type == FeatureType::SymbolicThread;
    // A thread looks its references up in its own hole data or in that of a package covering it.
    if (type != FeatureType::SymbolicThread && type != FeatureType::HolePackage) continue;
    // Made anew for each record, so a failed fetch cannot pass on the references of the record
    // before.
    HoleData hd;
    if (record->GetHoleData(hd) == kVORNSuccess) {
      asked.references.insert(asked.references.end(), hd.faceReferences.begin(), hd.faceReferences.end());
    }
  }
  // The references of packages are gathered before it is known whether a thread will follow; with
  // no thread among the records they are dropped.
  if (!anyThread) asked.references.clear();
  for (std::vector<int>* ids : {&asked.holeRecords, &asked.references}) {
    // std::unique removes only neighbouring equals, so the sort has to come first: 7, 3, 7 becomes
    // 3, 7, 7 and then 3, 7.
    std::sort(ids->begin(), ids->end());
    ids->erase(std::unique(ids->begin(), ids->end()), ids->end());
  }
  return asked;
}

// The face ids of the records that can make holes, and of the face references that threads name: the ids the
// builder may ask for, a few more where a thread is not built.
std::vector<int> VORNUgFeatureReader::FacesToResolve(const RecordList& records, const FaceIdsByRecord& faceIds,
                                                     const VORNHashMap<int, HoleData>& holeDataByIndex) const {
  std::vector<int> ids;
  for (const VORNUgReadFeatureRecordHandle& record : records) {
    const FeatureType type = FeatureRecordReading::ClassTypeOf(*record);
    const int position = record->GetPosition();
    const std::span<const int> faces = faceIds.Lookup(position);
    const HoleData* hd = holeDataByIndex.Lookup(position);
    // The same three tests as in the build loop of CreateHoleAndThreadFeatures. Keep the two in
    // step, so that the ids gathered here cover the holes built there.
    if (IsHole(type) && !faces.empty() && record->GetRecordInts().size() >= kHoleIds) {
      ids.insert(ids.end(), faces.begin(), faces.end());
    } else if (type == FeatureType::SymbolicThread && hd) {
      for (const int link : hd->faceReferences) {
        // -1 means that the reference leads to no face.
        if (const int face = FaceOfReference(link); face != -1) ids.push_back(face);
      }
    }
  }
  return ids;
}

// Works in two passes. The first files hole data, packages and owned threads for all records, so a
// thread or hole may stand before the package or simple hole that concerns it; the second builds
// the features.
void VORNUgFeatureReader::CreateHoleAndThreadFeatures(VORNResult& result, const RecordList& records,
                                                      const ExpressionValues& values,
                                                      const FaceIdsByRecord& faceIds,
                                                      const VORNHashMap<int, VORNString>& texts) {
  const Expressions x{values, texts};
  VORNHashMap<int, HoleData> holeDataByIndex;
  VORNHashMap<int, int> packageByIndex;
  std::set<int> threadsOfSimpleHoles;

  for (const VORNUgReadFeatureRecordHandle& record : records) {
    const FeatureType type = FeatureRecordReading::ClassTypeOf(*record);
    if (type == FeatureType::Point) {
      if (const auto ids = record->GetExtRefIDArray(); !ids.empty()) referencePointIds_.insert(ids.front());
    } else if (type == FeatureType::HolePackage) {
      HoleData hd;
      const bool fetched = record->GetHoleData(hd) == kVORNSuccess;
      // The package's own expression ids follow the records it covers in its record ints; they are RM ids, not
      // object numbers, so only the covered records are filed.
      for (const int k : record->GetCoveredRecords()) {
        // Filed under the covered record's position, so the second pass finds the package's data
        // by the hole's or thread's own position.
        if (fetched) holeDataByIndex.Add(k, hd);
        packageByIndex.Add(k, record->GetPosition());
      }
    } else if (type == FeatureType::SymbolicThread) {
      HoleData hd;
      record->GetHoleData(hd);
      holeDataByIndex.Add(record->GetPosition(), hd);
    } else if (type == FeatureType::SimpleHole) {
      for (const int link : record->GetChildFeatureIds()) threadsOfSimpleHoles.insert(link);
    }
  }

  // try_emplace keeps the first feature of a key. If a package at 50 covers holes at 10 and 11,
  // built in that order, 50 leads to the feature of 10, while both features are in the list.
  const auto registerFeature = [&](const VORNUgFeatureHandle& feature, int position) {
    features_.push_back(feature);
    featuresByRecord_.try_emplace(position, feature);
    if (const int* package = packageByIndex.Lookup(position)) featuresByRecord_.try_emplace(*package, feature);
  };

  // Has to stand between the passes: it needs the hole data filed completely, and the face
  // entities have to be there before the second pass builds with them.
  faceEntities_ = context_.RecordManagerEntities(FacesToResolve(records, faceIds, holeDataByIndex));

  static const HoleData kNoHoleData;
  int holeCounter = 0;
  int threadCounter = 0;
  for (const VORNUgReadFeatureRecordHandle& record : records) {
    const FeatureType type = FeatureRecordReading::ClassTypeOf(*record);
    const int position = record->GetPosition();
    const HoleData* filed = holeDataByIndex.Lookup(position);
    const bool found = filed != nullptr;
    const HoleData& hd = found ? *filed : kNoHoleData;

    if (type == FeatureType::SymbolicThread) {
      // Skipped threads leave before the counter moves, so thread numbers have no gaps: if the
      // first of two threads is skipped, the second is number 0.
      if (threadsOfSimpleHoles.contains(position) || hd.threadDirection == -1) continue;
      VORNDynamicArray<int> ids;
      for (const int link : hd.faceReferences) {
        if (const int face = FaceOfReference(link); face != -1) ids.push_back(face);
      }
      VORNDynamicArray<VORNUgReadBaseEntityHandle> all;
      VORNResult step;
      GetFaceEntities(step, ids, all);
      VORNDynamicArray<VORNUgReadBaseEntityHandle> faces;
      VORNDynamicArray<VORNUgReadBaseEntityHandle> further;
      // Entities A, B and C give faces A and further B and C; the thread feature's constructor
      // passes on only the first array.
      for (std::size_t i = 0; i < all.size(); ++i) (i == 0 ? faces : further).push_back(all[i]);
      VORNString name = FeatureName(record->GetClassNameW(), threadCounter++, found, hd);
      registerFeature(VORNUgFeatureHandle(new VORNUgThreadFeature(
                          static_cast<VORNUgThreadFeature::ThreadDirection>(hd.threadDirection),
                          static_cast<VORNUgThreadFeature::ThreadPolarity>(hd.threadPolarity),
                          x.value(hd.threadPitchId), x.value(hd.threadDepthId), x.value(hd.majorDiameterId),
                          x.value(hd.minorDiameterId), x.value(hd.shaftSizeId), x.text(hd.threadStandardId),
                          x.text(hd.threadCalloutId), hd.threadProfile, hd.threadSize, faces, further, name)),
                      position);
      continue;
    }
    if (type == FeatureType::HolePackage) continue;
    // Every other record takes a number, whether or not it makes a hole.
    const int counter = holeCounter++;
    const std::span<const int> faceList = faceIds.Lookup(position);
    const VORNDynamicArray<int>& ids = record->GetRecordInts();
    // The number is already taken here, so hole numbers can have gaps: a point record followed by
    // a simple hole gives that hole number 1.
    if (!IsHole(type) || faceList.empty() || ids.size() < kHoleIds) continue;
    VORNDynamicArray<VORNUgReadBaseEntityHandle> faces;
    VORNResult step;
    GetFaceEntities(step, faceList, faces);
    VORNString name = FeatureName(record->GetClassNameW(), counter, found, hd);
    const VORNUgFeatureHandle hole = MakeHole(type, ids, x, faces, name);
    // -1 stands for no thread. The values are copied to named variables because SetThreadData
    // takes them by non-const reference.
    if (hd.threadDirection != -1) {
      int direction = hd.threadDirection;
      double pitch = x.value(hd.threadPitchId);
      double depth = x.value(hd.threadDepthId);
      double diameter = x.value(hd.majorDiameterId);
      VORNString standard = x.text(hd.threadStandardId);
      VORNString description = x.text(hd.threadCalloutId);
      // The cast relies on MakeHole creating nothing but VORNUgHoleFeature and classes derived
      // from it.
      static_cast<VORNUgHoleFeature*>(hole.Get())->SetThreadData(direction, pitch, depth, diameter, standard,
                                                                  description);
    }
    registerFeature(hole, position);
  }
  result = features_.empty() ? kVORNFailure : kVORNSuccess;
}

}  // namespace vornug
