#include "attributes/color_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>

#include "attributes/class_ids.h"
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
  thread_local RememberedColours remembered;
  const RememberedColours::Key key = RememberedColours::KeyAt(in);
  const bool remember = tables.colors.Count() == 0 && !in.stream().IsObjectDumpEnabled();
  if (remember && remembered.Enter(in, key, tables.colors)) return;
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
  if (remember && clean && i == n) remembered.Keep(in, key, start, tables.colors);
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

void ColourTable::KeepBelow(int number) {
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), number,
                                   [](const Entry& e, int n) { return e.number < n; });
  entries_.erase(at, entries_.end());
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

bool RememberedColours::Enter(RecordCursor& in, const Key& key, ColourTable& colours) {
  if (colours.Count() != 0) return false;
  const long at = in.offset();
  for (List& list : lists_) {
    if (list.bytes.empty() || !(list.key == key)) continue;
    const std::span<const std::uint8_t> here = in.bytes(at, list.bytes.size());
    if (here.size() != list.bytes.size() || std::memcmp(here.data(), list.bytes.data(), here.size()) != 0) continue;
    colours = list.colours;
    list.used = ++uses_;
    in.seek(at + static_cast<long>(list.bytes.size()));
    return true;
  }
  return false;
}

void RememberedColours::Keep(RecordCursor& in, const Key& key, long start, const ColourTable& colours) {
  const long end = in.offset();
  if (end <= start) return;
  const std::span<const std::uint8_t> read = in.bytes(start, static_cast<std::size_t>(end - start));
  if (read.size() != static_cast<std::size_t>(end - start)) return;
  List& list = *std::min_element(lists_.begin(), lists_.end(),
                                 [](const List& a, const List& b) { return a.used < b.used; });
  list.key = key;
  list.bytes.assign(reinterpret_cast<const char*>(read.data()), read.size());
  list.colours = colours;
  list.used = ++uses_;
}

RememberedColourRuns& RememberedColourRuns::ThisThread() {
  thread_local RememberedColourRuns runs;
  return runs;
}

bool RememberedColourRuns::Repeats(RecordCursor& in, Run& run, long start, int object, ColourNameLists& names) {
  const std::span<const std::uint8_t> here = in.bytes(start, run.bytes.size());
  if (here.size() != run.bytes.size()) return false;
  // The remembered areas take this run's id.
  const std::size_t w = run.idWidth;
  if (!std::equal(here.begin(), here.begin() + static_cast<std::ptrdiff_t>(w), run.id.begin())) {
    std::copy_n(here.begin(), w, run.id.begin());
    for (const std::uint32_t at : run.starts) {
      for (std::size_t k = 0; k < w; ++k) run.bytes[at + k] = static_cast<char>(run.id[k]);
    }
  }
  if (std::memcmp(here.data(), run.bytes.data(), here.size()) != 0) return false;
  if (run.listed.empty() || SameValueLists(in, run, object)) return true;
  const std::string_view remembered = run.listedNames;
  for (const Listed& p : run.listed) {
    const std::string_view name = names.At(in, object, p.valueIndex, p.valueKind);
    // A name decides whether a trailing Int follows it, and the name of place 0 is never entered.
    if (name.empty() == p.named) return false;
    if (p.place > 0 && name != remembered.substr(p.nameStart, p.nameLength)) return false;
  }
  return true;
}

bool RememberedColourRuns::SameValueLists(RecordCursor& in, const Run& run, int object) {
  // The catalog reads the same bytes otherwise on the two sides of this version index.
  const bool readAlike = (run.valueVersion >= kUnprefixedValuesVersion) == (in.version() >= kUnprefixedValuesVersion);
  if (run.valueLists.empty() || !readAlike || !in.catalog()) return false;
  const long start = in.catalog()->AttributeValuesStart(object);
  if (start < 0) return false;
  const std::span<const std::uint8_t> here = in.bytes(start, run.valueLists.size());
  return here.size() == run.valueLists.size() && std::memcmp(here.data(), run.valueLists.data(), here.size()) == 0;
}

void RememberedColourRuns::KeepValueLists(RecordCursor& in, Run& run, int object) {
  run.valueLists.clear();
  const long start = run.listed.empty() || !in.catalog() ? -1 : in.catalog()->AttributeValuesStart(object);
  if (start < 0) return;
  long end = -1;
  {
    // The lists as the catalog reads them: the two counts, each checked against the bytes left after it, then the
    // values of both. Lists that a count or the stream's end cuts are not kept.
    const RecordCursor::Visit visit(in, object, start, -1);
    const int minBytes = in.compressed() ? 1 : 4;
    std::int64_t values = 0;
    for (int list = 0; list < 2; ++list) {
      const std::int32_t n = in.i32();
      if (in.exhausted() || n > in.stream().BytesLeft() / minBytes) return;
      values += std::max(n, 0);
    }
    for (std::int64_t k = 0; k < values && !in.exhausted(); ++k) in.textView();
    if (in.exhausted()) return;
    end = in.offset();
  }
  const std::span<const std::uint8_t> read = in.bytes(start, static_cast<std::size_t>(end - start));
  if (read.size() != static_cast<std::size_t>(end - start)) return;
  run.valueLists.assign(reinterpret_cast<const char*>(read.data()), read.size());
  run.valueVersion = in.version();
}

