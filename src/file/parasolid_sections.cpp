#include "file/parasolid_sections.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <unordered_set>

#include "file/generic_header.h"
#include "platform/base/diagnostics.h"
#include "platform/base/inflate.h"
#include "platform/base/number_format.h"

namespace vornug {

namespace {

// Uncompressed data is copied in pieces of at most this many bytes.
constexpr std::size_t kCopyPiece = 100'000'000;
// A body on a layer outside 1 .. 256 does not share the file another section's data was extracted to.
constexpr int kFirstLayer = 1;
constexpr int kLastLayer = 256;
// Generic-data sections on this layer or above are not extracted for a component.
constexpr int kComponentLayerLimit = 258;
// The transmit header of a version-10 part ends this many bytes after its end marker.
constexpr long kV10HeaderTail = 81;

// Generic headers and Parasolid data are read with compact mode off; the mode the stream had comes back after.
class PlainReads {
 public:
  explicit PlainReads(VORNUgMemStream& stream) : stream_(stream), compact_(stream.IsCompressed()) {
    stream_.SetCompressedFlag(false);
  }
  ~PlainReads() { stream_.SetCompressedFlag(compact_); }
  PlainReads(const PlainReads&) = delete;
  PlainReads& operator=(const PlainReads&) = delete;

 private:
  VORNUgMemStream& stream_;
  bool compact_;
};

std::string Where(const VORNUgPrtSectionInfo& entry) {
  return "Parasolid data of section " + VORNNumberFormat::Int(entry.GetID()) + " at offset " +
         VORNNumberFormat::Int(static_cast<int>(entry.GetSectionOffset()));
}

void Warn(const VORNUgPrtSectionInfo& entry, const std::string& what) {
  VORNDiagnostics::Instance().Warning(Where(entry) + ": " + what);
}

// Data the file holds for a body that could not be read or written: the body is missing from the result.
void Lose(const VORNUgPrtSectionInfo& entry, const std::string& what) {
  VORNDiagnostics::Instance().Loss(Where(entry) + ": " + what + "; no body from this section");
}

bool WriteAll(std::FILE* file, const std::uint8_t* data, std::size_t size) {
  return size == 0 || std::fwrite(data, 1, size, file) == size;
}

bool OnSharedLayer(const VORNUgPrtSectionInfo& entry) {
  return entry.GetLayerNum() >= kFirstLayer && entry.GetLayerNum() <= kLastLayer;
}

VORNUgPrtSectionInfo* FindLinkedSection(VORNUgSectionDirectory& directory, int id) {
  for (const auto& candidate : directory) {
    if (candidate->GetID() == id && candidate->IsGenericDataSection()) return candidate.get();
  }
  return nullptr;
}

std::unique_ptr<VORNTemporaryFile> NewTemporaryFile(const ParasolidSource& source) {
  // The file is named after the part in messages only, by the part's file name.
  static const VORNFilePath kNoPart;
  return std::make_unique<VORNTemporaryFile>(source.partPath ? *source.partPath : kNoPart, __FILE__, __LINE__);
}

}  // namespace

void ParasolidFiles::Add(std::unique_ptr<VORNTemporaryFile> file) {
  if (file) files.push_back(std::move(file));
}

void ParasolidFiles::Clear() {
  files.clear();
  v10StreamPath = VORNFilePath();
}

bool SelectSections(VORNUgSectionDirectory& directory, const SelectionRules& rules) {
  bool any = false;
  for (const auto& entry : directory) {
    bool take = false;
    if (rules.version == 11 && entry->GetID() == 2) {
      // Every body of such a part lies in section 2.
      take = true;
    } else if (!entry->IsRestorablePart() || entry->GetLayerNum() == -1) {
      // Not worth extracting, or no solid-body record placed the section on a layer.
      take = false;
    } else if (rules.takeAll) {
      take = true;
    } else {
      take = (!rules.visibleLayerOnly || entry->GetLayerVisibility()) && (rules.translateHidden || !entry->IsBlanked());
    }
    if (take) {
      entry->SelectForRestoration(true);
      any = true;
    }
  }
  return any;
}

bool ReadFirstGenericHeader(VORNUgMemStream& stream, VORNUgSectionDirectory& directory, int version,
                            std::vector<std::uint8_t>& text) {
  const PlainReads plain(stream);
  stream.SetOffsetAt(0);
  for (const auto& entry : directory) {
    if (!entry->IsGenericDataSection()) continue;
    std::vector<std::uint8_t> kept;
    ReadGenericHeaderFields(*entry, stream, version, true, &kept);
    if (!kept.empty()) {
      text = std::move(kept);
      return true;
    }
  }
  return false;
}

bool WriteSectionData(const ParasolidSource& source, VORNUgPrtSectionInfo& entry, std::FILE* file, bool& partition) {
  partition = entry.GetType() == kSectionPSPartition;
  // A section without a generic header holds records, not Parasolid data.
  if (!source.stream || !file || !entry.IsGenericDataSection()) return false;
  VORNUgMemStream& stream = *source.stream;
  const PlainReads plain(stream);
  if (entry.GetSectionOffset() >= stream.GetLength()) {
    Lose(entry, "it lies past the part stream's end at " + VORNNumberFormat::Int(stream.GetLength()));
    return false;
  }
  ReadGenericHeaderFields(entry, stream, source.version, false, nullptr);

  const int size = entry.GetSize();
  if (size <= 0) return false;  // the section holds no data of its own; its links may
  const int start = stream.GetOffset();
  if (size > stream.BytesLeft()) {
    Lose(entry, VORNNumberFormat::Int(size) + " bytes of data from offset " + VORNNumberFormat::Int(start) +
                    " run past the stream's end at " + VORNNumberFormat::Int(stream.GetLength()));
    return false;
  }

  // Parts of newer releases keep no generic header text: their Parasolid data carries its own, and is written alone.
  std::span<const std::uint8_t> header;
  if (source.header) header = *source.header;
  bool written = true;

  const std::uint8_t* data = stream.GetBuffer().data() + start;
  if (source.compressed) {
    // A compressed part stores its Parasolid data as a zlib stream, whose first byte is 'x'.
    if (data[0] != 'x') {
      Lose(entry, "the data of a compressed part is not a zlib stream");
      return false;
    }
    // The header text goes out in one write with the first inflated piece, straight to the descriptor: the file is
    // closed or emptied next, so the handle is not told where the descriptor now stands.
    if (std::fflush(file) != 0) {
      Lose(entry, "the inflated data could not be written");
      return false;
    }
    const VORNInflate::Result result =
        VORNInflate::InflateToDescriptor(data, static_cast<std::size_t>(size), fileno(file), header);
    if (!result.IsSuccess()) {
      Lose(entry, result.status == VORNInflate::Status::kWriteFailed ? "the inflated data could not be written"
                                                                     : "the data does not inflate");
      return false;
    }
  } else {
    written = WriteAll(file, header.data(), header.size());
    std::size_t total = 0;
    while (total < static_cast<std::size_t>(size)) {
      const std::size_t piece = std::min(kCopyPiece, static_cast<std::size_t>(size) - total);
      const std::size_t put = std::fwrite(data + total, 1, piece, file);
      total += put;
      if (put != piece) break;
    }
    if (total != static_cast<std::size_t>(size)) {
      Lose(entry, "only " + std::to_string(total) + " of " + VORNNumberFormat::Int(size) + " bytes could be written");
      return false;
    }
  }
  return written;
}

bool WriteGenericFile(std::FILE* file, std::span<const std::uint8_t> header, std::span<const std::uint8_t> data) {
  if (!file) return false;
  const bool headerWritten = WriteAll(file, header.data(), header.size());
  return WriteAll(file, data.data(), data.size()) && headerWritten;
}

bool ExtractSection(const ParasolidSource& source, VORNUgPrtSectionInfo& entry, ParasolidFiles& files) {
  // Without a stream there is nothing to write, and an empty file would pass for the section's data.
  if (!source.stream) return true;
  auto temp = NewTemporaryFile(source);
  if (!temp->IsValid()) return false;
  entry.clearPSEntityIDList();

  bool partition = false;
  if (WriteSectionData(source, entry, temp->GetFile(), partition) && temp->Close()) {
    entry.SetTempFilePathExternally(temp->GetPath());
    entry.SetIsPartitionPresent(partition);
    files.Add(std::move(temp));
    return true;
  }

  // Neither the section nor a section it links to holds data: nothing is lost, but no body comes from it.
  const auto holdsNone = [&entry] {
    if (entry.GetSize() <= 0) Warn(entry, "the generic header gives no data, so no body comes from this section");
    return true;
  };
  // The section's data may lie in the section its header links to, and that one's in the next; every section on the
  // way is visited once, and one file serves them all.
  if (!source.directory) return holdsNone();
  std::unordered_set<int> visited{entry.GetID()};
  std::vector<VORNUgPrtSectionInfo*> chain;
  VORNFilePath found;
  for (int link = entry.GetOtherPrtSectionLink(); link >= 1;) {
    VORNUgPrtSectionInfo* linked = FindLinkedSection(*source.directory, link);
    if (!linked) break;
    if (!visited.insert(link).second) {
      Lose(entry, "its linked sections form a cycle at section " + VORNNumberFormat::Int(link));
      break;
    }
    chain.push_back(linked);
    VORNFilePath existing;
    if (linked->GetTempFilePath(existing) == 0) {
      if (OnSharedLayer(entry)) {
        found = existing;
        partition = linked->IsPartitionPresent();
      }
      break;
    }
    if (!temp->Truncate()) break;
    if (WriteSectionData(source, *linked, temp->GetFile(), partition)) {
      if (temp->Close()) found = temp->GetPath();
      break;
    }
    link = linked->GetOtherPrtSectionLink();
  }
  if (found.IsEmpty()) return holdsNone();

  // Each section on the way takes the ids of the sections behind it; the extracted one takes them all.
  std::unordered_set<int> ids;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (const int id : (*it)->getPSEntityIDList()) ids.insert(id);
    for (const int id : ids) (*it)->insertPSEntityID(id);
    (*it)->SetTempFilePathExternally(found);
    (*it)->SetIsPartitionPresent(partition);
  }
  for (const int id : ids) entry.insertPSEntityID(id);
  entry.SetTempFilePathExternally(found);
  entry.SetIsPartitionPresent(partition);
  if (found == temp->GetPath()) files.Add(std::move(temp));
  return true;
}

