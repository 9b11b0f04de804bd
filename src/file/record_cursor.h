#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "file/class_names.h"
#include "platform/base/reference.h"
#include "platform/base/string.h"
#include "file/mem_stream.h"

namespace vornug {

// Field types of a record as they lie in the stream. Widths differ once a section is compressed (an Int is then 1 to
// 5 bytes, a Char is always 1), so a skipped field keeps its type.
enum class Field : std::uint8_t { Char, Short, Int, UInt, Long, Float, Double, Link };

inline constexpr Field Char = Field::Char;      // one byte
inline constexpr Field Short = Field::Short;    // compact when compressed
inline constexpr Field Int = Field::Int;        // compact when compressed
inline constexpr Field UInt = Field::UInt;      // the unsigned compact form
inline constexpr Field Long = Field::Long;      // always four plain bytes
inline constexpr Field Float = Field::Float;    // always four plain bytes
inline constexpr Field Double = Field::Double;  // compact when compressed
inline constexpr Field LinkField = Field::Link;

// A run of fields of one type: `3 * Int`.
struct FieldRun {
  Field field;
  int count = 1;
  constexpr FieldRun(Field f, int n = 1) : field(f), count(n) {}  // NOLINT: a single field is a run of one
};
constexpr FieldRun operator*(int n, Field f) { return FieldRun(f, n); }

// A run present only from, or only before, a version index: `from(29)(Float)`, `before(26)(2 * Char)`.
struct GatedRun {
  FieldRun run;
  int version;
  bool fromVersion;
  bool present(int v) const { return fromVersion ? v >= version : v < version; }
};
struct VersionGate {
  int version;
  bool fromVersion;
  constexpr GatedRun operator()(FieldRun run) const { return GatedRun{run, version, fromVersion}; }
};
constexpr VersionGate from(int version) { return VersionGate{version, true}; }
constexpr VersionGate before(int version) { return VersionGate{version, false}; }

// Questions that readers ask of class ids over and over, whose answers a catalog keeps for them (ClassAnswers).
enum class ClassQuestion : std::uint8_t {
  AreaCode,
  PmiAreaCode,
  // How each walk of the record head reads the block of a class, in the order of the walks.
  EntityBlock,
  DataBlock,
  PmiBlock,
  AssociationBlock,
  BaseParameterBlock,
  ReferenceSetBlock,
  FacetBodyBlock,
  WireframeBlock,
  CurveParameters,
  ConstructionCurveParameters,
  PointParameters,
  WaveLinkFamily,
  ViewLinkTarget,
  // Whether the objects of a class list the classes of an optional pointer by the solids rule.
  SolidKind,
  // How an attribute object of a class is read.
  AttributeClass,
  Count,
};

// From this version index the second value list of a class holds its values without their "NX_" prefix, and an empty
// value after "MaterialMissingAssignments" as "TRUE": below it and from it on, the same bytes hold other values.
inline constexpr int kUnprefixedValuesVersion = 38;

// What a cursor may ask of the section and the reader it reads for.
class ObjectCatalog {
 public:
  virtual ~ObjectCatalog() = default;
  // Object numbers from this count upwards are external references.
  virtual int ObjectCount() const = 0;
  // Objects and external references together.
  virtual int LinkCount() const = 0;
  virtual bool IsOfKind(int objectNumber, Kind kind) const = 0;
  // IsOfKind of any of the kinds.
  virtual bool IsOfAnyKind(int objectNumber, std::span<const Kind> kinds) const {
    return std::any_of(kinds.begin(), kinds.end(), [&](Kind kind) { return IsOfKind(objectNumber, kind); });
  }
  // The record entity filed under the object number, or null.
  virtual VORNReferenceCount* EntityAt(int objectNumber) const = 0;

