/*
 * Builds synthetic part files byte by byte, so that a test can choose the version, byte order,
 * encoding, container and contents and still know where everything landed. Callers collect typed
 * fields in records, records in classes and classes in sections; nothing is encoded until the part
 * is built, because the layout index and the compact mode decide how each field looks. BuildStream
 * then lays out the directory and the sections, and Build wraps that stream in the chosen
 * container. Offsets that are not known yet are written as plain four-byte zeros and patched
 * later, which works because a plain number has a fixed width. The compact encoders pick a form by
 * value range, so their order of tests matters.
 */
#include "support/part_builder.h"

#include "support/compound_writer.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace vornug::test {

namespace {

// The two base classes that BuildStream adds when a class leaves its parent empty, from layout
// index 16 on. kStorable gets kMethodic as its parent, and kMethodic is a root.
constexpr const char* kStorable = "UGS::OM::StorableObject";
constexpr const char* kMethodic = "UGS::OM::MethodicObject";
constexpr std::int32_t kPlainFormatWord = 0x921;
constexpr int kIdentityBlock = 410;  // from the line-end byte (P - 2) to past the unit code (P + 408)
// Counted from the "UGII" marker, which lies at offset 2 in old layouts, so their directory starts
// at 2 + 542 = 544.
constexpr int kOldDirectoryAfterMarker = 542;

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

void AppendText(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// Writes the low `width` bytes of the value and drops any higher ones. 0x921 in four bytes gives
// 21 09 00 00 little-endian and 00 00 09 21 otherwise.
Bytes Plain(std::uint64_t value, int width, bool littleEndian) {
  Bytes out(static_cast<std::size_t>(width));
  for (int i = 0; i < width; ++i) {
    const auto byte = static_cast<std::uint8_t>(value >> (8 * i));
    out[static_cast<std::size_t>(littleEndian ? i : width - 1 - i)] = byte;
  }
  return out;
}

Bytes MostSignificantFirst(std::uint64_t value, int width) { return Plain(value, width, false); }

// Appends numbers in one encoding; Patch overwrites a plain Int placed earlier.
class Writer {
 public:
  explicit Writer(Encoding encoding) : e_(encoding) {}
  Bytes& bytes() { return out_; }
  long size() const { return static_cast<long>(out_.size()); }
  // One section mixes compact tables with plain ones, so its writer is switched on just before a
  // compact table and off again after it. The byte order stays as it was.
  void SetCompact(bool compact) { e_.compact = compact; }

  // Stays four bytes wide in compact mode too. Every placeholder that is patched later has to be
  // written with this, not with Int, whose width depends on the value.
  void PlainInt(std::int32_t v) { Append(out_, Plain(static_cast<std::uint32_t>(v), 4, e_.littleEndian)); }
  void PlainShort(std::int16_t v) { Append(out_, Plain(static_cast<std::uint16_t>(v), 2, e_.littleEndian)); }
  void Int(std::int32_t v) { e_.compact ? Append(out_, EncodeInt(v)) : PlainInt(v); }
  void Short(std::int16_t v) { e_.compact ? Append(out_, EncodeShort(v)) : PlainShort(v); }
  void UInt(std::uint32_t v) {
    e_.compact ? Append(out_, EncodeUnsignedInt(v)) : PlainInt(static_cast<std::int32_t>(v));
  }
  void Byte(std::uint8_t v) { out_.push_back(v); }
  void Chars(std::string_view text) { AppendText(out_, text); }
  void Zeros(std::size_t n) { out_.insert(out_.end(), n, 0); }
  void Raw(const Bytes& b) { Append(out_, b); }
  // Replaces four bytes in place and does not grow the buffer, so `at` must be a position taken
  // from size() just before a PlainInt or inside a block of zeros already written.
  void Patch(long at, std::int32_t v) {
    const Bytes b = Plain(static_cast<std::uint32_t>(v), 4, e_.littleEndian);
    std::copy(b.begin(), b.end(), out_.begin() + at);
  }

 private:
  Encoding e_;
  Bytes out_;
};

// The class name has its prefix from layout index 25 on; a section with the other spelling is not
// treated as holding the list.
bool IsCmList(const std::string& name, int index) { return name == (index >= 25 ? "UGS::CM_LIST" : "CM_LIST"); }

Bytes Deflate(const Bytes& data) {
  // compressBound gives the largest size the result can have; compress2 then stores the real size
  // in the same variable, and the buffer is cut down to it.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  Bytes out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib could not deflate the Parasolid data");
  }
  out.resize(size);
  return out;
}

}  // namespace

// ---- compact encodings ----

Bytes EncodeInt(std::int32_t v) {
  // One byte holds v + 1, so -1 becomes 00 and 126 becomes 7F. Bytes from 80 up remain free as
  // tags for the longer forms.
  if (v >= -1 && v <= 126) return {static_cast<std::uint8_t>(v + 1)};
  // The second byte is v modulo 256: -2 becomes 9F FE and -97 becomes 9F 9F.
  if (v >= -97 && v <= -2) return {0x9F, static_cast<std::uint8_t>(v + 256)};
  const auto u = static_cast<std::uint32_t>(v);
  auto tagged = [](std::uint8_t tag, std::uint32_t rest, int width) {
    Bytes out{tag};
    Append(out, MostSignificantFirst(rest, width));
    return out;
  };
  // The tag carries the top four of twelve bits: 300 is 0x12C and becomes 81 2C.
  if (v >= 0 && v <= 0xFFF) return tagged(static_cast<std::uint8_t>(0x80 + (u >> 8)), u & 0xFF, 1);
  // Stops at 0xEFFFF because the next tag would be 9F, which already marks the two-byte negatives.
  // 5000 is 0x1388 and becomes 90 13 88.
  if (v >= 0 && v <= 0xEFFFF) return tagged(static_cast<std::uint8_t>(0x90 + (u >> 16)), u & 0xFFFF, 2);
  // Takes what the line before left over, 0xF0000 to 0xFFFFF, so the only tag this ever yields is
  // AF.
  if (v >= 0 && v <= 0xFFFFF) return tagged(static_cast<std::uint8_t>(0xA0 + (u >> 16)), u & 0xFFFF, 2);
  if (v < 0 && v >= -0x100000) {
    // (tag - 0xC0) * 65536 + rest, with tag - 0xC0 in -16 .. -1
    const std::int32_t high = (v - 0xFFFF) / 0x10000;  // floor for negatives
    // The rest must come out as 0 to 0xFFFF, which is why the division above has to round down.
    // For -98, high is -1 and the rest is -98 + 65536 = 0xFF9E, giving BF FF 9E; for -0x100000,
    // high is -16 and the rest is 0, giving B0 00 00.
    const auto rest = static_cast<std::uint32_t>(v - high * 0x10000);
    return tagged(static_cast<std::uint8_t>(0xC0 + high), rest, 2);
  }
  // Tags C0 to CF with three more bytes: 0x100000 becomes C0 10 00 00. The negatives below use D0
  // to DF in the same way as the two-byte rest above.
  if (v >= 0 && v <= 0x0FFFFFFF) return tagged(static_cast<std::uint8_t>(0xC0 + (u >> 24)), u & 0xFFFFFF, 3);
  if (v < 0 && v >= -0x10000000) {
    const std::int32_t high = (v - 0xFFFFFF) / 0x1000000;
    const auto rest = static_cast<std::uint32_t>(v - high * 0x1000000);
    return tagged(static_cast<std::uint8_t>(0xE0 + high), rest, 3);
  }
  // Whatever needs more than 28 bits takes the tag E0 and all four bytes, the most significant
  // first.
  return tagged(0xE0, u, 4);
}