bool SaveSectionToFile(const ParasolidSource& source, VORNUgPrtSectionInfo& entry, const VORNFilePath& path,
                       bool& partition) {
  if (!path.IsValid() || !source.stream) return false;
  // Only a file made here is written: an existing file, or a link in its place, is never opened.
  const int fd = open(path.Native().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    Lose(entry, "the file " + path.Native().string() + " could not be created: " + std::strerror(errno));
    return false;
  }
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    close(fd);
    unlink(path.Native().c_str());
    return false;
  }
  bool written = WriteSectionData(source, entry, file, partition);
  written = std::fflush(file) == 0 && written;
  written = std::fclose(file) == 0 && written;
  if (!written) unlink(path.Native().c_str());
  return written;
}

void ExtractSectionsOfComponent(const ParasolidSource& source, ParasolidFiles& files,
                                const std::function<bool(int ugBodyId)>& isAssemblyCutMember) {
  if (!source.directory) return;
  for (const auto& entry : *source.directory) {
    const bool selected =
        entry->IsSelectedPart() && ((entry->IsGenericDataSection() && entry->GetLayerNum() < kComponentLayerLimit) ||
                                    entry->GetType() == kSectionPSSheet);
    const bool cut = entry->GetType() == kSectionParasolid && isAssemblyCutMember &&
                     isAssemblyCutMember(entry->GetUgBodyID());
    if (selected || cut) ExtractSection(source, *entry, files);
  }
}

