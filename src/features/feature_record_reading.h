#pragma once

// The reading of one feature record, shared by the files that read its kinds: the head and the naming tail, the datum
// and curve parameters, the hole and thread parameters, and the WAVE-link, cut, deletion and flat-pattern readings.

#include <string_view>
#include <utility>

#include "features/feature_types.h"
#include "file/record_cursor.h"
#include "platform/base/string.h"
#include "reader/filing_context.h"
#include "vornug/features/feature_record.h"

namespace vornug {

struct FeatureRecordReading {
  FilingContext& context;
  RecordCursor& in;
  VORNUgReadFeatureRecord& record;
  int v;
  // The record's type name (as the stream's bytes), its type as the readings tell it, and its name, which the
  // naming rules rewrite.
  std::string_view type;
  FeatureType featureType = FeatureType::Other;
  VORNString name;
  // The title of a datum whose parameter object was read.
  VORNString title;
  // Whether the axis parameters were read, and the link their last byte gave.
  bool axisParameters = false;
  int axisLink = -1;

  FeatureRecordReading(FilingContext& c, RecordCursor& cursor, VORNUgReadFeatureRecord& r)
      : context(c), in(cursor), record(r), v(cursor.version()) {}

  // A Short class id: the id when the section's class table has it, else `previous` (checked), or the raw id.
  int ClassChecked(int previous = 0);
  int ClassUnchecked() { return in.i16(); }
  bool Is(int classId, Kind kind) const;

  // The external-reference id of an object link; -1 when it denotes none.
  int ExternalId(int link) const { return link < 0 ? -1 : context.ExternalReferenceId(link); }
  int IntLinkId() { return ExternalId(in.i32()); }
  int LinkId() { return ExternalId(in.link().index()); }
  // (id, name) into the name map unless the id has one; the id into the named ids in either case.
  void Register(int id, VORNString text);
  // A UChar tag, then a String when it is 3.
  VORNString TextField();

  // The type name becomes the record's class name; its type is kept beside it.
  void SetClassType(FeatureType t, std::string_view name) {
    record.SetClassName(VORNString(name));
    record.classType_ = static_cast<std::uint8_t>(t);
  }
  // The type of the class name a reading gave the record: Other while it has its own.
  static FeatureType ClassTypeOf(const VORNUgReadFeatureRecord& r) { return static_cast<FeatureType>(r.classType_); }
  // The ids the record named, in place.
  static const VORNDynamicArray<int>& NamedIds(const VORNUgReadFeatureRecord& r) { return r.extRefIds_; }

  // Records of the kind groups.
  VORNDynamicArray<int>& RecordInts() { return record.GetRecordInts(); }
  VORNDynamicArray<int>& Named() { return record.extRefIds_; }
  VORNUgReadFeatureRecord::HoleData& Hole() { return record.holeData_; }
  void SetSuppressed(bool on) { record.suppressed_ = on; }
  VORNDynamicArray<int>& ChildFeatures() { return record.childFeatureIds_; }
  VORNDynamicArray<int>& CoveredRecords() { return record.coveredRecords_; }
  VORNDynamicArray<int>& Targets() { return record.targetIds_; }
  VORNDynamicArray<int>& Tools() { return record.toolIds_; }
  void SetAssemblyCut(bool on) { record.hasAssemblyCut_ = on; }
  void SetWaveLinkText(VORNString text) { record.waveLinkData_ = std::move(text); }
  void SetWaveLinkClass(const VORNString& className) { record.waveLinkClassName_ = className; }
};

// "Title(n)" with the number in decimal digits, then a blank and the old name when there is one.
VORNString NumberedName(const VORNString& title, int n, const VORNString& old);

// Datum and curve parameters. Each reports whether the restore goes on (false: it ends here with success).
bool ReadDatumAxisParameters(FeatureRecordReading& r, int firstClass);
bool ReadDatumPlaneParameters(FeatureRecordReading& r, int firstClass);
void ReadAbsoluteDatumPlaneParameters(FeatureRecordReading& r, int firstClass);
void ReadAbsoluteDatumAxisParameters(FeatureRecordReading& r, int firstClass);
bool ReadCurveParameters(FeatureRecordReading& r, int firstClass);
// The axis's naming, which ends its restore.
void NameDatumAxis(FeatureRecordReading& r);
// The naming inside the naming tail, after the link and the feature number.
void NameInTail(FeatureRecordReading& r, int number);

// Hole and thread parameters: the package and hole parameters (the class may be replaced), the package's thread, the
// symbolic thread (false: the restore ends with success).
void ReadHolePackageAndHoleParameters(FeatureRecordReading& r, int firstClass);
void ReadHolePackageThread(FeatureRecordReading& r);
bool ReadSymbolicThread(FeatureRecordReading& r);

// WAVE-link mode, the untyped record (cut or flat pattern), and the deletion mark: their results.
VORNResult ReadWaveLinkRecord(FeatureRecordReading& r);
VORNResult ReadUntypedRecord(FeatureRecordReading& r);
void ReadDeleteRecord(FeatureRecordReading& r, int firstClass);

}  // namespace vornug
