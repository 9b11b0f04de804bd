// What the PMI exporters would receive: the annotation model and the visual PMI entities, as facts.

#include "pmi_report.h"

#include <charconv>
#include <set>

#include "vornug/geometry/arc.h"
#include "vornug/pmi/model/gdt.h"
#include "vornug/pmi/visual/visual_arrow.h"

namespace ugread {
namespace {

// Unlisted types fall back to "annotation". The name comes from the type code, while FactOf picks
// the details by class.
const char* TypeName(VORNUgAnnotation::AnnotationType type) {
  switch (type) {
    case VORNUgAnnotation::kText: return "note";
    case VORNUgAnnotation::kDatum: return "datum";
    case VORNUgAnnotation::kDatumTarget: return "datum_target";
    case VORNUgAnnotation::kSurfaceRoughness: return "surface_finish";
    case VORNUgAnnotation::kGeometricTolerance: return "frame";
    case VORNUgAnnotation::kDimension: return "dimension";
    default: return "annotation";
  }
}

// Named because DimensionKind and FactOf both test it: the word "angular" and the flag that keeps
// degrees unscaled must agree.
constexpr int kAngularDimension = 4;

// The subtype arrives as a bare integer, so these cases are tied to the model's numbering. Any
// other number, negative ones included, reads as "other".
const char* DimensionKind(int subType) {
  switch (subType) {
    case 0: return "callout";
    case 1: return "linear";
    case 2: return "radius";
    case 3: return "diameter";
    case kAngularDimension: return "angular";
    case 5: return "arc_length";
    default: return "other";
  }
}

// An unlisted type gives the word "none" rather than an absent value, so a frame's line still
// shows a characteristic.
const char* Characteristic(VORNUgGDTType type) {
  switch (type) {
    case kGdtStraightness: return "straightness";
    case kGdtFlatness: return "flatness";
    case kGdtCircularity: return "circularity";
    case kGdtCylindricity: return "cylindricity";
    case kGdtProfileOfLine: return "line_profile";
    case kGdtProfileOfSurface: return "surface_profile";
    case kGdtParallel: return "parallelism";
    case kGdtPerpendicularity: return "perpendicularity";
    case kGdtAngularity: return "angularity";
    case kGdtPositional: return "position";
    case kGdtConcentricity: return "concentricity";
    case kGdtSymmetric: return "symmetry";
    case kGdtCircularRunout: return "circular_runout";
    case kGdtTotalRunout: return "total_runout";
    default: return "none";
  }
}

// Returns a string, not a literal pointer, because an unlisted modifier is spelled as its number:
// value 42 would read "42" instead of vanishing from the row.
std::string ModifierName(VORNUgZoneModifierType type) {
  switch (type) {
    case kZoneMMC: return "MMC";
    case kZoneLMC: return "LMC";
    case kZoneRFS: return "RFS";
    case kZoneFreeState: return "free_state";
    case kZoneTangential: return "tangent_plane";
    case kZoneStatistical: return "statistical";
    case kZoneProjected: return "projected_zone";
    default: return std::to_string(static_cast<int>(type));
  }
}

// Copies the value without scaling; AnnotationLine later multiplies it by the units per metre, as
// it does with other lengths of the model.
FrameRowFact RowOf(const VORNUgAnnotationGDTRow& row) {
  FrameRowFact fact;
  fact.value = row.GetValue();
  fact.valueType = static_cast<int>(row.GetValueType());
  for (int i = 0; i < row.GetZoneModifierCount(); ++i) {
    if (const VORNUgZoneModifierDataHandle m = row.GetZoneModifierAt(i)) {
      fact.modifiers.push_back(ModifierName(m->GetZoneModifierType()));
    }
  }
  // A row may have no datum reference frame; its datums are then empty. Labels keep the order of
  // the boxes, and a null box leaves no gap.
  if (const VORNUgAnnotationDRF* frame = row.GetDRF()) {
    for (const VORNUgAnnotationDatumRefBoxHandle& box : frame->getDatumRefBox()) {
      if (box) fact.datums.push_back(box->GetLabel().ToUtf8());
    }
  }
  return fact;
}

// Fills the common fields first, then those of the one class that matches. An annotation of no
// listed class keeps its optional fields absent, and AnnotationLine prints just its type and name.
AnnotationFact FactOf(const VORNUgAnnotation& annotation) {
  AnnotationFact fact;
  fact.type = TypeName(annotation.GetAnnotationType());
  fact.name = annotation.getName().ToUtf8();
  fact.id = annotation.GetAnnotationId();
  for (const VORNUgReadBaseEntityHandle& linked : annotation.GetLinkedEntities()) {
    // The class name goes with the id so that the report shows what sort of entity is linked.
    if (linked) fact.linked.push_back({linked->GetClassNameW().ToUtf8(), linked->GetEntityId()});
  }
  // The first matching cast wins. If one of these classes derives from another, the derived one
  // has to be tested first.
  if (const auto* dimension = dynamic_cast<const VORNUgAnnotationDimension*>(&annotation)) {
    // Kind and value are set together; AnnotationLine relies on this when it reads the kind after
    // testing only the value.
    fact.kind = DimensionKind(dimension->GetDimSubType());
    fact.angular = dimension->GetDimSubType() == kAngularDimension;
    fact.value = dimension->GetDimValue();
    fact.upper = dimension->GetTolUpperLimit();
    fact.lower = dimension->GetTolLowerLimit();
  } else if (const auto* frame = dynamic_cast<const VORNUgAnnotationGDT*>(&annotation)) {
    fact.characteristic = Characteristic(frame->getTolType());
    for (int i = 0; i < frame->GetGDTRowCount(); ++i) {
      if (const VORNUgAnnotationGDTRowHandle row = frame->GetGDTRowDataAt(i)) fact.rows.push_back(RowOf(*row));
    }
  } else if (const auto* datum = dynamic_cast<const VORNUgAnnotationDatum*>(&annotation)) {
    fact.label = datum->GetLabel().ToUtf8();
  } else if (const auto* target = dynamic_cast<const VORNUgAnnotationDatumElement*>(&annotation)) {
    fact.label = target->GetLabel().ToUtf8();
    fact.note = target->getNote().ToUtf8();
  } else if (const auto* note = dynamic_cast<const VORNUgAnnotationText*>(&annotation)) {
    VORNString text;
    for (const VORNUgText* piece : note->getUgTextArray()) {
      // Pieces are joined with nothing between them, so any space or line break has to come from
      // the pieces themselves.
      if (piece) text += piece->GetText();
    }
    fact.text = text.ToUtf8();
  } else if (const auto* finish = dynamic_cast<const VORNUgAnnotationSurfRoughness*>(&annotation)) {
    std::string text;
    for (unsigned i = 0; i < finish->GetParamsSize(); ++i) {
      // One space goes between parameters, including empty ones: "a", "" and "b" give "a", two
      // spaces, "b".
      if (i > 0) text += ' ';
      text += finish->GetParamAt(static_cast<int>(i)).ToUtf8();
    }
    fact.text = text;
  }
  return fact;
}

// Reads three floats and divides in double precision. The caller must pass a scale that is not
// zero, which VisualPmiFactsOf sees to.
std::array<double, 3> Metres(const float* p, double scaleFactor) {
  return {p[0] / scaleFactor, p[1] / scaleFactor, p[2] / scaleFactor};
}

// For directions, which have no length unit and must not be divided by the scale.
std::array<double, 3> Plain(const float* p) { return {p[0], p[1], p[2]}; }

// Absent only when all three channels hold the marker; a colour with one such channel is kept. The
// marker is a parameter because entities and arrowheads use different ones.
std::optional<std::array<int, 3>> Colour(const unsigned short* rgb, unsigned short none) {
  if (rgb[0] == none && rgb[1] == none && rgb[2] == none) return std::nullopt;
  return std::array<int, 3>{rgb[0], rgb[1], rgb[2]};
}

// Every coordinate, height, radius and arrow size is divided by the scale, while directions, arc
// parameters and codes are copied as given. Items that cannot be fetched are skipped, so list
// positions may differ from the entity's indexes.
VisualPmiFact FactOf(const VORNUgVisualPMIEntity& entity, double scale) {
  VisualPmiFact fact;
  fact.type = static_cast<int>(entity.GetPMIType());
  fact.id = entity.GetVisualPID().ToUtf8();
  fact.name = entity.GetDisplayName().ToUtf8();
  unsigned short rgb[3];
  entity.GetPMIColor(rgb);
  fact.color = Colour(rgb, 65535);
  if (const VORNUgVisualTextHandle text = entity.GetPMIText()) {
    for (int i = 0; i < text->GetTextCount(); ++i) {
      VORNString value;
      float position[3] = {};
      float height = 0;
      if (text->GetTextInfoAt(i, value, position, height).IsFailure()) continue;
      fact.texts.push_back({value.ToUtf8(), Metres(position, scale), height / scale});
    }
  }
  for (int i = 0; i < entity.GetPolyLineSetCount(); ++i) {
    VORNUgVisualPolyLineSetHandle set;
    if (entity.GetPolyLineSetAt(i, set).IsFailure() || !set) continue;
    std::vector<std::array<double, 3>> points;
    for (int j = 0; j < set->GetPolylineCount(); ++j) {
      VORNUgVisualPolyLineHandle line;
      VORNDynamicArray<float> data;
      if (set->GetPolylineAt(j, line).IsFailure() || !line || line->GetPointsData(data).IsFailure()) continue;
      // The six floats are the two ends of one segment. Joined segments therefore repeat the
      // shared point: A to B and B to C give A, B, B, C.
      points.push_back(Metres(&data[0], scale));
      points.push_back(Metres(&data[3], scale));
    }
    // The set is kept even if none of its lines could be read, and then stands as an empty list.
    fact.polylines.push_back(points);
  }
  for (int i = 0; i < entity.GetArcsCount(); ++i) {
    VORNUgArcHandle arc;
    if (entity.GetArcAt(i, arc).IsFailure() || !arc) continue;
    const VORNPoint3D c = arc->GetCenter();
    // The start and end parameters are no lengths, so they stay unscaled.
    fact.arcs.push_back({{c[0] / scale, c[1] / scale, c[2] / scale},
                         arc->GetRadius() / scale,
                         arc->GetStartParam(),
                         arc->GetEndParam()});
  }
  for (int i = 0; i < entity.GetArrowCount(); ++i) {
    float position[3] = {}, d1[3] = {}, d2[3] = {};
    float length = 0, width = 0;
    short kind = 0;
    bool filled = false;
    // Begins as the marker for no colour, so an arrow whose colour the call leaves alone is
    // reported without one.
    short colour[3] = {256, 256, 256};
    entity.GetArrowHeadInfo(i, position, d1, d2, length, width, kind, filled, colour);
    // Colour takes unsigned channels; the cast leaves the marker 256 unchanged, so it is still
    // recognised.
    const unsigned short arrowRgb[3] = {static_cast<unsigned short>(colour[0]),
                                        static_cast<unsigned short>(colour[1]),
                                        static_cast<unsigned short>(colour[2])};
    fact.arrows.push_back({Metres(position, scale), Plain(d1), Plain(d2), length / scale, width / scale, kind, filled,
                           Colour(arrowRgb, 256)});
  }
  for (int i = 0; i < entity.GetTargetCount(); ++i) {
    VORNString label, note;
    // The call needs room for the target's geometry, but the fact keeps only its label and note.
    float origin[3] = {}, first[3] = {}, second[3] = {};
    entity.GetTargetInfo(i, label, note, 0.0f, 0.0f, origin, first, second);
    fact.targets.push_back({label.ToUtf8(), note.ToUtf8()});
  }
  return fact;
}

std::string Number(double value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

// The frame-cell separator of the model's texts reads as " | ".
std::string Cells(const std::string& utf8) {
  static const std::string kSeparator = "\xE2\x97\x86";
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    // Bytes can be compared directly, since in UTF-8 a whole character never matches inside
    // another one. Near the end compare sees a shorter piece, which is unequal and is copied byte
    // by byte.
    if (utf8.compare(i, kSeparator.size(), kSeparator) == 0) {
      out += " | ";
      // Skips the whole separator; going on by one byte would copy the rest of it as broken UTF-8.
      i += kSeparator.size();
    } else {
      out += utf8[i++];
    }
  }
  return out;
}

}  // namespace

std::vector<AnnotationFact> AnnotationFactsOf(const VORNDynamicArray<VORNUgAnnotationSetHandle>& sets) {
  std::vector<AnnotationFact> facts;
  // Tells annotations apart by address, so one object shown in several views or sets is reported
  // once, while two objects with equal contents both stay.
  std::set<const VORNUgAnnotation*> seen;
  for (const VORNUgAnnotationSetHandle& set : sets) {
    if (!set) continue;
    for (const VORNUgAnnotationViewHandle& view : set->GetViews()) {
      if (!view) continue;
      for (const VORNUgAnnotationHandle& annotation : view->GetAnnotations()) {
        // The null test comes first so that no empty handle enters the set. insert reports true on
        // the first meeting, which also fixes the order of the facts.
        if (annotation && seen.insert(annotation.Get()).second) facts.push_back(FactOf(*annotation));
      }
    }
  }
  return facts;
}

std::vector<VisualPmiFact> VisualPmiFactsOf(const VORNDynamicArray<VORNUgVisualPMIEntityHandle>& entities,
                                            double scaleFactor) {
  std::vector<VisualPmiFact> facts;
  // A zero, negative or NaN factor would spoil every coordinate, so 1.0 takes its place and the
  // file's numbers pass unscaled.
  const double scale = scaleFactor > 0 ? scaleFactor : 1.0;
  for (const VORNUgVisualPMIEntityHandle& entity : entities) {
    if (entity) facts.push_back(FactOf(*entity, scale));
  }
  return facts;
}

// Builds the line from whichever optional fields are present, so it need not know the annotation's
// class. The order of the tests is the order of the text.
std::string AnnotationLine(const AnnotationFact& a, double unitsPerMetre, const std::string& units) {
  std::string line = a.type;
  if (!a.name.empty()) line += " \"" + a.name + "\"";
  // Turns metres back into the file's unit: 0.025 at 1000 units per metre prints as "25".
  const auto length = [&](double metres) { return Number(metres * unitsPerMetre); };
  if (a.value) {
    // The unit falls back to "MM" when the caller has no unit name; an angle ignores the name and
    // the factor.
    const std::string unit = a.angular ? " deg" : " " + (units.empty() ? std::string("MM") : units);
    const auto in = [&](double v) { return a.angular ? Number(v) : length(v); };
    line += ": " + *a.kind + " " + in(*a.value) + unit;
    // Limits that are both zero or absent are left out. The plus sign is fixed and the lower limit
    // brings its own sign: 0.5 and -0.5 degrees give "+0.5/-0.5".
    if ((a.upper && *a.upper != 0) || (a.lower && *a.lower != 0)) {
      line += " +" + in(a.upper.value_or(0)) + "/" + in(a.lower.value_or(0));
    }
  }
  if (a.characteristic) {
    line += ": " + *a.characteristic;
    for (const FrameRowFact& row : a.rows) {
      // Modifiers follow the value after a space and datums get cells of their own: 0.002 at 1000
      // units per metre with MMC, A and B reads " | 2 MMC | A | B".
      line += " | " + length(row.value);
      for (const std::string& m : row.modifiers) line += " " + m;
      for (const std::string& d : row.datums) line += " | " + d;
    }
  }
  if (a.label) line += ": " + *a.label;
  if (a.note && !a.note->empty()) line += " (" + *a.note + ")";
  if (a.text) line += ": " + *a.text;
  // Done last and on the whole line, so a separator in a name, label or note is replaced as well
  // as one in the text.
  return Cells(line);
}

}  // namespace ugread
