// The occurrence section of an assembly: its instance records with their placements and reference-set choices, the
// external references that tie each instance to a component file, the table of component files, the occurrence
// tree, entity occurrences, promotions and the configuration records.

#include <algorithm>
#include <cmath>

#include "assembly/assembly_tables.h"
#include "assembly/families.h"
#include "attributes/attribute_objects.h"
#include "attributes/entity_attributes.h"
#include "attributes/object_header.h"
#include "file/mem_stream.h"
#include "file/section_info.h"
#include "geometry/families.h"
#include "platform/base/diagnostics.h"
#include "platform/base/number_format.h"
#include "reader/filing_context.h"

namespace vornug {

namespace {

// A name-table entry holds 3 bytes, the name and 2 bytes; longer ones are not names.
constexpr int kLongestNameEntry = 260;
constexpr int kNameEntryFrame = 5;
// The tag of the block of the "ExternalReferences" stream that lists the component files.
constexpr std::uint32_t kComponentFilesBlock = 6;

VORNString Decimal(long long value) { return VORNString::FromUtf8(VORNNumberFormat::Int(value)); }

bool IsValidTransformVector(double a, double b, double c) {
  constexpr double kLargest = 2147483647.0;
  for (const double x : {a, b, c}) {
    if (!std::isfinite(x) || x > kLargest || x < -kLargest) return false;
  }
  return a * a >= 1e-36 || b * b >= 1e-36 || c * c >= 1e-36;
}

// The twelve values of the upper three rows of a row-major 4x4 matrix and its w as a placement in metres. A matrix
// that is no placement (a row out of range or zero, a translation not finite) is reported and read as the identity.
VORNMorph3D Placement(const double (&m)[12], double w, double unitsPerMetre, int objectNumber) {
  bool valid = true;
  for (int row = 0; row < 3; ++row) valid = valid && IsValidTransformVector(m[row * 4], m[row * 4 + 1], m[row * 4 + 2]);
  if (!std::isfinite(w) || w == 0.0) w = 1.0;
  std::array<double, 3> t{};
  for (int row = 0; row < 3; ++row) {
    t[row] = m[row * 4 + 3] / (w * unitsPerMetre);
    valid = valid && std::isfinite(t[row]);
  }
  if (!valid) {
    VORNWarningEvent::Fire("The placement of instance " + Decimal(objectNumber) +
                           " is no rigid placement; it is read as the identity.");
    return {};
  }
  VORNMorph3D::Matrix r{};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) r[row][col] = m[row * 4 + col];
  }
  return VORNMorph3D(r, t, 1.0);
}

// A flag byte, then, when it is set, an Int count of bytes to pass over.
void SkipFlaggedBytes(RecordCursor& in) {
  if (in.u8() == 0) return;
  const int n = in.count();
  in.skip(n * Char);
}

int ReadPartLink(RecordCursor& in) { return in.i32(); }

// The part link of a compressed file is counted from the section's objects; a stored -1 stays -1.
int Absolute(int link, bool compressed, int objectCount) { return compressed && link != -1 ? link + objectCount : link; }

}  // namespace