// Agrees with EncodeInt up to 0xFFF but not beyond: 5000 is A0 13 88 here and 90 13 88 there. A
// field must therefore be written with the type it will be read as.
Bytes EncodeUnsignedInt(std::uint32_t v) {
  if (v <= 126) return {static_cast<std::uint8_t>(v + 1)};
  Bytes out;
  if (v <= 0xFFF) {
    out = {static_cast<std::uint8_t>(0x80 + (v >> 8))};
    Append(out, MostSignificantFirst(v & 0xFF, 1));
  } else if (v <= 0xFFFFF) {
    out = {static_cast<std::uint8_t>(0xA0 + (v >> 16))};
    Append(out, MostSignificantFirst(v & 0xFFFF, 2));
  } else {
    out = {0xFF};
    Append(out, MostSignificantFirst(v, 4));
  }
  return out;
}

Bytes EncodeShort(std::int16_t v) {
  if (v >= -1 && v <= 126) return {static_cast<std::uint8_t>(v + 1)};
  const auto u = static_cast<std::uint16_t>(v);
  const auto high = static_cast<std::uint8_t>(u >> 8);
  const auto low = static_cast<std::uint8_t>(u & 0xFF);
  // The tag holds the upper six of fourteen bits, so it runs from 80 to BF: 300 becomes 81 2C.
  if (v >= 0 && v <= 0x3FFF) return {static_cast<std::uint8_t>(0x80 + high), low};
  // Saves a byte for values whose low byte falls in the tag range C9 to DE; -50 is 0xFFCE and
  // becomes CE FF. Others take three bytes, such as -2, which becomes C0 FF FE.
  if (low >= 0xC9 && low <= 0xDE) return {low, high};  // the tag is the low byte itself
  return {0xC0, high, low};
}

// Tries the forms from shortest to longest: one byte for five common values and their negatives,
// four bytes when the mantissa repeats, eight with a shifted exponent, and nine as the fallback.
// Each form keeps every bit of the value.
Bytes EncodeDouble(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  static constexpr double kOneByte[] = {0.0, 1.0, 2.0, 0.5, 0.25};
  for (std::uint8_t i = 0; i < 5; ++i) {
    // Compares bit patterns because 0.0 == -0.0 holds for doubles; this way 0.0 becomes 00 and
    // -0.0 becomes 80.
    if (bits == std::bit_cast<std::uint64_t>(kOneByte[i])) return {i};
    if (bits == std::bit_cast<std::uint64_t>(-kOneByte[i])) return {static_cast<std::uint8_t>(0x80 + i)};
  }
  const auto top = static_cast<std::uint16_t>(bits >> 48);
  const auto middle = static_cast<std::uint8_t>(bits >> 8);
  bool repeats = true;
  // The four-byte form stores the top two bytes, one middle byte and the last byte, so the five
  // bytes between the top and the last must be equal.
  for (int shift = 16; shift <= 40; shift += 8) repeats = repeats && static_cast<std::uint8_t>(bits >> shift) == middle;
  // Adding 0x1020 moves common exponents into the tag ranges tested below. 0.1 is
  // 3FB999999999999A: 3FB9 + 1020 = 4FD9, so it becomes 4F D9 99 9A.
  const auto shortWord = static_cast<std::uint16_t>(top + 0x1020);
  const auto shortTag = static_cast<std::uint8_t>(shortWord >> 8);
  if (repeats && ((shortTag >= 0x40 && shortTag <= 0x50) || (shortTag >= 0xC0 && shortTag <= 0xD0))) {
    return {shortTag, static_cast<std::uint8_t>(shortWord & 0xFF), middle, static_cast<std::uint8_t>(bits & 0xFF)};
  }
  // Subtracting 0x0FE0 leads to the tags of the eight-byte form. 400921FB54442D18 has 4009 - 0FE0
  // = 3029 and becomes 30 29 followed by its lower six bytes unchanged.
  const auto longWord = static_cast<std::uint16_t>(top - 0x0FE0);
  const auto longTag = static_cast<std::uint8_t>(longWord >> 8);
  if ((longTag >= 0x20 && longTag <= 0x3F) || (longTag >= 0xA0 && longTag <= 0xBE)) {
    Bytes out{longTag, static_cast<std::uint8_t>(longWord & 0xFF)};
    Append(out, MostSignificantFirst(bits & 0xFFFFFFFFFFFFull, 6));
    return out;
  }
  // Exponents outside both tag ranges, very large or very small values among them, are written in
  // full after the tag 60.
  Bytes out{0x60};
  Append(out, MostSignificantFirst(bits, 8));
  return out;
}

