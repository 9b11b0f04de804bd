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

class Violations {
 public:
  explicit Violations(const std::filesystem::path& path) : path_(path.filename().string()) {}
  template <class... T>
  void Add(const T&... parts) {
    std::ostringstream line;
    line << path_ << ": ";
    (line << ... << parts);
    lines_.push_back(line.str());
  }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::string path_;
  std::vector<std::string> lines_;
};

void CheckStream(const VORNUgMemStream& s, const char* name, std::uintmax_t fileSize, Violations& out) {
  if (s.GetOffset() < 0 || s.GetOffset() > s.GetLength()) {
    out.Add(name, " stream offset ", s.GetOffset(), " outside its length ", s.GetLength());
  }
  // A stream holds bytes of the file: a container that names more cannot make it larger than the file.
  if (static_cast<std::uintmax_t>(s.GetLength()) > fileSize) {
    out.Add(name, " stream of ", s.GetLength(), " bytes from a file of ", fileSize);
  }
}

bool IsKnownIndex(int index) { return index == -1 || (index >= 9 && index <= 50 && index != 22 && index != 23); }

void CheckIdentity(const OpenedPart& part, Violations& out) {
  const PartIdentity& id = part.identity;
  if (!IsKnownIndex(id.versionIndex)) out.Add("version index ", id.versionIndex, " is none the table gives");
  if (id.versionIndex != -1 && !id.found) out.Add("version index ", id.versionIndex, " without an identity block");
  // Whatever the unit code, lengths convert by one of the two factors: never by zero.
  const double factor = id.inch ? kInchesPerMetre : kMillimetresPerMetre;
  if ((id.inch != 0 && id.inch != 1) || id.unitFactor != factor) {
    out.Add("unit ", id.inch, " with factor ", id.unitFactor);
  }
  const int type = part.stream->GetFileType();
  if (type != VORNMemStream::kUnix && type != VORNMemStream::kWindows) out.Add("byte order ", type);
}

void CheckDirectory(const OpenedPart& part, bool wellFormed, Violations& out) {
  const long length = part.stream->GetLength();
  // Every entry took at least four words of the stream.
  if (static_cast<long>(part.directory.size()) > length / 16) {
    out.Add("directory of ", part.directory.size(), " entries in a stream of ", length, " bytes");
  }
  for (std::size_t i = 0; i < part.directory.size(); ++i) {
    const auto& entry = part.directory[i];
    if (!entry) {
      out.Add("directory entry ", i, " missing");
      continue;
    }
    if (!entry->IsGenericDataSection()) continue;
    if (entry->GetHeaderSize() < -1 || entry->GetHeaderSize() > 0xFFFF) {
      out.Add("section ", entry->GetID(), ": header size ", entry->GetHeaderSize());
    }
    if (static_cast<long>(entry->getPSEntityIDList().size()) > length / 4) {
      out.Add("section ", entry->GetID(), ": ", entry->getPSEntityIDList().size(), " entity ids");
    }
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
  if (s.GetDataStart() < 0 || s.GetDataStart() > length || s.GetSectionEnd() < s.GetDataStart() ||
      s.GetSectionEnd() > length) {
    out.Add("section ", kind, ": data from ", s.GetDataStart(), " to ", s.GetSectionEnd(), " in a stream of ", length);
  }

  std::int64_t total = 0;
  for (int c = 0; c < classes; ++c) {
    const int count = counts[static_cast<std::size_t>(c)];
    if (count < 0) out.Add("section ", kind, ": class ", c, " counts ", count);
    total += count;
    // A name found twice answers with its first class.
    const int index = s.GetClassIndex(names[static_cast<std::size_t>(c)]);
    if (index < 0 || index > c || names[static_cast<std::size_t>(index)] != names[static_cast<std::size_t>(c)]) {
      out.Add("section ", kind, ": class ", c, " looked up as ", index);
    }
  }
  if (total != static_cast<std::int64_t>(positions.size())) {
    out.Add("section ", kind, ": counts add up to ", total, " objects but ", positions.size(), " positions");
  }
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
      if (!s.GetObjectBounds(c, i, n, start, end)) {
        out.Add("section ", kind, ": no bounds for object ", i, " of class ", c);
        continue;
      }
      if (s.ClassOfObject(n) != c) out.Add("section ", kind, ": object ", n, " of class ", c, " found in ", s.ClassOfObject(n));
      if (start < s.GetDataStart() || start > s.GetSectionEnd() || end < s.GetDataStart() || end > s.GetSectionEnd()) {
        out.Add("section ", kind, ": object ", n, " from ", start, " to ", end, " outside the section's ",
                s.GetDataStart(), " to ", s.GetSectionEnd());
      }
      if (wellFormed && (start < previous || end < start)) {
        out.Add("section ", kind, ": object ", n, " from ", start, " to ", end, " after one at ", previous);
      }
      previous = start;
    }
  }
  // Lookups on any number, in range or not, answer within their ranges.
  const int links = s.GetNoOfObjectLinks();
  const int step = std::max(1, links / 64);
  for (long long n = -2; n <= static_cast<long long>(links) + 1; n += step) {
    const int number = static_cast<int>(n);
    const int c = s.ClassOfObject(number);
    if (c < -1 || c >= classes) out.Add("section ", kind, ": object ", number, " of class ", c);
    // An uncompressed link counts external references from the number of object positions; a compressed one from 0.
    const int k = number - static_cast<int>(positions.size());
    const int id = s.GetExternalReferenceId(s.IsCompressed() ? k : number);
    if (id != -1 && (k < 0 || k >= s.GetNoOfExternalReferences())) {
      out.Add("section ", kind, ": link ", number, " names external reference id ", id);
    }
  }
  if (wellFormed && total != s.GetObjectCount()) {
    out.Add("section ", kind, ": class counts add up to ", total, ", the header says ", s.GetObjectCount());
  }
}

}  // namespace

