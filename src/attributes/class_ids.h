#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "file/class_names.h"
#include "platform/base/diagnostics.h"
#include "platform/base/number_format.h"
#include "file/record_cursor.h"

namespace vornug {

// Class ids as object headers list them: ids of the current section's class table, -1 (0xFFFF) ending each list.
inline constexpr short kEndOfIds = -1;

inline int ClassCount(const RecordCursor& in) { return in.classCount(); }

// 1 <= id < the class count.
inline bool IsValidClassId(const RecordCursor& in, int id) { return id >= 1 && id < ClassCount(in); }

// The id's class is that of the kind at this file's version; an invalid id, or a kind without a class at the
// version, never matches.
inline bool ClassIs(const RecordCursor& in, int id, Kind kind) {
  return IsValidClassId(in, id) && in.catalog()->ClassIs(id, kind);
}

// The id whose class is that of the kind; -1 when no valid id has it.
inline int ClassIdOf(const RecordCursor& in, Kind kind) { return in.catalog() ? in.catalog()->ClassIdOf(kind) : -1; }

inline bool ClassIsAny(const RecordCursor& in, int id, std::initializer_list<Kind> kinds) {
  for (Kind k : kinds) {
    if (ClassIs(in, id, k)) return true;
  }
  return false;
}

inline VORNString ClassNameOfId(const RecordCursor& in, int id) {
  return IsValidClassId(in, id) ? in.catalog()->ClassName(id) : VORNString();
}

// Tests on ClassNameOfId that copy no name where the catalog holds it.
inline bool ClassNameOfIdStartsWith(const RecordCursor& in, int id, const VORNString& prefix) {
  if (IsValidClassId(in, id)) {
    if (const VORNString* held = in.catalog()->HeldClassName(id)) return held->StartsWith(prefix);
  }
  return ClassNameOfId(in, id).StartsWith(prefix);
}
inline bool ClassNameOfIdContains(const RecordCursor& in, int id, const VORNString& text) {
  if (IsValidClassId(in, id)) {
    if (const VORNString* held = in.catalog()->HeldClassName(id)) return held->Find(text) != VORNString::npos;
  }
  return ClassNameOfId(in, id).Find(text) != VORNString::npos;
}

// A failed assertion raised on file content: counted into the diagnostics by source; the read goes on.
inline void ReportFileAssertion(const char* source) {
  if (!Gk_ErrMgr::checkAbort()) Gk_ErrMgr::doAssert(source);
}

// A count from the file of items that take at least `minBytes` each, cut to what the object's own bytes can hold:
// the values of a record area lie inside its object. A cut count is reported with where it was read.
inline int CountInObject(RecordCursor& in, std::int64_t n, int minBytes = 1) {
  const int bounded = in.bounded(n, minBytes);
  const long room = in.left() / std::max(minBytes, 1);
  if (bounded <= room) return bounded;
  std::string where = "count larger than the object's bytes at offset " + VORNNumberFormat::Int(in.offset());
  if (in.object() >= 0) where += ", object " + VORNNumberFormat::Int(in.object());
  if (!in.className().IsEmpty()) where += ", class " + in.className().ToUtf8();
  VORNDiagnostics::Instance().Warning(where);
  return static_cast<int>(room);
}

// Sources under which the readers report their failed assertions.
inline constexpr const char* kDataReaderSource = "reader/VORNUgDataReader";
inline constexpr const char* kRecordAreaSource = "reader/VORNUgRM_one_complex_record_area";
inline constexpr const char* kReadUtilSource = "reader/VORNUgReadUtil";

}  // namespace vornug
