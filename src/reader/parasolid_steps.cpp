// The data reader's Parasolid steps and the section entry's extraction, over the Parasolid sections of the file area.

#include <memory>

#include "file/parasolid_sections.h"
#include "platform/base/temporary_file.h"
#include "vornug/file/mem_stream.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

vornug::ParasolidSource VORNUgDataReader::GetParasolidSource() {
  return vornug::ParasolidSource{stream_.get(), GetVersion(),  compressed_, hasGenericHeader_ ? &genericHeader_ : nullptr,
                                 &directory_,   filePath_};
}

void VORNUgDataReader::AddParasolidStreams(VORNTemporaryFile* file) {
  parasolid_files_->Add(std::unique_ptr<VORNTemporaryFile>(file));
}

UgPrtError VORNUgDataReader::SelectForRestoration() {
  const vornug::SelectionRules rules = vornug::SelectionRulesFromOptions(GetVersion(), componentReader_);
  return vornug::SelectSections(directory_, rules) ? UgPrtError::kSuccess : UgPrtError::kNoSectionSelected;
}

UgPrtError VORNUgDataReader::RestoreGenericParts() { return ReadGenericHeader(); }

// The first generic header text of the directory's generic-data sections is kept for every extracted Parasolid file;
// a kept text is never replaced. Its length is kept whole, also for texts of 32768 bytes and more.
UgPrtError VORNUgDataReader::ReadGenericHeader() {
  if (hasGenericHeader_) return UgPrtError::kSuccess;
  if (!stream_) return UgPrtError::kNoGenericHeader;
  std::vector<std::uint8_t> text;
  if (!vornug::ReadFirstGenericHeader(*stream_, directory_, GetVersion(), text)) return UgPrtError::kNoGenericHeader;
  SetGenericHeader(text.data(), static_cast<int>(text.size()));
  return UgPrtError::kSuccess;
}

bool VORNUgDataReader::ExtractV10GenericData() {
  if (!stream_) return false;
  if (!vornug::ExtractV10Stream(*stream_, filePath_, *parasolid_files_)) return false;
  v10StreamPath_ = parasolid_files_->v10StreamPath;
  return true;
}

bool VORNUgDataReader::WriteGenericFile(std::FILE* file, short headerLength, const unsigned char* header,
                                        long dataLength, const unsigned char* data) {
  if (headerLength < 0 || dataLength < 0 || (headerLength > 0 && !header) || (dataLength > 0 && !data)) return false;
  return vornug::WriteGenericFile(file, {header, static_cast<std::size_t>(headerLength)},
                                  {data, static_cast<std::size_t>(dataLength)});
}

VORNResult VORNUgDataReader::SaveAllGenericDataToFile(VORNUgDocument* document) {
  if (!document) return kVORNNoProcesser;
  // GAP(processer): the document's processer must exist and be initialised (VORNUgDocument::GetUgProcesser,
  // VORNUgProcesser::IsProcesserInitialized), else 0x1000001; until the processer exists every document passes.
  // GAP(assembly-cuts): a "Parasolid" section is also extracted when its body is a member of an assembly cut
  // (IsBodyAMemberOfAssemblyCut); until assembly cuts are read no body is.
  vornug::ExtractSectionsOfComponent(GetParasolidSource(), *parasolid_files_, nullptr);
  return kVORNSuccess;
}

int VORNUgPrtSectionInfo::ReadGenericFile(VORNUgDataReader* reader) {
  if (!reader) return 0;
  return vornug::ExtractSection(reader->GetParasolidSource(), *this, reader->Parasolid()) ? 0 : 1;
}

bool VORNUgPrtSectionInfo::SaveGenericDataToFile(VORNUgDataReader* reader, const VORNFilePath& path, bool& partition) {
  if (!reader) return false;
  return vornug::SaveSectionToFile(reader->GetParasolidSource(), *this, path, partition);
}

bool VORNUgPrtSectionInfo::GetLinkedParasolidStream(VORNUgDataReader* reader, VORNFilePath& out, bool& partition) {
  VORNFilePath own;
  if (GetTempFilePath(own) != 0 && ReadGenericFile(reader) != 0) return false;
  if (GetTempFilePath(own) != 0) return false;
  out = own;
  partition = IsPartitionPresent();
  return true;
}