std::string ContainerOf(const std::filesystem::path& path) {
  if (VORNStorage::IsStorageFile(VORNFilePath(path))) return "OLE";
  std::vector<std::uint8_t> block(8192);
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()));
  VORNUgFileReader reader;
  return reader.ParseDirectory(block.data(), static_cast<std::size_t>(in.gcount())) ? "SPLMSSTR" : "bare";
}

OpenedPart OpenPart(const std::filesystem::path& path) {
  OpenedPart part;
  part.path = path;
  part.container = ContainerOf(path);
  const VORNFilePath file(path);
  part.stream = std::make_unique<VORNUgMemStream>(file, "UG_PART");
  part.ugii = part.stream->GetStream(file, "UGII");
  if (!part.stream->IsStreamValid()) return part;
  ReadUgIIData(*part.stream, file, part.identity);
  const int version = part.identity.versionIndex;
  if (!part.identity.found || version == -1 || version == 10) return part;

  ReadSectionInfo(*part.stream, version, part.directory);
  for (const auto& entry : part.directory) {
    if (entry && entry->IsGenericDataSection()) {
      ReadGenericHeaderFields(*entry, *part.stream, version, false, nullptr);
    }
  }
  // The record-manager section first: the file's compressed flag comes from it.
  for (const int kind : {VORNUgSectionInfo::kRecordManager, VORNUgSectionInfo::kCMOD, VORNUgSectionInfo::kESS,
                         VORNUgSectionInfo::kOccurrence, VORNUgSectionInfo::kKF}) {
    auto section = std::make_unique<VORNUgSectionInfo>(kind);
    const bool ownFlag = kind == VORNUgSectionInfo::kRecordManager || kind == VORNUgSectionInfo::kOccurrence;
    if (section->Load(part.stream.get(), part.directory, version, kind, ownFlag ? false : part.compressed)) {
      // The table is read in the section's own mode, as the record readers find the stream.
      const bool kept = part.stream->IsCompressed();
      part.stream->SetCompressedFlag(section->IsCompressed());
      section->ReadExternalReferences();
      part.stream->SetCompressedFlag(kept);
      if (kind == VORNUgSectionInfo::kRecordManager) part.compressed = section->IsCompressed();
      part.sections.emplace(kind, std::move(section));
    }
  }
  // GAP(sections): the section directory and the object-model sections are read here once they are on main.
  return part;
}

std::vector<std::string> CheckInvariants(const OpenedPart& part, bool wellFormed) {
  Violations out(part.path);
  std::error_code ec;
  const std::uintmax_t fileSize = std::filesystem::file_size(part.path, ec);
  if (!part.stream) {
    out.Add("no part stream");
    return out.Take();
  }
  CheckStream(*part.stream, "part", ec ? 0 : fileSize, out);
  if (part.ugii) CheckStream(*part.ugii, "UGII", ec ? 0 : fileSize, out);
  CheckIdentity(part, out);
  CheckDirectory(part, wellFormed, out);
  for (const auto& [kind, section] : part.sections) {
    if (section) CheckSection(*section, part.stream->GetLength(), wellFormed, out);
  }
  return out.Take();
}

}  // namespace vornug::test
