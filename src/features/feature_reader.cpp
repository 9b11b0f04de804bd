// The feature reader's CMOD pass: the feature records, then the expressions of the ESS section and the face
// references, and the WAVE-link pass.

#include "features/feature_reader.h"

#include <algorithm>

#include "features/feature_record_reading.h"
#include "features/feature_tables.h"
#include "features/feature_types.h"
#include "reader/filing_context.h"

namespace vornug {

// Runs one pass over the feature records of the current section and turns them into holes,
// threads, expression values and assembly cuts, or, in a separate pass, gathers WAVE-link texts.
// ReadFeatures drives the steps: the records come first because they decide which face references
// are read, and the builder then joins records, values, faces and texts. Named ids go straight
// into the shared tables while records are read. The other results gather in members, to be copied
// by the getters or moved out by HandOver.
VORNUgFeatureReader::VORNUgFeatureReader(FilingContext& context, FeatureTables& tables)
    : context_(context), tables_(tables), version_(context.version()) {}

void VORNUgFeatureReader::ReadFeatures(VORNResult& result) {
  VORNResult step;
  RecordList records;
  // The step results are not tested: a section that yields no records still goes on to its
  // expressions, and the pass ends in success.
  ReadFeatureRecords(step, records, assemblyCuts_);
  // Files before version index 26 keep their record names and cuts, but no features are built from them.
  if (version_ < 26) {
    result = VORNResult(0x1000004);
    return;
  }
  ExpressionValues values;
  VORNString listText;
  ReadExpressions(step, values, listText);
  VORNHashMap<int, VORNString> texts;
  ReadExpressionStrings(step, texts, listText);
  FaceIdsByRecord faceIds;
  // Only holes and threads look faces up: without them the face references are not read.
  if (const AskedFaceReferences asked = FaceReferencesAsked(records); !asked.empty()) {
    ReadFaceReferences(step, faceIds, asked);
  }
  CreateHoleAndThreadFeatures(step, records, values, faceIds, texts);
  result = kVORNSuccess;
}

void VORNUgFeatureReader::ReadFeatureRecords(VORNResult& result, RecordList& records,
                                             VORNDynamicArray<VORNUgAssemblyCutFeatureHandle>& cuts) {
  result = kVORNFailure;
  if (!context_.readable()) return;
  context_.ReadClass(Kind::FeatureRecord, [&](RecordCursor& in, int objectNumber) {
    const VORNUgReadFeatureRecordHandle record(new VORNUgReadFeatureRecord(context_, in, false));
    if (!record->IsValid()) return;
    // These ids enter the tables at once, so they outlast an early end of the pass. An id named by
    // two records stays with the one read first.
    for (const int id : FeatureRecordReading::NamedIds(*record)) tables_.recordById.try_emplace(id, record);
    const FeatureType type = FeatureRecordReading::ClassTypeOf(*record);
    // The typed reading of a point begins by emptying its record ints, so a point is admitted by
    // its type. It joins the list for the builder but not the map by object number.
    if (type == FeatureType::Point) {
      records.push_back(record);
    } else if (!record->GetRecordInts().empty() || type == FeatureType::SymbolicThread) {
      records.push_back(record);
      recordsByObject_.try_emplace(objectNumber, record);
    }
    // A cut record whose head names attribute links is retained too; it keeps its cut.
    if (record->DoesFeatureRecordContainAssemblyCutData()) {
      cuts.push_back(VORNUgAssemblyCutFeatureHandle(
          new VORNUgAssemblyCutFeature(record->GetTargetIdentifiers(), record->GetToolIdentifiers())));
    }
  });
  // Cuts alone are enough for success.
  if (!records.empty() || !cuts.empty()) result = kVORNSuccess;
}

VORNResult VORNUgFeatureReader::ReadWaveLinkData(std::vector<VORNString>& out) {
  VORNResult result = kVORNFailure;
  if (!context_.readable()) return result;
  // A WAVE-link text follows its cached-data class: a section whose class table lacks it holds none.
  if (!context_.HasClass(Kind::CachedWaveLinkData)) return result;
  context_.ReadClass(Kind::FeatureRecord, [&](RecordCursor& in, int) {
    const VORNUgReadFeatureRecord record(context_, in, true);
    VORNString text;
    // Overwritten at each record: if the first has a text and the second has none, the first text
    // is in the output and the result is a failure.
    result = record.GetWaveLinkData(text);
    if (result == kVORNSuccess) out.push_back(text);
  });
  return result;
}

VORNResult VORNUgFeatureReader::GetAllFeaturesList(VORNDynamicArray<VORNUgFeatureHandle>& out) const {
  if (features_.empty()) return kVORNFailure;
  out = features_;
  return kVORNSuccess;
}

VORNResult VORNUgFeatureReader::GetAssemblyCutFeatures(VORNDynamicArray<VORNUgAssemblyCutFeatureHandle>& out) const {
  if (assemblyCuts_.empty()) return kVORNFailure;
  out = assemblyCuts_;
  return kVORNSuccess;
}

// The feature map decides for both: with no feature built, the records are withheld too, even if
// some were retained, and both outputs stay as they were.
VORNResult VORNUgFeatureReader::GetFeatureMaps(std::unordered_map<int, VORNUgFeatureHandle>& features,
                                               std::unordered_map<int, VORNUgReadFeatureRecordHandle>& records) const {
  if (featuresByRecord_.empty()) return kVORNFailure;
  features = featuresByRecord_;
  records = recordsByObject_;
  return kVORNSuccess;
}

VORNResult VORNUgFeatureReader::GetExpressionNameValueMap(VORNHashMap<VORNString, double>& out) const {
  if (expressionValues_.IsEmpty()) return kVORNFailure;
  out = expressionValues_;
  return kVORNSuccess;
}

// An empty set is a success here, unlike in the getters above.
VORNResult VORNUgFeatureReader::GetRefPointFeatures(std::set<int>& out) const {
  out = referencePointIds_;
  return kVORNSuccess;
}

// The moved members are spent afterwards, so their getters belong before this call. The assembly
// cuts are not moved and can still be fetched.
void VORNUgFeatureReader::HandOver(FeatureTables& tables) {
  tables.referencePointIds = std::move(referencePointIds_);
  if (!features_.empty()) tables.features = std::move(features_);
  if (!featuresByRecord_.empty()) {
    tables.featureByObject = std::move(featuresByRecord_);
    tables.recordByObject = std::move(recordsByObject_);
  }
  if (!expressionValues_.IsEmpty()) tables.expressions = std::move(expressionValues_);
}

// The stable sort keeps equal ids in filing order, and the removal of duplicates keeps the first.
// Filed as (7, 1.0), (3, 2.0), (7, 5.0), the entries become (3, 2.0), (7, 1.0).
void ExpressionValues::Order() {
  const auto byId = [](const std::pair<int, double>& a, const std::pair<int, double>& b) { return a.first < b.first; };
  // Expressions are mostly filed in the order of their ids already.
  if (!std::is_sorted(entries_.begin(), entries_.end(), byId)) std::stable_sort(entries_.begin(), entries_.end(), byId);
  const auto last = std::unique(entries_.begin(), entries_.end(),
                                [](const std::pair<int, double>& a, const std::pair<int, double>& b) {
                                  return a.first == b.first;
                                });
  entries_.erase(last, entries_.end());
}

// The binary search relies on Order having run after the last Add. The pointer leads into the
// entries, so a later Add or Order can invalidate it.
const double* ExpressionValues::Lookup(int id) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const std::pair<int, double>& e, int key) { return e.first < key; });
  return it != entries_.end() && it->first == id ? &it->second : nullptr;
}

}  // namespace vornug