  // The section's class table, for the class ids that object headers list: valid ids lie in 1 .. ClassCount() - 1.
  virtual int ClassCount() const { return 0; }
  // The class of a valid id bears, at this file's version, the class name of the kind. A kind that has no class at
  // the version matches no id.
  virtual bool ClassIs(int classId, Kind kind) const { return false; }
  // The one valid id that ClassIs matches with the kind, or -1: a list of ids is tested against a kind with one
  // question.
  virtual int ClassIdOf(Kind kind) const {
    for (int id = 1; id < ClassCount(); ++id) {
      if (ClassIs(id, kind)) return id;
    }
    return -1;
  }
  // The first of the kinds that ClassIs matches with the id, or Kind::None.
  virtual Kind FirstKindOf(int classId, std::span<const Kind> kinds) const {
    for (const Kind kind : kinds) {
      if (ClassIs(classId, kind)) return kind;
    }
    return Kind::None;
  }
  // The class name of a class id; empty outside the table.
  virtual VORNString ClassName(int classId) const { return {}; }
  // The same name where the catalog holds it for as long as the section: null when it does not (ClassName then
  // answers).
  virtual const VORNString* HeldClassName(int classId) const { return nullptr; }
  // The parent of a class in the section's class hierarchy; -1 for the root, an id outside the table, or a section
  // that lists no parents.
  virtual int ParentClassId(int classId) const { return -1; }
  // The id of the class whose objects include the object; -1 for an external reference or a number outside the
  // section.
  virtual int ClassIdOfObject(int objectNumber) const { return -1; }
  // The name of the class whose objects include the object; empty for an external reference or a number outside
  // the section. For the few classes that have no kind.
  virtual VORNString ClassNameOfObject(int objectNumber) const { return {}; }
  // The value text at an index of the value lists of an object's class (kind 5 the first list, any other kind the
  // second); false when there is none.
  virtual bool AttributeValue(int objectNumber, int index, int kind, VORNString& value) const { return false; }
  // The same value as the UTF-8 bytes the catalog holds it in, valid as long as the section; false when there is
  // none. A catalog that answers AttributeValue answers this too.
  virtual bool AttributeValueBytes(int objectNumber, int index, int kind, std::string_view& value) const {
    return false;
  }
  // The whole list that AttributeValueBytes takes its values from (its element i is the value at index i), valid
  // as long as the section; empty when there is none. A catalog that answers AttributeValueBytes answers this too.
  virtual std::span<const std::string> AttributeValueList(int objectNumber, int kind) const { return {}; }
  // Where in the stream those lists start (an Int count of each, then the values as texts): lists whose bytes equal
  // ones read before hold the same values, at a version index on the same side of kUnprefixedValuesVersion. -1 when
  // the catalog does not say.
  virtual long AttributeValuesStart(int objectNumber) const { return -1; }
  // Where an object's data lie in the stream (end -1 when it has no next object); false outside the section.
  virtual bool ObjectBounds(int objectNumber, long& start, long& end) const { return false; }
  // Where readers keep their answers to a question about the current section's class ids: one byte per class id,
  // 0 while it is not asked. The answers last as long as the section's class table at the file's version, wherever
  // the reader goes in between; empty when the catalog keeps none.
  virtual std::span<std::uint8_t> ClassAnswers(ClassQuestion question) const { return {}; }

  // Moves on whenever ClassCount and ClassAnswers may answer otherwise than before (another section made current or
  // loaded anew, another version index), so that a reader that keeps their answers knows when to ask again.
  std::uint64_t Generation() const { return generation_; }

 protected:
  void NextGeneration() { ++generation_; }

 private:
  std::uint64_t generation_ = 0;
};

// What the cursors of a reader's class walks keep of its catalog: the class count and the kept answers by question
// (ClassAnswers), asked at the first record that needs them rather than at each record, and asked again once the
// catalog's generation moves on.
class CatalogAnswers {
 public:
  explicit CatalogAnswers(const ObjectCatalog& catalog) : catalog_(catalog), generation_(catalog.Generation()) {}

  int ClassCount() {
    if (catalog_.Generation() != generation_) Renew();
    if (classCount_ < 0) classCount_ = catalog_.ClassCount();
    return classCount_;
  }
  std::span<std::uint8_t> Of(ClassQuestion question) {
    if (catalog_.Generation() != generation_) Renew();
    std::span<std::uint8_t>& kept = answers_[static_cast<std::size_t>(question)];
    if (kept.empty()) kept = catalog_.ClassAnswers(question);
    return kept;
  }

