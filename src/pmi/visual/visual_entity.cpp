// The visual PMI entity and the text blocks and line work it holds.

#include <algorithm>
#include <charconv>
#include <cmath>

#include "vornug/geometry/arc.h"
#include "vornug/pmi/visual/visual_arrow.h"
#include "vornug/pmi/visual/visual_datum_target.h"
#include "vornug/pmi/visual/visual_pmi_entity.h"

// Holds display data for a PMI entity: text blocks, coloured lines grouped into sets, arrows,
// arcs, datum targets, a plane and a name. Add and Set methods fill the objects, and the getters
// hand the data out by index through caller-supplied outputs. On the way in, colours given as
// doubles for lines, line sets and the entity pass through this function; a text's colour stays in
// its font until it is asked for. Coordinates are narrowed to float, for lines when they are built
// and for texts when they are read. Indexed getters check their range before they touch an array.
unsigned short ToColourByte(double value) {
  // Colours come from the file: a value outside 0..1 is clamped, one that is not a number counts as 0.
  const double clamped = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
  // The cast drops the fraction instead of rounding: 0.5 gives 127.5 and is stored as 127, and
  // only 1.0 reaches 255.
  return static_cast<unsigned short>(clamped * 255.0);
}

namespace {

// An empty array refuses every index. The sign is tested before the cast because a negative int
// would turn into a huge unsigned number.
template <class Array>
bool InRange(const Array& array, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < array.size();
}

std::array<float, 3> ToFloats(const VORNPoint3D& p) {
  return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

}  // namespace

VORNUgVisualText::~VORNUgVisualText() = default;

// The three arrays run in parallel: entry i of each describes the same text, so they must grow
// together.
VORNResult VORNUgVisualText::AddTextInfo(const VORNString& text, const VORNPoint3D& position,
                                         const VORNUgFontInfo& font) {
  texts_.push_back(text);
  positions_.push_back(position);
  fonts_.push_back(font);
  return kVORNSuccess;
}

// On failure none of the outputs is written. On success position receives three floats, so the
// caller must provide room for them.
VORNResult VORNUgVisualText::GetTextInfoAt(int i, VORNString& text, float* position, float& height) const {
  if (!InRange(texts_, i) || !InRange(positions_, i) || !InRange(fonts_, i)) return kVORNFailure;
  const auto at = static_cast<std::size_t>(i);
  text = texts_[at];
  const auto p = ToFloats(positions_[at]);
  std::copy(p.begin(), p.end(), position);
  height = fonts_[at].height;
  return kVORNSuccess;
}

// The first text's font speaks for the whole block, as in the three getters below. With no text
// added, out keeps the caller's value and the result is still success.
VORNResult VORNUgVisualText::GetHeight(float& out) const {
  if (!fonts_.empty()) out = fonts_.front().height;
  return kVORNSuccess;
}

VORNResult VORNUgVisualText::GetHorizontalSpacing(float& out) const {
  if (!fonts_.empty()) out = fonts_.front().horizontalSpacing;
  return kVORNSuccess;
}

VORNResult VORNUgVisualText::GetAspectRatio(float& out) const {
  if (!fonts_.empty()) out = fonts_.front().aspectRatio;
  return kVORNSuccess;
}

VORNResult VORNUgVisualText::GetTextBlockWidth(float& out) const {
  if (!fonts_.empty()) out = fonts_.front().textBlockWidth;
  return kVORNSuccess;
}

VORNResult VORNUgVisualText::GetColor(int i, unsigned short* rgb) const {
  // An index out of range leaves rgb untouched and still reports success; only a colour with fewer
  // than three components reports failure.
  if (!InRange(fonts_, i)) return kVORNSuccess;
  const VORNDynamicArray<double>& colour = fonts_[static_cast<std::size_t>(i)].colour;
  if (colour.size() < 3) return kVORNFailure;
  for (std::size_t c = 0; c < 3; ++c) rgb[c] = ToColourByte(colour[c]);
  return kVORNSuccess;
}

// Points are stored flat, three floats each: (1,2,3) to (4,5,6) becomes 1,2,3,4,5,6. A null rgb
// leaves the colour empty, which GetColor then reports as failure.
VORNUgVisualPolyLine::VORNUgVisualPolyLine(const VORNPoint3D& start, const VORNPoint3D& end, const double* rgb) {
  for (const VORNPoint3D& p : {start, end}) {
    for (const float c : ToFloats(p)) points_.push_back(c);
  }
  if (rgb) {
    for (int c = 0; c < 3; ++c) colour_.push_back(ToColourByte(rgb[c]));
  }
}

VORNUgVisualPolyLine::~VORNUgVisualPolyLine() = default;

VORNResult VORNUgVisualPolyLine::GetColor(unsigned short* rgb) const {
  if (colour_.size() != 3) return kVORNFailure;
  std::copy(colour_.begin(), colour_.end(), rgb);
  return kVORNSuccess;
}

VORNResult VORNUgVisualPolyLine::GetPointsData(VORNDynamicArray<float>& out) const {
  if (points_.empty()) return kVORNFailure;
  out = points_;
  return kVORNSuccess;
}

// Only the first three colour components are set here; the fourth, and all of them when rgb is
// null, keep their initial values.
VORNUgVisualPolyLineSet::VORNUgVisualPolyLineSet(const double* rgb, bool filledLoop) : filled_(filledLoop) {
  if (rgb) {
    for (std::size_t c = 0; c < 3; ++c) colour_[c] = ToColourByte(rgb[c]);
  }
}

VORNUgVisualPolyLineSet::~VORNUgVisualPolyLineSet() = default;

// Invalid handles are dropped, so indices for GetPolylineAt count only the lines that were kept.
void VORNUgVisualPolyLineSet::AddPolyLine(const VORNUgVisualPolyLineHandle& line) {
  if (line.IsValid()) lines_.push_back(line);
}

VORNResult VORNUgVisualPolyLineSet::GetPolylineAt(int i, VORNUgVisualPolyLineHandle& out) const {
  if (!InRange(lines_, i)) return kVORNFailure;
  out = lines_[static_cast<std::size_t>(i)];
  return kVORNSuccess;
}

// Writes four values, unlike the three of a single line's GetColor, so the caller's buffer must
// hold four shorts.
VORNResult VORNUgVisualPolyLineSet::GetColor(short* rgba) const {
  for (std::size_t c = 0; c < 4; ++c) rgba[c] = static_cast<short>(colour_[c]);
  return kVORNSuccess;
}

VORNUgVisualDatumTarget::~VORNUgVisualDatumTarget() = default;

// GAP(visual-pmi): the target's label, note and axes are written once the visual datum targets are built.
void VORNUgVisualDatumTarget::GetTargetData(VORNString&, VORNString&, float, float, float*, float*, float*) const {}

VORNUgVisualPMIEntity::VORNUgVisualPMIEntity() = default;

VORNUgVisualPMIEntity::VORNUgVisualPMIEntity(const VORNUgVisualPMIEntity& other) = default;

VORNUgVisualPMIEntity::~VORNUgVisualPMIEntity() = default;

// Resets only the plane, colour and assembly flag; texts, lines and names stay. 65535 cannot come
// from ToColourByte, whose results end at 255, so this start value differs from any colour set
// later.
void VORNUgVisualPMIEntity::Initialize() {
  plane_.fill(0.0f);
  colour_ = {65535, 65535, 65535};
  assembly_ = false;
}

// Fills nine floats in rows of three: the plane's point at 0 to 2, its X axis at 3 to 5 and its Y
// axis at 6 to 8. The origin is kept apart and does not enter these rows.
void VORNUgVisualPMIEntity::SetPlaneAndOrigin(const VORNPoint3D& origin, const Gk_Plane3& plane) {
  const VORNPoint3D parts[3] = {plane.GetPoint(), plane.GetAxisX(), plane.GetAxisY()};
  for (std::size_t r = 0; r < 3; ++r) {
    const auto f = ToFloats(parts[r]);
    std::copy(f.begin(), f.end(), plane_.begin() + static_cast<std::ptrdiff_t>(r * 3));
  }
  origin_ = origin;
}

// A null colour keeps the one already set.
void VORNUgVisualPMIEntity::SetPMIColor(double* rgb) {
  if (!rgb) return;
  for (std::size_t c = 0; c < 3; ++c) colour_[c] = ToColourByte(rgb[c]);
}

void VORNUgVisualPMIEntity::GetPMIColor(unsigned short* rgb) const { std::copy(colour_.begin(), colour_.end(), rgb); }

void VORNUgVisualPMIEntity::AddDisplayNameWithSeperator(const VORNString& name) {
  // The mark U+25C6 goes only between two non-empty names, so the first name added gets no leading
  // mark.
  if (!displayName_.IsEmpty() && !name.IsEmpty()) {
    displayName_ += u'\u25C6';
    displayName_ += name;
  } else {
    displayName_ = name;
  }
}

VORNUgVisualTextHandle VORNUgVisualPMIEntity::GetPMIText() const { return text_; }

// Null handles are not kept: every element the exporter reads is there.
void VORNUgVisualPMIEntity::AddPolylines(VORNUgVisualPolyLineSetHandle& set) {
  if (set.IsValid()) polylineSets_.push_back(set);
}

void VORNUgVisualPMIEntity::AddArrowHandle(VORNUgVisualArrowHandle& arrow) {
  if (arrow.IsValid()) arrows_.push_back(arrow);
}

void VORNUgVisualPMIEntity::AddArc(VORNUgArcHandle& arc) {
  if (arc.IsValid()) arcs_.push_back(arc);
}

void VORNUgVisualPMIEntity::AddTarget(VORNUgVisualDatumTargetHandle& target) {
  if (target.IsValid()) targets_.push_back(target);
}

VORNResult VORNUgVisualPMIEntity::GetPolyLineSetAt(int i, VORNUgVisualPolyLineSetHandle& out) const {
  if (!InRange(polylineSets_, i)) return kVORNFailure;
  out = polylineSets_[static_cast<std::size_t>(i)];
  return kVORNSuccess;
}

VORNResult VORNUgVisualPMIEntity::GetArcAt(int i, VORNUgArcHandle& out) const {
  if (!InRange(arcs_, i)) return kVORNFailure;
  out = arcs_[static_cast<std::size_t>(i)];
  return kVORNSuccess;
}

void VORNUgVisualPMIEntity::GetArrowHeadInfo(int i, float* position, float* direction1, float* direction2,
                                             float& length, float& width, short& kind, bool& filled,
                                             short* rgb) const {
  // There is no result code: with a bad index the outputs simply keep what the caller put in them.
  if (!InRange(arrows_, i) || !arrows_[static_cast<std::size_t>(i)].IsValid()) return;
  arrows_[static_cast<std::size_t>(i)]->GetArrowHeadData(position, direction1, direction2, length, width, kind,
                                                         filled, rgb);
}

void VORNUgVisualPMIEntity::GetTargetInfo(int i, VORNString& a, VORNString& b, float f1, float f2, float* p1,
                                          float* p2, float* p3) const {
  if (!InRange(targets_, i) || !targets_[static_cast<std::size_t>(i)].IsValid()) return;
  targets_[static_cast<std::size_t>(i)]->GetTargetData(a, b, f1, f2, p1, p2, p3);
}

// The outputs do not follow storage order: a takes entry 2, b entry 3 and c entry 0, while entry 1
// is not returned.
VORNResult VORNUgVisualPMIEntity::GetPMIOrientation(float* a, float* b, float* c) const {
  const auto fa = ToFloats(orientation_[2]);
  const auto fb = ToFloats(orientation_[3]);
  const auto fc = ToFloats(orientation_[0]);
  std::copy(fa.begin(), fa.end(), a);
  std::copy(fb.begin(), fb.end(), b);
  std::copy(fc.begin(), fc.end(), c);
  return kVORNSuccess;
}

// Joins a fixed start, a prefix chosen by type and the decimal id: type 3 with id 42 gives
// VIZ_GTOL_42.
VORNString VORNUgVisualPMIEntity::GetVisualPID() const {
  static constexpr const char* kPrefixes[] = {"PMI_", "DTGT_", "DTM_", "GTOL_", "PMI_",
                                              "DIM_", "ROUGH_", "NOTE_", "PMI_", "PMI_"};
  const int type = static_cast<int>(type_);
  // The bound must match the length of the prefix table. Types outside it share the general prefix
  // with 0, 8 and 9, so the prefix alone does not identify the type.
  const char* prefix = type >= 0 && type < 10 ? kPrefixes[type] : "PMI_";
  char digits[16];
  // to_chars writes no terminating zero, so the text's length is taken from the returned end
  // pointer.
  const auto end = std::to_chars(digits, digits + sizeof digits, mechanicalId_).ptr;
  return VORNString("VIZ_") + VORNString(prefix) + VORNString(std::string_view(digits, end - digits));
}
