#include "vornug/attributes/versioning_service.h"

#include "attributes/class_ids.h"
#include "attributes/value_readers.h"
#include "file/record_cursor.h"
#include "reader/filing_context.h"
#include "vornug/reader/data_reader.h"

using namespace vornug;

VORNUGRM_one_two_way_flink_ra::VORNUGRM_one_two_way_flink_ra(VORNUgDataReader& reader) : VORNUgObject(-1) {
  Restore(reader);
}

VORNUGRM_one_two_way_flink_ra::VORNUGRM_one_two_way_flink_ra(RecordCursor& in) : VORNUgObject(-1) { Restore(in); }

VORNResult VORNUGRM_one_two_way_flink_ra::Restore(VORNUgDataReader& reader) {
  if (!reader.IsValid()) return kVORNFailure;
  // At the stream's position, bounded by the end of the object that holds it.
  auto in = FilingContext(reader).CursorHere();
  if (!in) return kVORNFailure;
  return Restore(*in);
}

VORNResult VORNUGRM_one_two_way_flink_ra::Restore(RecordCursor& in) {
  in.i32();
  return kVORNSuccess;
}

VORNUGS_Modl_NXParasolidVersioningService::VORNUGS_Modl_NXParasolidVersioningService(VORNUgDataReader& reader)
    : VORNUgObject(-1) {
  Restore(reader);
}

VORNUGS_Modl_NXParasolidVersioningService::VORNUGS_Modl_NXParasolidVersioningService(RecordCursor& in)
    : VORNUgObject(-1) {
  Restore(in);
}

VORNResult VORNUGS_Modl_NXParasolidVersioningService::Restore(VORNUgDataReader& reader) {
  if (!reader.IsValid()) return kVORNFailure;
  // At the stream's position, bounded by the end of the object that holds it.
  auto in = FilingContext(reader).CursorHere();
  if (!in) return kVORNFailure;
  return Restore(*in);
}

VORNResult VORNUGS_Modl_NXParasolidVersioningService::Restore(RecordCursor& in) {
  SkipParasolidVersioningService(in);
  return kVORNSuccess;
}

void vornug::SkipParasolidVersioningService(RecordCursor& in) {
  in.skip(3 * Short, Double, Short);
  short k = in.i16();
  if (!ClassIs(in, k, Kind::SystemNativeVersion)) k = in.i16();
  if (ClassIs(in, k, Kind::SystemNativeVersion)) in.skip(Short, 3 * Char, 3 * Short, 2 * Char);
  in.skip(2 * Short, Char);
  if (static_cast<signed char>(in.ch()) > 0) in.skip(Int, from(36)(Int));
  // The list ends on a value of 0 or less, or with the object.
  while (!in.ended() && in.i32() > 0) {
  }
}
