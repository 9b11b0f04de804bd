// The document's pass over the root of an assembly: the nodes it makes for the root and the free parts.

#include "vornug/assembly/assembly.h"
#include "vornug/document/document.h"
#include "vornug/reader/data_reader.h"

namespace {

constexpr const char* kFreePartNodeName = "VORNFreeParts";
constexpr const char* kRootInstanceName = "UgRootInstance";

}  // namespace

VORNResult VORNUgDocument::ProcessRootAssembly(const VORNFilePath& path) {
  dummyFreePart_ = new VORNUgComponent(kFreePartNodeName, VORNString(), false);
  const auto* root = dynamic_cast<const VORNUgAssembly*>(GetRootAssemblyPart().Get());
  dummyAssembly_ = new VORNUgAssembly(false, root ? root->Getunit() : kVORNUnitUnknown);
  dummyPart_ = new VORNUgPart();
  const VORNString name = path.GetFileName();
  VORNString instance = VORNFilePath(name).GetNameWithoutLastExtension();
  if (instance.IsEmpty()) instance = kRootInstanceName;
  if (root) {
    dummyRootNode_ = new VORNUgComponent(name, VORNString(), GetRootAssemblyPart(), VORNMorph3D(), false, false);
    AddToFilePathToCompInstMap(name, instance, dummyRootNode_);
  }
  return kVORNSuccess;
}