// A link is stored relative to the number of the object that holds it when the two are near, and
// as an absolute number otherwise. -1 means no link and has the byte 00 to itself.
Bytes EncodeLink(std::int32_t target, std::int32_t base) {
  if (target == -1) return {0x00};
  // Widened to 64 bits so that the difference of two extreme 32-bit numbers cannot overflow.
  const std::int64_t distance = static_cast<std::int64_t>(target) - base;
  // Gives the bytes 01 to 7F: a link from object 2 to object 0 is -2 + 64 = 3E.
  if (distance >= -63 && distance <= 63) return {static_cast<std::uint8_t>(distance + 64)};
  // An absolute link must not take one byte, or it would read as relative.
  if (target >= 0 && target <= 0xFFF) {
    // For target 5 seen from object 100 this gives 80 05. EncodeInt would give 06, which would
    // read as a distance of -58.
    return {static_cast<std::uint8_t>(0x80 + (target >> 8)), static_cast<std::uint8_t>(target & 0xFF)};
  }
  return EncodeInt(target);
}

// Maps the raw version to the layout index that the writers branch on, for example 36 to 16, 44 to
// 24 and 65 to 45. -1 means that no layout is known: 42, anything above 70, and 70 itself unless
// latestEnabled is set.
int LayoutVersionIndex(int raw, bool latestEnabled) {
  if (raw < 10) return 9;
  if (raw <= 27) return 10;
  if (raw <= 29) return 11;
  if (raw <= 31) return 12;
  if (raw == 32) return 13;
  if (raw == 33) return 14;
  if (raw <= 35) return 15;
  if (raw <= 41) return raw - 20;
  if (raw == 42) return -1;
  if (raw <= 44) return 24;
  if (raw <= 69) return raw - 20;
  if (raw == 70 && latestEnabled) return 50;
  return -1;
}

// ---- records ----

Record& Record::Int(std::int32_t v) {
  // Fields are kept with their type and encoded later by Encode, so one record can be written
  // plain or compact, in either byte order.
  fields_.push_back({Type::Int, v});
  return *this;
}
Record& Record::Short(std::int16_t v) {
  fields_.push_back({Type::Short, v});
  return *this;
}
Record& Record::UInt(std::uint32_t v) {
  fields_.push_back({Type::UInt, v});
  return *this;
}
Record& Record::Double(double v) {
  fields_.push_back({Type::Double, 0, v});
  return *this;
}
Record& Record::Long(std::int32_t v) {
  // Unlike Int, this field stays four plain bytes in a compressed section.
  fields_.push_back({Type::Long, v});
  return *this;
}
Record& Record::Float(float v) {
  fields_.push_back({Type::Float, 0, v});
  return *this;
}
Record& Record::Char(std::uint8_t v) {
  fields_.push_back({Type::Char, v});
  return *this;
}
Record& Record::Chars(std::string_view text) {
  fields_.push_back({Type::Bytes, 0, 0, Bytes(text.begin(), text.end())});
  return *this;
}
Record& Record::Text(std::string_view text) {
  // The length goes through Int and so shrinks in compact mode, while the characters are stored as
  // they are.
  Int(static_cast<std::int32_t>(text.size()));
  return Chars(text);
}
Record& Record::Link(std::int32_t object) {
  // The argument is an object number, counted from 0 over all classes of the section in the order
  // they were added. The conversion to a distance waits for Encode, which knows the number of the
  // holder.
  fields_.push_back({Type::Link, object});
  return *this;
}
Record& Record::Raw(const Bytes& bytes) {
  fields_.push_back({Type::Bytes, 0, 0, bytes});
  return *this;
}
Record& Record::RmId(std::int32_t id) {
  // Not a field of the record: the id goes into the section's record-manager table. Without one,
  // the object gets its number plus 1.
  rmId_ = id;
  return *this;
}

// `objectNumber` must be the number of this record in its section, since compact links are
// measured from it; plain links ignore it.
Bytes Record::Encode(const Encoding& e, std::int32_t objectNumber) const {
  Writer out(e);
  for (const Field& f : fields_) {
    const auto i32 = static_cast<std::int32_t>(f.integer);
    switch (f.type) {
      case Type::Int: out.Int(i32); break;
      case Type::Short: out.Short(static_cast<std::int16_t>(f.integer)); break;
      case Type::UInt: out.UInt(static_cast<std::uint32_t>(f.integer)); break;
      case Type::Double:
        if (e.compact) {
          out.Raw(EncodeDouble(f.real));
        } else {
          out.Raw(Plain(std::bit_cast<std::uint64_t>(f.real), 8, e.littleEndian));
        }
        break;
      case Type::Long: out.PlainInt(i32); break;
      case Type::Float:
        // The value was widened to double when it was added, and narrowing it again restores the
        // same float. Floats have no compact form here.
        out.Raw(Plain(std::bit_cast<std::uint32_t>(static_cast<float>(f.real)), 4, e.littleEndian));
        break;
      case Type::Char: out.Byte(static_cast<std::uint8_t>(f.integer)); break;
      case Type::Bytes: out.Raw(f.bytes); break;
      case Type::Link:
        if (e.compact) {
          out.Raw(EncodeLink(i32, objectNumber));
        } else {
          out.PlainInt(i32);
        }
        break;
    }
  }
  // bytes() returns a reference, so without the move the whole buffer would be copied.
  return std::move(out.bytes());
}

// ---- object-model sections ----

ClassSpec& ObjectSection::Class(std::string name, std::vector<Record> objects) {
  // The reference points into a growing list; finish with it before adding another class.
  classes_.push_back(ClassSpec{std::move(name), std::move(objects)});
  return classes_.back();
}
ObjectSection& ObjectSection::External(ExternalReference reference) {
  externals_.push_back(reference);
  return *this;
}
ObjectSection& ObjectSection::Name(std::string name) {
  name_ = std::move(name);
  return *this;
}
ObjectSection& ObjectSection::ModuleText(std::string text) {
  moduleText_ = std::move(text);
  return *this;
}
ObjectSection& ObjectSection::FormatWord(std::int32_t word) {
  formatWord_ = word;
  return *this;
}
ObjectSection& ObjectSection::Trailer(std::vector<std::string> names) {
  trailer_ = std::move(names);
  return *this;
}
ObjectSection& ObjectSection::OptAtt() {
  optAtt_ = true;
  return *this;
}
ObjectSection& ObjectSection::RmIdCount(std::int32_t n) {
  // Overrides the number of ids written, so that a test can make the table disagree with the
  // objects.
  rmIdCount_ = n;
  return *this;
}
ObjectSection& ObjectSection::AfterTables(Record fields) {
  afterTables_ = std::move(fields);
  return *this;
}

