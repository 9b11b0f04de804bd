#pragma once

// Writes whole part files from the format, for tests. Nothing here reads a part: the bytes come from the layouts of
// the format alone, so a reader that gets a field wrong fails against them.
//
//   // A compressed raw-65 file (SPLMSSTR, Windows byte order, millimetre) whose record-manager section holds two
//   // objects of "UGS::POINT"; the first object of a section is number 0, links are object numbers.
//   vornug::test::PartBuilder part;
//   part.RawVersion(65).Compressed(true).Section(vornug::test::kRecordManager)
//       .Class("UGS::POINT", {Record().Int(7).Double(1.5), Record().Link(0).Double(-2.0)});
//   const vornug::test::Bytes file = part.Build();   // or part.WriteTo(dir.Path() / "point.prt")
//
// Other kinds: `Section(kCmod)`, ... (the record-manager section is added empty when a part has none); generic data
// with `Generic({.id = 7, .parasolid = ...})`; containers with `Container(Container::Bare)`; big-endian files with
// `Order(ByteOrder::Unix)`; inch with `UnitCode(2)`. `MainStream()` gives the part stream alone and `Places()` where
// each section, object and table landed in it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/file_path.h"

namespace vornug::test {

using Bytes = std::vector<std::uint8_t>;

// Section kinds of the object-model sections (their directory id and type).
inline constexpr int kRecordManager = 1;
inline constexpr int kCmod = 3;
inline constexpr int kEss = 4;
inline constexpr int kOccurrence = 6;
inline constexpr int kKf = 15;

// The compact encodings of compressed sections, shortest form first. Values are assembled most significant byte
// first whatever the file's byte order.
Bytes EncodeInt(std::int32_t value);
Bytes EncodeShort(std::int16_t value);
// The unsigned form (object counts, class ids).
Bytes EncodeUnsignedInt(std::uint32_t value);
Bytes EncodeDouble(double value);
// A link from object `base` to object `target` (-1: none): one byte when the target lies within 63 objects of the
// base, else an absolute value in a form of two bytes or more.
Bytes EncodeLink(std::int32_t target, std::int32_t base);

// Version index of a raw version, as the format's table has it, for the layout decisions of the builder; -1 where
// the table has none.
int LayoutVersionIndex(int rawVersion, bool latestEnabled = false);

// How a section writes its numbers: byte order of the plain forms, and whether the compact forms are used.
struct Encoding {
  bool littleEndian = true;
  bool compact = false;
};

// The fields of one object's record, written at build time in the section's encoding (so a link knows the object it
// is relative to).
class Record {
 public:
  Record& Int(std::int32_t v);      // compact when compressed
  Record& Short(std::int16_t v);    // compact when compressed
  Record& UInt(std::uint32_t v);    // the unsigned compact form when compressed
  Record& Double(double v);         // compact when compressed
  Record& Long(std::int32_t v);     // four plain bytes
  Record& Float(float v);           // four plain bytes
  Record& Char(std::uint8_t v);     // one byte
  Record& Chars(std::string_view text);  // the bytes of the text, no length
  Record& Text(std::string_view text);   // Int length, then the bytes
  Record& Link(std::int32_t object);     // an object number, -1 for none
  Record& Raw(const Bytes& bytes);       // bytes as they stand
  // The record-manager id of the object (default: object number + 1).
  Record& RmId(std::int32_t id);

  Bytes Encode(const Encoding& encoding, std::int32_t objectNumber) const;
  std::optional<std::int32_t> rmId() const { return rmId_; }

 private:
  enum class Type : std::uint8_t { Int, Short, UInt, Double, Long, Float, Char, Bytes, Link };
  struct Field {
    Type type;
    std::int64_t integer = 0;
    double real = 0;
    Bytes bytes{};
  };
  std::vector<Field> fields_;
  std::optional<std::int32_t> rmId_;
};

// One class of an object-model section with its objects.
struct ClassSpec {
  std::string name;
  std::vector<Record> objects{};
  // Name of the parent class; empty: "UGS::OM::StorableObject", which the builder adds under the root
  // "UGS::OM::MethodicObject" unless the section names them itself. "-" gives no parent (0xFFFF).
  std::string parent{};
  // Object count written for the class; default: the number of objects (a different value makes a damaged file).
  std::optional<std::uint32_t> count{};
  // The class's attribute-table lists (from version index 34); none when both are empty.
  std::vector<std::string> firstAttributes{}, secondAttributes{};

