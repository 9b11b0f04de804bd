// Expressions of the ESS section and face references of the CMOD section: the values and texts that hole and thread
// records name by RM id, and the faces their features made.

#include <algorithm>
#include <string>
#include <string_view>

#include "features/expression_records.h"
#include "features/feature_reader.h"
#include "reader/filing_context.h"
#include "vornug/reader/data_reader.h"

namespace vornug {

namespace {

// Separates the texts of a "p360" list.
constexpr char16_t kListSeparator = u'\u25C6';
// The least a list entry takes: its length.
constexpr int kTextMinBytes = 1;

// A face reference's head, up to the link to the feature record whose face it is: that record's object number.
int ReadReferencedFeature(RecordCursor& in) {
  const int v = in.version();
  in.skip(Short, Short, LinkField, LinkField);
  in.skip(v > 28 ? Short : LinkField, UInt);
  return in.link().index();
}

// The rest of a face reference, up to the link to the face's external reference.
int ReadFaceLink(RecordCursor& in) {
  in.skip(LinkField);
  if (in.version() <= 28) in.skip(Short, UInt, LinkField, Short, LinkField);
  return in.link().index();
}

}  // namespace

VORNUgReadExpExpressions::VORNUgReadExpExpressions(RecordCursor& in, bool stringExpression) {
  const int v = in.version();
  in.skip(Short, Short);
  if (in.u8() == 4) name_ = in.textView();
  const int k2 = in.u8();
  if (k2 == 4) {
    in.textView();
  } else if ((k2 == 5 || k2 == 6) && v >= 34) {
    in.skip(Int);
  }
  in.skip(Int);
  int n = 0;
  int w = 0;
  bool optional = true;
  if (in.u8() == 1) {
    n = in.count();
    in.skip(FieldRun(Int, n));
    optional = static_cast<std::uint16_t>(in.i16()) != 0xFFFF;
  } else {
    w = in.i16();
  }
  if (optional && (w > 0 || n > 0)) in.skip(7 * Char, Short, from(31)(Char), from(33)(Char));
  in.skip(UInt, from(31)(UInt));
  if (v > 34) {
    in.skip(Int, from(37)(Int), Int);
  } else {
    in.skip(Char, Char);
  }
  if (v >= 31 && v < 40) in.skip(Char);
  if (v >= 40) in.skip(Int, from(43)(Int));
  if (stringExpression) {
    if (in.u8() == 4) text_ = in.text();
    return;
  }
  value_ = in.f64();
  const int m = in.i32();
  // Some "p360" records end after m although it is not -1: their list is absent.
  if (name_ == "p360" && m != -1 && in.left() > 0 && in.u8() == 1) {
    for (int count = in.count(kTextMinBytes); count > 0 && !in.exhausted(); --count) {
      const VORNString t = in.text();
      if (t.IsEmpty() || t[0] != u'"') {
        text_ += t;
        text_ += kListSeparator;
      }
    }
  }
}

void VORNUgFeatureReader::ReadExpressions(VORNResult& result, ExpressionValues& values, VORNString& listText) {
  result = kVORNFailure;
  if (!context_.readable()) return;
  context_.ReadClassInSection(VORNUgDataReader::kEss, Kind::EXP_expression, [&](RecordCursor& in, int objectNumber) {
    VORNUgReadExpExpressions e(in, false);
    // Only a "p360" expression holds a list; a later expression without one does not clear it.
    if (!e.StringValue().IsEmpty()) listText = e.TakeStringValue();
    const int rmId = context_.SectionRmObjectId(objectNumber);
    if (rmId <= 0) return;
    values.Add(rmId, e.Value());
    expressionValues_.Add(VORNString::FromUtf8(e.NameBytes()), e.Value());
    result = kVORNSuccess;
  });
  values.Order();
}

void VORNUgFeatureReader::ReadExpressionStrings(VORNResult& result, VORNHashMap<int, VORNString>& texts,
                                                const VORNString& listText) {
  result = kVORNFailure;
  if (!context_.readable()) return;
  const bool fromList = !listText.IsEmpty();
  if (fromList) texts.Clear();
  // The list's pieces are taken in turn from `next`, npos once the list is used up.
  const std::u16string_view list(listText.Utf16());
  std::size_t next = 0;
  context_.ReadClassInSection(VORNUgDataReader::kEss, Kind::EXP_string, [&](RecordCursor& in, int objectNumber) {
    const int rmId = context_.SectionRmObjectId(objectNumber);
    VORNString text;
    if (fromList) {
      if (next != std::u16string_view::npos) {
        // Without a further separator the rest of the list is the last piece.
        const std::size_t at = list.find(kListSeparator, next);
        text = VORNString(std::u16string(list.substr(next, at == std::u16string_view::npos ? at : at - next)));
        next = at == std::u16string_view::npos ? at : at + 1;
      }
    } else {
      VORNUgReadExpExpressions(in, true).GetStringValue(text);
    }
    if (rmId > 0) texts.Add(rmId, text);
  });
  if (!texts.IsEmpty()) result = kVORNSuccess;
}

void VORNUgFeatureReader::ReadFaceReferences(VORNResult& result, FaceIdsByRecord& faceIds,
                                             const AskedFaceReferences& asked) {
  result = kVORNFailure;
  if (!context_.readable()) return;
  context_.ReadClass(Kind::FaceReference, [&](RecordCursor& in, int objectNumber) {
    const int feature = ReadReferencedFeature(in);
    if (!asked.Asks(feature, objectNumber)) return;
    const int face = context_.ExternalReferenceId(ReadFaceLink(in));
    if (face == -1) return;
    faceIds.Add(feature, face);
    faceReferencesByObject_.emplace_back(objectNumber, face);
    result = kVORNSuccess;
  });
  faceIds.Order();
  // The walk gives each object once and in order; sorted, the pairs answer by object number.
  if (!std::is_sorted(faceReferencesByObject_.begin(), faceReferencesByObject_.end())) {
    std::sort(faceReferencesByObject_.begin(), faceReferencesByObject_.end());
  }
}

void FaceIdsByRecord::Order() {
  records_.clear();
  faces_.clear();
  if (filed_.empty()) return;
  records_.resize(filed_.size());
  faces_.resize(filed_.size());
  const auto byRecord = [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; };
  const auto [low, high] = std::minmax_element(filed_.begin(), filed_.end(), byRecord);
  const int first = low->first;
  const long span = static_cast<long>(high->first) - first + 1;
  if (span <= 4 * static_cast<long>(filed_.size()) + 64) {
    // Records are object numbers, close together: each record's faces go to its own run, in filing order.
    std::vector<std::size_t> start(static_cast<std::size_t>(span) + 1, 0);
    for (const auto& entry : filed_) ++start[static_cast<std::size_t>(static_cast<long>(entry.first) - first) + 1];
    for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    for (const auto& [record, face] : filed_) {
      const std::size_t at = start[static_cast<std::size_t>(static_cast<long>(record) - first)]++;
      records_[at] = record;
      faces_[at] = face;
    }
  } else {
    std::vector<std::pair<int, int>> ordered = filed_;
    std::stable_sort(ordered.begin(), ordered.end(), byRecord);
    for (std::size_t k = 0; k < ordered.size(); ++k) {
      records_[k] = ordered[k].first;
      faces_[k] = ordered[k].second;
    }
  }
}

std::span<const int> FaceIdsByRecord::Lookup(int record) const {
  const auto [from, to] = std::equal_range(records_.begin(), records_.end(), record);
  return std::span<const int>(faces_).subspan(static_cast<std::size_t>(from - records_.begin()),
                                              static_cast<std::size_t>(to - from));
}

int VORNUgFeatureReader::FaceOfReference(int objectNumber) const {
  const auto it = std::lower_bound(faceReferencesByObject_.begin(), faceReferencesByObject_.end(),
                                   std::pair<int, int>(objectNumber, -1));
  return it != faceReferencesByObject_.end() && it->first == objectNumber ? it->second : -1;
}

void VORNUgFeatureReader::GetFaceEntities(VORNResult& result, std::span<const int> faceIds,
                                          VORNDynamicArray<VORNUgReadBaseEntityHandle>& out) const {
  for (const int id : faceIds) {
    const auto resolved = faceEntities_.find(id);
    VORNUgReadBaseEntity* entity =
        resolved != faceEntities_.end() ? resolved->second : context_.RecordManagerEntity(id);
    if (entity) out.emplace_back(entity);
  }
  result = out.empty() ? kVORNFailure : kVORNSuccess;
}

}  // namespace vornug