int RememberedColourRuns::Enter(RecordCursor& in, AttributeTables& tables, int object, int count,
                                short& colourClass, ColourNameLists& names) {
  const long start = in.offset();
  learning_ = nullptr;
  if (count <= 0 || tables.colors.Count() != 0 || in.stream().IsObjectDumpEnabled()) return 0;
  const Key key = KeyAt(in);
  const short id = in.i16();
  const auto width = static_cast<std::size_t>(in.offset() - start);
  in.seek(start);
  object_ = object;
  start_ = start;
  next_ = start;
  nextPlace_ = 0;
  count_ = static_cast<std::size_t>(count);
  bool colour = false;
  Run* oldest = &runs_.front();
  for (Run& run : runs_) {
    if (run.used < oldest->used) oldest = &run;
    if (!run.whole || !(run.key == key) || run.idWidth != width || run.starts.size() > count_) continue;
    if (!colour && !((colourClass > 0 && id == colourClass) || ClassIs(in, id, Kind::CLRDEF))) return 0;
    colour = true;
    if (!Repeats(in, run, start, object, names)) continue;
    tables.colors = run.colours;
    colourClass = id;
    run.used = ++uses_;
    next_ = start + static_cast<long>(run.bytes.size());
    nextPlace_ = run.starts.size();
    in.seek(next_);
    // Areas after the remembered ones are remembered after them.
    if (nextPlace_ < count_) {
      learning_ = &run;
      run.whole = false;
    }
    return static_cast<int>(nextPlace_);
  }
  // A run that no remembered one begins is remembered in place of the one unused longest.
  learning_ = oldest;
  oldest->whole = false;
  return 0;
}

void RememberedColourRuns::Finish(RecordCursor& in, const ColourTable& colours) {
  Run* const run = learning_;
  learning_ = nullptr;
  if (!run || nextPlace_ == 0) return;
  const auto length = static_cast<std::size_t>(next_ - start_);
  const std::span<const std::uint8_t> read = in.bytes(start_, length);
  if (read.size() != length) return;
  run->bytes.assign(reinterpret_cast<const char*>(read.data()), length);
  // The places remembered entered the numbers below their count, the one read out of turn no more.
  run->colours = colours;
  run->colours.KeepBelow(static_cast<int>(nextPlace_));
  KeepValueLists(in, *run, object_);
  run->whole = true;
  run->used = ++uses_;
}

void RememberedColourRuns::Stop(RecordCursor& in, const ColourTable& colours) {
  if (learning_) Finish(in, colours);
}

void RememberedColourRuns::Keep(RecordCursor& in, int place, long idStart, long definitionStart,
                                const ColourDefinition& colour, const ColourTable& colours) {
  Run* const run = learning_;
  if (!run) return;
  const auto at = static_cast<std::size_t>(place);
  const long end = in.offset();
  const auto width = static_cast<std::size_t>(definitionStart - idStart);
  // A place read out of turn, past the stream's end or too long is not remembered, nor is what follows it; the
  // places before it are, with the colours they entered.
  if (place < 0 || idStart != next_ || at != nextPlace_ || at >= kMostPlaces || in.exhausted() ||
      definitionStart <= idStart || width > kLongestId || end <= definitionStart ||
      static_cast<std::size_t>(end - definitionStart) > kLongestDefinition ||
      (at > 0 && width != run->idWidth)) {
    Finish(in, colours);
    return;
  }
  if (at == 0) {
    run->key = KeyAt(in);
    run->idWidth = width;
    const std::span<const std::uint8_t> id = in.bytes(idStart, width);
    std::copy(id.begin(), id.end(), run->id.begin());
    run->starts.clear();
    run->listed.clear();
    run->listedNames.clear();
    run->starts.reserve(std::min(count_, kMostPlaces));
  }
  run->starts.push_back(static_cast<std::uint32_t>(idStart - start_));
  if (colour.listed) {
    run->listed.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint8_t>(colour.valueKind),
                           !colour.name.empty(), colour.valueIndex,
                           static_cast<std::uint32_t>(run->listedNames.size()),
                           static_cast<std::uint32_t>(colour.name.size())});
    run->listedNames.append(colour.name);
  }
  next_ = end;
  nextPlace_ = at + 1;
  if (nextPlace_ == count_) Finish(in, colours);
}

bool ReadColourArea(RecordCursor& in, AttributeTables& tables, int object, int i, short& colourClass,
                    ColourNameLists& names, RememberedColourRuns& remembered) {
  const long start = in.offset();
  const short id = in.i16();
  const bool known = colourClass > 0 && id == colourClass;
  // No other area code bears the colour definition's class name, so the id is a colour definition's exactly when
  // its class is that name's.
  if (!known && !ClassIs(in, id, Kind::CLRDEF)) {
    in.seek(start);
    remembered.Stop(in, tables.colors);
    return false;
  }
  colourClass = id;
  const long definition = in.offset();
  const ColourDefinition colour = ReadColourDefinition(in, object, names);
  // Number 0 is never entered, nor a colour that names nothing.
  if (i > 0 && !colour.name.empty()) {
    tables.colors.Add(i, colour.name, colour.rgb[0], colour.rgb[1], colour.rgb[2]);
  }
  remembered.Keep(in, i, start, definition, colour, tables.colors);
  return true;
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
