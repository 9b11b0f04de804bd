#pragma once

#include "platform/base/containers.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "vornug/attributes/property.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

namespace vornug {
class RecordCursor;
}

// One record-manager record of an object's one-complex record area, read outside PMI: what its attribute, name,
// colour, view and reference-set codes carry. It reads itself where it is constructed.
class VORNUG_API VORNUgRM_one_complex_record_area : public VORNUgObject {
 public:
  // Reads the record at the reader's stream position, for the object `objectNumber`.
  VORNUgRM_one_complex_record_area(VORNUgDataReader& reader, int objectNumber);
  // Reads the record at the cursor.
  VORNUgRM_one_complex_record_area(vornug::RecordCursor& in, int objectNumber);
  // Reads the record whose class id `classId` the caller has read already from the cursor.
  VORNUgRM_one_complex_record_area(vornug::RecordCursor& in, int objectNumber, short classId);

  VORNResult Restore(VORNUgDataReader& reader) override;
  // Failure when the record's code is not one of the attribute record codes; its fields are then not read.
  VORNResult Restore(vornug::RecordCursor& in);
  // The result of the read made at construction.
  VORNResult GetRestoreResult() const { return result_; }

  const char* GetName() const override { return "VORNUgRM_one_complex_record_area"; }

  // Title -> value of an ATTRBT record; failure and out unchanged when there is none.
  VORNResult GetAttribMap(VORNHashMap<VORNString, VORNString>& out) const;
  VORNString GetAttribValue(const VORNString& title) const;
  // The CLRDEF colour: its name and its components; failure when the record named no colour.
  VORNResult GetColorProperty(VORNString& name, VORNDynamicArray<double>& values) const;
  // The same without copies: an empty name when the record named no colour.
  const VORNString& GetColorName() const { return colourName_; }
  const VORNDynamicArray<double>& GetColorValues() const { return colourValues_; }
  VORNResult GetPropertyArr(VORNDynamicArray<VORNUgPropertyHandle>& out) const;
  int GetViewObjectValue() const { return viewObject_; }
  bool IsRSINSTPresent() const { return rsinst_; }
  VORNString GetNameRecordValue() const { return nameRecord_; }

 private:
  VORNResult RestoreFields(vornug::RecordCursor& in, short classId);

  VORNHashMap<VORNString, VORNString> attributes_;
  bool rsinst_ = false;
  VORNString nameRecord_;
  int viewObject_ = 0;
  VORNString colourName_;
  VORNDynamicArray<double> colourValues_;
  VORNDynamicArray<VORNUgPropertyHandle> properties_;
  int objectNumber_;
  VORNResult result_ = kVORNFailure;
};
VORN_DECLARE_HANDLE(VORNUgRM_one_complex_record_area);
