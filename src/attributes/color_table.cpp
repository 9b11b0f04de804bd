#include "attributes/color_table.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "attributes/entity_attributes.h"
#include "attributes/object_header.h"
#include "attributes/families.h"
#include "reader/filing_context.h"
#include "vornug/reader/data_reader.h"

namespace vornug {

namespace {

// The least an entry of the old colour list takes: a Short, three Doubles and the name flag, one byte each when
// compressed.
constexpr int kColorEntryMinBytes = 5;

// A part's table holds a few hundred colours with short names: room for them is taken at the first.
constexpr std::size_t kUsualColourCount = 256;
constexpr std::size_t kUsualNameBytes = 16 * kUsualColourCount;

// The list from its count on is remembered whole, or not at all: its bytes hold the count.
void ReadColorList(RecordCursor& in, AttributeTables& tables) {
  ReadAttribIndexArray(in);
  in.skip(Int, Char);
  thread_local RememberedColours last;
  const RememberedColours::Key key = RememberedColours::KeyAt(in);
  const bool remember = tables.colors.Count() == 0 && !in.stream().IsObjectDumpEnabled();
  if (remember && last.Enter(in, key, tables.colors)) return;
  const long start = in.offset();
  const std::int32_t stated = in.i32();
  const int n = in.bounded(stated, kColorEntryMinBytes);
  // A count cut to the bytes left was reported, which taking the remembered colours would not do.
  bool clean = n == std::max(stated, 0);
  int i = 0;
  for (; i < n && !in.exhausted(); ++i) {
    if (i > 0 || in.version() == 11) in.skip(Int);
    in.skip(Short);
    const double red = in.f64();
    const double green = in.f64();
    const double blue = in.f64();
    std::string_view name;
    if (in.flag()) {
      const int length = in.i32();
      if (length > 0) name = in.charsView(in.bounded(length));
    }
    if (i > 0) tables.colors.Add(i, name, red, green, blue);
    clean = clean && !in.exhausted();
  }
  if (remember && clean && i == n) last.Keep(in, key, start, tables.colors);
}

}  // namespace

void ColourTable::Reserve() {
  entries_.reserve(kUsualColourCount);
  names_.reserve(kUsualNameBytes);
}

bool ColourTable::Insert(int number, std::string_view name, double red, double green, double blue) {
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), number,
                                   [](const Entry& e, int n) { return e.number < n; });
  if (at->number == number) return false;
  entries_.insert(at, {number, static_cast<std::uint32_t>(name.size()), names_.size(), {red, green, blue}});
  names_.append(name);
  return true;
}

const ColourTable::Entry* ColourTable::Search(int number) const {
  if (entries_.empty() || number < entries_.front().number || number > entries_.back().number) return nullptr;
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), number,
                                   [](const Entry& e, int n) { return e.number < n; });
  return at->number == number ? &*at : nullptr;
}

VORNUgColorHandle ColourTable::Colour(int number) const {
  const Entry* entry = Find(number);
  if (!entry) return {};
  const auto& [red, green, blue] = entry->rgb;
  const VORNString name = VORNString::FromUtf8(std::string_view(names_).substr(entry->nameStart, entry->nameLength));
  return VORNUgColorHandle(new VORNUgColor(name, number, red, green, blue));
}

bool RememberedColours::Enter(RecordCursor& in, const Key& key, ColourTable& colours) const {
  if (bytes_.empty() || !(key == key_) || colours.Count() != 0) return false;
  const long at = in.offset();
  const std::span<const std::uint8_t> here = in.bytes(at, bytes_.size());
  if (here.size() != bytes_.size() || std::memcmp(here.data(), bytes_.data(), bytes_.size()) != 0) return false;
  colours = colours_;
  in.seek(at + static_cast<long>(bytes_.size()));
  return true;
}

void RememberedColours::Keep(RecordCursor& in, const Key& key, long start, const ColourTable& colours) {
  const long end = in.offset();
  if (end <= start) return;
  const std::span<const std::uint8_t> read = in.bytes(start, static_cast<std::size_t>(end - start));
  if (read.size() != static_cast<std::size_t>(end - start)) return;
  key_ = key;
  bytes_.assign(reinterpret_cast<const char*>(read.data()), read.size());
  colours_ = colours;
}

void ReadRmEntity(RecordCursor& in, AttributeTables& tables) {
  if (in.version() < kColorAreasVersion) {
    ReadColorList(in, tables);
    return;
  }
  short revision = 0;
  int pointerCount = 0;
  const VORNDynamicArray<short> ids = ReadAttribIndexArrayForTransformationsAndSolids(in, revision, pointerCount);
  // The colour definitions stand in the object's complex record areas, which this walk enters in the table.
  VORNDynamicArray<int> links;
  VORNString name;
  int view = 0;
  ReadUgEntityAttribute(in, tables, ids, in.object(), links, name, view, true, nullptr, pointerCount);
}

const double* GetRGBFromColorTable(const AttributeTables& tables, int colourNumber) {
  return tables.colors.Rgb(colourNumber);
}

}  // namespace vornug


namespace vornug {

void ReadRmEntities(FilingContext& context, AttributeTables& tables) {
  // Older files keep the colour table in the third RM-entity object.
  constexpr int kColorObject = 2;
  if (!context.readable() || context.CountObjects(Kind::RmEntity) <= kColorObject) return;
  int i = 0;
  context.ReadClass(Kind::RmEntity, [&](RecordCursor& in, int) {
    if (i++ == kColorObject) ReadRmEntity(in, tables);
  });
}

void ReadCOLOR_tableSection(FilingContext& context, AttributeTables& tables) {
  context.ReadClass(Kind::ColorTable, [&](RecordCursor& in, int) { ReadRmEntity(in, tables); });
}

}  // namespace vornug

const double* VORNUgDataReader::GetRGBFromColorTable(int colourNumber) const {
  return vornug::GetRGBFromColorTable(Attributes(), colourNumber);
}
