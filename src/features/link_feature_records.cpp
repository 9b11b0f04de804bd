// Feature records read for other ends than features: the WAVE-link text of a linked feature, the bodies of an
// assembly cut, the curves of a sheet-metal flat pattern and the entity a deletion marks.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "features/feature_record_reading.h"

namespace vornug {

namespace {

// The least an entry of a body extract's lists takes: a Short and two Ints.
constexpr int kExtractEntryMinBytes = 3;

enum class WaveLinkFamily : std::uint8_t { None, PointOrCurve, DatumPlane, Body, Sketch };

// The kinds that make a WAVE-linked feature, in the order they are tried, and the family of each.
constexpr Kind kWaveLinkKinds[] = {
    Kind::ExtractPointParams,      Kind::ModelExtractCurvesParams, Kind::ExtractCurvesParams,
    Kind::DatumPlaneExtractParams, Kind::ExtraBodyFeatureParams,   Kind::ModelMirrorBodyParams,
    Kind::ExtractFaceParams,       Kind::ExtractRegionParams,      Kind::SketchParams,
};

WaveLinkFamily FamilyOfKind(Kind kind) {
  switch (kind) {
    case Kind::ExtractPointParams:
    case Kind::ModelExtractCurvesParams:
    case Kind::ExtractCurvesParams: return WaveLinkFamily::PointOrCurve;
    case Kind::DatumPlaneExtractParams: return WaveLinkFamily::DatumPlane;
    case Kind::ExtraBodyFeatureParams:
    case Kind::ModelMirrorBodyParams:
    case Kind::ExtractFaceParams:
    case Kind::ExtractRegionParams: return WaveLinkFamily::Body;
    case Kind::SketchParams: return WaveLinkFamily::Sketch;
    default: return WaveLinkFamily::None;
  }
}

// Every feature record of the section asks this of its parameter class: the catalog keeps the families found by
// class id.
WaveLinkFamily FamilyOf(const FeatureRecordReading& r, int cls) {
  const ObjectCatalog* catalog = r.in.catalog();
  if (!catalog || cls < 1 || cls >= catalog->ClassCount()) return WaveLinkFamily::None;
  return KeptAnswer<WaveLinkFamily>(catalog->ClassAnswers(ClassQuestion::WaveLinkFamily), cls,
                                    [&] { return FamilyOfKind(catalog->FirstKindOf(cls, kWaveLinkKinds)); });
}

VORNString ClassNameOf(const FeatureRecordReading& r, int cls) {
  return r.in.catalog() ? r.in.catalog()->ClassName(cls) : VORNString();
}

// A body extract's two lists, each of entries of a Short and two Ints.
void SkipExtractEntries(RecordCursor& in) {
  for (int n = in.count(kExtractEntryMinBytes); n > 0 && !in.exhausted(); --n) in.skip(Short, Int, Int);
}

VORNResult ReadWaveLinkFeatureRecord(FeatureRecordReading& r, int cls) {
  RecordCursor& in = r.in;
  const WaveLinkFamily family = FamilyOf(r, cls);
  switch (family) {
    case WaveLinkFamily::None: return kVORNFailure;
    case WaveLinkFamily::PointOrCurve: in.skip(Char); break;
    case WaveLinkFamily::DatumPlane: in.skip(4 * Short); break;
    case WaveLinkFamily::Body:
    case WaveLinkFamily::Sketch: in.skip(Double); break;
  }
  r.SetWaveLinkClass(ClassNameOf(r, cls));
  in.skip(Int, Short, Char);
  if (family == WaveLinkFamily::DatumPlane) in.skip(5 * Char);
  if (family == WaveLinkFamily::Sketch) in.skip(14 * Double, 4 * Short);
  if (family == WaveLinkFamily::Body) {
    in.skip(25 * Double, Char, Char);
    SkipExtractEntries(in);
    in.skip(Char);
    SkipExtractEntries(in);
  }
  return kVORNSuccess;
}

VORNResult ReadFlatPattern(FeatureRecordReading& r) {
  RecordCursor& in = r.in;
  const int v = r.v;
  in.skip(Short, 3 * Int, 3 * Short, 10 * Int);
  if (v == 38) in.skip(2 * Int);
  in.skip(Char, 4 * Int, 10 * Char, Int, Short, Short);
  if (v == 38) {
    in.skip(Short, Char);
  } else if (v == 40) {
    in.skip(Char, Char, 5 * Int, Char, Char);
  } else if (v > 38) {
    in.skip(3 * Char);
  } else {
    in.skip(2 * Char);
  }
  r.name = r.name.IsEmpty() ? VORNString("Flat Pattern Export ") : VORNString("Flat Pattern Export  ") + r.name;
  for (int n = in.count(); n > 0 && !in.exhausted(); --n) {
    if (const int id = r.IntLinkId(); id != -1) r.Register(id, r.name);
  }
  return kVORNSuccess;
}

// A list count of the cut's layout: -1 when the object's own bytes cannot hold it, which the records of other
// untyped features (they share the untyped head) give.
int CutListCount(RecordCursor& in) {
  const std::int32_t n = in.i32();
  return n < 0 || n > in.left() ? -1 : n;
}

bool ReadIds(RecordCursor& in, VORNDynamicArray<int>& out) {
  const int n = CutListCount(in);
  for (int i = 0; i < n; ++i) out.push_back(in.i32());
  return n >= 0;
}

VORNResult ReadAssemblyCut(FeatureRecordReading& r) {
  RecordCursor& in = r.in;
  in.skip(Char, from(30)(Short), 16 * Double, from(29)(Int));
  int b = in.u8();
  if (r.v >= 32) b = in.u8();
  if (b != 1) return kVORNSuccess;
  const int n = CutListCount(in);
  if (n < 0) return kVORNSuccess;
  in.skip(FieldRun(Int, n), 3 * Short);
  if (in.u8() != 1) return kVORNSuccess;
  VORNDynamicArray<int> targets;
  if (!ReadIds(in, targets) || in.u8() != 1) return kVORNSuccess;
  VORNDynamicArray<int> tools;
  if (!ReadIds(in, tools)) return kVORNSuccess;
  r.Targets() = targets;
  r.Tools() = tools;
  r.SetAssemblyCut(!targets.empty() && !tools.empty());
  return kVORNSuccess;
}

}  // namespace

VORNResult ReadWaveLinkRecord(FeatureRecordReading& r) {
  RecordCursor& in = r.in;
  const int tag = in.u8();
  if (tag == 3) {
    in.textView();
  } else if (tag != 0) {
    return kVORNFailure;
  }
  r.record.SetEntityId(r.context.SectionRmObjectId(in.object()));
  const int cls = r.ClassChecked();
  if (ReadWaveLinkFeatureRecord(r, cls).IsFailure()) return kVORNFailure;
  in.skip(Int);
  if (!r.Is(r.ClassChecked(), Kind::CachedWaveLinkData)) return kVORNFailure;
  in.skip(3 * Short);
  // The class name was kept when the parameter class was told.
  VORNString text = in.text();
  const bool empty = text.IsEmpty();
  r.SetWaveLinkText(std::move(text));
  return empty ? kVORNFailure : kVORNSuccess;
}

VORNResult ReadUntypedRecord(FeatureRecordReading& r) {
  const int cls = r.ClassUnchecked();
  if (r.v >= 37 && r.Is(cls, Kind::SheetMetalFlatPattern)) return ReadFlatPattern(r);
  return ReadAssemblyCut(r);
}

void ReadDeleteRecord(FeatureRecordReading& r, int firstClass) {
  RecordCursor& in = r.in;
  if (!r.Is(firstClass, Kind::CM_STUB_PARMS)) return;
  in.skip(Char, from(30)(Short), from(29)(Int), from(32)(Char));
  if (in.u8() == 1) in.skip(FieldRun(Int, in.count()));
  if (in.u8() != 1) return;
  const int n = in.count();
  for (int i = 0; i < n && !in.exhausted(); ++i) {
    const int id = r.IntLinkId();
    // Only the fourth link names the deleted entity.
    if (i == 3 && id != -1) r.Register(id, "VORN_DELETE");
  }
}

}  // namespace vornug
