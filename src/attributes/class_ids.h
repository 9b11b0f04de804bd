#pragma once

#include <initializer_list>

#include "file/class_names.h"
#include "platform/base/diagnostics.h"
#include "reader/record_cursor.h"

namespace vornug {

// Class ids as object headers list them: ids of the current section's class table, -1 (0xFFFF) ending each list.
inline constexpr short kEndOfIds = -1;

inline int ClassCount(const RecordCursor& in) { return in.catalog() ? in.catalog()->ClassCount() : 0; }

// 1 <= id < the class count.
inline bool IsValidClassId(const RecordCursor& in, int id) { return id >= 1 && id < ClassCount(in); }

// The id's class is that of the kind at this file's version; an invalid id, or a kind without a class at the
// version, never matches.
inline bool ClassIs(const RecordCursor& in, int id, Kind kind) {
  return IsValidClassId(in, id) && in.catalog()->ClassIs(id, kind);
}

inline bool ClassIsAny(const RecordCursor& in, int id, std::initializer_list<Kind> kinds) {
  for (Kind k : kinds) {
    if (ClassIs(in, id, k)) return true;
  }
  return false;
}

inline VORNString ClassNameOfId(const RecordCursor& in, int id) {
  return IsValidClassId(in, id) ? in.catalog()->ClassName(id) : VORNString();
}

// A failed assertion raised on file content: counted into the diagnostics by source; the read goes on.
inline void ReportFileAssertion(const char* source) {
  if (!Gk_ErrMgr::checkAbort()) Gk_ErrMgr::doAssert(source);
}

// Sources under which the readers report their failed assertions.
inline constexpr const char* kDataReaderSource = "reader/VORNUgDataReader";
inline constexpr const char* kRecordAreaSource = "reader/VORNUgRM_one_complex_record_area";
inline constexpr const char* kReadUtilSource = "reader/VORNUgReadUtil";

}  // namespace vornug
