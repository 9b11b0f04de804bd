// Diagnostic dumps of the reader. They run only while the dump switch is on, and the section objects and directory
// entries write them through the dump files, into the directory the caller named; never beside the part file.

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "file/section_directory.h"
#include "file/section_info.h"
#include "platform/base/dump_files.h"
#include "platform/base/messages.h"
#include "platform/base/number_format.h"
#include "vornug/engine/system.h"
#include "file/mem_stream.h"
#include "vornug/file/section_entry.h"
#include "vornug/reader/data_reader.h"

namespace {

bool DumpsOn() { return VORNUgSystem::Instance.IsDebugDumpEnabled(); }

}  // namespace

// Does not ask the dump switch itself: the callers decide. Without a current section nothing is
// written.
void VORNUgDataReader::DumpCurrentSection() {
  if (current_) current_->Dump(filePath_);
}

void VORNUgDataReader::DumpSectionInfo(bool force) {
  if (force || DumpsOn()) DumpCurrentSection();
}

// The KF section is loaded only for its dump; the record-manager section is current again afterwards and the stream
// reads plain.
void VORNUgDataReader::DumpKFSectionInfo() {
  // The switch is tested first, so with dumps off the section is not loaded at all. A failed load
  // returns before the section and the mode are changed here.
  if (!DumpsOn() || !LoadSection(kKf, compressed_)) return;
  SwitchSection(kKf);
  SetCompactMode(compressed_);
  if (DumpsOn()) DumpCurrentSection();
  SetCompactMode(false);
  SwitchSection(kRecordManager);
}

// An entry is dumped under its slot number. Empty slots are passed over but still counted: with
// slot 1 empty, the numbers are 0, 2, 3.
void VORNUgDataReader::DumpDirectoryInfo() {
  if (!DumpsOn()) return;
  for (std::size_t i = 0; i < directory_.size(); ++i) {
    if (directory_[i]) directory_[i]->Dump(filePath_, static_cast<int>(i));
  }
}

// Byte tables of stretches of the stream, for debugging: one row per byte offset, each column a reading that starts
// at the row's offset, tab-separated for a spreadsheet. Nothing in the reader calls them.

namespace {

// A byte as a table cell: tab, line feed and carriage return spelled out, a double quote left empty.
std::string CharCell(std::uint8_t byte) {
  switch (byte) {
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\r': return "CR";
    case '"': return "";
    // 0x41 gives "A", while 0x80 gives an empty cell; its value can still be read in the numeric
    // cell beside it.
    default: return byte >= 0x20 && byte < 0x7F ? std::string(1, static_cast<char>(byte)) : std::string();
  }
}

std::string Number(long long value) { return VORNNumberFormat::Int(value); }

std::string Real(double value) { return VORNNumberFormat::Double(value); }

}  // namespace

// A name the caller gives is returned unchanged. Otherwise object 12 of class A::B at 100 to 140
// gives "12_A__B_100_140.xls". Without a class name the two underscores stand side by side, as in
// "-1__100_140.xls".
VORNString VORNUgDataReader::GetFileNameForDataDump(long start, long end, int objectIndex, const VORNString& name,
                                                    bool withoutClassName) const {
  if (!name.IsEmpty()) return name;
  VORNString className;
  if (!withoutClassName && current_) current_->GetClassNameOfObject(objectIndex, className);
  std::string text = className.ToAscii('_');
  // Windows allows no colon in a file name, and qualified class names contain them.
  for (char& c : text) {
    if (c == ':') c = '_';
  }
  // The dump files give the file its directory; the part file's own directory is never written to.
  return VORNString(Number(objectIndex) + "_" + text + "_" + Number(start) + "_" + Number(end) + ".xls");
}