namespace {

// What an instance record chooses besides its placement: the reference set, whether it is suppressed, the part link
// that ties it to a component file.
struct InstanceChoice {
  VORNString referenceSet = "None";
  bool suppressed = false;
  int partLink = -1;
};

// The record head, four Shorts and the placement: the upper three rows of a row-major 4x4 matrix, the fourth row's
// three values and its w.
VORNMorph3D ReadInstancePlacement(FilingContext& context, RecordCursor& in, int n) {
  short revision = -1;
  int pointers = -1;
  const VORNDynamicArray<short> ids = ReadAttribIndexArrayForTransformationsAndSolids(in, revision, pointers);
  VORNDynamicArray<int> links;
  VORNString ignoredName;
  int view = 0;
  ReadUgEntityAttribute(in, context.HeadTables(), ids, n, links, ignoredName, view, true, nullptr, pointers);
  in.skip(4 * Short);
  double m[12];
  for (double& value : m) value = in.f64();
  in.skip(3 * Double);
  const double w = in.f64();
  return Placement(m, w, context.ScaleFactor(), n);
}

// A tag, then the reference set by name (tag 3) or, from version index 34, by its index in the class's attribute
// table (tags 5 and 6). False when the record names none.
bool ReadReferenceSetChoice(RecordCursor& in, int n, VORNString& name) {
  const int tag = in.u8();
  if (tag == 3) {
    name = in.text();
    return true;
  }
  if ((tag != 5 && tag != 6) || in.version() < 34) return false;
  const int index = in.i32();
  VORNString value;
  if (!in.catalog() || !in.catalog()->AttributeValue(n, index, tag, value)) return false;
  name = value;
  return true;
}

// The layout below version index 21 (and of NX 3 files at 20).
InstanceChoice ReadOldInstanceChoice(RecordCursor& in, int objectCount) {
  InstanceChoice choice;
  choice.partLink = Absolute(ReadPartLink(in), in.compressed(), objectCount);
  if (in.version() == 11) {
    in.skip(12 * Char);
  } else if (in.compressed()) {
    in.skip(4 * Int);
  } else {
    in.skip(16 * Char);
  }
  SkipFlaggedBytes(in);
  SkipFlaggedBytes(in);
  if (in.u8() == 3) choice.referenceSet = in.text();
  return choice;
}

// From version index 25 a text may stand between the fallback link y and the part link; a part link below 1 is y.
int ReadNewPartLink(RecordCursor& in) {
  if (in.version() < 25) return in.i32();
  const int y = in.i32();
  const int z = in.u8();
  if (z != 0 && y != 0) {
    const int length = in.count();
    in.skip(length * Char);
  }
  const int partLink = in.i32();
  return partLink < 1 ? y : partLink;
}

bool IsWholePartSet(const VORNString& name) {
  return name == VORNString("None") || name == VORNString("Use Load Default") || name == VORNString("Entire Part");
}

InstanceChoice ReadNewInstanceChoice(FilingContext& context, RecordCursor& in, int n, int objectCount) {
  const int v = in.version();
  const bool compressed = in.compressed();
  InstanceChoice choice;
  const bool geometryHidden = context.GeometryHidden(n);
  in.skip(Int);
  const int x = in.i32();
  if (compressed || x != 1) in.skip(2 * Int);
  SkipFlaggedBytes(in);
  SkipFlaggedBytes(in);
  ReadReferenceSetChoice(in, n, choice.referenceSet);
  choice.partLink = ReadNewPartLink(in);
  if (v >= 25 && choice.partLink == -1 && IsWholePartSet(choice.referenceSet)) choice.partLink = x;
  choice.partLink = Absolute(choice.partLink, compressed, objectCount);
  if (v < 25) {
    if (in.u8() == 3) {
      const int length = in.count();
      in.skip(length * Char);
    }
    in.skip(Int);
  }
  in.skip(3 * Int);
  int c = in.i16();
  if (v < 28) c = in.i16();
  if (c > 0 || (compressed && c == 0 && v < 34) || geometryHidden) {
    choice.referenceSet = "Empty";
    choice.suppressed = true;
  }
  return choice;
}

}  // namespace

void ReadTransformationOfInstances(FilingContext& context, AssemblyTables& tables) {
  const VORNUgSectionInfo* section = context.CurrentSection();
  if (!section) return;
  const int v = context.version();
  const int objectCount = section->GetObjectCount();
  const bool newLayout = v >= 21 || (v == 20 && context.VersionString().StartsWith("NX 3"));
  context.ReadClass(Kind::OccInstance, [&](RecordCursor& in, int n) {
    const VORNMorph3D placement = ReadInstancePlacement(context, in, n);
    const InstanceChoice choice =
        newLayout ? ReadNewInstanceChoice(context, in, n, objectCount) : ReadOldInstanceChoice(in, objectCount);
    tables.lastInstancePartLink = choice.partLink;
    tables.instancePartLinks.push_back(choice.partLink);
    tables.instances.push_back(
        new VORNUgAssemblyComponent(context.SectionRmObjectId(n), placement, choice.referenceSet, choice.suppressed));
  });
}