 private:
  void Renew() {
    generation_ = catalog_.Generation();
    classCount_ = -1;
    answers_ = {};
  }

  const ObjectCatalog& catalog_;
  std::uint64_t generation_;
  int classCount_ = -1;
  std::array<std::span<std::uint8_t>, static_cast<std::size_t>(ClassQuestion::Count)> answers_{};
};

// The answer kept among a catalog's answers (ClassAnswers) for a class id: found by `find` when first asked and kept
// one above its value, as 0 stands for a class not asked about yet; found each time for a class id outside them.
// An answer is one byte below 255.
template <class Answer, class Find>
Answer KeptAnswer(std::span<std::uint8_t> answers, int classId, const Find& find) {
  static_assert(sizeof(Answer) == 1);
  // A negative id lies outside as well.
  const auto at = static_cast<std::size_t>(classId);
  if (at >= answers.size()) return find();
  std::uint8_t& kept = answers[at];
  if (kept == 0) kept = static_cast<std::uint8_t>(static_cast<std::uint8_t>(find()) + 1);
  return static_cast<Answer>(kept - 1);
}

// A link to another object of the section, as a record holds it.
class Link {
 public:
  constexpr Link() = default;
  Link(std::int32_t index, const ObjectCatalog* catalog) : index_(index), catalog_(catalog) {}

  std::int32_t index() const { return index_; }
  // Points at an object or an external reference of the section.
  bool valid() const {
    if (index_ < 0) return false;
    return !catalog_ || index_ < catalog_->LinkCount();
  }
  bool isObject() const { return valid() && (!catalog_ || index_ < catalog_->ObjectCount()); }
  bool isExternal() const { return valid() && catalog_ && index_ >= catalog_->ObjectCount(); }
  // The linked object is a record of the kind.
  bool is(Kind kind) const { return isObject() && catalog_ && catalog_->IsOfKind(index_, kind); }
  // The entity built from the linked record when it is a T; a record of another class counts as absent.
  template <class T>
  T* as() const {
    if (!isObject() || !catalog_) return nullptr;
    return dynamic_cast<T*>(catalog_->EntityAt(index_));
  }

 private:
  std::int32_t index_ = -1;
  const ObjectCatalog* catalog_ = nullptr;
};

// The one way record readers read the stream: every read yields a value (past the end, what zero bytes decode to: 0,
// -1 for a compact integer, -1 for a link), counts are checked against the bytes left before anything loops or
// allocates, and a visit to another object restores the position on every exit.
class RecordCursor {
 public:
  // Lists of links from the file are walked no deeper than this.
  static constexpr int kMaxDepth = 64;

  RecordCursor(VORNUgMemStream& stream, int version, const ObjectCatalog* catalog = nullptr, int object = -1,
               long end = -1, VORNString className = {});
  // The same with a class name that outlives the cursor (a walk over a class), which is then not copied.
  RecordCursor(VORNUgMemStream& stream, int version, const ObjectCatalog* catalog, int object, long end,
               const VORNString* className)
      : stream_(stream), version_(version), catalog_(catalog), object_(object), end_(end),
        className_(className ? className : &ownClassName_) {}
  RecordCursor(const RecordCursor& other);
  RecordCursor& operator=(const RecordCursor&) = delete;

  int version() const { return version_; }
  int object() const { return object_; }
  const VORNString& className() const { return *className_; }
  bool compressed() const { return stream_.IsCompressed(); }
  VORNUgMemStream& stream() { return stream_; }
  const ObjectCatalog* catalog() const { return catalog_; }
  // A class walk reads its objects with one cursor: moved on to the next object, the cursor stands as a new one over
  // it would (its number, its end, the version, no walk over links under way). The walk sets the stream at its start.
  void nextObject(int object, long end, int version) {
    object_ = object;
    end_ = end;
    version_ = version;
    depth_ = 0;
  }
  // The cursor asks its catalog through what is kept of its answers (null: asks the catalog itself).
  void keepAnswersIn(CatalogAnswers* kept) { kept_ = kept; }
  // The catalog's class count (0 without a catalog) and its kept answers to a question (ClassAnswers).
  int classCount() const {
    if (kept_) return kept_->ClassCount();
    return catalog_ ? catalog_->ClassCount() : 0;
  }
  std::span<std::uint8_t> classAnswers(ClassQuestion question) const {
    if (kept_) return kept_->Of(question);
    return catalog_ ? catalog_->ClassAnswers(question) : std::span<std::uint8_t>();
  }