// ---- the part ----

PartBuilder& PartBuilder::Container(vornug::test::Container container) {
  container_ = container;
  return *this;
}
PartBuilder& PartBuilder::Order(ByteOrder order) {
  order_ = order;
  return *this;
}
PartBuilder& PartBuilder::RawVersion(int raw) {
  raw_ = raw;
  return *this;
}
PartBuilder& PartBuilder::LayoutIndex(int index) {
  // Takes precedence over the index derived from the raw version, while the identity block still
  // carries the raw version. The two can thus be set apart.
  layoutIndex_ = index;
  return *this;
}
PartBuilder& PartBuilder::UnitCode(std::int16_t code) {
  unitCode_ = code;
  return *this;
}
PartBuilder& PartBuilder::Compressed(bool compressed) {
  compressed_ = compressed;
  return *this;
}
PartBuilder& PartBuilder::WithoutRecordManager() {
  autoRecordManager_ = false;
  return *this;
}

// There is one section for each kind: a second call with the same kind returns the first one, and
// the order of first calls is the order in the file. A call alone is enough to create an empty
// section. Use the reference before asking for a new kind, since adding one can move the list.
ObjectSection& PartBuilder::Section(int kind) {
  for (auto& s : objectSections_) {
    if (s.kind() == kind) return s;
  }
  objectSections_.emplace_back(kind);
  slots_.push_back({Slot::What::Object, objectSections_.size() - 1});
  return objectSections_.back();
}
PartBuilder& PartBuilder::Generic(GenericSection section) {
  genericSections_.push_back(std::move(section));
  slots_.push_back({Slot::What::Generic, genericSections_.size() - 1});
  return *this;
}
PartBuilder& PartBuilder::Entry(DirectoryEntry entry) {
  // Adds a line to the directory without any bytes behind it; its offset is written exactly as
  // given, whether or not anything lies there.
  rawEntries_.push_back(entry);
  slots_.push_back({Slot::What::Raw, rawEntries_.size() - 1});
  return *this;
}
PartBuilder& PartBuilder::Stream(std::string path, Bytes bytes) {
  // These extra streams need a container that can hold them; a bare part is built without them.
  streams_.emplace_back(std::move(path), std::move(bytes));
  return *this;
}

// A raw version without a layout of its own falls back to index 50, so a part can still be built
// for it.
int PartBuilder::versionIndex() const {
  if (layoutIndex_) return *layoutIndex_;
  const int index = LayoutVersionIndex(raw_);
  return index < 0 ? 50 : index;
}

// The marker is the third byte of the block, so its position is the block's start plus 2. The
// numbers are plain even in a compressed part, but follow the part's byte order.
Bytes PartBuilder::IdentityBlock() const {
  Writer w(PlainEncoding());
  w.Byte(order_ == ByteOrder::Windows ? 13 : 10);  // the line-end byte
  w.Byte(0x01);
  w.Chars("UGII  ");
  w.PlainShort(static_cast<std::int16_t>(raw_));
  // Ten bytes come before this and the unit code takes two, so 398 zeros bring the block to
  // exactly 410.
  w.Zeros(kIdentityBlock - 10 - 2);
  w.PlainShort(unitCode_);
  return std::move(w.bytes());
}

