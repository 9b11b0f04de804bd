// Diagnostic dumps of the reader. They run only while the dump switch is on, and the section objects and directory
// entries write them through the dump files, into the directory the caller named; never beside the part file.

#include "file/section_info.h"
#include "vornug/engine/system.h"
#include "vornug/file/mem_stream.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

namespace {

bool DumpsOn() { return VORNUgSystem::Instance.IsDebugDumpEnabled(); }

}  // namespace

void VORNUgDataReader::DumpCurrentSection() {
  if (current_) current_->Dump(filePath_);
}

void VORNUgDataReader::DumpSectionInfo(bool force) {
  if (force || DumpsOn()) DumpCurrentSection();
}

// The KF section is loaded only for its dump; the record-manager section is current again afterwards and the stream
// reads plain.
void VORNUgDataReader::DumpKFSectionInfo() {
  if (!DumpsOn() || !LoadSection(kKf, compressed_)) return;
  SwitchSection(kKf);
  SetCompactMode(compressed_);
  if (DumpsOn()) DumpCurrentSection();
  SetCompactMode(false);
  SwitchSection(kRecordManager);
}

void VORNUgDataReader::DumpDirectoryInfo() {
  if (!DumpsOn()) return;
  for (std::size_t i = 0; i < directory_.size(); ++i) {
    if (directory_[i]) directory_[i]->Dump(filePath_, static_cast<int>(i));
  }
}
