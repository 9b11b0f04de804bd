#pragma once

#include <cstdint>

#include "platform/base/containers.h"
#include "file/record_cursor.h"
#include "vornug/attributes/value_holders.h"

namespace vornug {

// Readers of the optional values and record areas that follow an object record header, one per value class. Each
// consumes exactly its value's layout; `object` is the current object number, to which one-byte links are relative.
// Counts from the file are bounded by the bytes the stream still holds.

// The doubles go to the holder when one is given; at most 999 values.
void ReadOmOptDoubleValues(RecordCursor& in, int object, VORNUgReadUtilDoubleArray* holder);
void ReadOmOptDoubleValue(RecordCursor& in, int object, VORNUgReadUtilDoubleArray* holder);
void ReadOmOptStringValue(RecordCursor& in, int object);
void ReadOmOptUtf8StringValue(RecordCursor& in, int object);
void ReadOmOptBoolValue(RecordCursor& in, int object);
void ReadOmOptByteValue(RecordCursor& in, int object);
void ReadOmOptByteValues(RecordCursor& in, int object);
void ReadOmOptTagValues(RecordCursor& in, int object);
void ReadOccAsRequiredQuantity(RecordCursor& in, int object);
void ReadOccComponentMeasure(RecordCursor& in, int object);

// n := the number of values (0 when the area holds none); values := the values.
void ReadDoubleRecordArea(RecordCursor& in, int object, int version, int& n, VORNDynamicArray<double>& values);
// Steps over the same area, with no room taken for its values.
void SkipDoubleRecordArea(RecordCursor& in, int object, int version);
void ReadIntRecordArea(RecordCursor& in, int object, int& n, VORNDynamicArray<int>& values);
std::uint32_t ReadOneIntRecordArea(RecordCursor& in, int object);
// With add, every link other than -1 is appended to links, in read order.
void ReadLinkRecordArea(RecordCursor& in, int object, VORNDynamicArray<int>& links, int version, bool add);
std::int32_t ReadOneOneWayFlinkRa(RecordCursor& in, int object);
// The count and then the values go to the holder.
void ReadOneWayFlinkRa(RecordCursor& in, int object, VORNUgReadUtilIntArray* holder);
void ReadStringRecordArea(RecordCursor& in, int object);
// The text goes to the holder when one is given.
void ReadStringRecordAreaText(RecordCursor& in, int object, VORNUgReadUtilString* holder);
// The level of detail of a faceted body; ids := its face ids when it lists them.
void ReadFacetJTBodyLOD(RecordCursor& in, int object, VORNDynamicArray<int>& ids);
// The Parasolid versioning service that may close a wireframe record, read past: it keeps no value.
void SkipParasolidVersioningService(RecordCursor& in);

}  // namespace vornug
