/*
 * Opens a part file through the reader's own classes and checks that their answers agree with each
 * other and with the file's size. OpenPart finds the container, reads the identity, headers and
 * sections, and gathers them in an OpenedPart. CheckInvariants runs the checks over it and returns
 * one line of text for each rule found broken, so an empty list means that none was. Some rules,
 * such as objects lying in rising order, are asked only when wellFormed is set; the others must
 * hold for damaged input too.
 */
#include "support/invariants.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "file/generic_header.h"
#include "file/section_directory.h"
#include "platform/base/file_path.h"
#include "platform/storage/compound_file.h"
#include "vornug/file/container.h"

namespace vornug::test {

namespace {

// Collects broken rules as text, each line led by the file's name without its directories, so that
// a failing check does not stop the ones after it.
class Violations {
 public:
  explicit Violations(const std::filesystem::path& path) : path_(path.filename().string()) {}
  // Joins the parts without separators, so the callers write the spaces into their texts. A part
  // can be of any type that an ostream prints.
  template <class... T>
  void Add(const T&... parts) {
    std::ostringstream line;
    line << path_ << ": ";
    (line << ... << parts);
    lines_.push_back(line.str());
  }
  // Moves the lines out, so it belongs at the very end, when nothing more is added.
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::string path_;
  std::vector<std::string> lines_;
};

void CheckStream(const VORNUgMemStream& s, const char* name, std::uintmax_t fileSize, Violations& out) {
  // An offset equal to the length is allowed: the stream has then been read to its end.
  if (s.GetOffset() < 0 || s.GetOffset() > s.GetLength()) {
    out.Add(name, " stream offset ", s.GetOffset(), " outside its length ", s.GetLength());
  }
  // A stream holds bytes of the file: a container that names more cannot make it larger than the file.
  if (static_cast<std::uintmax_t>(s.GetLength()) > fileSize) {
    out.Add(name, " stream of ", s.GetLength(), " bytes from a file of ", fileSize);
  }
}

// Accepts -1, for no version, and 9 to 50 without 22 and 23. The range is written out here, so a
// change to the version table needs one here as well.
bool IsKnownIndex(int index) { return index == -1 || (index >= 9 && index <= 50 && index != 22 && index != 23); }

void CheckIdentity(const OpenedPart& part, Violations& out) {
  const PartIdentity& id = part.identity;
  if (!IsKnownIndex(id.versionIndex)) out.Add("version index ", id.versionIndex, " is none the table gives");
  // The reverse is allowed: an identity block can be found and still give no version index.
  if (id.versionIndex != -1 && !id.found) out.Add("version index ", id.versionIndex, " without an identity block");
  // Whatever the unit code, lengths convert by one of the two factors: never by zero.
  const double factor = id.inch ? kInchesPerMetre : kMillimetresPerMetre;
  // Any non-zero inch value picks the inch factor above, so a 2 has to be caught by itself. The
  // factors are compared exactly because a correct one is the very constant, not a computed value.
  if ((id.inch != 0 && id.inch != 1) || id.unitFactor != factor) {
    out.Add("unit ", id.inch, " with factor ", id.unitFactor);
  }
  const int type = part.stream->GetFileType();
  if (type != VORNMemStream::kUnix && type != VORNMemStream::kWindows) out.Add("byte order ", type);
}

// The reader says of the file what its pieces say.
void CheckReader(const OpenedPart& part, Violations& out) {
  const VORNUgDataReader& reader = *part.reader;
  const PartIdentity& id = part.identity;
  const auto rm = part.sections.find(VORNUgDataReader::kRecordManager);
  const bool rmLoaded = rm != part.sections.end();
  // Works out anew when a reader should be valid. Version index 9 needs just the identity block;
  // from 11 on the record-manager section must be loaded as well.
  const bool valid = id.found && id.versionIndex != -1 && (id.versionIndex < 11 || rmLoaded);
  if (reader.IsValid() != valid) {
    out.Add("reader ", reader.IsValid() ? "valid" : "invalid", " for identity found ", id.found, ", version index ",
            id.versionIndex, ", record-manager section ", rmLoaded ? "loaded" : "absent");
  }
  // The answers of an invalid reader are not compared any further.
  if (!reader.IsValid()) return;
  if (reader.GetVersion() != id.versionIndex) out.Add("reader version ", reader.GetVersion(), " for ", id.versionIndex);
  VORNString unit;
  const int code = reader.GetUnit(unit);
  // Code 8 must go with inches and with nothing else: comparing the two truths fails both for 8
  // with millimetres and for another code with inches.
  if ((code == 8) != (id.inch == 1) || unit != VORNString(id.inch ? "INCH" : "MM") ||
      reader.GetScaleFactor() != id.unitFactor) {
    out.Add("reader unit ", code, " ", unit.ToUtf8(), " factor ", reader.GetScaleFactor(), " for inch ", id.inch);
  }
  // rmLoaded is tested first because rm may be the map's end. Without that section the reader must
  // say uncompressed.
  if (reader.IsCompressedFile() != (rmLoaded && rm->second->IsCompressed())) {
    out.Add("reader compressed ", reader.IsCompressedFile(), " against its record-manager section");
  }
  // The reader's lookups on each section, for numbers in range and out of it, answer as the section does.
  VORNUgDataReader& lookups = *part.reader;
  // The loop below changes the reader's current section, so the one it had is kept and looked up
  // again at the end.
  VORNUgSectionInfo* const kept = lookups.GetCurrentSection();
  for (const auto& [kind, section] : part.sections) {
    lookups.SwitchSection(kind);
    const int links = section->GetNoOfObjectLinks();
    // Starts two below the valid range and may run to one past the number after the last. With 320
    // links the step is 10; with fewer than 64 it is 1 and each number is tried. The wide counter
    // keeps links + 1 from overflowing.
    for (long long n = -2; n <= static_cast<long long>(links) + 1; n += std::max(1, links / 32)) {
      const int number = static_cast<int>(n);
      if (lookups.IsValidObjectLink(number) != (number >= 0 && number < links)) {
        out.Add("section ", kind, ": reader link ", number, " valid ", lookups.IsValidObjectLink(number));
      }
      VORNString name;
      const bool found = lookups.ObjectOfClass(number, name);
      // A number past the links has no class, whatever the class counts say.
      const int c = number < links ? section->ClassOfObject(number) : -1;
      // The order matters: if found and c disagree, the first half is already true, so a c of -1
      // is not used as an index.
      if (found != (c >= 0) || (found && name != section->GetClassNames()[static_cast<std::size_t>(c)])) {
        out.Add("section ", kind, ": reader puts object ", number, " in ", name.ToUtf8(), ", the section in ", c);
      }
    }
  }
  // SwitchSection takes a kind, not a section, so the kept one is searched for among the loaded
  // ones. If it is not there, the reader stays as SwitchSection(0) leaves it.
  lookups.SwitchSection(0);
  for (const auto& [kind, section] : part.sections) {
    if (section == kept) lookups.SwitchSection(kind);
  }
}

void CheckDirectory(const OpenedPart& part, bool wellFormed, Violations& out) {
  const long length = part.stream->GetLength();
  // Every entry took at least four words of the stream.
  if (static_cast<long>(part.directory->size()) > length / 16) {
    out.Add("directory of ", part.directory->size(), " entries in a stream of ", length, " bytes");
  }
  for (std::size_t i = 0; i < part.directory->size(); ++i) {
    const auto& entry = (*part.directory)[i];
    // A null entry is reported and passed over, as the checks below dereference it.
    if (!entry) {
      out.Add("directory entry ", i, " missing");
      continue;
    }
    if (!entry->IsGenericDataSection()) continue;
    // A header size of -1 is allowed, and so is anything that fits in 16 unsigned bits.
    if (entry->GetHeaderSize() < -1 || entry->GetHeaderSize() > 0xFFFF) {
      out.Add("section ", entry->GetID(), ": header size ", entry->GetHeaderSize());
    }
    // Each id is taken to fill four bytes, so a stream of 400 bytes can hold at most 100.
    if (static_cast<long>(entry->getPSEntityIDList().size()) > length / 4) {
      out.Add("section ", entry->GetID(), ": ", entry->getPSEntityIDList().size(), " entity ids");
    }
    // A damaged directory may name any place, so this is asked of well-formed files alone. The
    // cast makes the whole sum 64 bits wide, so large offsets and sizes cannot overflow before the
    // comparison.
    if (wellFormed && (entry->GetSectionOffset() >= length || entry->GetSize() < 0 ||
                       static_cast<long long>(entry->GetSectionOffset()) + entry->GetHeaderSize() + entry->GetSize() >
                           length)) {
      out.Add("section ", entry->GetID(), " at ", entry->GetSectionOffset(), " with ", entry->GetHeaderSize(),
              " header and ", entry->GetSize(), " data bytes runs past the stream's ", length);
    }
  }
}

void CheckSection(const VORNUgSectionInfo& s, long length, bool wellFormed, Violations& out) {
  const int kind = s.GetKind();
  const auto& names = s.GetClassNames();
  const auto& counts = s.GetObjectCounts();
  const auto& positions = s.GetObjectPositions();
  const auto classes = static_cast<int>(names.size());
  // Without class names the class count is not compared.
  if (counts.size() != names.size() || (classes > 0 && s.GetClassCount() != classes)) {
    out.Add("section ", kind, ": ", classes, " class names, ", counts.size(), " counts, class count ",
            s.GetClassCount());
  }
  // Each table entry took at least a byte of the stream, each position four: no table outgrew the file.
  if (static_cast<long>(positions.size()) > length / 4 || s.GetNoOfRmObjectIds() > length / 4 || classes > length ||
      static_cast<long>(s.GetExternalReferences().size()) > length) {
    out.Add("section ", kind, ": tables of ", classes, " classes, ", positions.size(), " positions and ",
            s.GetExternalReferences().size(), " external references from a stream of ", length, " bytes");
  }
  // Start, end and stream length must not decrease in this order. Equal values pass, so a section
  // may be empty.
  if (s.GetDataStart() < 0 || s.GetDataStart() > length || s.GetSectionEnd() < s.GetDataStart() ||
      s.GetSectionEnd() > length) {
    out.Add("section ", kind, ": data from ", s.GetDataStart(), " to ", s.GetSectionEnd(), " in a stream of ", length);
  }

  // Sums in 64 bits, since damaged counts could overflow an int.
  std::int64_t total = 0;
  for (int c = 0; c < classes; ++c) {
    const int count = counts[static_cast<std::size_t>(c)];
    if (count < 0) out.Add("section ", kind, ": class ", c, " counts ", count);
    total += count;
    // A name found twice answers with its first class.
    const int index = s.GetClassIndex(names[static_cast<std::size_t>(c)]);
    // For the names A, B, A, class 2 must be looked up as 0: that is not above 2 and has the same
    // name. An index above c would mean that the first class was missed.
    if (index < 0 || index > c || names[static_cast<std::size_t>(index)] != names[static_cast<std::size_t>(c)]) {
      out.Add("section ", kind, ": class ", c, " looked up as ", index);
    }
  }
  if (total != static_cast<std::int64_t>(positions.size())) {
    out.Add("section ", kind, ": counts add up to ", total, " objects but ", positions.size(), " positions");
  }
  // Link numbers cover the objects and the external references together, so the two counts must
  // add up to all links.
  if (s.GetNoOfObjectLinks() != s.GetObjectCount() + s.GetNoOfExternalReferences()) {
    out.Add("section ", kind, ": ", s.GetNoOfObjectLinks(), " links for ", s.GetObjectCount(), " objects and ",
            s.GetNoOfExternalReferences(), " external references");
  }

  // Every object: bounds inside the section, found again under its own class.
  long previous = -1;
  for (int c = 0; c < classes; ++c) {
    for (int i = 0; i < counts[static_cast<std::size_t>(c)]; ++i) {
      int n = -1;
      long start = 0, end = 0;
      // Gives the object's number as well as its range, and the number is then looked up again, so
      // the way from class to object and the way back are checked against each other.
      if (!s.GetObjectBounds(c, i, n, start, end)) {
        out.Add("section ", kind, ": no bounds for object ", i, " of class ", c);
        continue;
      }
      if (s.ClassOfObject(n) != c) out.Add("section ", kind, ": object ", n, " of class ", c, " found in ", s.ClassOfObject(n));
      // Start and end are each tested against the section, because in a damaged file the end may
      // lie before the start. That order is asked for only below, with wellFormed.
      if (start < s.GetDataStart() || start > s.GetSectionEnd() || end < s.GetDataStart() || end > s.GetSectionEnd()) {
        out.Add("section ", kind, ": object ", n, " from ", start, " to ", end, " outside the section's ",
                s.GetDataStart(), " to ", s.GetSectionEnd());
      }
      // An equal start passes, so an object may be empty.
      if (wellFormed && (start < previous || end < start)) {
        out.Add("section ", kind, ": object ", n, " from ", start, " to ", end, " after one at ", previous);
      }
      // Moves on after a report too, so one wrong start is not held against all the objects after
      // it.
      previous = start;
    }
  }
  // Lookups on any number, in range or not, answer within their ranges.
  const int links = s.GetNoOfObjectLinks();
  // Up to 127 links each number is tried; with 640 the step is 10.
  const int step = std::max(1, links / 64);
  for (long long n = -2; n <= static_cast<long long>(links) + 1; n += step) {
    const int number = static_cast<int>(n);
    const int c = s.ClassOfObject(number);
    if (c < -1 || c >= classes) out.Add("section ", kind, ": object ", number, " of class ", c);
    // An uncompressed link counts external references from the number of object positions; a compressed one from 0.
    const int k = number - static_cast<int>(positions.size());
    // With 10 positions, link 12 is external reference 2: an uncompressed section is asked for 12,
    // a compressed one for 2.
    const int id = s.GetExternalReferenceId(s.IsCompressed() ? k : number);
    // -1 means no reference and is accepted for any number; any other id must come from an index
    // inside the table.
    if (id != -1 && (k < 0 || k >= s.GetNoOfExternalReferences())) {
      out.Add("section ", kind, ": link ", number, " names external reference id ", id);
    }
  }
  // The sum was already compared with the positions for any input. That it also equals the
  // header's own count is asked of well-formed files alone.
  if (wellFormed && total != s.GetObjectCount()) {
    out.Add("section ", kind, ": class counts add up to ", total, ", the header says ", s.GetObjectCount());
  }
}

}  // namespace

// Tries the containers in turn: OLE by the storage check, then a directory in the first 8192
// bytes, and whatever is left counts as bare.
std::string ContainerOf(const std::filesystem::path& path) {
  if (VORNStorage::IsStorageFile(VORNFilePath(path))) return "OLE";
  std::vector<std::uint8_t> block(8192);
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()));
  VORNUgFileReader reader;
  // gcount passes on the bytes really read, so a shorter file does not have the zeros behind it
  // parsed as content.
  return reader.ParseDirectory(block.data(), static_cast<std::size_t>(in.gcount())) ? "SPLMSSTR" : "bare";
}

