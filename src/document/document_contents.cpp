// The document's store of bodies and assemblies for the exporters, and the getters that read it back.

#include "vornug/document/document_contents.h"

#include "document/document_text.h"
#include "platform/base/number_format.h"
#include "platform/base/options.h"
#include "vornug/document/processer.h"
#include "vornug/engine/options.h"
#include "vornug/geometry/body_wrappers.h"
#include "vornug/geometry/datums.h"
#include "vornug/geometry/solid_body.h"
#include "vornug/reader/data_reader.h"

namespace {

// The sign is tested before the size, and the size is cast to int so that the comparison stays
// signed. With three entries, 0 to 2 pass while -1 and 3 do not.
template <class T>
bool InRange(int i, const VORNDynamicArray<T>& list) {
  return i >= 0 && i < static_cast<int>(list.size());
}

}  // namespace

VORNUgDocumentContents::VORNUgDocumentContents() = default;

VORNUgDocumentContents::~VORNUgDocumentContents() = default;

// Files the body in one list, where the first matching test wins: a body that answered yes to both
// IsWCSBody and IsSurfaceBody would go to the coordinate systems. What matches none of the tests,
// plain wire bodies included, ends up in solids_. The pointer must have been a VORNUgBody pointer
// when it became untyped, since the cast can't check it.
bool VORNUgDocumentContents::AddBody(void* pointer) {
  auto* body = static_cast<VORNUgBody*>(pointer);
  if (!body) return false;
  const VORNUgBodyHandle handle(body);
  if (body->IsWCSBody()) {
    coordinateSystems_.push_back(handle);
  } else if (body->IsSurfaceBody()) {
    freeSurfaces_.push_back(handle);
  } else if (body->IsRefAxis()) {
    referenceAxes_.push_back(handle);
  } else {
    solids_.push_back(handle);
    VORNIdentifier psBody;
    body->GetPSBody(psBody);
    // Bodies that the free-geometry passes push straight into solids_ skip this step, so
    // GetUgBodyFromPSBody does not find them.
    if (psBody.IsValid()) psBodies_.Add(psBody, body);
  }
  return true;
}

bool VORNUgDocumentContents::AddAssembly(void* pointer) {
  auto* part = static_cast<VORNUgPart*>(pointer);
  if (!part) return false;
  const VORNUgPartHandle handle(part);
  // The first assembly added becomes the root, so callers have to add the top one first. The test
  // must come before the push_back, after which the list is no longer empty.
  if (assemblies_.empty()) rootAssembly_ = handle;
  isAssembly_ = true;
  assemblies_.push_back(handle);
  return true;
}

// Shares its list with the WCS bodies from AddBody and the systems from ProcessFreeCurves, so an
// index for GetLocalCoordinateSystemAt counts all of these in the order they were filed.
bool VORNUgDocumentContents::AddLocalCoordinateSystem(VORNUgBodyHandle body) {
  if (!body) return false;
  coordinateSystems_.push_back(body);
  return true;
}

void VORNUgDocumentContents::SetFeaturedPartEntities(const VORNDynamicArray<VORNUgReadBaseEntityHandle>& entities) {
  if (&entities != &featuredPartEntities_) featuredPartEntities_ = entities;
}

VORNUgPartHandle VORNUgDocumentContents::GetAssemblyAt(int i) const {
  return InRange(i, assemblies_) ? assemblies_[static_cast<std::size_t>(i)] : VORNUgPartHandle();
}

VORNResult VORNUgDocumentContents::GetLocalCoordinateSystemAt(int i, VORNUgBodyHandle& body) const {
  // A null entry is reported like an index out of range, and body then keeps the caller's value.
  if (!InRange(i, coordinateSystems_) || !coordinateSystems_[static_cast<std::size_t>(i)]) return kVORNFailure;
  body = coordinateSystems_[static_cast<std::size_t>(i)];
  return kVORNSuccess;
}

void* VORNUgDocumentContents::GetSolidAt(int i) const {
  return InRange(i, solids_) ? solids_[static_cast<std::size_t>(i)].Get() : nullptr;
}

// An empty list gives n = 0 together with a failure, so here a failure means "none" and n can
// still be read.
VORNResult VORNUgDocumentContents::GetNoOfFreeSurfaces(int& n) {
  n = static_cast<int>(freeSurfaces_.size());
  return n >= 1 ? kVORNSuccess : kVORNFailure;
}

void* VORNUgDocumentContents::GetSurfaceAsBodyAt(int i) const {
  return InRange(i, freeSurfaces_) ? freeSurfaces_[static_cast<std::size_t>(i)].Get() : nullptr;
}

VORNResult VORNUgDocumentContents::GetRefAxisAt(int i, VORNUgBody*& axis) const {
  if (!InRange(i, referenceAxes_)) return kVORNFailure;
  axis = referenceAxes_[static_cast<std::size_t>(i)].Get();
  return kVORNSuccess;
}