namespace {

struct SectionBytes {
  Bytes bytes;
  StreamPlaces::Section place;  // relative to the section's offset
};

std::int32_t CompressedFormatWord(int index) { return index < 31 ? 0x825 : 0x11325; }

// Writes the section in file order: prefix, header, class table, counts, object positions,
// record-manager ids, objects, attribute tables, external references. The tables come before what
// they point at, so their offsets start as 0 and are patched once the target is written. All those
// offsets count from dataStart, where "OM" begins, not from the start of the section.
SectionBytes WriteObjectSection(int kind, const std::string& name, const std::vector<ClassSpec>& classes, int index,
                                Encoding plain, bool compressed, std::optional<std::int32_t> formatWord,
                                const std::string& moduleText, const std::vector<std::string>& trailer, bool optAtt,
                                const std::vector<ExternalReference>& externals,
                                std::optional<std::int32_t> rmIdCount, const Record& afterTables) {
  Encoding mode = plain;
  mode.compact = compressed;
  Writer w(plain);
  SectionBytes result;
  const long dataStart = index >= 35 ? 12 : 4;
  // With the Int that follows, the prefix is exactly dataStart bytes long: 8 + 4 from index 35 on,
  // and 0 + 4 before.
  w.Zeros(static_cast<std::size_t>(dataStart - 4));
  w.PlainInt(0);
  w.Chars("OM");
  w.Byte(0x01);
  w.PlainInt(1);
  w.PlainInt(10);
  w.PlainInt(formatWord.value_or(compressed ? CompressedFormatWord(index) : kPlainFormatWord));
  w.Zeros(4);

  // Header.
  std::uint32_t objectCount = 0;
  // A class may claim a count of its own. The claim goes into the header's sum and the class
  // counts, while the positions and the objects themselves follow the records really given.
  for (const auto& c : classes) objectCount += c.count.value_or(static_cast<std::uint32_t>(c.objects.size()));
  const std::string platform = "x64/Windows NT";
  w.PlainInt(static_cast<std::int32_t>(platform.size()));
  w.Chars(platform);
  w.PlainInt(static_cast<std::int32_t>(name.size()));
  w.Chars(name);
  w.PlainInt(static_cast<std::int32_t>(objectCount));
  w.PlainInt(1);
  w.PlainInt(0);
  w.PlainInt(static_cast<std::int32_t>(classes.size()));
  w.PlainInt(static_cast<std::int32_t>(externals.size()));
  if (index >= 34) w.PlainInt(6);
  w.PlainInt(0);  // component names
  w.PlainInt(0);  // their table
  const long externalOffsetAt = w.size();
  w.PlainInt(0);

  // Parent indices.
  std::vector<std::int16_t> parents;
  for (const auto& c : classes) {
    std::int16_t p = -1;
    // "-" marks a root class and is stored as -1. Other parents are looked up by name in this
    // section and stored as an index; a name that is not there throws.
    if (c.parent != "-") {
      const auto it = std::find_if(classes.begin(), classes.end(), [&](const ClassSpec& o) { return o.name == c.parent; });
      if (it == classes.end()) throw std::invalid_argument("no parent class " + c.parent + " for " + c.name);
      p = static_cast<std::int16_t>(it - classes.begin());
    }
    parents.push_back(p);
  }

  // Class table.
  if (index >= 34) {
    w.SetCompact(mode.compact);
    w.Int(1);
    w.Short(static_cast<std::int16_t>(moduleText.size()));
    w.Chars(moduleText);
    w.Int(1);
    w.Short(0);
    for (std::size_t i = 0; i < classes.size(); ++i) {
      w.Short(static_cast<std::int16_t>(classes[i].name.size()));
      w.Chars(classes[i].name);
      w.UInt(static_cast<std::uint32_t>(100 + i));
      w.Short(parents[i]);
      w.Raw({0x5A, 0x17, 0x2C, 0x90, 0x01, 0xEE, 0x44, 0x3B});
      // A separator stands between classes but not after the last one, where the identifier
      // records' count follows directly.
      if (i + 1 < classes.size()) w.Short(0);
    }
    // The identifier records' count is always written, 0 when there are none: without it, a first class count of 0
    // would read as an empty list of records.
    {
      w.Int(static_cast<std::int32_t>(trailer.size()));
      for (const auto& t : trailer) {
        w.Short(0);
        w.Short(static_cast<std::int16_t>(t.size()));
        w.Chars(t);
        w.UInt(0);
      }
    }
    w.SetCompact(false);
  } else {
    if (index >= 16) {
      for (const auto p : parents) w.PlainShort(p);
      w.Byte(6);
    }
    for (std::size_t i = 0; i < classes.size(); ++i) {
      // The older table repeats the module text for each class, where the newer one has it once at
      // the top.
      w.PlainShort(static_cast<std::int16_t>(moduleText.size()));
      w.Chars(moduleText);
      w.PlainInt(1);
      w.PlainShort(static_cast<std::int16_t>(classes[i].name.size()));
      w.Chars(classes[i].name);
      w.PlainInt(static_cast<std::int32_t>(100 + i));
      if (i + 1 < classes.size()) w.Byte(6);
    }
    if (optAtt) {
      w.Chars("opt_att");
      w.PlainInt(0);
    }
  }

  // Per-class counts.
  w.SetCompact(index >= 34 && mode.compact);
  for (const auto& c : classes) w.UInt(c.count.value_or(static_cast<std::uint32_t>(c.objects.size())));
  w.SetCompact(false);
  std::vector<long> attributeOffsetAt;
  if (index >= 34) {
    for (std::size_t i = 0; i < classes.size(); ++i) {
      attributeOffsetAt.push_back(w.size());
      // Stays 0 for a class without attributes; the others are patched when their tables are
      // written.
      w.PlainInt(0);
    }
  }
  // One placeholder for each object, in class order. The loop that writes the objects walks in the
  // same order, so the object number serves as the index here.
  std::vector<long> positionAt;
  for (const auto& c : classes) {
    for (std::size_t i = 0; i < c.objects.size(); ++i) {
      positionAt.push_back(w.size());
      w.PlainInt(0);
    }
  }

  // Record-manager ids: none for the objects of the record-manager list of a CMOD section.
  std::vector<std::int32_t> ids;
  {
    std::int32_t number = 0;
    for (std::size_t c = 0; c < classes.size(); ++c) {
      const bool listed = kind == kCmod && c > 0 && IsCmList(classes[c].name, index);
      for (const auto& object : classes[c].objects) {
        // Objects of the list get no id but still use up a number, so later default ids keep
        // matching object numbers. A list that is the section's first class is not skipped.
        if (!listed) ids.push_back(object.rmId().value_or(number + 1));
        ++number;
      }
    }
  }
  const std::int32_t idCount = rmIdCount.value_or(static_cast<std::int32_t>(ids.size()));
  w.PlainInt(idCount);
  for (std::int32_t i = 0; i < idCount; ++i) {
    // A count above the real one is filled with made-up ids from 1000000 up; a smaller one cuts
    // the list short.
    w.PlainInt(i < static_cast<std::int32_t>(ids.size()) ? ids[static_cast<std::size_t>(i)] : 1000000 + i);
  }
  result.place.afterTables = w.size();
  // These fields belong to no object, so a link among them is measured from 0.
  w.Raw(afterTables.Encode(mode, 0));

  // Objects.
  std::int32_t number = 0;
  for (const auto& c : classes) {
    for (const auto& object : c.objects) {
      result.place.objectStarts.push_back(w.size());
      w.Patch(positionAt[static_cast<std::size_t>(number)], static_cast<std::int32_t>(w.size() - dataStart));
      w.Raw(object.Encode(mode, number));
      ++number;
    }
  }

  // Attribute tables.
  if (index >= 34) {
    for (std::size_t i = 0; i < classes.size(); ++i) {
      const auto& c = classes[i];
      if (c.firstAttributes.empty() && c.secondAttributes.empty()) continue;
      w.Patch(attributeOffsetAt[i], static_cast<std::int32_t>(w.size() - dataStart));
      w.SetCompact(mode.compact);
      w.Int(static_cast<std::int32_t>(c.firstAttributes.size()));
      w.Int(static_cast<std::int32_t>(c.secondAttributes.size()));
      for (const auto* list : {&c.firstAttributes, &c.secondAttributes}) {
        for (const auto& text : *list) {
          w.Int(static_cast<std::int32_t>(text.size()));
          w.Chars(text);
        }
      }
      w.SetCompact(false);
    }
  }

  // External references.
  result.place.externalTable = w.size();
  // Patched even without references; the offset then points at the end of the section.
  w.Patch(externalOffsetAt, static_cast<std::int32_t>(w.size() - dataStart));
  w.SetCompact(mode.compact);
  for (const auto& r : externals) {
    w.Byte(r.type);
    // Type 5 has no second byte, so writing one would shift all that follows.
    if (r.type != 5) w.Byte(r.second);
    w.Int(r.first);
    w.UInt(r.id);
    w.Int(r.third);
    if (index >= 29) w.Int(r.fourth);
  }
  w.SetCompact(false);

  result.place.dataStart = dataStart;
  // Must be read before the next line moves the bytes out of the writer.
  result.place.end = w.size();
  result.bytes = std::move(w.bytes());
  return result;
}

// Writes two lengths, an optional header whose shape depends on layout index and type, then the
// header text and the data.
Bytes WriteGenericSection(const GenericSection& g, int index, Encoding plain, bool deflate) {
  Writer w(plain);
  const Bytes data = deflate ? Deflate(g.parasolid) : g.parasolid;
  w.PlainInt(static_cast<std::int32_t>(g.headerText.size() & 0xFFFF));
  // The length after deflating, which is the number of bytes that follow the header text.
  w.PlainInt(static_cast<std::int32_t>(data.size()));
  if (g.type != 12 && g.type != 19 && index >= 29) {
    w.PlainShort(0);
    w.PlainShort(0);
    if (index >= 32) w.PlainShort(0);
    if (index >= 46) {
      for (int i = 0; i < 3; ++i) w.PlainInt(0);
    }
    w.PlainShort(g.headerKind);
    w.Zeros(index >= 32 ? 4 : 2);
    w.PlainInt(0);
    // For any other kind, take index 45 and entity ids 1 and 2. Without a link this writes the
    // flag 0, the count 2, the ids 1 and 2, and a 0. With a link to section 9 it writes the flag
    // 1, then 2, 1, 2, the 9, and one 0 for each id.
    if (g.headerKind != 1) {
      const std::uint8_t flag = g.linkedSection > 0 ? 1 : 0;
      w.Byte(flag);
      const auto n = static_cast<std::int32_t>(g.entityIds.size());
      if (index == 30 && flag == 1) {
        w.PlainInt(g.linkedSection);  // at this version the count itself is the link
      } else {
        w.PlainInt(n);
        for (const auto id : g.entityIds) w.PlainInt(id);
        if (flag == 1) w.PlainInt(g.linkedSection);
        if (flag == 0 && (index >= 32 || g.headerKind == 3)) {
          w.PlainInt(0);  // m, and no pairs
        } else if (!(index == 30 && flag != 0)) {
          for (std::int32_t i = 0; i < n; ++i) w.PlainInt(0);
        }
      }
    }
  }
  w.Chars(g.headerText);
  w.Raw(data);
  return std::move(w.bytes());
}

}  // namespace