void ReadExternalReference(FilingContext& context, AssemblyTables& tables) {
  const VORNUgSectionInfo* section = context.CurrentSection();
  if (!section) return;
  const int n = section->GetNoOfExternalReferences();
  if (n <= 0 || section->GetExternalReferenceTableOffset() < 0) return;
  std::optional<RecordCursor> cursor = context.CursorInSection(section->GetExternalReferenceTableOffset());
  if (!cursor) return;
  RecordCursor& in = *cursor;
  const int count = in.bounded(n, 3);
  const int objectCount = section->GetObjectCount();
  // Both tables take the references' object numbers from the object count on, one each.
  for (ExternalReferenceIds* filed : {&tables.externalFileIndexMap, &tables.externalComponentIds}) {
    filed->first = objectCount;
    filed->ids.clear();
    filed->ids.reserve(static_cast<std::size_t>(count));
  }
  for (int i = 0; i < count && !in.exhausted(); ++i) {
    int kind = in.u8();
    if (kind != 5) kind = in.u8();
    const int fileIndex = in.i32();
    tables.externalFileIndices.push_back(fileIndex);
    tables.externalFileIndexMap.ids.push_back(fileIndex);
    const int componentId = static_cast<int>(in.u32());
    tables.externalComponentIds.ids.push_back(componentId);
    if (componentId == 0 && kind == 8) {
      if (in.u8() == 'N') continue;
      in.skip(Char, Int, Char, 4 * Int);
      const int length = in.bounded(in.i16());
      in.skip(length * Char);
      if (in.version() >= 29) in.skip(Int);
    } else {
      in.skip(Int);
      if (in.version() >= 29) in.skip(Int);
    }
  }
}

namespace {

// Every entry keeps its index, so an entry without a name shifts no later one.
void AppendComponentName(AssemblyTables& tables, const VORNString& name, const VORNFilePath& path) {
  tables.componentNames.push_back(name);
  tables.componentPaths.push_back(path);
}

}  // namespace

void ReadComponentNames(FilingContext& context, AssemblyTables& tables) {
  VORNFilePath& rootPath = tables.storedRootPath;
  const VORNUgSectionInfo* section = context.CurrentSection();
  if (!section) return;
  const int count = section->GetNoOfComponentNames();
  if (count <= 0 || section->GetComponentNameTableOffset() < 0) return;
  std::optional<RecordCursor> cursor = context.CursorInSection(section->GetComponentNameTableOffset());
  if (!cursor) return;
  RecordCursor& in = *cursor;
  const bool compressed = in.compressed();
  const auto length = [&] { return compressed ? in.ulong() : in.i32(); };
  const VORNString own = context.PartName();
  const int entries = in.bounded(count, kNameEntryFrame);
  for (int i = 0; i < entries && !in.ended(); ++i) {
    const int l = length();
    if (l < kNameEntryFrame || l > kLongestNameEntry) {
      // Not a name: its bytes are passed over, and the entry keeps its index with no name.
      in.skip(in.bounded(l) * Char);
      AppendComponentName(tables, VORNString(), VORNFilePath());
      continue;
    }
    in.skip(3 * Char);
    const VORNString name = in.chars(l - kNameEntryFrame);
    in.skip(2 * Char);
    const VORNString path = in.chars(in.bounded(length()));
    AppendComponentName(tables, name, VORNFilePath(path));
    if (rootPath.IsEmpty() && name == own) rootPath = VORNFilePath(path);
    in.skip(in.bounded(length(), 8) * 8 * Char);
  }
}

