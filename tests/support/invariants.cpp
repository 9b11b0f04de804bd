#include "support/invariants.h"

#include <cstring>
#include <fstream>
#include <sstream>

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
  // GAP(sections): the section directory and the object-model sections are read here once they are on main.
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
  return out.Take();
}

}  // namespace vornug::test
