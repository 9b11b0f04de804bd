// Sketches and their coordinate systems.

#include <algorithm>

#include "attributes/entity_attributes.h"
#include "attributes/object_header.h"
#include "geometry/families.h"
#include "geometry/sketch_curves.h"
#include "reader/filing_context.h"
#include "vornug/geometry/sketch.h"

VORNUGCS2PermanentCS::~VORNUGCS2PermanentCS() = default;
VORNUGSkectchNewSketch::~VORNUGSkectchNewSketch() = default;

namespace vornug {

namespace {

// Appends a curve once: a constraint system may list one twice.
void AppendOnce(VORNDynamicArray<int>& links, int link) {
  if (std::find(links.begin(), links.end(), link) == links.end()) links.push_back(link);
}

// Both records start alike: the short head, whose optional pointer opens the list of attribute blocks that hold the
// object links, then the filing of the holder under its object. The links come back absolute: the block readers
// resolve one-byte links.
VORNDynamicArray<int> ReadSketchHead(FilingContext& context, RecordCursor& in, VORNUgReadBaseEntity& holder) {
  short revision = 0;
  int pointerCount = 0;
  const VORNDynamicArray<short> ids = ReadAttribIndexArrayForTransformationsAndSolids(in, revision, pointerCount);
  VORNDynamicArray<int> links;
  VORNString name;
  int view = 0;
  ReadUgEntityAttribute(in, context.HeadTables(), ids, in.object(), links, name, view, true, &holder, pointerCount);
  context.File(in.object(), &holder);
  if (context.IsValidObjectLink(in.object())) {
    holder.SetEntityId(context.RmObjectId(in.object()));
    holder.SetEntityPosition(in.object());
  }
  return links;
}

// The curves a record gathers, each once, in the order first met. A walk gathers each record's into the same
// lists, cleared for it, which keep their room from one record to the next.
struct Curves {
  VORNDynamicArray<int> arcs;
  VORNDynamicArray<int> lines;

  void Clear() {
    arcs.clear();
    lines.clear();
  }

  template <class Holder>
  void AddTo(Holder& holder) const {
    for (const int arc : arcs) holder.AddArcLink(arc);
    for (const int line : lines) holder.AddLineLink(line);
  }
};

void ReadConstraintSystem(FilingContext& context, RecordCursor& in, Curves& curves) {
  const VORNUGCS2PermanentCSHandle system(new VORNUGCS2PermanentCS(in.className()));
  curves.Clear();
  for (const int link : ReadSketchHead(context, in, *system)) {
    const Link curve = in.linkTo(link);
    if (curve.is(Kind::Arc)) {
      AppendOnce(curves.arcs, link);
    } else if (curve.is(Kind::Line)) {
      AppendOnce(curves.lines, link);
    }
  }
  curves.AddTo(*system);
}

// A sketch links its constraint system as it links any object: the stored link is absolute once read.
void ReadSketch(FilingContext& context, RecordCursor& in, Curves& curves) {
  const VORNUGSkectchNewSketchHandle sketch(new VORNUGSkectchNewSketch(in.className()));
  curves.Clear();
  for (const int link : ReadSketchHead(context, in, *sketch)) {
    const Link target = in.linkTo(link);
    if (!target.is(Kind::UGS_CS2_permanent)) continue;
    sketch->SetCS2Link(link);
    const auto* system = target.as<VORNUGCS2PermanentCS>();
    if (!system) continue;
    for (const int arc : system->GetArcLinks()) AppendOnce(curves.arcs, arc);
    for (const int line : system->GetLineLinks()) AppendOnce(curves.lines, line);
  }
  curves.AddTo(*sketch);
}

// Sketches are not read from files of version index 11.
constexpr int kVersionWithoutSketches = 11;

}  // namespace

void ReadCS2PermanentCS(FilingContext& context, GeometryTables&) {
  if (context.version() == kVersionWithoutSketches) return;
  Curves curves;
  context.ReadClass(Kind::UGS_CS2_permanent, [&](RecordCursor& in, int) { ReadConstraintSystem(context, in, curves); });
}

void ReadAnnSketchNewSketch(FilingContext& context, GeometryTables&) {
  if (context.version() == kVersionWithoutSketches) return;
  Curves curves;
  context.ReadClass(Kind::UGS_sketch_new_sketch, [&](RecordCursor& in, int) { ReadSketch(context, in, curves); });
}

bool AppendSketchCurves(const VORNUGSkectchNewSketch& sketch, const VORNUgDataReader::EntityMap& filed,
                        VORNDynamicArray<VORNUgDrawingEntity*>& out) {
  bool found = false;
  for (const VORNDynamicArray<int>& links : {sketch.GetArcLinks(), sketch.GetLineLinks()}) {
    for (const int link : links) {
      const auto it = filed.find(link);
      auto* curve = it == filed.end() ? nullptr : dynamic_cast<VORNUgDrawingEntity*>(it->second.Get());
      if (!curve) continue;
      out.push_back(curve);
      found = true;
    }
  }
  return found;
}

}  // namespace vornug
