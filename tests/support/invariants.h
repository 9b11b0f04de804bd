#pragma once

// One checker for anything the reader opened, whatever the input: the corpus test, the damage sweep and the fuzzer
// all open a file with OpenPart and hand the result to CheckInvariants. The checks are those that hold for every
// input, damaged or not: offsets inside the stream, counts that agree with each other, positions ascending inside
// their section, links and class indices in range. A violation is a fault of the reader, never of the file.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "file/identity.h"
#include "file/section_info.h"
#include "file/mem_stream.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

namespace vornug::test {

// What the reader made of one part file.
struct OpenedPart {
  std::filesystem::path path;
  // The data reader of the file, as a document makes it.
  std::unique_ptr<VORNUgDataReader> reader;
  // The reader's part stream ("UG_PART", or the whole file when no container delivered one).
  VORNUgMemStream* stream = nullptr;
  // The container's "UGII" stream; null when the container has no parser, empty when it has no such stream.
  std::unique_ptr<VORNUgMemStream> ugii;
  // The container the reader took the file for: "SPLMSSTR", "OLE" or "bare".
  std::string container;
  // The identity block read once more from the reader's stream: the raw version is not the reader's to hand out.
  PartIdentity identity;
  // The reader's section directory (empty without a reader).
  const VORNUgSectionDirectory* directory = nullptr;
  // The reader's object-model sections that loaded, by kind: the record-manager section as the reader loaded it,
  // the others loaded as its parse steps load them.
  std::map<int, VORNUgSectionInfo*> sections;
};

// Opens the file the way the reader does. Never throws for the file's content.
OpenedPart OpenPart(const std::filesystem::path& path);

// The violations found, one line each; empty when every invariant holds. `wellFormed` adds what holds of an
// undamaged file: objects in ascending order inside their sections, counts that add up to the header's, every
// section and generic header inside the stream.
std::vector<std::string> CheckInvariants(const OpenedPart& part, bool wellFormed = false);

// The container the reader takes a file for: a compound file, a stream directory, or neither.
std::string ContainerOf(const std::filesystem::path& path);

}  // namespace vornug::test
