/*
 * Steps the cursor over optional values and record areas field by field, and passes values on only
 * where a holder or an output array takes them. The cursor advances alike whether or not a value
 * is kept, because the next read starts where the last one stopped. Counts from the file go
 * through CountInObject before they size an array or drive a loop.
 */
#include "attributes/value_readers.h"

#include <span>
#include <utility>

#include "attributes/class_ids.h"
#include "attributes/record_area_decoders.h"

namespace vornug {

namespace {

constexpr int kMaxOptionalDoubles = 1000;

}  // namespace

void ReadOmOptDoubleValues(RecordCursor& in, int object, VORNUgReadUtilDoubleArray* holder) {
  in.skip(Int, Char);
  const std::uint32_t n = in.u32();
  // A count of 0, or of 1000 and more, leaves the cursor right behind the count: no double is
  // consumed and the holder stays as it was.
  if (n == 0 || n >= kMaxOptionalDoubles) return;
  const int count = CountInObject(in, n);
  if (!holder) {
    for (int i = count; i > 0; --i) in.f64();
    return;
  }
  // The holder's values grow in one allocation.
  VORNDynamicArray<double> values = holder->Doubles();
  const std::size_t kept = values.size();
  // Values already held stay in front: with 2 held and 3 to read, the array grows to 5 and the
  // subspan from index 2 is filled.
  values.resize(kept + static_cast<std::size_t>(count));
  in.f64s(std::span(values).subspan(kept));
  holder->SetDoubleArray(std::move(values));
}

void ReadOmOptDoubleValue(RecordCursor& in, int object, VORNUgReadUtilDoubleArray* holder) {
  in.i32();
  const double d = in.f64();
  if (holder) holder->AddToDoubleArray(d);
}

void ReadOmOptStringValue(RecordCursor& in, int object) {
  in.i32();
  if (in.flag()) in.text();
}

void ReadOmOptUtf8StringValue(RecordCursor& in, int object) {
  in.u8();
  in.text();
}

void ReadOmOptBoolValue(RecordCursor& in, int object) { in.skip(Char, 2 * Short); }
void ReadOmOptByteValue(RecordCursor& in, int object) { in.skip(Int, Char); }

void ReadOmOptByteValues(RecordCursor& in, int object) {
  in.skip(Int, Char);
  in.text();
}

void ReadOmOptTagValues(RecordCursor& in, int object) {
  in.i32();
  if (!in.flag()) return;
  for (int n = CountInObject(in, in.i32()); n > 0; --n) in.i32();
}

void ReadOccAsRequiredQuantity(RecordCursor& in, int object) { in.ch(); }

void ReadOccComponentMeasure(RecordCursor& in, int object) {
  in.f64();
  if (in.ch() == 3) in.text();
}

void ReadDoubleRecordArea(RecordCursor& in, int object, int version, int& n, VORNDynamicArray<double>& values) {
  n = 0;
  values.clear();
  if (!in.flag()) return;
  if (version == 11) in.i32();
  n = CountInObject(in, in.u32());
  values.resize(static_cast<std::size_t>(n));
  in.f64s(values);
}

// Has to take the same steps as ReadDoubleRecordArea, the extra int of version 11 included, or
// whatever is read next starts at the wrong place.
void SkipDoubleRecordArea(RecordCursor& in, int object, int version) {
  if (!in.flag()) return;
  if (version == 11) in.i32();
  for (int i = CountInObject(in, in.u32()); i > 0; --i) in.f64();
}

void ReadIntRecordArea(RecordCursor& in, int object, int& n, VORNDynamicArray<int>& values) {
  n = 0;
  values.clear();
  if (!in.flag()) return;
  n = CountInObject(in, in.u32());
  values.resize(static_cast<std::size_t>(n));
  // The unsigned value keeps its bits, so 0xFFFFFFFF arrives as -1.
  for (int& value : values) value = static_cast<int>(in.u32());
}

std::uint32_t ReadOneIntRecordArea(RecordCursor& in, int object) { return in.u32(); }

void ReadLinkRecordArea(RecordCursor& in, int object, VORNDynamicArray<int>& links, int version, bool add) {
  const std::uint8_t type = in.u8();
  // The extra int is there for versions 24 to 47 only, and not when the type is 1.
  if (type != 1 && version >= 24 && version < 48) in.i32();
  const int n = CountInObject(in, in.u32());
  // An empty list ends here, before the int that version 11 puts between the count and the links.
  if (n == 0) return;
  if (version == 11) in.i32();
  // A list that is still empty takes the stated count's room at once; one that grows keeps growing as it would.
  if (add && links.empty()) links.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const std::int32_t link = in.linkFrom(object, false);
    if (add && link != -1) links.push_back(link);
  }
}

std::int32_t ReadOneOneWayFlinkRa(RecordCursor& in, int object) { return in.i32(); }

void ReadOneWayFlinkRa(RecordCursor& in, int object, VORNUgReadUtilIntArray* holder) {
  in.u8();
  const int n = CountInObject(in, in.i32());
  // The count goes in even when it is 0, so a list of 7 and 9 adds 2, 7, 9.
  if (holder) holder->AddToIntArray(n);
  for (int i = 0; i < n; ++i) {
    const std::int32_t value = in.i32();
    if (holder) holder->AddToIntArray(value);
  }
}

namespace {

// The text of a string record area; kept is false when the area holds none.
VORNString ReadStringArea(RecordCursor& in, bool& kept) {
  in.u8();
  in.i32();
  const std::uint8_t flag = in.u8();
  const std::int32_t n = in.i32();
  kept = false;
  // Flag 0 with length 1 marks an area without text, and no character is consumed for it. A length
  // of 0 does count as kept, so the caller's holder is then set.
  if (flag == 0 && n == 1) return {};
  kept = n >= 0;
  return in.chars(n);
}

}  // namespace

void ReadStringRecordArea(RecordCursor& in, int object) {
  bool kept = false;
  ReadStringArea(in, kept);
}

void ReadStringRecordAreaText(RecordCursor& in, int object, VORNUgReadUtilString* holder) {
  bool kept = false;
  const VORNString text = ReadStringArea(in, kept);
  if (holder && kept) holder->SetString(text);
}

void ReadFacetJTBodyLOD(RecordCursor& in, int object, VORNDynamicArray<int>& ids) {
  // Without the list, ids keeps what the caller passed in; it is not cleared.
  if (in.ch() == 1) {
    const int n = CountInObject(in, in.u32());
    ids.assign(static_cast<std::size_t>(n), 0);
    for (int& id : ids) id = static_cast<int>(in.u32());
  }
  // Each of the three int pairs has its own leading char, so any of them can be absent while the
  // others are there.
  for (int i = 0; i < 3; ++i) {
    if (in.ch() == 1) in.skip(2 * Int);
  }
  in.skip(24 * Char, Int);
  if (in.ch() == 1) in.ch();
  in.ch();
}

}  // namespace vornug