  long offset() const { return stream_.GetOffset(); }
  void seek(long offset) { stream_.SetOffsetAt(offset); }
  // The object's end, or -1 when it has none (the last object of a section).
  long end() const { return end_; }
  // Bytes before the object's end (the stream's end when the object has none).
  long left() const;
  // The stream is used up.
  bool exhausted() const { return stream_.AtEnd(); }
  // The read has reached the object's end or the stream's: a list ended by a marker ends here too.
  bool ended() const { return exhausted() || (end_ >= 0 && offset() >= end_); }
  bool overran() const { return end_ >= 0 && offset() > end_; }

  // Inline: every field of every record passes through these.
  std::int32_t i32() { return stream_.ReadInt(); }     // Int
  std::int16_t i16() { return stream_.ReadShort(); }   // Short
  std::uint8_t u8() { return stream_.ReadByte(); }     // Char, unsigned
  char ch() { return static_cast<char>(stream_.ReadByte()); }  // Char
  // A run of Ints, as i32() reads them one by one.
  void i32s(std::span<std::int32_t> out) { stream_.ExtractInts(out.data(), static_cast<int>(out.size())); }
  std::uint32_t u32() { return stream_.ReadUnsignedInt(); }  // the unsigned compact form
  // The unsigned-long compact form; `used` gets the bytes it took.
  std::int32_t ulong() {
    int used = 0;
    return stream_.ReadUnsignedLong(used);
  }
  std::int32_t ulong(int& used) { return stream_.ReadUnsignedLong(used); }
  // An Int with the bytes it took.
  std::int32_t i32(int& used) {
    std::int32_t v = 0;
    stream_.ExtractInt(v, used);
    return v;
  }
  std::int32_t raw32() {  // four plain bytes, whatever the mode
    std::int32_t v = 0;
    stream_.ExtractLong(v);
    return v;
  }
  std::int16_t raw16() {  // two plain bytes, whatever the mode
    std::uint16_t v = 0;
    stream_.ExtractUShort(v);
    return static_cast<std::int16_t>(v);
  }
  float f32() {  // four plain bytes
    float v = 0;
    stream_.ExtractFloat(v);
    return v;
  }
  double f64() { return stream_.ReadDouble(); }  // Double
  // A run of Shorts, as i16() reads them one by one, when each takes a one- or two-byte compact form that lies
  // wholly before the stream's end; false, with nothing read, otherwise (i16() then reads them).
  bool smallI16s(std::span<std::int16_t> out) {
    return stream_.ReadSmallShorts(out.data(), static_cast<int>(out.size()));
  }
  // A run of Doubles, as f64() reads them one by one.
  void f64s(std::span<double> out) { stream_.ReadDoubles(out.data(), static_cast<int>(out.size())); }
  bool flag() { return u8() != 0; }

  // A link relative to this object in a compressed section; -1 (keepMinusOne) or past the end: no link.
  Link link(bool keepMinusOne = true) { return Link(stream_.ReadLink(object_, keepMinusOne), catalog_); }
  // The object number of a link relative to another object than this one's.
  std::int32_t linkFrom(int base, bool keepMinusOne) { return stream_.ReadLink(base, keepMinusOne); }
  std::int32_t ulinkFrom(int base, bool keepMinusOne) {
    return stream_.ReadUnsignedLongForObjIndex(base, keepMinusOne);
  }
  // A link in the unsigned compact form.
  Link ulink(bool keepMinusOne = true);
  Link linkTo(std::int32_t index) const { return Link(index, catalog_); }

  // An Int count of items that each take at least `minBytes` bytes. Negative counts are 0; a count that the bytes
  // left cannot hold is reported and cut to what they can.
  int count(int minBytes = 1);
  // Checks a count read by other means.
  int bounded(std::int64_t n, int minBytes = 1);

