/*
 * Implements the parts of the record cursor that are not inline: construction and copying, bounded
 * counts, texts, warnings and visits to other objects. The cursor holds the stream by reference,
 * so its copies and visits all move one shared position. A visit therefore has to put that
 * position back before the interrupted record is read further.
 */
#include "file/record_cursor.h"

#include <algorithm>
#include <string>

#include "platform/base/diagnostics.h"
#include "platform/base/number_format.h"

namespace vornug {

RecordCursor::RecordCursor(VORNUgMemStream& stream, int version, const ObjectCatalog* catalog, int object, long end,
                           VORNString className)
    : stream_(stream), version_(version), catalog_(catalog), object_(object), end_(end),
      ownClassName_(std::move(className)), className_(&ownClassName_) {}

// A className_ that points at the other cursor's own string is re-aimed at this copy's string, or
// it would dangle once the other is gone; a borrowed name stays borrowed.
RecordCursor::RecordCursor(const RecordCursor& other)
    : stream_(other.stream_), version_(other.version_), catalog_(other.catalog_), object_(other.object_),
      end_(other.end_), ownClassName_(other.ownClassName_),
      className_(other.className_ == &other.ownClassName_ ? &ownClassName_ : other.className_),
      kept_(other.kept_), depth_(other.depth_) {}

long RecordCursor::left() const {
  const long limit = end_ >= 0 ? std::min<long>(end_, stream_.GetLength()) : stream_.GetLength();
  return std::max<long>(0, limit - offset());
}

Link RecordCursor::ulink(bool keepMinusOne) {
  return Link(stream_.ReadUnsignedLongForObjIndex(object_, keepMinusOne), catalog_);
}

int RecordCursor::count(int minBytes) { return bounded(i32(), minBytes); }

int RecordCursor::bounded(std::int64_t n, int minBytes) {
  if (n <= 0) return 0;
  const std::int64_t room = static_cast<std::int64_t>(stream_.BytesLeft()) / std::max(minBytes, 1);
  // Room is measured to the stream's end, not the object's. With 20 bytes left and items of at
  // least 4 bytes, a count of 10 is cut to 5.
  if (n > room) {
    report("count larger than the bytes left");
    return static_cast<int>(room);
  }
  return static_cast<int>(n);
}

VORNString RecordCursor::text() {
  VORNString out;
  stream_.ExtractString(out);
  return out;
}

VORNString RecordCursor::chars(int n) {
  VORNString out;
  stream_.GetString(std::max(n, 0), out);
  return out;
}

void RecordCursor::report(const char* what) const {
  std::string where = std::string(what) + " at offset " + VORNNumberFormat::Int(offset());
  if (object_ >= 0) where += ", object " + VORNNumberFormat::Int(object_);
  if (!className_->IsEmpty()) where += ", class " + className_->ToUtf8();
  VORNDiagnostics::Instance().Warning(where);
}

// The initialisers save the old position, object number and end before the body replaces them.
RecordCursor::Visit::Visit(RecordCursor& cursor, int object, long start, long end)
    : cursor_(cursor), offset_(cursor.offset()), object_(cursor.object_), end_(cursor.end_) {
  cursor_.object_ = object;
  cursor_.end_ = end;
  cursor_.seek(start);
}

RecordCursor::Visit::~Visit() {
  cursor_.seek(offset_);
  cursor_.object_ = object_;
  cursor_.end_ = end_;
}

void ReadStandardData(RecordCursor& in, std::int16_t& colour, std::int16_t& layer, std::int16_t& status) {
  if (in.version() < 30) {
    colour = in.i16();
    layer = in.i16();
    status = in.i16();
    return;
  }
  // Only the low byte of the word is kept, under a font byte of 4 (4 * 256 = 1024): a word of
  // 0x0103 gives status 1027.
  const auto low = static_cast<std::uint16_t>(in.u32() & 0xFFu);
  status = static_cast<std::int16_t>(low + 1024u);
  colour = in.i16();
  layer = in.i16();
}

}  // namespace vornug
