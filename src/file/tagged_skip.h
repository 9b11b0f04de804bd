#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "file/mem_stream.h"
#include "file/record_cursor.h"

namespace vornug {

// What SkipTagged below asks of each run.
namespace tagged {

// The width of one compressed field from its tag, for the forms that the stream's inline reads take whole; 0 for any
// other, which only the read itself decodes.
constexpr int Width(Field field, std::uint8_t tag, bool winRead) {
  switch (field) {
    case Field::Char: return 1;
    case Field::Long:
    case Field::Float: return 4;
    case Field::Short: return compact::ShortWidth(tag);
    case Field::UInt: return compact::UIntWidth(tag, winRead);
    case Field::Int: return compact::IntWidth(tag, winRead);
    case Field::Double: return compact::DoubleWidth(tag);
    default: return 0;
  }
}

// Those widths as a table by field, Windows reading and tag: one load per field, whatever the field.
inline constexpr auto kWidths = [] {
  std::array<std::array<std::array<std::uint8_t, 256>, 2>, static_cast<std::size_t>(Field::Link) + 1> widths{};
  for (std::size_t field = 0; field < widths.size(); ++field) {
    for (int tag = 0; tag < 256; ++tag) {
      for (const bool winRead : {false, true}) {
        widths[field][winRead][static_cast<std::size_t>(tag)] = static_cast<std::uint8_t>(
            Width(static_cast<Field>(field), static_cast<std::uint8_t>(tag), winRead));
      }
    }
  }
  return widths;
}();

// How many fields of a run are stepped over at the version.
inline std::int64_t Count(FieldRun run, int) { return run.count > 0 ? run.count : 0; }
inline std::int64_t Count(Field, int) { return 1; }
inline std::int64_t Count(const GatedRun& gated, int version) {
  return gated.present(version) ? Count(gated.run, version) : 0;
}

// Adds the widths of a run's fields at p + width to `width`; false at the first tag whose form it does not know, with
// `width` as it was.
inline bool AddWidths(FieldRun run, int, const std::uint8_t* p, int& width, bool winRead) {
  // Counted in a local: the bytes may alias `width`, which would otherwise be stored and loaded again for each field.
  const std::array<std::uint8_t, 256>& widths = kWidths[static_cast<std::size_t>(run.field)][winRead];
  int at = width;
  for (int i = 0; i < run.count; ++i) {
    const int one = widths[p[at]];
    if (one == 0) return false;
    at += one;
  }
  width = at;
  return true;
}
inline bool AddWidths(Field field, int version, const std::uint8_t* p, int& width, bool winRead) {
  return AddWidths(FieldRun(field), version, p, width, winRead);
}
inline bool AddWidths(const GatedRun& gated, int version, const std::uint8_t* p, int& width, bool winRead) {
  return !gated.present(version) || AddWidths(gated.run, version, p, width, winRead);
}

// The runs skipped one by one, out of line: the way SkipTagged takes when it cannot step over them at once.
template <class... Runs>
[[gnu::noinline]] void SkipEach(RecordCursor& in, const Runs&... runs) {
  in.skip(runs...);
}

}  // namespace tagged

// A skip for runs of a few compact fields that many records carry, in a compressed stream: each field is stepped over
// by the width its tag gives, with one check of the bytes left for them all, and the cursor lands where skip would
// leave it. Where a tag does not give its width, the stream may end among the fields, or a dump traces each value
// read, the fields are skipped one by one.
template <class... Runs>
void SkipTagged(RecordCursor& in, const Runs&... runs) {
  VORNUgMemStream& stream = in.stream();
  if (!stream.IsCompressed() || stream.IsObjectDumpEnabled()) return tagged::SkipEach(in, runs...);
  const int version = in.version();
  const std::int64_t fields = (tagged::Count(runs, version) + ...);
  const long at = in.offset();
  const auto needed = static_cast<std::size_t>(fields * kLongestCompactForm);
  const std::span<const std::uint8_t> here = in.bytes(at, needed);
  if (here.empty() || here.size() < needed) return tagged::SkipEach(in, runs...);
  const std::uint8_t* p = here.data();
  const bool winRead = stream.IsWinRead();
  int width = 0;
  bool known = true;
  ((known = known && tagged::AddWidths(runs, version, p, width, winRead)), ...);
  if (!known) return tagged::SkipEach(in, runs...);
  in.seek(at + width);
}

}  // namespace vornug
