#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/base/file_path.h"
#include "platform/base/temporary_file.h"
#include "file/mem_stream.h"
#include "vornug/file/section_entry.h"

namespace vornug {

// The Parasolid temporary files of one reader and the file of a version-10 part's embedded stream. The reader owns
// it; the files are removed when it goes.
struct ParasolidFiles {
  std::vector<std::unique_ptr<VORNTemporaryFile>> files;
  VORNFilePath v10StreamPath;

  // Takes the file over; it lives as long as this.
  void Add(std::unique_ptr<VORNTemporaryFile> file);
  void Clear();
};

// What extracting a section's Parasolid data reads of the part.
struct ParasolidSource {
  VORNUgMemStream* stream = nullptr;
  int version = -1;
  // The part's record-manager section uses the compact encoding: its Parasolid data is stored deflated.
  bool compressed = false;
  // The generic header text the part keeps; null when it keeps none.
  const std::vector<std::uint8_t>* header = nullptr;
  VORNUgSectionDirectory* directory = nullptr;
  // The part file, named in messages only; null when none is named. It outlives the source.
  const VORNFilePath* partPath = nullptr;
};

// What decides which sections are extracted.
struct SelectionRules {
  int version = -1;
  bool visibleLayerOnly = false;
  bool translateHidden = false;
  // Every restorable section on a layer is taken: the part is an assembly's component, or a configuration is named.
  bool takeAll = false;
};

// Marks the sections to extract; true when at least one was marked.
bool SelectSections(VORNUgSectionDirectory& directory, const SelectionRules& rules);

// Walks the generic headers of the generic-data sections in directory order until one has a text, which goes into
// `text`; false when none has. The stream's compact mode is off meanwhile and restored after.
bool ReadFirstGenericHeader(VORNUgMemStream& stream, VORNUgSectionDirectory& directory, int version,
                            std::vector<std::uint8_t>& text);

// Writes the generic header text and then the section's Parasolid data (inflated when the part is compressed) into
// the open file, after walking the section's generic header into the entry; a part that keeps no header text gets
// the data alone. False when the section has no data, its data runs past the stream, a compressed section does not
// hold a zlib stream that inflates whole, any byte could not be written, or the section is no generic-data section.
// `partition` tells whether the data came from a partition section. Inflated data goes to the file's descriptor past
// the handle, whose position is then out of date: the file is closed, or emptied with its position reset, next.
bool WriteSectionData(const ParasolidSource& source, VORNUgPrtSectionInfo& entry, std::FILE* file, bool& partition);

// Writes the header bytes and then the data bytes; false without a file or when any byte was not written.
bool WriteGenericFile(std::FILE* file, std::span<const std::uint8_t> header, std::span<const std::uint8_t> data);

// Extracts a section into a new temporary file that `files` keeps, and records the file in the entry. When the
// section's own data cannot be written, the data of the section its header links to is taken, following further
// links with a visited set; the one file then serves every section on the way. False when no temporary file could
// be had; a section that could not be extracted is left without a file, and true is returned.
bool ExtractSection(const ParasolidSource& source, VORNUgPrtSectionInfo& entry, ParasolidFiles& files);

// Writes the section's data into a new file at `path`, which must not exist yet; a file left half-written is removed.
// False for an empty path, a path that exists, no stream, or a failed write.
bool SaveSectionToFile(const ParasolidSource& source, VORNUgPrtSectionInfo& entry, const VORNFilePath& path,
                       bool& partition);

// Extracts every selected generic-data section on a layer below 258, every selected "PS Sheet" section, and every
// "Parasolid" section whose body is a member of an assembly cut.
void ExtractSectionsOfComponent(const ParasolidSource& source, ParasolidFiles& files,
                                const std::function<bool(int ugBodyId)>& isAssemblyCutMember);

// The embedded Parasolid stream of a version-10 part: the transmit header text from "**ABC" to 81 bytes past the
// first "**END_OF_HEADER**" after it, then the data that the two numbers before "**ABC" place and size. The file
// goes into `files` and its path into `files.v10StreamPath`. False when the stream holds no such data or a write
// failed.
bool ExtractV10Stream(VORNUgMemStream& stream, const VORNFilePath& partPath, ParasolidFiles& files);

}  // namespace vornug