void ReadComponentNamesFromExternalRef(FilingContext& context, AssemblyTables& tables) {
  VORNFilePath& rootPath = tables.storedRootPath;
  std::unique_ptr<VORNUgMemStream> stream = context.ContainerStream("ExternalReferences");
  if (!stream) return;
  // The stream is written in the byte order of Windows files whatever the part's order.
  stream->SetFileType(1);
  stream->SetCompressedFlag(false);
  RecordCursor in(*stream, context.version());
  in.skip(12 * Char);
  const std::uint32_t format = static_cast<std::uint32_t>(in.raw32());
  const long stringTable = in.raw32();
  const long back = in.offset();

  std::vector<VORNString> strings;
  in.seek(stringTable);
  const int m = in.bounded(static_cast<std::uint32_t>(in.raw32()), 2);
  for (int i = 0; i < m && !in.exhausted(); ++i) {
    const int length = in.i16();
    if (length < 0) continue;
    strings.push_back(in.chars(in.bounded(length)));
  }
  in.seek(back);

  // (tag, position) pairs. The block tagged 6 lists the component files; its second Short counts its entries.
  in.skip(Char);
  const int pairs = in.bounded(static_cast<std::uint32_t>(in.raw32()), 8);
  long entryTable = -1;
  for (int i = 0; i < pairs && !in.exhausted(); ++i) {
    const std::uint32_t tag = static_cast<std::uint32_t>(in.raw32());
    const long position = static_cast<std::uint32_t>(in.raw32());
    if (tag == kComponentFilesBlock && entryTable < 0) entryTable = position;
  }
  if (entryTable <= 0) return;
  in.seek(entryTable);
  // The block: a Long, a Char, an Int count of entries. In a stream of format 3 the counts and Shorts are compact;
  // the string indices are plain.
  stream->SetCompressedFlag(format == 3);
  in.skip(Long, Char);
  const int entries = in.bounded(in.i32(), 16);
  const VORNString own = context.PartName();
  const auto text = [&](std::uint32_t index) { return index < strings.size() ? strings[index] : VORNString(); };
  for (int i = 0; i < entries && !in.exhausted(); ++i) {
    in.skip(Char);
    const auto nameIndex = static_cast<std::uint32_t>(in.raw32());
    in.skip(Long);
    const auto pathIndex = static_cast<std::uint32_t>(in.raw32());
    const VORNString name = text(nameIndex);
    const VORNString path = text(pathIndex);
    AppendComponentName(tables, name, VORNFilePath(path));
    if (rootPath.IsEmpty() && !name.IsEmpty() && name == own) rootPath = VORNFilePath(path);
    in.skip(Long, Short);
    in.skip(in.bounded(in.u32()) * UInt);
    in.skip(in.bounded(in.u32()) * UInt);
  }
}

