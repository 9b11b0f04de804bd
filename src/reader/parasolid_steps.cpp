// The data reader's Parasolid steps and the section entry's extraction, over the Parasolid sections of the file area.

#include <memory>

#include "file/parasolid_sections.h"
#include "platform/base/temporary_file.h"
#include "file/mem_stream.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

// The stream, generic header, directory and path go in as pointers to the reader's own members, so
// the result must not outlive the reader. The header pointer stays null until a generic header has
// been kept.
vornug::ParasolidSource VORNUgDataReader::GetParasolidSource() {
  return vornug::ParasolidSource{stream_.get(), GetVersion(),  compressed_, hasGenericHeader_ ? &genericHeader_ : nullptr,
                                 &directory_,   &filePath_};
}

bool VORNUgDataReader::WriteGenericFile(std::FILE* file, short headerLength, const unsigned char* header,
                                        long dataLength, const unsigned char* data) {
  // Checked before the casts below, as a length of -1 would turn into a huge unsigned size. A null
  // pointer is accepted with length 0.
  if (headerLength < 0 || dataLength < 0 || (headerLength > 0 && !header) || (dataLength > 0 && !data)) return false;
  return vornug::WriteGenericFile(file, {header, static_cast<std::size_t>(headerLength)},
                                  {data, static_cast<std::size_t>(dataLength)});
}

// Zero means success and 1 a failed extraction, but a null reader also gives 0.
int VORNUgPrtSectionInfo::ReadGenericFile(VORNUgDataReader* reader) {
  if (!reader) return 0;
  return vornug::ExtractSection(reader->GetParasolidSource(), *this, reader->GetParasolidFiles()) ? 0 : 1;
}

bool VORNUgPrtSectionInfo::SaveGenericDataToFile(VORNUgDataReader* reader, const VORNFilePath& path, bool& partition) {
  if (!reader) return false;
  return vornug::SaveSectionToFile(reader->GetParasolidSource(), *this, path, partition);
}

// Extracts only when no temporary file path is held yet; `out` and `partition` stay untouched on
// failure.
bool VORNUgPrtSectionInfo::GetLinkedParasolidStream(VORNUgDataReader* reader, VORNFilePath& out, bool& partition) {
  VORNFilePath own;
  if (GetTempFilePath(own) != 0 && ReadGenericFile(reader) != 0) return false;
  // Asked again because a result of 0 above does not prove that a file was made.
  if (GetTempFilePath(own) != 0) return false;
  out = own;
  partition = IsPartitionPresent();
  return true;
}