// Reserves the directory, writes each section after it and fills in the entry once the section's
// offset is known. It works on copies of the sections, so building changes nothing in the builder
// and can be repeated.
PartBuilder::Built PartBuilder::BuildStream() const {
  const int index = versionIndex();
  const Encoding plain = PlainEncoding();
  // From index 34 on, a part in the SPLMSSTR container has its identity block in the container,
  // where BuildSplmsstr writes it, instead of in this stream.
  const bool identityInStream = container_ != vornug::test::Container::Splmsstr || index < 34;

  // The slots with the empty record-manager section first when the part has none.
  std::vector<ObjectSection> objects = objectSections_;
  std::vector<Slot> slots = slots_;
  const bool hasRecordManager =
      std::any_of(objects.begin(), objects.end(), [](const ObjectSection& s) { return s.kind() == kRecordManager; });
  if (autoRecordManager_ && !hasRecordManager) {
    objects.emplace_back(kRecordManager);
    // The slot goes to the front and so leads the directory, while the section itself sits at the
    // end of the copy; slots refer to sections by index, so the others stay valid.
    slots.insert(slots.begin(), Slot{Slot::What::Object, objects.size() - 1});
  }

  const int words = index >= 35 ? 5 : 4;
  Writer w(plain);
  Built built;
  long directoryAt = 0;
  if (index >= 34) {
    w.PlainInt(2);
    directoryAt = 4;
  } else {
    built.places.identity = 2;
    Append(w.bytes(), IdentityBlock());
    w.Zeros(static_cast<std::size_t>(2 + kOldDirectoryAfterMarker - w.size()));
    directoryAt = w.size();
  }
  built.places.directory = directoryAt;
  w.PlainInt(static_cast<std::int32_t>(slots.size()));
  w.PlainInt(static_cast<std::int32_t>(slots.size() + 4));
  const long entriesAt = w.size();
  w.Zeros(static_cast<std::size_t>(slots.size()) * static_cast<std::size_t>(words) * 4);
  if (identityInStream && index >= 34) {
    // Points at the marker, two bytes into the block, just as the fixed 2 does for older layouts.
    built.places.identity = w.size() + 2;
    Append(w.bytes(), IdentityBlock());
  }

  for (std::size_t s = 0; s < slots.size(); ++s) {
    DirectoryEntry entry;
    switch (slots[s].what) {
      case Slot::What::Object: {
        const ObjectSection& section = objects[slots[s].index];
        // A copy, because the default parents are filled in below and must not reach the caller's
        // section.
        std::vector<ClassSpec> classes = section.classes_;
        const bool defaultParents = std::any_of(classes.begin(), classes.end(), [](const ClassSpec& c) { return c.parent.empty(); });
        if (index >= 16 && defaultParents) {
          auto has = [&](const char* n) {
            return std::any_of(classes.begin(), classes.end(), [&](const ClassSpec& c) { return c.name == n; });
          };
          for (auto& c : classes) {
            if (c.parent.empty()) c.parent = kStorable;
          }
          // The base classes have no objects and are added at the end, so neither the class
          // indices nor the object numbers of the caller's classes shift. A section without
          // classes gets neither of them.
          if (!has(kStorable)) classes.push_back(ClassSpec{kStorable, {}, kMethodic});
          if (!has(kMethodic)) classes.push_back(ClassSpec{kMethodic, {}, "-"});
        } else {
          for (auto& c : classes) {
            if (c.parent.empty()) c.parent = "-";
          }
        }
        const std::string module = section.moduleText_.value_or(index < 26 ? "OM" : "UGS::OM::Meta");
        SectionBytes b = WriteObjectSection(section.kind(), section.name_, classes, index, plain, compressed_, section.formatWord_, module,
                                            section.trailer_, section.optAtt_, section.externals_,
                                            section.rmIdCount_, section.afterTables_);
        const long offset = w.size();
        StreamPlaces::Section place = b.place;
        // The places came back relative to the section; from here on each is an offset in the
        // whole stream.
        place.offset = offset;
        place.dataStart += offset;
        place.end += offset;
        place.externalTable += offset;
        place.afterTables += offset;
        for (auto& start : place.objectStarts) start += offset;
        built.places.sections[section.kind()] = place;
        entry = DirectoryEntry{section.kind(), section.kind(), static_cast<std::int32_t>(offset), 0};
        w.Raw(b.bytes);
        break;
      }
      case Slot::What::Generic: {
        const GenericSection& g = genericSections_[slots[s].index];
        const long offset = w.size();
        built.places.generic[g.id] = offset;
        // A section's own choice about deflating wins over the setting of the part.
        w.Raw(WriteGenericSection(g, index, plain, g.deflate.value_or(compressed_)));
        entry = DirectoryEntry{g.id, g.type, static_cast<std::int32_t>(offset), g.data};
        break;
      }
      case Slot::What::Raw: entry = rawEntries_[slots[s].index]; break;
    }
    // With index 45 the entries start at 12 and take 20 bytes each, so the third one is at 12 + 2
    // * 20 = 52.
    long at = entriesAt + static_cast<long>(s) * words * 4;
    for (const std::int32_t v : {entry.id, entry.type, entry.offset}) {
      w.Patch(at, v);
      at += 4;
    }
    if (words == 5) {
      w.Patch(at, 0);
      at += 4;
    }
    w.Patch(at, entry.data);
  }
  w.Zeros(16);  // the last section's bytes end before the stream does
  built.stream = std::move(w.bytes());
  return built;
}