VORNResult VORNUgDocumentContents::GetUgBodyFromPSBody(const VORNIdentifier& psBody, VORNUgBody*& body) {
  return psBodies_.Find(psBody, body) ? kVORNSuccess : kVORNFailure;
}

// The processer is made on the first request. VerifyLinkedEntities reads the member directly and
// returns false until that has happened.
std::shared_ptr<VORNUgProcesser>& VORNUgDocumentContents::GetUgProcesser() {
  if (!processer_) processer_ = std::make_shared<VORNUgProcesser>();
  return processer_;
}

VORNResult VORNUgDocumentContents::GetUGReaderBodyPID(const int& id, VORNString& text) const {
  // The empty name skips the component lookup, which leaves the main reader or, without one, the
  // reader held by the assembly's document.
  const VORNUgDataReader* reader = GetDataReader(VORNString());
  if (!reader) return kVORNFailure;
  return reader->GetMechBodyID(id, text);
}

VORNResult VORNUgDocumentContents::GetFilePath(VORNFilePath& path) {
  const VORNFileHandle& handle = GetFileHandle();
  if (!handle.IsValid()) return kVORNInvalidFileHandle;
  return handle.GetFile()->GetFilePath(path);
}

VORNFilePath VORNUgDocumentContents::GetBasePath() const {
  VORNFilePath path;
  const VORNFileHandle& handle = GetFileHandle();
  if (handle.IsValid() && handle.GetFile()->GetFilePath(path) == kVORNSuccess) return path.GetDirectory();
  return path;
}

VORNResult VORNUgDocumentContents::GetFileTitle(VORNString& title) {
  VORNFilePath path;
  // The result is not tested here; the check for an empty name below decides whether there is a
  // title.
  GetFilePath(path);
  const VORNString name = path.GetFileName();
  if (name.IsEmpty()) return kVORNFailure;
  // A name without ".prt" is the title as it stands (cutting it at a position that was not found would lose it).
  std::size_t cut = VORNString::npos;
  // Keeps the last ".prt", so "a.prt.prt" gives cut = 5 and the title "a.prt". Whatever follows it
  // goes too: "gear.prt.1" becomes "gear".
  for (std::size_t at = name.Find(".prt"); at != VORNString::npos; at = name.Find(".prt", at + 1)) cut = at;
  title = cut == VORNString::npos ? name : name.Left(cut);
  return kVORNSuccess;
}

VORNString VORNUgDocumentContents::GetNameWithID(const VORNString& name, int id) {
  return name + VORNString("_") + VORNString(VORNNumberFormat::Int(id));
}

// name is both input and output: without the option the caller's value is the one examined. The
// two replacements come before the check against the reader, so "rep" is looked up as "PART". A
// name the file does not know becomes "None", which the free-geometry passes treat as no set
// filter, just like an empty name.
void VORNUgDocumentContents::GetCompReferenceName(const VORNUgDataReader& reader, VORNString& name) const {
  if (VORNUgOption::_configName) name = VORNOptionUtils::GetStringValue(VORNUgOption::_configName);
  if (vornug::EqualsIgnoringCase(name, "REP")) {
    name = "PART";
  } else if (vornug::EqualsIgnoringCase(name, "FACET")) {
    name = "MODEL";
  }
  if (!name.IsEmpty() && !reader.IsReferenceSetNameValid(name)) name = "None";
}

// Swaps entity for its counterpart in the shared section when that one has the lower persistent
// id, so that both sides of a link settle on the same entity. With ids 40 and 25, the entity with
// 40 is replaced and true is returned; the one with 25 stays and gives false. Equal ids also give
// false, and on each false return entity is unchanged.
bool VORNUgDocumentContents::VerifyLinkedEntities(VORNUgDataReader*& reader, VORNUgReadBaseEntityHandle& entity) {
  if (!processer_ || !reader || !entity) return false;
  VORNUgPSAttributeHandler* attributes = nullptr;
  processer_->GetAttributeHandler(attributes);
  // Just the presence of the handler counts here; it is not used further on.
  if (!attributes) return false;
  const auto* record = dynamic_cast<const VORNUgReadSolidFaceEdge*>(entity.Get());
  // An entity that is no solid, face or edge record goes into the lookups below with -1 for both
  // ids.
  const int bodyId = record ? record->GetBodyId() : -1;
  const int psIdentifier = record ? record->GetPSIdentifier() : -1;
  int shared = 0;
  if (!processer_->GetSharedSectionIdFromPSEntity(reader, bodyId, shared)) return false;
  VORNUgReadBaseEntityHandle candidate;
  if (!reader->GetEdgeFaceUgEntity(shared, psIdentifier, candidate) || !candidate) return false;
  if (!(candidate->GetPersistantID() < entity->GetPersistantID())) return false;
  entity = candidate;
  return true;
}

// GAP(annotations): the part's own annotation sets are filed here once the PMI records build them.
VORNResult VORNUgDocumentContents::ProcessAnnotations(VORNUgDataReader&, const VORNString&) { return kVORNNothingToDo; }