  ClassSpec& Parent(std::string p) {
    parent = std::move(p);
    return *this;
  }
  ClassSpec& Count(std::uint32_t n) {
    count = n;
    return *this;
  }
  ClassSpec& Attributes(std::vector<std::string> first, std::vector<std::string> second) {
    firstAttributes = std::move(first);
    secondAttributes = std::move(second);
    return *this;
  }
};

// A record of the section's external-reference table.
struct ExternalReference {
  std::uint8_t type = 1;
  std::uint8_t second = 0;  // not written when type is 5
  std::int32_t first = 0;
  std::uint32_t id = 0;
  std::int32_t third = 0;
  std::int32_t fourth = -1;  // from version index 29
};

// An object-model section: "OM", header, class table, counts, positions, record-manager ids, objects, external
// references.
class ObjectSection {
 public:
  explicit ObjectSection(int kind) : kind_(kind) {}

  ClassSpec& Class(std::string name, std::vector<Record> objects = {});
  ObjectSection& External(ExternalReference reference);
  // The section name of the header (default "part.prt").
  ObjectSection& Name(std::string name);
  // The text each class record begins with in the old class table (default "OM" below version index 26, else
  // "UGS::OM::Meta").
  ObjectSection& ModuleText(std::string text);
  // The format word (default: one that marks compression when the part is compressed, 0x921 otherwise).
  ObjectSection& FormatWord(std::int32_t word);
  // Identifier records after the new class table.
  ObjectSection& Trailer(std::vector<std::string> names);
  // The "opt_att" block after the old class table, with no records.
  ObjectSection& OptAtt();
  // The record-manager id count written before the ids (default: one id per object that has one).
  ObjectSection& RmIdCount(std::int32_t n);
  // Fields written right after the record-manager ids, before the first object (where newer files keep their author
  // and version texts), in the section's encoding.
  ObjectSection& AfterTables(Record fields);

  int kind() const { return kind_; }
  const std::vector<ClassSpec>& classes() const { return classes_; }

 private:
  friend class PartBuilder;
  int kind_;
  std::vector<ClassSpec> classes_;
  std::vector<ExternalReference> externals_;
  std::string name_ = "part.prt";
  std::optional<std::string> moduleText_;
  std::optional<std::int32_t> formatWord_;
  std::vector<std::string> trailer_;
  bool optAtt_ = false;
  std::optional<std::int32_t> rmIdCount_;
  Record afterTables_;
};

// A section of Parasolid data behind a generic header.
struct GenericSection {
  int id = 7;
  int type = 10;  // "Parasolid"
  int data = 2;
  // The Parasolid data as it inflates; stored deflated with zlib when the part is compressed (or `deflate` says so).
  Bytes parasolid{};
  std::string headerText = "**ABC**PARASOLID**END_OF_HEADER**";
  std::int16_t headerKind = 2;  // 1: the header ends after its fixed fields
  std::vector<std::int32_t> entityIds{};
  std::int32_t linkedSection = -1;  // > 0: the header links to that section (flag 1)
  std::optional<bool> deflate{};
};

// A directory entry as it stands, for entries that point anywhere.
struct DirectoryEntry {
  std::int32_t id = 0, type = 0, offset = 0, data = 0;
};

enum class Container { Splmsstr, Ole, Bare };
// Windows files are little-endian (line-end byte 13 before "UGII"), Unix files big-endian.
enum class ByteOrder { Windows, Unix };

// Where the parts of the main stream landed (offsets in the main stream).
struct StreamPlaces {
  long identity = -1;   // the "UGII" marker, when the main stream holds it
  long directory = -1;  // the entry count
  struct Section {
    long offset = 0;     // the directory's offset
    long dataStart = 0;  // the "OM" characters
    long end = 0;        // one past the section's last byte
    std::vector<long> objectStarts;  // per object number
    long afterTables = 0;            // right after the record-manager ids
    long externalTable = 0;
  };
  std::map<int, Section> sections;  // by kind
  std::map<int, long> generic;      // by id: the generic header
};

class PartBuilder {
 public:
  PartBuilder& Container(vornug::test::Container container);
  PartBuilder& Order(ByteOrder order);
  PartBuilder& RawVersion(int raw);
  // The version index whose layout is written (default: the raw version's; the latest for raw versions without).
  PartBuilder& LayoutIndex(int index);
  // 1 millimetre, 2 inch, anything else for a damaged file.
  PartBuilder& UnitCode(std::int16_t code);
  // All object-model sections use the compact encodings and say so in their format words.
  PartBuilder& Compressed(bool compressed);
  // Leaves out the empty record-manager section that a part without one gets.
  PartBuilder& WithoutRecordManager();