Bytes PartBuilder::MainStream() const { return BuildStream().stream; }

// Builds the stream afresh, so the offsets match MainStream as long as the builder was not changed
// in between. They count from the start of the part stream, not of the file around it.
StreamPlaces PartBuilder::Places() const { return BuildStream().places; }

Bytes PartBuilder::BuildSplmsstr(const Bytes& stream) const {
  // Streams in file order: the part stream first (so that it bounds the "UGII" bytes), then the others.
  std::vector<std::pair<std::string, Bytes>> streams;
  streams.emplace_back("/Root/UG_PART/UG_PART", stream);
  streams.emplace_back("/Root/images/preview", Bytes{0x89, 'P', 'N', 'G'});
  for (const auto& s : streams_) streams.push_back(s);

  Writer head(Encoding{true, false});  // the container's own numbers are little-endian
  head.Chars("SPLMSSTR");
  head.Zeros(23);
  // One more than the streams, for the "/Root/" entry that follows. Its 6 is the length of that
  // name, and its 16 zeros fill the four numbers that the other entries use for offset and size.
  head.PlainInt(static_cast<std::int32_t>(streams.size() + 1));
  head.PlainInt(6);
  head.Chars("/Root/");
  head.Zeros(16);
  std::vector<long> offsetAt;
  for (const auto& s : streams) {
    head.PlainInt(static_cast<std::int32_t>(s.first.size()));
    head.Chars(s.first);
    offsetAt.push_back(head.size());
    head.PlainInt(0);
    head.PlainInt(0);
    head.PlainInt(static_cast<std::int32_t>(s.second.size()));
    head.PlainInt(0);
  }
  // The "UGII" bytes: from the directory's end to the first stream.
  head.Raw({0x0E, 0x01});
  // Written in the part's own byte order, although the numbers around it are little-endian.
  Append(head.bytes(), IdentityBlock());
  head.Zeros(64);
  for (std::size_t i = 0; i < streams.size(); ++i) {
    head.Patch(offsetAt[i], static_cast<std::int32_t>(head.size()));
    head.Raw(streams[i].second);
  }
  return std::move(head.bytes());
}

Bytes PartBuilder::Build() const {
  const Bytes stream = MainStream();
  switch (container_) {
    case vornug::test::Container::Splmsstr: return BuildSplmsstr(stream);
    case vornug::test::Container::Ole: {
      // The streams lie in the storage "UG_PART" of the root: "/Root/UG_PART/ExternalReferences" becomes
      // "UG_PART/ExternalReferences".
      std::vector<CompoundEntry> entries{{"UG_PART/UG_PART", stream}};
      for (const auto& [path, bytes] : streams_) {
        std::string inside = path.starts_with("/Root/") ? path.substr(6) : path;
        entries.push_back({std::move(inside), bytes});
      }
      return WriteCompoundFile(entries);
    }
    case vornug::test::Container::Bare: return stream;
  }
  // Reached only with a container value outside the enumeration; such a part is returned bare.
  return stream;
}

