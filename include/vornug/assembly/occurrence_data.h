#pragma once

#include <array>
#include <set>

#include "platform/base/containers.h"
#include "platform/base/reference.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "vornug/assembly/assembly.h"
#include "vornug/assembly/component_entity.h"
#include "vornug/assembly/occurrence.h"
#include "vornug/export.h"

class VORNUgDataReader;
class VORNUgDocument;

// The component entities of a loaded assembly's occurrence tree: one for each placed leaf part whose occurrence
// hides, shows or suppresses it (with the colour and transparency of its component), carrying the components from
// the owning assembly down to the leaf. The assembly exporter makes one with the loaded document, lets it walk the
// root assembly and reads the entities by index; it must not outlive the document.
class VORNUG_API VORNUgOccurrenceData : public VORNReferenceCount {
 public:
  // What one leaf occurrence says; -1 where it says nothing, else 1 (suppressed, hidden) or 0.
  struct OccurrenceProperties {
    bool suppressedSet = false;
    bool hiddenSet = false;
    int suppressed = -1;
    int hidden = -1;
  };

  explicit VORNUgOccurrenceData(VORNUgDocument* document);
  VORNUgOccurrenceData(const VORNUgOccurrenceData& other) = default;
  ~VORNUgOccurrenceData() override = default;

  const char* GetName() const override { return "VORNUgOccurrenceData"; }

  // Walks the occurrence tree of the document's main reader under the root assembly and appends the entities it
  // makes, depth first; nothing without a root assembly, a document or a root occurrence.
  void ProcessOccurrenceData(VORNUgAssembly* rootAssembly, VORNUgDocument*& document);
  // Always 0.
  VORNResult GetNumberOfComponents(int& count) const;
  // Entity i in the order made: 0, or 0x1000001 and `out` untouched outside 0 .. count - 1.
  VORNResult GetComponent(int const& index, VORNUgComponentEntityHandle& out) const;

 private:
  using Path = VORNDynamicArray<VORNUgComponentHandle>;

  // One node: the components of the part (an assembly) paired with the occurrences that place them.
  void ProcessRootOccurrenceData(VORNUgPart* parent, VORNUgPart* part, VORNUgOccPartOccurenceHandle& occurrence,
                                 VORNUgDataReader*& reader, VORNString& name, Path path,
                                 std::set<VORNUgPart*>& visited);
  void ProcessPlacedComponent(VORNUgPart* parent, VORNUgAssembly* assembly, const VORNUgComponentHandle& component,
                              const VORNUgOccPartOccurenceHandle& occurrence, VORNUgDataReader*& reader,
                              const Path& path, std::set<VORNUgPart*>& visited);
  void CheckRootOccurrenceProperties(int occurrenceId, OccurrenceProperties& properties,
                                     VORNUgOccPartOccurenceHandle& occurrence, VORNString const& pid, Path path,
                                     VORNUgDataReader*& reader, bool);
  // A hidden entity made before for the same PID whose path ends the given one.
  bool CheckIfPropSet(VORNString const& pid, Path& path);
  // The configuration's suppressed state of the link; -1 when it has none.
  int GetSuppressedlinkValue(int link, VORNUgDataReader*& reader);
  // The link whose suppressed state counts for the occurrence: that of the component-data entry of the occurrence,
  // else the occurrence's own.
  int SuppressedStateLink(const VORNUgOccPartOccurence& occurrence, VORNUgDataReader& reader) const;
  VORNResult CreateComponent(VORNUgPart* parent, VORNUgAssembly* assembly, VORNUgComponentHandle component, Path path,
                             VORNUgComponentEntityHandle& out, OccurrenceProperties& properties);
  VORNResult CreateComponent(VORNUgComponentHandle component, VORNUgComponentEntityHandle& out,
                             OccurrenceProperties& properties);
  VORNUgDataReader* ReaderOf(const VORNString& name) const;

  VORNDynamicArray<VORNUgComponentEntityHandle> componentEntities_;
  // The document's component readers, which stay the document's.
  VORNHashMap<VORNString, VORNUgDataReader*> componentReaders_;
  // The root reader's configuration: suppressed state by link, and its component data list.
  VORNUgDataReader* rootReader_ = nullptr;
  VORNHashMap<int, int> suppressedStates_;
  VORNDynamicArray<std::array<int, 4>> componentDataList_;
  VORNUgDocument* document_ = nullptr;
  // How deep the walk stands; trees are walked no deeper than a bound.
  int depth_ = 0;
};
