// The document's passes over the root of an assembly: the nodes it makes for the root and the free parts, and the
// data of the main file's free parts. A main file without features or material has nothing to file (2), so the
// assembly passes that fold the result in report no failure for it.

#include "vornug/assembly/assembly.h"
#include "vornug/attributes/material.h"
#include "vornug/document/document.h"
#include "vornug/reader/data_reader.h"

namespace {

// The key under which the main file's own data stands beside the components'.
constexpr const char* kFreeParts = "FreeParts";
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

VORNResult VORNUgDocumentContents::ProcessFreePartFeatures() {
  VORNDynamicArray<VORNUgFeatureHandle> features;
  VORNResult got = kVORNFailure;
  if (const VORNUgDataReader* reader = GetReader()) {
    got = reader->GetAllFeaturesList(features);
  } else {
    VORNString name;
    GetComponentName(name);
    got = GetComponentFeatures(name, features);
  }
  return got == kVORNSuccess ? AddComponentFeatures(kFreeParts, features) : kVORNNothingToDo;
}

VORNResult VORNUgDocumentContents::ProcessFreePartMaterialProps() {
  VORNUgMaterialProperties material;
  VORNResult got = kVORNFailure;
  if (const VORNUgDataReader* reader = GetReader()) {
    got = reader->GetMaterialProperties(material);
  } else {
    VORNString name;
    GetComponentName(name);
    got = GetComponentMaterialProps(name, material);
  }
  return got == kVORNSuccess ? AddComponentMaterialProps(kFreeParts, material) : kVORNNothingToDo;
}