  ObjectSection& Section(int kind);
  PartBuilder& Generic(GenericSection section);
  PartBuilder& Entry(DirectoryEntry entry);
  // A further container stream, by its path in the container ("/Root/UG_PART/ExternalReferences"; in an OLE file the
  // path below "/Root/").
  PartBuilder& Stream(std::string path, Bytes bytes);

  int versionIndex() const;
  bool compressed() const { return compressed_; }
  Encoding PlainEncoding() const { return Encoding{order_ == ByteOrder::Windows, false}; }

  // The part stream ("UG_PART"), and the whole file in its container.
  Bytes MainStream() const;
  StreamPlaces Places() const;
  Bytes Build() const;
  void WriteTo(const std::filesystem::path& path) const;

 private:
  struct Built {
    Bytes stream;
    StreamPlaces places;
  };
  Built BuildStream() const;
  Bytes IdentityBlock() const;  // from the line-end byte two before "UGII" to past the unit code
  Bytes BuildSplmsstr(const Bytes& stream) const;

  vornug::test::Container container_ = vornug::test::Container::Splmsstr;
  ByteOrder order_ = ByteOrder::Windows;
  int raw_ = 65;
  std::optional<int> layoutIndex_;
  std::int16_t unitCode_ = 1;
  bool compressed_ = false;
  bool autoRecordManager_ = true;
  // Directory order: an object-model section (its kind), a generic section or a raw entry.
  struct Slot {
    enum class What : std::uint8_t { Object, Generic, Raw } what;
    std::size_t index;
  };
  std::vector<Slot> slots_;
  std::vector<ObjectSection> objectSections_;
  std::vector<GenericSection> genericSections_;
  std::vector<DirectoryEntry> rawEntries_;
  std::vector<std::pair<std::string, Bytes>> streams_;
};

// A component file as an assembly's "ExternalReferences" stream names it: its file name and the folder it was
// stored in (Windows paths as they stand).
struct ComponentFile {
  std::string name;
  std::string folder;
};

// The container stream "ExternalReferences" of an assembly: its string table, one tagged position, and the block of
// component files, one entry per file in the order given (an external reference's file index counts them). With
// `compact` the stream is of the compressed format, whose counts and Shorts are compact.
Bytes ExternalReferencesStream(const std::vector<ComponentFile>& files, bool compact);

// An instance record of the occurrence section, in the layout of version index 34 and above: the upper three rows of
// the placement (row-major, translation in the part's unit), w, the reference set it names (tag 3) and the part link
// as the record stores it (in a compressed section the reader adds the section's object count). `hidden`: the count
// that marks the instance suppressed.
Record InstanceRecord(const std::array<double, 12>& rows, const std::string& referenceSet, std::int32_t partLink,
                      double w = 1.0, std::int16_t hidden = 0);

// A part-occurrence record of the occurrence section, in the compressed layout of version index 34 to 45: the
// parent occurrence and the instance record it places (object numbers, -1 for none; the root comes first), its
// standard-data status (bit 2: blanked), its component data link and, when given, its reference set by name.
struct OccurrenceSpec {
  std::int32_t parent = -1;
  std::int32_t instance = -1;
  std::uint32_t status = 0;
  std::int32_t dataLink = -1;
  std::string referenceSet{};
};
Record OccurrenceRecord(const OccurrenceSpec& spec);

// The sample part: a compressed raw-65 SPLMSSTR file in millimetre with record-manager, CMOD and occurrence sections
// and one deflated Parasolid section.
PartBuilder SamplePart();

// A private directory under the system's temporary directory, removed with everything in it.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  // Writes the bytes to a file of that name inside the directory and returns its path.
  std::filesystem::path Write(const std::string& name, const Bytes& bytes) const;

 private:
  std::filesystem::path path_;
};

// A file holding the bytes, alone in a scratch directory of its own; both go with the object.
class ScratchFile {
 public:
  explicit ScratchFile(const Bytes& bytes) : path_(directory_.Write("file.bin", bytes)) {}
  VORNFilePath Path() const { return VORNFilePath(path_); }

 private:
  ScratchDirectory directory_;
  std::filesystem::path path_;
};

}  // namespace vornug::test