// Writes a row for each byte from start to end, both included. The last two parameters are unnamed
// and change nothing: class names and object cells come from whatever section is current, so a
// caller that wants a particular section's makes it current first.
VORNResult VORNUgDataReader::DumpData(long start, long end, const VORNString& fileName, bool, int) {
  if (!stream_) return kVORNNoDataReader;
  VORNDumpFiles::File file = VORNDumpFiles::Create(fileName.ToAscii('_'));
  if (!file) {
    VORNMessages::Error("***Error****-Unable to open output file " + fileName.ToAscii('_') + "\n");
    return kVORNCannotWrite;
  }
  VORNMessages::Information(fileName.ToAscii('_') + " - File created\n");
  const bool compact = stream_->IsCompressed();
  std::fputs(compact ? "Offset\tChar\tASCII\t\tshort\t\tUInt\t\tint\t\t\t\tExtREf\t\tIntObject\t\t\tFloat\t\tdouble\tObjectId"
                       "\tObjectClassName\tUGId\n"
                     : "Offset\tChar\tASCII\t\tshort\t\tUInt\t\tint\t\t\tFloat\t\tdouble\tObjectId\tObjectClassName\tUGId\n",
             file.get());
  // The readings below move the stream's offset. It is put back at the end, so that a dump in the
  // middle of reading does not disturb whoever reads on.
  const long kept = stream_->GetOffset();
  // In a stream of 500 bytes an end of 600 is cut to 499; an empty stream gives -1 and so no rows.
  const long last = std::min<long>(end, stream_->GetLength() - 1);
  // Object starts of the current section, for the last columns.
  std::unordered_map<long, int> objectAt;
  if (current_) {
    const auto& positions = current_->GetObjectPositions();
    // Positions count from the section's data start, rows from the stream's: with data at 1000,
    // position 24 belongs to row 1024. Of two objects at one position, emplace keeps the first.
    for (std::size_t n = 0; n < positions.size(); ++n) objectAt.emplace(current_->GetDataStart() + positions[n], static_cast<int>(n));
  }
  for (long offset = std::max<long>(start, 0); offset <= last; ++offset) {
    const std::string at = Number(offset) + "\t";
    std::string row;
    const std::uint8_t byte = stream_->GetBuffer()[static_cast<std::size_t>(offset)];
    row += at + CharCell(byte) + "\t" + at + Number(byte) + "\t";
    // A reading moves the offset on, so it is set back to the row's byte before each one.
    stream_->SetOffsetAt(offset);
    std::int16_t s = 0;
    stream_->ExtractShort(s);
    // The short is also tried as a class id. When it is none, the name cell stays empty but its
    // tab is written, which keeps the later cells in their columns.
    row += at + Number(s) + "\t" + (IsValidClassId(s) ? GetClassNameW(s).ToAscii('_') : std::string()) + "\t";
    stream_->SetOffsetAt(offset);
    row += at + Number(stream_->extractUNSIGNEDINT()) + "\t";
    stream_->SetOffsetAt(offset);
    std::int32_t i = 0;
    stream_->ExtractInt(i);
    row += at + Number(i) + "\t";
    if (compact) {
      stream_->SetOffsetAt(offset);
      const int link = stream_->ReadIntForObjIndex(0, true);
      VORNString linked;
      ObjectOfClass(link, linked);
      row += at + Number(link) + "\t" + linked.ToAscii('_') + "\t";
    }
    stream_->SetOffsetAt(offset);
    float f = 0;
    stream_->ExtractFloat(f);
    row += at + Real(f) + "\t";
    stream_->SetOffsetAt(offset);
    double d = 0;
    stream_->ExtractDouble(d);
    row += at + Real(d) + "\t";
    // Only rows where an object starts get these last cells.
    if (const auto it = objectAt.find(offset); it != objectAt.end()) {
      VORNString name;
      ObjectOfClass(it->second, name);
      row += Number(it->second) + "\t" + name.ToAscii('_') + "\t" + Number(GetRmObjectId(it->second));
    }
    row += "\n";
    std::fputs(row.c_str(), file.get());
  }
  stream_->SetOffsetAt(kept);
  return kVORNSuccess;
}