void PartBuilder::WriteTo(const std::filesystem::path& path) const {
  const Bytes file = Build();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  // A failed open leaves the stream in the failed state, so this one test covers both opening and
  // writing.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

Bytes ExternalReferencesStream(const std::vector<ComponentFile>& files, bool compact) {
  // The strings: each file's name, then each distinct folder.
  std::vector<std::string> strings;
  // Returns the position of a text and adds it on first use. Two files in one folder need three
  // strings, and both entries hold the same folder index.
  const auto index = [&](const std::string& text) {
    const auto it = std::find(strings.begin(), strings.end(), text);
    if (it != strings.end()) return static_cast<std::int32_t>(it - strings.begin());
    strings.push_back(text);
    return static_cast<std::int32_t>(strings.size() - 1);
  };
  std::vector<std::pair<std::int32_t, std::int32_t>> entries;
  for (const ComponentFile& f : files) entries.emplace_back(index(f.name), index(f.folder));

  Writer head(Encoding{true, false});
  head.Chars("EXTREFSTREAM");
  head.PlainInt(compact ? 3 : 1);
  const long stringTableAt = head.size();
  head.PlainInt(0);
  head.Byte(2);
  head.PlainInt(1);  // one (tag, position) pair
  head.PlainInt(6);
  const long blockAt = head.size();
  head.PlainInt(0);

  // The block follows its own offset field directly, so the offset is simply the current size.
  head.Patch(blockAt, static_cast<std::int32_t>(head.size()));
  Writer block(Encoding{true, compact});
  block.PlainInt(1);
  block.Byte(0);
  block.Int(static_cast<std::int32_t>(entries.size()));
  for (const auto& [name, folder] : entries) {
    block.Byte(1);
    // String indices stay plain in compact mode too; in this block that mode changes the number of
    // entries and the last three fields of each.
    block.PlainInt(name);
    block.PlainInt(5);
    block.PlainInt(folder);
    block.PlainInt(6);
    block.Short(0);
    block.UInt(0);  // no values in either list
    block.UInt(0);
  }
  head.Raw(block.bytes());
  head.Patch(stringTableAt, static_cast<std::int32_t>(head.size()));
  head.PlainInt(static_cast<std::int32_t>(strings.size()));
  for (const std::string& text : strings) {
    head.PlainShort(static_cast<std::int16_t>(text.size()));
    head.Chars(text);
  }
  return head.bytes();
}

// The fields stand for a fixed layout without names, so adding, dropping or reordering one shifts
// everything after it. The twelve values and the four Doubles after them make sixteen.
Record InstanceRecord(const std::array<double, 12>& rows, const std::string& referenceSet, std::int32_t partLink,
                      double w, std::int16_t hidden) {
  Record r;
  r.Short(0).Short(0).UInt(0).Short(-1);    // the short header, no value blocks
  r.Short(0).Short(0).Short(0).Short(0);    // four Shorts
  for (const double v : rows) r.Double(v);
  r.Double(0).Double(0).Double(0).Double(w);
  r.Int(0).Int(2).Int(0).Int(0);            // x (not 1, so two Ints follow), the two Ints
  r.Char(0).Char(0);                        // no flagged blocks
  r.Char(3).Text(referenceSet);             // the reference set by name
  // Written as Int and so as an absolute number, not as a distance from this object as Link would
  // do.
  r.Int(partLink).Char(0).Int(partLink);    // y, z, the part link
  r.Int(0).Int(0).Int(0);
  r.Short(hidden);
  return r;
}

Record OccurrenceRecord(const OccurrenceSpec& spec) {
  Record r;
  r.Short(0).Short(0).UInt(0).Short(-1);            // the short header, no value blocks
  r.Short(0);                                       // 0: five more Shorts follow
  for (int i = 0; i < 5; ++i) r.Short(0);
  r.UInt(spec.status).Short(1).Short(1);            // status, colour, layer
  // Sets elements 0, 5, 10 and 15 to 1, which is the 4 x 4 identity matrix.
  for (int i = 0; i < 16; ++i) r.Double(i % 5 == 0 ? 1.0 : 0.0);
  r.Int(-1).Int(-1);                                // the two links
  r.Char(0).Int(-1);                                // no PMI
  r.Link(spec.parent);
  // Without a name there is one 0 byte; otherwise a 3 announces the text.
  if (spec.referenceSet.empty()) {
    r.Char(0);
  } else {
    r.Char(3).Text(spec.referenceSet);
  }
  r.Int(0).Int(spec.dataLink);
  r.Char(0);                                        // no text
  r.Link(spec.instance);                            // the basic instance
  r.Int(0).Int(-1);                                 // the trailing link
  r.Int(0).Int(0).Short(0).Char(0).Char(0);         // no flags
  return r;
}

// A small compressed part with some of everything. Raw version 65 gives layout index 45, so the
// newest table forms are exercised, apart from what starts at index 46.
PartBuilder SamplePart() {
  PartBuilder part;
  part.RawVersion(65).Compressed(true);
  auto& rm = part.Section(kRecordManager);
  // The version and author texts that newer files keep after the record-manager tables.
  rm.AfterTables(Record().Int(2).Int(0).Text("NX 2306.4000").Text("sample-author"));
  rm.Class("UGS::RM_part", {Record().Int(1).Text("sample")});
  // The points are objects 1 and 2, after the part object 0, so their links to it are encoded as
  // 3F and 3E.
  rm.Class("UGS::POINT", {Record().Link(0).Double(10.0).Double(0.0).Double(-2.5),
                          Record().Link(0).Double(0.1).Double(25.4).Double(1.0)});
  rm.External(ExternalReference{.id = 4711});
  part.Section(kCmod).Class("UGS::EXTRUDE", {Record().Int(2).Double(20.0)});
  // The same section as in the line before, now with a second class. Its one object is a list
  // object and gets no record-manager id.
  part.Section(kCmod).Class("UGS::CM_LIST", {Record().Int(0)});
  part.Section(kEss);
  part.Section(kOccurrence);
  std::string body = "**PART1;\nMC=unknown;\nAPPL=sample;\n**END_OF_HEADER**\nT51 : TRANSMIT FILE\n";
  part.Generic(GenericSection{.id = 7, .parasolid = Bytes(body.begin(), body.end()), .entityIds = {1, 2}});
  return part;
}

// ---- scratch directory ----

ScratchDirectory::ScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vornug-test-XXXXXX").string();
  // mkdtemp replaces the X characters in the buffer with the name it chose, so `pattern` must be a
  // writable string and is the real path only after this call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ec;
  // The overload with an error code reports a failed removal there instead of throwing, since an
  // exception leaving a destructor would end the program.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path ScratchDirectory::Write(const std::string& name, const Bytes& bytes) const {
  // Only the last part of the name is used, so "a/b.prt" is written as "b.prt" in this directory.
  // Writing the same name again replaces the file.
  const auto path = path_ / std::filesystem::path(name).filename();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
  return path;
}

}  // namespace vornug::test