namespace {

struct StandardData {
  std::int16_t colour = -1, layer = -1, status = 0;
};

// The record head, the Shorts after it, the standard data (whose layer gives the layer visibility) and the matrix,
// which the instance record holds too.
StandardData ReadOccurrenceHead(FilingContext& context, RecordCursor& in, int n, VORNUgOccPartOccurence& occurrence) {
  short revision = -1;
  int pointers = -1;
  const VORNDynamicArray<short> ids = ReadAttribIndexArrayForTransformationsAndSolids(in, revision, pointers);
  occurrence.SetRevision(revision);
  VORNString name;
  int view = 0;
  ReadUgEntityAttribute(in, context.HeadTables(), ids, n, occurrence.GetAttribLinks(), name, view, true, &occurrence,
                        pointers);
  in.skip(in.i16() != 0 ? 3 * Short : 5 * Short);
  StandardData standard;
  ReadStandardData(in, standard.colour, standard.layer, standard.status);
  occurrence.SetLayerVisibility(context.LayerVisible(standard.layer, false));
  in.skip(16 * Double);
  occurrence.SetEntityId(context.SectionRmObjectId(n));
  return standard;
}

// The two links (reversed at version index 11, counted from the record in compressed files), the PMI marker, the
// parent link, the reference set, the component data link and what version index 34 added.
void ReadOccurrenceLinks(RecordCursor& in, int n, bool first, VORNUgOccPartOccurence& occurrence) {
  int firstLink = in.i32();
  int secondLink = in.i32();
  if (in.version() == 11) std::swap(firstLink, secondLink);
  in.skip(Char);
  occurrence.SetPMIAttached(in.i32() != -1);
  occurrence.SetParentLink(in.linkFrom(n, first));
  if (in.compressed()) {
    if (firstLink != -1) firstLink = n - 63 + firstLink;
    if (secondLink != -1) secondLink = n - 63 + secondLink;
  }
  occurrence.SetLinks(firstLink, secondLink);
  VORNString referenceSet;
  if (ReadReferenceSetChoice(in, n, referenceSet)) occurrence.SetReferenceSetName(referenceSet);
  in.skip(Int);
  occurrence.SetCompDataLink(in.i32());
  if (in.version() >= 34) {
    if (in.u8() == 4) in.text();
    if (in.version() >= 46) in.skip(Int);
  }
}

// The instance object the occurrence places: its basic instance link, or for an occurrence below the root the link
// after it; -1 when there is none.
int ReadOccurrenceInstance(RecordCursor& in, int n, VORNUgOccPartOccurence& occurrence) {
  const int instance = in.linkFrom(n, true);
  occurrence.SetBasicInstance(instance);
  if (instance != -1 || occurrence.GetParentLink() == -1) return instance;
  in.skip(Int);
  return in.linkFrom(n, false);
}

// The component id, file index and user properties of the instance the occurrence places.
void PlaceOccurrence(FilingContext& context, const AssemblyTables& tables, RecordCursor& in, int instance,
                     VORNUgOccPartOccurence& occurrence) {
  const VORNUgSectionInfo& section = *context.CurrentSection();
  const int objectCount = section.GetObjectCount();
  const int cutRoot = tables.cutRootOccurrence ? tables.cutRootOccurrence->GetId() : -1;
  if (in.compressed() && occurrence.GetParentLink() != cutRoot) instance += objectCount;
  const int* componentId = tables.externalComponentIds.Lookup(instance);
  const bool rm = instance >= 0 && instance < section.GetNoOfRmObjectIds();
  occurrence.SetComponentId(componentId ? *componentId : rm ? section.GetRmObjectId(instance) : -1);
  const int fileSlot = instance - objectCount;
  occurrence.SetFileIndex(fileSlot >= 0 && fileSlot < static_cast<int>(tables.externalFileIndices.size())
                              ? tables.externalFileIndices[static_cast<std::size_t>(fileSlot)]
                              : -1);
  if (!in.catalog() || !in.catalog()->IsOfKind(instance, Kind::OccInstance)) return;
  VORNUgUserPropertiesHandle properties;
  const int v = in.version();
  if (GetUserPropertiesFromGivenObjet(context.HeadTables(), instance, properties).IsSuccess() && properties &&
      ((v < 29 && occurrence.GetUserProperties().empty()) || v > 29)) {
    occurrence.AddUserProperties(properties);
  }
}

// The trailing link and the flags: from version index 25 bit 1 overrides the layer and bit 0 the colour.
void ReadOccurrenceTail(FilingContext& context, RecordCursor& in, int n, const StandardData& standard,
                        VORNUgOccPartOccurence& occurrence) {
  in.skip(Int);
  int trailing = in.i32();
  if (in.compressed() && trailing != -1) trailing = trailing - 63 + n;
  occurrence.SetTrailingLink(trailing);
  in.skip(2 * Int);
  const int flags = in.i16();
  const bool flagged = flags > 0 && in.version() >= 25;
  if (flagged && (flags & 1) != 0) {
    occurrence.SetColorNumber(standard.colour);
    occurrence.SetRGB(context.Colour(standard.colour));
  }
  occurrence.SetBlankedStatus(standard.status);
  if (flagged && (flags & 2) != 0) occurrence.SetLayerNumber(standard.layer);
  in.skip(2 * Char);
}

// A root-level occurrence becomes the root unless there is one, and is dropped then; any other takes the name of its
// component file.
bool KeepOccurrence(AssemblyTables& tables, const VORNUgOccPartOccurenceHandle& occurrence) {
  if (occurrence->GetParentLink() == -1) {
    if (!tables.cutRootOccurrence) tables.cutRootOccurrence = occurrence;
    if (tables.rootOccurrence) return false;
    tables.rootOccurrence = occurrence;
    return true;
  }
  int f = occurrence->GetFileIndexIdForCompName();
  if (f == -1) f = 0;
  if (f >= 0 && f < static_cast<int>(tables.componentNames.size())) {
    occurrence->SetAssemblyName(tables.componentNames[static_cast<std::size_t>(f)]);
  }
  return true;
}

// Whether the parent chain from `parent` reaches `occurrence`, which would close a cycle.
bool ClosesCycle(const VORNHashMap<int, VORNUgOccPartOccurenceHandle>& byNumber,
                 const VORNUgOccPartOccurenceHandle& parent, const VORNUgOccPartOccurenceHandle& occurrence) {
  const std::size_t most = byNumber.Count();
  std::size_t steps = 0;
  for (VORNUgOccPartOccurenceHandle up = parent; up && steps <= most; ++steps) {
    if (up == occurrence) return true;
    VORNUgOccPartOccurenceHandle next;
    if (!byNumber.Find(up->GetParentLink(), next)) return false;
    up = next;
  }
  return false;
}

// Children join their parents once all are read; a parent link that closes a cycle is not followed.
void JoinChildren(const VORNHashMap<int, VORNUgOccPartOccurenceHandle>& byNumber,
                  const VORNDynamicArray<VORNUgOccPartOccurenceHandle>& inOrder) {
  for (const VORNUgOccPartOccurenceHandle& occurrence : inOrder) {
    VORNUgOccPartOccurenceHandle parent;
    if (!byNumber.Find(occurrence->GetParentLink(), parent) || !parent) continue;
    if (!ClosesCycle(byNumber, parent, occurrence)) parent->AddChild(occurrence);
  }
}

}  // namespace

