/*
 * Holds what is known of one section: the four values from its directory entry, fixed by the
 * constructor, and state that callers add later, such as colour, reference set names and a
 * temporary file path. Setters ignore or refuse unusable input and keep the earlier value. The
 * type, offset and data word together decide how the section is classed, and Dump appends the
 * state to a text file shared by the whole directory.
 */
#include "vornug/file/section_entry.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/base/dump_files.h"

namespace {

// Sections whose data does not begin with a generic header.
constexpr int kTypesWithoutHeader[] = {kSectionRecordManager, kSectionCMOD,  kSectionESS,   kSectionPattern,
                                       kSectionOccurrence,    kSectionPath,  kSectionFacet, kSectionKF};

}  // namespace

VORNUgPrtSectionInfo::VORNUgPrtSectionInfo(int id, long offset, int type, int data)
    : id_(id), type_(type), offset_(offset), data_(data) {}

VORNUgPrtSectionInfo::VORNUgPrtSectionInfo(const VORNUgPrtSectionInfo& other) : VORNUgPrtSectionInfo(other.id_, 0, 0, 0) {
  *this = other;
  // Comes after the assignment, so a constructed copy starts at -1 whatever the source holds.
  ugBodyId_ = -1;
}

VORNUgPrtSectionInfo::~VORNUgPrtSectionInfo() = default;

bool VORNUgPrtSectionInfo::SetOtherPrtSectionLink(int id) {
  if (id < 1) return false;
  linkedSectionId_ = id;
  return true;
}

void VORNUgPrtSectionInfo::SetColor(const double* rgb) {
  // The array is made on first use with -1 in every slot, even when rgb is null. Slots 0 to 2 are
  // the colour, slot 3 the transparency.
  if (!colour_) colour_ = std::array<double, 4>{-1.0, -1.0, -1.0, -1.0};
  if (!rgb) return;
  std::copy(rgb, rgb + 3, colour_->begin());
}

void VORNUgPrtSectionInfo::SetTransparency(int transparency) {
  // Same start values as in SetColor, so the two setters can run in either order without undoing
  // each other.
  if (!colour_) colour_ = std::array<double, 4>{-1.0, -1.0, -1.0, -1.0};
  (*colour_)[3] = static_cast<double>(transparency);
}

VORNString VORNUgPrtSectionInfo::GetReferenceSetNameAt(int i) const {
  if (i < 0 || i >= GetNoOfReferenceSets()) return {};
  return referenceSets_[static_cast<std::size_t>(i)];
}

void VORNUgPrtSectionInfo::AppendReferenceSetName(const VORNString& name) {
  if (!name.IsEmpty()) referenceSets_.push_back(name);
}

// An empty list leaves the present names in place, so this cannot be used to clear them.
void VORNUgPrtSectionInfo::SetReferenceSetName(const VORNDynamicArray<VORNString>& names) {
  if (!names.empty()) referenceSets_ = names;
}

int VORNUgPrtSectionInfo::GetTempFilePath(VORNFilePath& out) const {
  // Existence is asked again here, so a path accepted by the setter can still give -1 later; out
  // is then untouched.
  if (!tempFilePath_.Exists()) return -1;
  out = tempFilePath_;
  return 0;
}

int VORNUgPrtSectionInfo::SetTempFilePathExternally(const VORNFilePath& path) {
  if (!path.Exists()) return -1;
  tempFilePath_ = path;
  return 0;
}

bool VORNUgPrtSectionInfo::HasHeaderlessType() const {
  return std::find(std::begin(kTypesWithoutHeader), std::end(kTypesWithoutHeader), type_) !=
         std::end(kTypesWithoutHeader);
}

bool VORNUgPrtSectionInfo::IsGenericDataSection() const { return offset_ > 0 && !HasHeaderlessType(); }

// A type up to 9 needs a data word of 2, a higher type passes with any: type 9 with data 1 fails,
// type 10 with data 1 passes this half of the test. The generic-section test applies to both.
bool VORNUgPrtSectionInfo::IsRestorablePart() const { return IsGenericDataSection() && (type_ > 9 || data_ == 2); }

VORNString VORNUgPrtSectionInfo::GetTypeString(SectionId type) {
  switch (type) {
    case kSectionRecordManager: return "Record Mgr";
    case kSectionParasolidHP: return "PARASOLID_HP";
    case kSectionCMOD: return "CMOD";
    case kSectionESS: return "ESS";
    case kSectionPattern: return "Pattern";
    case kSectionOccurrence: return "Occurrence";
    case kSectionPath: return "Path";
    case kSectionXESS: return "XESS";
    case kSectionFacet: return "Facet";
    case kSectionParasolid: return "Parasolid";
    case kSectionVised: return "Vised";
    case kSectionPSLatent: return "PS (Latent)";
    case kSectionPSSheet: return "PS Sheet";
    case kSectionPSTool: return "PS Tool";
    case kSectionKF: return "KF";
    case kSectionPSPartition: return "PS Partitio";
    case kSectionPSPSheet: return "PSP (Sheet)";
    case kSectionPSDelta: return "PS Delta";
  }
  // Reached by any type without a case above, as Dump passes the stored number through a cast.
  return "UNDEFINED";
}

void VORNUgPrtSectionInfo::Dump(const VORNFilePath& partPath, int index) const {
  // One file per part for the whole directory, created on the first entry.
  std::FILE* f = VORNDumpFiles::Shared(partPath.GetName().ToAscii('_') + "_PrtSectioninfo.txt");
  if (!f) return;
  const std::string typeName = GetTypeString(static_cast<SectionId>(type_)).ToAscii('_');
  std::fprintf(f, " \n ---------------Directory [%d]---------------", index);
  std::fprintf(f, " \n id = %d", id_);
  // The number is printed beside the name, so types that share the name UNDEFINED can still be
  // told apart.
  std::fprintf(f, " \n Type = %d %s", type_, typeName.c_str());
  std::fprintf(f, " \n _iData = %d", data_);
  std::fprintf(f, " \n Starts at file offset = %ld", offset_);
  std::fprintf(f, " \n Size(bytes) = %d", size_);
  std::fprintf(f, " \n Header Size = %d", headerSize_);
  std::fprintf(f, " \n _sLayer = %d", layer_);
  std::fprintf(f, " \n _blayerVisibilityFlag = %d", layerVisible_ ? 1 : 0);
  std::fprintf(f, " \n _sBlankFlag = %d", blankStatus_);
  std::fprintf(f, " \n _bSelectedForRestoration = %d", selected_ ? 1 : 0);
  std::fprintf(f, " \n _readStatus = %d", readStatus_);
  std::fprintf(f, " \n ");
  // Flushed but not closed, because later entries of the same part write to this file too.
  std::fflush(f);
}
