#include "attributes/object_header.h"

#include <cstddef>
#include <utility>

#include "attributes/class_ids.h"

namespace vornug {

namespace {

// The kinds that may open a leading optional-value list, in the order they are compared.
constexpr Kind kOptionalValueKinds[] = {
    Kind::OmOptPointerValue, Kind::OmOptDoubleValues,    Kind::OmOptTagValue,   Kind::OmOptTagValues,
    Kind::OmOptStringValue,  Kind::OmOptUtf8StringValue, Kind::OmOptBoolValue,  Kind::OM_OptByteValue,
    Kind::OmOptIntValue,     Kind::OmOptDoubleValue,     Kind::OM_OptByteValues,
};

bool IsOptionalValueClass(const RecordCursor& in, int id) {
  for (Kind k : kOptionalValueKinds) {
    if (ClassIs(in, id, k)) return true;
  }
  return false;
}

// Room for the ids of most headers, taken at the first id so that a list grows in one allocation.
constexpr std::size_t kUsualIdCount = 8;

// Shorts up to the end marker, which is consumed; the list also ends with the object.
void ReadIdsUntilEnd(RecordCursor& in, VORNDynamicArray<short>& ids) {
  while (!in.ended()) {
    const short id = in.i16();
    if (id == kEndOfIds) return;
    if (ids.capacity() == 0) ids.reserve(kUsualIdCount);
    ids.push_back(id);
  }
}

// Both forms of the header, into an empty list that is a local of the caller: inlined into each, so that the common
// form, whose list begins without room, reads as tightly as the list allows.
[[gnu::always_inline]] inline void ReadAfterFields(RecordCursor& in, bool fieldsRead,
                                                   VORNDynamicArray<short>& leading) {
  if (!fieldsRead) {
    in.skip(Short, Short);
    in.ulong();
  }
  const int v = in.version();

  if (v >= 20) {
    const long saved = in.offset();
    const bool open = !in.ended();
    const short s = in.i16();
    // Most objects list nothing: the end marker read here is also where the value block and the id list below would
    // begin, and neither reads anything from it (its first byte is 0x00 or 0xFF, no block's start).
    if (s == kEndOfIds && open) return;
    if (s != kEndOfIds && !IsValidClassId(in, s)) return;
    if (s != kEndOfIds && IsOptionalValueClass(in, s)) {
      if (leading.capacity() == 0) leading.reserve(kUsualIdCount);
      leading.push_back(s);
      ReadIdsUntilEnd(in, leading);
      in.i32();
    } else {
      in.seek(saved);
    }
  }

  if (v >= 25) {
    const long saved = in.offset();
    const std::uint8_t c = in.u8();
    if (c == 1 || c == 3) {
      bool blockOnly = true;
      const std::int32_t n = in.i32();
      int pointers = 0;
      VORNDynamicArray<short> boolIds;
      for (auto it = leading.rbegin(); it != leading.rend(); ++it) {
        const short id = *it;
        if (!IsValidClassId(in, id)) {
          // Nothing is known of the block of an id outside the class table.
          ReportFileAssertion(kDataReaderSource);
          continue;
        }
        if (ClassIs(in, id, Kind::OmOptPointerValue)) {
          blockOnly = false;
          if (++pointers == 2) in.skip(2 * Int);
        } else if (ClassIs(in, id, Kind::OmOptDoubleValues)) {
          for (int i = CountInObject(in, n); i > 0; --i) in.f64();
        } else if (ClassIsAny(in, id, {Kind::OneLinkRecordArea, Kind::OmOptStringValue})) {
          blockOnly = false;
          in.chars(n);
        } else if (ClassIs(in, id, Kind::OmOptBoolValue)) {
          boolIds.push_back(id);
        }
      }
      // The list's own storage is kept for the ids that follow.
      leading.assign(boolIds.begin(), boolIds.end());
      if (blockOnly) return;
      in.i32();
    } else {
      in.seek(saved);
    }
  }

  const long saved = in.offset();
  const std::size_t kept = leading.size();
  while (!in.ended()) {
    const short id = in.i16();
    if (id == kEndOfIds) break;
    if (!IsValidClassId(in, id)) {
      // The list holds a value that names no class: the leading ids alone stand.
      leading.resize(kept);
      in.seek(saved);
      in.i32();
      break;
    }
    if (leading.capacity() == 0) leading.reserve(kUsualIdCount);
    leading.push_back(id);
  }
}

}  // namespace

VORNDynamicArray<short> ReadAttribIndexArrayAfterFields(RecordCursor& in, bool fieldsRead) {
  VORNDynamicArray<short> ids;
  ReadAfterFields(in, fieldsRead, ids);
  return ids;
}

void ReadAttribIndexArrayAfterFields(RecordCursor& in, bool fieldsRead, VORNDynamicArray<short>& ids) {
  // The list is read as a local, with the room it had.
  VORNDynamicArray<short> kept = std::move(ids);
  kept.clear();
  ReadAfterFields(in, fieldsRead, kept);
  ids = std::move(kept);
}

VORNDynamicArray<short> ReadAttribIndexArrayForTransformationsAndSolids(RecordCursor& in, short& revision,
                                                                        int& pointerCount) {
  VORNDynamicArray<short> ids;
  revision = ReadShortHeadIds(in, ids, pointerCount,
                              [](RecordCursor& cursor, VORNDynamicArray<short>& listed) { ReadIdsUntilEnd(cursor, listed); });
  return ids;
}

VORNDynamicArray<short> ReadAttribIndexArray2(RecordCursor& in) {
  VORNDynamicArray<short> ids;
  ReadIdsUntilEnd(in, ids);
  return ids;
}

}  // namespace vornug
