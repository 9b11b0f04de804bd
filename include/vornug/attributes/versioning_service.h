#pragma once

#include "platform/base/result.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

namespace vornug {
class RecordCursor;
}

// Two kinds of object that stand inside the records of other objects and are read only so that the stream moves
// past them; neither keeps a value.

// A one-two-way forward-link record area: one Int.
class VORNUG_API VORNUGRM_one_two_way_flink_ra : public VORNUgObject {
 public:
  // Consumes the area when the reader is valid and has a stream.
  explicit VORNUGRM_one_two_way_flink_ra(VORNUgDataReader& reader);
  explicit VORNUGRM_one_two_way_flink_ra(vornug::RecordCursor& in);
  VORNResult Restore(VORNUgDataReader& reader) override;
  VORNResult Restore(vornug::RecordCursor& in);
  const char* GetName() const override { return "VORNUGRM_one_two_way_flink_ra"; }
};
VORN_DECLARE_HANDLE(VORNUGRM_one_two_way_flink_ra);

// The Parasolid versioning service that may close a wireframe record.
class VORNUG_API VORNUGS_Modl_NXParasolidVersioningService : public VORNUgObject {
 public:
  explicit VORNUGS_Modl_NXParasolidVersioningService(VORNUgDataReader& reader);
  explicit VORNUGS_Modl_NXParasolidVersioningService(vornug::RecordCursor& in);
  VORNResult Restore(VORNUgDataReader& reader) override;
  VORNResult Restore(vornug::RecordCursor& in);
  const char* GetName() const override { return "VORNUGS_Modl_NXParasolidVersioningService"; }
};
VORN_DECLARE_HANDLE(VORNUGS_Modl_NXParasolidVersioningService);
