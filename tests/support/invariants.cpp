#include "support/invariants.h"

#include <cstring>
#include <fstream>
#include <sstream>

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

void CheckSection(const VORNUgSectionInfo& s, long streamLength, Violations& out) {
  const int kind = s.GetKind();
  if (s.GetDataStart() < 0 || s.GetDataStart() > s.GetSectionEnd() || s.GetSectionEnd() > streamLength) {
    out.Add("section ", kind, " from ", s.GetDataStart(), " to ", s.GetSectionEnd(), " in a stream of ", streamLength);
  }
  // Every table the file's counts size holds no more entries than the stream has four-byte words.
  const auto words = static_cast<std::size_t>(streamLength / 4);
  if (s.GetObjectPositions().size() > words || static_cast<std::size_t>(s.GetNoOfRmObjectIds()) > words ||
      s.GetExternalReferences().size() > words || static_cast<std::size_t>(s.GetClassCount()) > words) {
    out.Add("section ", kind, " tables larger than the stream");
  }
  long total = 0;
  for (int c = 0; c < s.GetClassCount(); ++c) {
    const int count = s.GetNoOfObjectsOfClass(c);
    if (count < 0) out.Add("section ", kind, " class ", c, " count ", count);
    int n = 0;
    long start = 0, end = 0;
    for (int i = 0; s.GetObjectBounds(c, i, n, start, end); ++i) {
      if (n != total + i || s.ClassOfObject(n) != c) out.Add("section ", kind, " object ", n, " numbered out of step");
      if (start < s.GetDataStart() || start > end || end > s.GetSectionEnd()) {
        out.Add("section ", kind, " object ", n, " from ", start, " to ", end);
        break;
      }
    }
    total += count;
  }
  if (total != static_cast<long>(s.GetObjectPositions().size())) {
    out.Add("section ", kind, " counts ", total, " objects for ", s.GetObjectPositions().size(), " positions");
  }
  if (s.GetNoOfObjectLinks() < 0) out.Add("section ", kind, " links ", s.GetNoOfObjectLinks());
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
  if (part.stream->IsStreamValid()) ReadUgIIData(*part.stream, file, part.identity);
  const int version = part.identity.versionIndex;
  if (version == -1 || version == 10) return part;
  ReadSectionInfo(*part.stream, version, part.directory);
  // The file counts as compressed when its record-manager section is; the occurrence section decides for itself.
  bool fileCompressed = false;
  for (const int kind : {VORNUgSectionInfo::kRecordManager, VORNUgSectionInfo::kCMOD, VORNUgSectionInfo::kESS,
                         VORNUgSectionInfo::kOccurrence, VORNUgSectionInfo::kKF}) {
    auto section = std::make_unique<VORNUgSectionInfo>(kind);
    const bool flag = kind != VORNUgSectionInfo::kRecordManager && kind != VORNUgSectionInfo::kOccurrence && fileCompressed;
    if (!section->Load(part.stream.get(), part.directory, version, kind, flag)) continue;
    if (kind == VORNUgSectionInfo::kRecordManager) fileCompressed = section->IsCompressed();
    section->ReadExternalReferences();
    part.sections.emplace(kind, std::move(section));
  }
  return part;
}

std::vector<std::string> CheckInvariants(const OpenedPart& part) {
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
  for (const auto& [kind, section] : part.sections) CheckSection(*section, part.stream->GetLength(), out);
  return out.Take();
}

}  // namespace vornug::test