void ReadAllPartOccurences(FilingContext& context, AssemblyTables& tables) {
  if (!context.CurrentSection()) return;
  VORNHashMap<int, VORNUgOccPartOccurenceHandle> byNumber;
  VORNDynamicArray<VORNUgOccPartOccurenceHandle> inOrder;
  int k = 0;
  context.ReadClass(Kind::OccPartOccurence, [&](RecordCursor& in, int n) {
    const bool first = k++ == 0;
    VORNUgOccPartOccurenceHandle occurrence(new VORNUgOccPartOccurence(n));
    const StandardData standard = ReadOccurrenceHead(context, in, n, *occurrence);
    ReadOccurrenceLinks(in, n, first, *occurrence);
    if (const int instance = ReadOccurrenceInstance(in, n, *occurrence); instance != -1) {
      PlaceOccurrence(context, tables, in, instance, *occurrence);
    }
    ReadOccurrenceTail(context, in, n, standard, *occurrence);
    if (KeepOccurrence(tables, occurrence) && byNumber.Add(n, occurrence)) inOrder.push_back(occurrence);
  });
  JoinChildren(byNumber, inOrder);
  tables.partOccurrences = std::move(byNumber);
}

void EntityOccurrences::Order() {
  if (ordered_) return;
  const auto byId = [](const std::pair<int, Entry>& a, const std::pair<int, Entry>& b) { return a.first < b.first; };
  // Records are mostly filed in the order of their ids already.
  if (!std::is_sorted(filed_.begin(), filed_.end(), byId)) std::stable_sort(filed_.begin(), filed_.end(), byId);
  const auto last = std::unique(filed_.begin(), filed_.end(), [](const auto& a, const auto& b) {
    return a.first == b.first;
  });
  filed_.erase(last, filed_.end());
  ordered_ = true;
}

const EntityOccurrences::Entry* EntityOccurrences::Lookup(int id) const {
  if (!ordered_) {
    const auto it = std::find_if(filed_.begin(), filed_.end(), [id](const auto& e) { return e.first == id; });
    return it != filed_.end() ? &it->second : nullptr;
  }
  const auto it = std::lower_bound(filed_.begin(), filed_.end(), id,
                                   [](const std::pair<int, Entry>& e, int key) { return e.first < key; });
  return it != filed_.end() && it->first == id ? &it->second : nullptr;
}

void ReadOCCEntityOccurence(FilingContext& context, AssemblyTables& tables) {
  const VORNUgSectionInfo* section = context.CurrentSection();
  if (!section || context.version() < 28) return;
  const int objectCount = section->GetObjectCount();
  const int records = std::max(context.CountObjects(Kind::OCCEntityOccurence), 0);
  tables.entityOccurrences.Reserve(static_cast<std::size_t>(records));
  // Only the record's values are kept: its head's links and name are read past, into room kept across records.
  VORNDynamicArray<int> links;
  VORNString name;
  context.ReadClass(Kind::OCCEntityOccurence, [&](RecordCursor& in, int n) {
    links.clear();
    int view = 0;
    short revision = -1;
    ReadIndexArrayAndUgEntityAttribute(in, context.HeadTables(), n, links, name, view, revision, false, nullptr);
    in.skip(2 * Short);
    const int assemblyPosition = in.i16();
    in.skip(Short);
    std::int16_t colour = -1, layer = -1, status = 0;
    ReadStandardData(in, colour, layer, status);
    const int instancePosition = in.linkFrom(n, false);
    in.skip(Int);
    if (const VORNUgOccPartOccurenceHandle* occurrence = tables.partOccurrences.Lookup(instancePosition);
        occurrence && *occurrence && layer >= 1 && layer <= 255) {
      (*occurrence)->AddComponentEntityLayerNum(layer);
    }
    int owner = in.linkFrom(n, true);
    if (in.compressed()) owner += objectCount;
    tables.entityOccurrences.Add(context.SectionRmObjectId(n), {owner, assemblyPosition, instancePosition});
  });
  tables.entityOccurrences.Order();
}