  // A length-prefixed text (Int length, then characters).
  VORNString text();
  // n characters.
  VORNString chars(int n);
  // The same as UTF-8 bytes in place, for a name that is only compared or kept as bytes: a view lives as long as the
  // stream's bytes.
  std::string_view textView() { return stream_.ExtractStringView(); }
  std::string_view charsView(int n) { return stream_.ViewString(n); }
  // The stream's bytes from an offset on, as they lie, at most n of them (fewer where the stream ends; none outside
  // it): for comparing bytes with ones decoded before, without moving the cursor.
  std::span<const std::uint8_t> bytes(long from, std::size_t n) const {
    const std::span<const std::uint8_t> all = stream_.GetBuffer();
    if (from < 0 || static_cast<std::size_t>(from) > all.size()) return {};
    const auto at = static_cast<std::size_t>(from);
    return all.subspan(at, std::min(n, all.size() - at));
  }

  template <class... Runs>
  [[gnu::always_inline]] void skip(const Runs&... runs) {
    (skipOne(runs), ...);
  }

  // Reads another object and comes back: the position and the object number are restored on every exit.
  class Visit {
   public:
    Visit(RecordCursor& cursor, int object, long start, long end);
    ~Visit();
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

   private:
    RecordCursor& cursor_;
    long offset_;
    int object_;
    long end_;
  };

  // How deep the current walk over links is; Depth guards keep it below kMaxDepth.
  int depth() const { return depth_; }
  class Depth {
   public:
    explicit Depth(RecordCursor& cursor) : cursor_(cursor) { ++cursor_.depth_; }
    ~Depth() { --cursor_.depth_; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
    bool tooDeep() const { return cursor_.depth_ > kMaxDepth; }

   private:
    RecordCursor& cursor_;
  };

 private:
  // Always inline, so that a run's type and count are known where it is skipped: the switch then folds to the one
  // read the run needs.
  [[gnu::always_inline]] void skipOne(FieldRun run) {
    if (run.count <= 0) return;
    if (const int width = fixedWidth(run.field)) {
      stream_.SetOffsetAt(static_cast<long long>(offset()) + static_cast<long long>(width) * run.count);
      return;
    }
    switch (run.field) {
      case Field::Short: repeat(run.count, [this] { i16(); }); break;
      case Field::Int: repeat(run.count, [this] { i32(); }); break;
      case Field::UInt: repeat(run.count, [this] { u32(); }); break;
      case Field::Double: repeat(run.count, [this] { f64(); }); break;
      default: repeat(run.count, [this] { link(); }); break;
    }
  }
  // The bytes every field of the type takes here, or 0 when each one's width is its own. Compact fields have fixed
  // widths only in a plain stream, and only while no dump traces each value read.
  int fixedWidth(Field field) const {
    switch (field) {
      case Field::Char: return 1;
      case Field::Long:
      case Field::Float: return 4;
      case Field::Link: return 0;
      default: break;
    }
    if (stream_.IsCompressed() || stream_.IsObjectDumpEnabled()) return 0;
    switch (field) {
      case Field::Short: return 2;
      case Field::Int:
      case Field::UInt: return 4;
      case Field::Double: return 8;
      default: return 0;
    }
  }
  template <class Read>
  void repeat(int n, Read read) {
    for (int i = 0; i < n && !exhausted(); ++i) read();
  }
  [[gnu::always_inline]] void skipOne(Field field) { skipOne(FieldRun(field)); }
  [[gnu::always_inline]] void skipOne(const GatedRun& gated) {
    if (gated.present(version_)) skipOne(gated.run);
  }
  void report(const char* what) const;

  VORNUgMemStream& stream_;
  int version_;
  const ObjectCatalog* catalog_;
  int object_;
  long end_;
  VORNString ownClassName_;
  const VORNString* className_;
  CatalogAnswers* kept_ = nullptr;
  int depth_ = 0;
};

// The display fields every entity record carries after its attributes: colour, layer and blank status (below version
// index 30 three Shorts; from 30 on an unsigned status word first, whose font byte is always 4, then two Shorts).
void ReadStandardData(RecordCursor& in, std::int16_t& colour, std::int16_t& layer, std::int16_t& status);

}  // namespace vornug