// start and end are offsets in the whole stream, not in the section, and -1 for either asks for a
// default. The range is checked against the section made current here.
VORNResult VORNUgDataReader::DumpDataWithinOffsets(long start, long end, const VORNString& fileName, int sectionId) {
  SwitchSection(sectionId);
  if (!current_ || !stream_) return kVORNNoProcesser;
  const long dataStart = current_->GetDataStart();
  const long dataEnd = current_->GetSectionEnd();
  if (start >= 0 && start < dataStart) {
    VORNMessages::Information("StartOffset is less than start offset " + Number(dataStart) + "\n");
    return kVORNNoProcesser;
  }
  if (start == -1) start = stream_->GetOffset();
  if (end == -1) {
    end = dataEnd;
    for (const long position : current_->GetObjectPositions()) {
      if (dataStart + position >= start) {
        end = dataStart + position;
        break;
      }
    }
  }
  if (end > dataEnd) {
    VORNMessages::Information("EndOffset is greater than total offset " + Number(dataEnd) + "\n");
    return kVORNNoProcesser;
  }
  if (start >= end) {
    VORNMessages::Information("StartOffset is greater than EndOffset \n");
    return kVORNNoProcesser;
  }
  // A range belongs to no object, hence index -1 and no class name.
  return DumpData(start, end, GetFileNameForDataDump(start, end, -1, fileName, true), false, sectionId);
}

// An object runs up to the byte before the next one in the list, which relies on rising positions.
// With data at 1000 and positions 0 and 40, object 0 is 1000 to 1039; the last object is bounded
// by the section's end.
VORNResult VORNUgDataReader::DumpObjectData(long objectIndex, const VORNString& fileName, int sectionId) {
  SwitchSection(sectionId);
  if (!current_) return kVORNNoProcesser;
  const auto& positions = current_->GetObjectPositions();
  if (objectIndex < 0 || objectIndex >= static_cast<long>(positions.size())) {
    VORNMessages::Information("Not a valid Object ID\n");
    return kVORNNoProcesser;
  }
  const long start = current_->GetDataStart() + positions[static_cast<std::size_t>(objectIndex)];
  const long next = objectIndex + 1 < static_cast<long>(positions.size())
                        ? current_->GetDataStart() + positions[static_cast<std::size_t>(objectIndex + 1)]
                        : current_->GetSectionEnd();
  return DumpData(start, next - 1, GetFileNameForDataDump(start, next - 1, static_cast<int>(objectIndex), fileName, false),
                  false, sectionId);
}

// Writes one file per object. Class index 0 is refused, so the range accepted is 1 to the class
// count less one.
VORNResult VORNUgDataReader::DumpClassObjectsData(long classIndex, const VORNString& fileName, int sectionId) {
  SwitchSection(sectionId);
  if (!current_ || classIndex <= 0 || classIndex >= current_->GetClassCount()) {
    VORNMessages::Information("Not a valid class ID\n");
    return kVORNNoProcesser;
  }
  const int c = static_cast<int>(classIndex);
  if (current_->GetNoOfObjectsOfClass(c) < 1) {
    VORNMessages::Information("No class objects\n");
    return kVORNFailure;
  }
  // Each object gets the given name with its extension replaced by its running index.
  VORNString stem = fileName;
  // "parts.xls" leads to "parts0.xls", "parts1.xls" and so on.
  if (const std::size_t dot = stem.FindLast(u'.'); dot != VORNString::npos) stem = stem.Left(dot);
  VORNResult result;
  int n = -1;
  long start = 0;
  long end = 0;
  // GetObjectBounds turns the running index i into the object index n and ends the loop when it
  // returns false. The bounds it fills are not used, since DumpObjectData works them out from n.
  // An object whose dump fails does not stop the rest.
  for (int i = 0; current_->GetObjectBounds(c, i, n, start, end); ++i) {
    result &= DumpObjectData(n, stem + VORNString(Number(i) + ".xls"), sectionId);
  }
  return result;
}

