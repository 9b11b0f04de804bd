/*
 * Turns the first assembly of a loaded document into a tree of plain facts. `AssemblyOf` starts at
 * the root, `ComponentsOf` calls itself for each definition that is an assembly, and `BodiesOf`
 * lists the bodies of a definition that is not. `CutsOf` then adds the assembly cuts as a flat
 * list beside the tree. The set of open assemblies passed down the recursion ends a structure that
 * contains itself.
 */
#include "assembly_report.h"

#include <set>

#include "vornug/assembly/assembly.h"
#include "vornug/document/document.h"
#include "vornug/features/assembly_cut.h"
#include "vornug/file/section_entry.h"

namespace ugread {
namespace {

// Product structures are walked no deeper than component files may nest.
constexpr int kDeepest = 64;

void BodiesOf(const VORNUgPart& part, std::vector<ComponentBodyFact>& bodies) {
  for (int i = 0; i < part.GetPartDefCount(); ++i) {
    const VORNUgPartHandle definition = part.GetPartDef(i);
    const auto* body = dynamic_cast<const VORNUgBody*>(definition.Get());
    // The fact's id comes from the section, so a body without one is passed over, as is a
    // definition that is no body.
    if (!body || !body->GetSectionInfo()) continue;
    ComponentBodyFact fact;
    fact.section = body->GetSectionInfo()->GetID();
    fact.name = body->GetSectionName().ToUtf8();
    fact.layer = body->GetLayerNum();
    if (const double* rgb = body->GetColor()) fact.color = std::array<double, 3>{rgb[0], rgb[1], rgb[2]};
    bodies.push_back(std::move(fact));
  }
}

std::vector<ComponentFact> ComponentsOf(const VORNUgAssembly& assembly, std::set<const VORNUgAssembly*>& open,
                                        int depth) {
  std::vector<ComponentFact> facts;
  // `open` holds the assemblies on the path from the root to here, so with A holding B holding A,
  // the inner A is listed as a component but gets no components of its own. The early return must
  // not erase: the entry belongs to the outer call.
  if (depth > kDeepest || !open.insert(&assembly).second) return facts;
  for (int i = 0; i < assembly.GetNumberOfComponents(); ++i) {
    const VORNUgComponentHandle component = assembly.GetComponent(i);
    if (!component) continue;
    ComponentFact fact;
    fact.name = component->FileName().ToUtf8();
    fact.referenceSet = component->GetReferenceSetName().ToUtf8();
    component->GetSuppressed(fact.suppressed);
    fact.rotation = component->GetMorph().Rotation();
    fact.translation = component->GetMorph().Translation();
    // A component without a definition is still listed, with its name, reference set and
    // placement.
    if (const VORNUgPartHandle& definition = component->GetPartDefinition()) {
      fact.file = definition->GetComponentName().ToUtf8();
      fact.missing = definition->IsPartMissing();
      fact.generated = definition->IsGenerated();
      if (const auto* sub = dynamic_cast<const VORNUgAssembly*>(definition.Get())) {
        fact.components = ComponentsOf(*sub, open, depth + 1);
      } else {
        BodiesOf(*definition, fact.bodies);
      }
    }
    facts.push_back(std::move(fact));
  }
  // Leaving the path lets a sub-assembly placed twice be expanded both times; if it stayed in the
  // set, the second placement would come out empty.
  open.erase(&assembly);
  return facts;
}

// The assembly cuts as the exporter asks for them: counting them resolves them against the components.
std::vector<CutFact> CutsOf(VORNUgAssembly& assembly, VORNUgDocument& document) {
  std::vector<CutFact> cuts;
  VORNDocument* asked = &document;
  const int count = assembly.GetAssemblyFeatureCount(asked);
  for (int i = 0; i < count; ++i) {
    const VORNUgAssemblyCutFeature* cut = assembly.GetAssemblyFeatureAt(i);
    if (!cut) continue;
    CutFact fact;
    for (int k = 0; k < cut->GetAffectedComponentsCount(); ++k) {
      if (const VORNUgComponentHandle target = cut->GetAffectedComponentAt(k)) {
        fact.targets.push_back(target->FileName().ToUtf8());
      }
    }
    fact.tools = static_cast<int>(cut->GetToolEntities().size());
    cuts.push_back(std::move(fact));
  }
  return cuts;
}

}  // namespace

std::optional<AssemblyFact> AssemblyOf(VORNUgDocument& document) {
  const VORNUgPartHandle root = document.GetAssemblyAt(0);
  auto* assembly = dynamic_cast<VORNUgAssembly*>(root.Get());
  // The cast is null both for an empty root and for a root that is not an assembly, so either
  // gives no fact.
  if (!assembly) return std::nullopt;
  AssemblyFact fact;
  fact.file = assembly->GetComponentName().ToUtf8();
  std::set<const VORNUgAssembly*> open;
  fact.components = ComponentsOf(*assembly, open, 0);
  fact.cuts = CutsOf(*assembly, document);
  return fact;
}

}  // namespace ugread