// Returns what it has at the first step that fails, leaving the later members unset.
// CheckInvariants expects this and tests the stream and the UGII stream before using them.
OpenedPart OpenPart(const std::filesystem::path& path) {
  OpenedPart part;
  part.path = path;
  part.container = ContainerOf(path);
  const VORNFilePath file(path);
  part.reader = std::make_unique<VORNUgDataReader>(file, false);
  part.stream = part.reader->GetStream();
  // Points into the reader, so it is good only while part.reader lives.
  part.directory = &part.reader->GetSectionInfoArray();
  if (!part.stream) return part;
  part.ugii = part.stream->GetStream(file, "UGII");
  if (!part.stream->IsStreamValid()) return part;
  ReadUgIIData(*part.stream, file, part.identity);
  if (!part.reader->IsValid()) return part;
  const int version = part.reader->GetVersion();

  // The headers are read before any section is loaded here, because Load is handed this directory.
  for (const auto& entry : *part.directory) {
    if (entry && entry->IsGenericDataSection()) {
      ReadGenericHeaderFields(*entry, *part.stream, version, false, nullptr);
    }
  }
  for (const int kind : {VORNUgDataReader::kRecordManager, VORNUgDataReader::kCmod, VORNUgDataReader::kEss,
                         VORNUgDataReader::kOccurrence, VORNUgDataReader::kKf}) {
    VORNUgSectionInfo* section = part.reader->GetSectionInfo(kind);
    if (!section) continue;
    // The reader loads the record-manager section itself; the others as its parse steps do, with the file's
    // compressed flag where the section does not decide for itself. A loaded section has found its "OM".
    const bool flag = kind == VORNUgDataReader::kOccurrence ? false : part.reader->IsCompressedFile();
    const bool loaded = kind == VORNUgDataReader::kRecordManager
                            ? section->GetDataStart() > 0
                            : section->Load(part.stream, *part.directory, version, kind, flag);
    if (!loaded) continue;
    // The table is read in the section's own mode, as the record readers find the stream.
    const bool kept = part.stream->IsCompressed();
    part.stream->SetCompressedFlag(section->IsCompressed());
    section->ReadExternalReferences();
    part.stream->SetCompressedFlag(kept);
    // Only loaded sections get here, so being in the map means being loaded. CheckReader relies on
    // that for the record-manager section.
    part.sections.emplace(kind, section);
  }
  return part;
}

std::vector<std::string> CheckInvariants(const OpenedPart& part, bool wellFormed) {
  Violations out(part.path);
  // With the error code, an unreadable size does not throw. It counts as 0 below, and a stream
  // with any bytes is then reported.
  std::error_code ec;
  const std::uintmax_t fileSize = std::filesystem::file_size(part.path, ec);
  // The other checks dereference both, so this is reported alone.
  if (!part.reader || !part.stream) {
    out.Add("no reader or no part stream");
    return out.Take();
  }
  CheckStream(*part.stream, "part", ec ? 0 : fileSize, out);
  if (part.ugii) CheckStream(*part.ugii, "UGII", ec ? 0 : fileSize, out);
  CheckIdentity(part, out);
  CheckReader(part, out);
  CheckDirectory(part, wellFormed, out);
  for (const auto& [kind, section] : part.sections) {
    if (section) CheckSection(*section, part.stream->GetLength(), wellFormed, out);
  }
  return out.Take();
}

}  // namespace vornug::test