VORNResult VORNUgDataReader::DumpClassObjectsData(const VORNString& className, const VORNString& fileName,
                                                  int sectionId) {
  // The class index is looked up in the current section, so the switch has to come first.
  SwitchSection(sectionId);
  const int c = current_ ? current_->GetClassIndex(className) : -1;
  if (c < 0) {
    VORNMessages::Information("invalid class name string\n");
    return kVORNNoProcesser;
  }
  return DumpClassObjectsData(static_cast<long>(c), fileName, sectionId);
}

// Walks the directory and leaves the current section as it is. With an empty fileName each file is
// named by its byte range.
VORNResult VORNUgDataReader::DumpParasolidSections(const VORNString& fileName) {
  VORNResult result;
  for (const auto& entry : directory_) {
    if (!entry || !entry->IsGenericDataSection()) continue;
    if (entry->GetType() == kSectionPSLatent || entry->GetType() == kSectionPSDelta) continue;
    const long start = entry->GetSectionOffset();
    // Less one because DumpData includes its end. Without a stream the length counts as 0, and
    // DumpData then returns its error for a missing stream.
    const long end = vornug::SectionEnd(directory_, start, stream_ ? stream_->GetLength() : 0) - 1;
    result &= DumpData(start, end, GetFileNameForDataDump(start, end, -1, fileName, true), false, entry->GetID());
  }
  return result;
}

VORNResult VORNUgDataReader::DumpAllSections() {
  VORNResult result;
  for (const int kind : {kRecordManager, kCmod, kEss, kOccurrence, kKf}) {
    SwitchSection(kind);
    // Nothing is loaded here: a section without object positions is skipped.
    if (!current_ || current_->GetObjectPositions().empty()) continue;
    const long start = current_->GetDataStart() + current_->GetObjectPositions().front();
    const long end = current_->GetDataStart() + current_->GetObjectPositions().back();
    const char* tag = kind == kOccurrence ? "_OCC" : kind == kEss ? "_ESS" : "";
    const VORNString name(filePath_.GetName().ToAscii('_') + tag + "_" + Number(kind) + ".xls");
    result &= DumpData(start, end, name, false, kind);
    current_->Dump(filePath_);
  }
  SwitchSection(kRecordManager);
  return result;
}

// A narrower table than DumpData's, without the unsigned, link, float and object cells. It returns
// without a message when the stream, the occurrence section or the output file is missing.
void VORNUgDataReader::ReadAssemblySectionDataWithinOffsets(long start, long end) {
  if (!stream_ || !occurrence_) return;
  VORNDumpFiles::File file = VORNDumpFiles::Create(filePath_.GetName().ToAscii('_') + "_OccData.xls");
  if (!file) return;
  std::fputs("Offset\tChar\tASCII\t\tshort\t\t\tint\t\t\tdouble\n", file.get());
  const long kept = stream_->GetOffset();
  VORNUgSectionInfo* const previous = current_;
  // The class lookups in the loop run with this section current; the previous one comes back after
  // the loop, and the stream's offset after that.
  MakeCurrent(occurrence_.get());
  const long last = std::min<long>(end, stream_->GetLength() - 1);
  for (long offset = std::max<long>(start, 0); offset <= last; ++offset) {
    const std::string at = Number(offset) + "\t";
    const std::uint8_t byte = stream_->GetBuffer()[static_cast<std::size_t>(offset)];
    std::string row = at + CharCell(byte) + "\t" + at + Number(byte) + "\t";
    stream_->SetOffsetAt(offset);
    std::int16_t s = 0;
    stream_->ExtractShort(s);
    row += at + Number(s) + "\t" + (IsValidClassId(s) ? GetClassNameW(s).ToAscii('_') : std::string()) + "\t";
    stream_->SetOffsetAt(offset);
    std::int32_t i = 0;
    stream_->ExtractInt(i);
    row += at + Number(i) + "\t";
    stream_->SetOffsetAt(offset);
    double d = 0;
    stream_->ExtractDouble(d);
    row += at + Real(d) + "\n";
    std::fputs(row.c_str(), file.get());
  }
  MakeCurrent(previous);
  stream_->SetOffsetAt(kept);
}
