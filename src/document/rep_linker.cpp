// The events that tell the framework's representation linker which record of the part became which exported entity.

#include <algorithm>
#include <vector>

#include "platform/document/brep_exporter.h"
#include "platform/document/system_modes.h"
#include "vornug/document/document.h"
#include "vornug/document/processer.h"
#include "vornug/geometry/datums.h"
#include "vornug/geometry/free_point.h"
#include "vornug/geometry/solid_body.h"
#include "vornug/reader/data_reader.h"

namespace {

constexpr const char* kSourceRepresentation = "Unigraphics";

// Fires a success event with the record as the source and the entity that came of it as the
// target.
void Announce(const VORNIdentifier& source, const VORNIdentifier& target) {
  VORNEndProcessEntityEvent::Fire(kVORNSuccess, source, target, true, true);
}

}  // namespace

// Goes through the free surfaces, then each body with its faces and edges, then the free points
// and curves. A null exporter, or one whose document is of another type, leaves `document` null:
// the surface and body events are then dropped, while the passes over faces, edges, points and
// curves still run.
void VORNUgProcesser::FireUgEntitiesToPsEntitiesInRepLinker(VORNBRepExporter* exporter, VORNUgDataReader& reader) {
  auto* document = exporter ? dynamic_cast<VORNUgDocument*>(exporter->GetDocument()) : nullptr;
  const VORNDynamicArray<VORNUgReadSolidBodyHandle> bodies = reader.GetSolidBodyArr();
  const VORNDynamicArray<VORNUgFreePointHandle> points = reader.GetFreePoints();
  const VORNDynamicArray<VORNUgDrawingEntityHandle> curves = reader.GetFreeCurves();

  // The free surfaces reach the representation linker only under the framework's host.
  if (document && VORNQ7System::IsActivated()) {
    int surfaces = 0;
    document->GetNoOfFreeSurfaces(surfaces);
    for (int i = 0; i < surfaces; ++i) {
      Gk_BaseSurface3Handle surface;
      if (document->GetSurfaceAt(i, surface) != kVORNSuccess) continue;
      const auto* made = dynamic_cast<const VORNUgSurface*>(surface.Get());
      if (!made) continue;
      // The source is the drawing entity the surface holds, and the target is the surface itself.
      Announce(VORNIdentifier(exporter, "VORNUgReadBaseEntity", made->GetDrawingEntity().Get(), kSourceRepresentation),
               VORNIdentifier(exporter, "Gk_BaseSurface3", surface.Get(), "Gk_surface"));
    }
  }

  for (const VORNUgReadSolidBodyHandle& body : bodies) {
    if (!body) continue;
    const int section = body->GetPSSectionId();
    VORNIdentifier psBody;
    VORNUgBody* target = nullptr;
    // The two lookups depend on each other: the reader turns the section and Parasolid identifier
    // into `psBody`, and the document needs that to find its own body. If either finds nothing the
    // body gets no event, but its faces and edges are still gone through below.
    if (document && GetEntityFromDataReaderBodyToBodyMap(&reader, section, body->GetPSIdentifier(), psBody) &&
        document->GetUgBodyFromPSBody(psBody, target) == kVORNSuccess) {
      Announce(VORNIdentifier(exporter, "VORNUgReadSolidBody", body.Get(), kSourceRepresentation),
               VORNIdentifier(exporter, VORNBRepExporter::VORNBRepTypeBody, target, "VORNUgBody"));
    }
    const auto* records = reader.GetSolidFaceEdgeMapOfBody(section);
    if (!records) continue;
    // The records are kept by Parasolid identifier; they are announced in its order, the same on every run.
    std::vector<int> tags;
    for (const auto& [tag, record] : *records) tags.push_back(tag);
    std::sort(tags.begin(), tags.end());
    for (const int tag : tags) {
      VORNIdentifier entity;
      if (!GetLink(&reader, section, tag, entity)) continue;
      Announce(VORNIdentifier(exporter, "VORNUgReadSolidFaceEdge", records->at(tag).Get(), kSourceRepresentation),
               VORNIdentifier(exporter, "TagId", entity.GetEntity(), "PS"));
    }
  }
  // Points and curves with no PMI link are left out; the others are traced to a face or edge
  // through their links.
  for (const VORNUgFreePointHandle& point : points) {
    if (point && point->GetNumberOfPMILinks() > 0) FireUgCurveEntitiesToPsEntitiesInRepLinker(point, exporter, reader);
  }
  for (const VORNUgDrawingEntityHandle& curve : curves) {
    if (curve && curve->GetNumberOfPMILinks() > 0) FireUgCurveEntitiesToPsEntitiesInRepLinker(curve, exporter, reader);
  }
}

// Walks the links in order and stops at the first one that settles the matter, so at most one
// event is fired per entity. With links to an unknown object, an edge and a face, the first is
// skipped, the edge is announced and the face is not reached.
void VORNUgProcesser::FireUgCurveEntitiesToPsEntitiesInRepLinker(VORNUgDrawingEntity* entity,
                                                                 VORNBRepExporter* exporter, VORNUgDataReader& reader) {
  if (!entity) return;
  for (int i = 0; i < entity->GetNumberOfPMILinks(); ++i) {
    // GAP(pmi-records): a link the reader redirects is followed to its new object once the redirection is on main.
    const int link = entity->GetPMILinkAt(i);
    VORNUgReadBaseEntityHandle record;
    if (!reader.GetEntityHandlefromObjectMap(link, record) || !record) continue;
    const VORNString kind = record->GetClassNameW();
    if (kind == VORNString("SOLID_face") || kind == VORNString("SOLID_edge")) {
      // The class name alone does not prove the type, so the cast is tested before the record's
      // body and Parasolid identifier are used.
      const auto* faceEdge = dynamic_cast<const VORNUgReadSolidFaceEdge*>(record.Get());
      VORNIdentifier target;
      if (faceEdge && GetLink(&reader, faceEdge->GetBodyId(), faceEdge->GetPSIdentifier(), target)) {
        Announce(VORNIdentifier(exporter, "VORNUgReadBaseEntity", record.Get(), kSourceRepresentation),
                 VORNIdentifier(exporter, "TagId", target.GetEntity(), "PS"));
      }
      return;
    }
    // An arc, a curve of this kind or a record with a linked annotation ends the walk with no
    // event; other records let it go on to the next link.
    if (kind == VORNString("ARC") || kind == VORNString("BCURVE")) return;
    VORNUgAnnotationHandle annotation;
    if (reader.GetLinkedAnnotation(record, annotation)) return;
  }
}