bool ExtractV10Stream(VORNUgMemStream& stream, const VORNFilePath& partPath, ParasolidFiles& files) {
  const PlainReads plain(stream);
  const long start = stream.searchFrom("**ABC", 0, false);
  // The data's offset and size stand in the six bytes before the header text.
  if (start < 6) return false;
  stream.SetOffsetAt(start - 6);
  std::int16_t dataOffset = 0;
  std::int32_t dataSize = 0;
  if (!stream.ExtractShort(dataOffset) || !stream.ExtractInt(dataSize)) return false;
  const long end = stream.searchFrom("**END_OF_HEADER**", start, false);
  if (end < 0) return false;
  const long headerLength = end - start + kV10HeaderTail;
  const long length = stream.GetLength();
  const long dataStart = start + dataOffset;
  if (start + headerLength > length || dataOffset < 0 || dataSize < 0 || dataStart + dataSize > length) {
    VORNDiagnostics::Instance().Warning("embedded Parasolid stream at offset " + std::to_string(start) +
                                        ": its header or data runs past the stream's end at " +
                                        std::to_string(length));
    return false;
  }

  auto temp = std::make_unique<VORNTemporaryFile>(partPath, __FILE__, __LINE__);
  if (!temp->IsValid()) return false;
  const std::uint8_t* bytes = stream.GetBuffer().data();
  const bool written =
      WriteGenericFile(temp->GetFile(), {bytes + start, static_cast<std::size_t>(headerLength)},
                       {bytes + dataStart, static_cast<std::size_t>(dataSize)});
  if (!temp->Close() || !written) return false;
  files.v10StreamPath = temp->GetPath();
  files.Add(std::move(temp));
  return true;
}

}  // namespace vornug