void ReadConfigComponentDataList(FilingContext& context, AssemblyTables& tables) {
  context.ReadClass(Kind::ConfigComponentDataList, [&](RecordCursor& in, int n) {
    in.skip(2 * Short);
    ComponentDataListStruct entry;
    for (int& link : entry.link) link = in.linkFrom(n, false);
    tables.componentDataList.push_back(entry);
  });
}

void ReadConfigSuppressedState(FilingContext& context, AssemblyTables& tables) {
  context.ReadClass(Kind::ConfigSuppressState, [&](RecordCursor& in, int n) {
    const int id = context.SectionRmObjectId(n);
    in.skip(2 * Int);
    tables.suppressedStates.Add(id, static_cast<int>(in.u32()));
  });
}

void ReadConfigComponentData(FilingContext& context, AssemblyTables& tables) {
  context.ReadClass(Kind::ConfigComponentData, [&](RecordCursor& in, int n) {
    VORNUgConfigComponentHandle record = ReadConfigComponentRecord(context, in, n);
    const int linked = record->GetLinkedObject();
    if (linked > 0) {
      const int* stored = tables.suppressedStates.Lookup(context.SectionRmObjectId(linked));
      const int suppressed = stored ? *stored : 0;
      tables.linkStates.Add(linked, suppressed);
      tables.configComponentStates.Add(n, suppressed);
    }
    tables.configComponents.push_back(record);
  });
}

void ReadAllOCCPromotion(FilingContext& context, AssemblyTables& tables) {
  const VORNUgSectionInfo* section = context.CurrentSection();
  if (!section) return;
  context.ReadClass(Kind::OccPromotion, [&](RecordCursor& in, int n) {
    VORNUgOccPromotionHandle record(new VORNUgOccPromotion(n));
    VORNDynamicArray<int> links;
    VORNString name;
    int view = 0;
    short revision = -1;
    ReadIndexArrayAndUgEntityAttribute(in, context.HeadTables(), n, links, name, view, revision, false, nullptr);
    in.skip(4 * Short);
    const int occurrenceLink = in.linkFrom(n, true);
    in.linkFrom(n, true);
    record->Set(links.empty() ? -1 : links.front(), occurrenceLink);
    if (links.empty()) return;
    const VORNUgOccPartOccurenceHandle* occurrence = tables.partOccurrences.Lookup(record->GetOCCPartOccurrenceLink());
    const int id = section->GetExternalReferenceId(record->GetExternalRefForRMSolidBodyObject());
    if (occurrence && *occurrence && id != -1) tables.promotionInstanceKeys.Add(id, (*occurrence)->GetInstanceKey());
  });
}

void PopulateAssemblyInformation(FilingContext& context, AssemblyTables& tables) {
  VORNDynamicArray<int>& links = tables.instancePartLinks;
  bool wrapped = false;
  for (const int link : links) wrapped = wrapped || link < -127;
  int lowest = links.empty() ? tables.lastInstancePartLink : links.front();
  for (int& link : links) {
    if (wrapped && link < 0) link += 256;
    if (link < lowest) lowest = link;
  }
  tables.lastInstancePartLink = lowest;
  const VORNUgSectionInfo* occurrences = context.OccurrenceSection();
  const int objectCount = occurrences ? occurrences->GetObjectCount() : 0;
  // Each instance pairs with its own part link, so an instance without one shifts no other.
  for (std::size_t i = 0; i < links.size() && i < tables.instances.size(); ++i) {
    if (links[i] == -1) continue;
    const long long k = static_cast<long long>(links[i]) - objectCount;
    if (k < 0 || k >= static_cast<long long>(tables.externalFileIndices.size())) continue;
    const int f = tables.externalFileIndices[static_cast<std::size_t>(k)];
    if (f < 0 || f >= static_cast<int>(tables.componentNames.size())) continue;
    tables.instances[i]->SetName(tables.componentNames[static_cast<std::size_t>(f)]);
    tables.instances[i]->SetPath(tables.componentPaths[static_cast<std::size_t>(f)]);
  }
}

}  // namespace vornug


