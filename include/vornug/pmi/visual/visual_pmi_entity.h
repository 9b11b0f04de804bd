#pragma once

#include <array>
#include <cstdint>

#include "platform/base/containers.h"
#include "platform/base/reference.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "platform/geometry/point.h"
#include "platform/geometry/surfaces.h"
#include "vornug/export.h"
#include "vornug/pmi/model/font_info.h"
#include "vornug/reader/handles.h"

class VORNUgDataReader;
VORN_DECLARE_HANDLE(VORNUgVisualArrow);

// The framework's line fonts; 1 is the only one given here.
enum VORN_Attribute_Line_Font : int { VORN_LINE_FONT_SOLID = 1 };

// The kind of a visual annotation; it also selects the prefix of the visual persistent id.
enum PMIType : int {
  kPMIUnclassified = 0,
  kPMIDatumTarget = 1,
  kPMIDatumFeatureSymbol = 2,
  kPMIFeatureControlFrame = 3,
  kPMIGdtAnnotation = 4,
  kPMIDimension = 5,
  kPMISurfaceFinish = 6,
  kPMINote = 7,
  kPMIUserSymbol = 8,
  kPMIBalloon = 9,
};

// A colour on the 0..1 scale as 0..255: each value clamped to 0..1 (anything not a number to 0), times 255, truncated.
unsigned short VORNUG_API ToColourByte(double value);

// A block of text strings, each with its start point in model coordinates and its font.
class VORNUG_API VORNUgVisualText : public VORNReferenceCount {
 public:
  VORNUgVisualText() = default;
  explicit VORNUgVisualText(bool datum) : datum_(datum) {}
  VORNUgVisualText(const VORNUgVisualText& other) = default;
  ~VORNUgVisualText() override;

  const char* GetName() const override { return "VORNUgVisualText"; }

  VORNResult AddTextInfo(const VORNString& text, const VORNPoint3D& position, const VORNUgFontInfo& font);
  // A font record alone; the lists then differ in length.
  void SetTextFontInfo(const VORNUgFontInfo& font) { fonts_.push_back(font); }
  void AddToBoxStrokerArray(bool flag) { boxStroker_.push_back(flag); }
  void SetAnchorPosition(int position) { anchor_ = position; }
  int GetAnchorPosition() const { return anchor_; }
  void SetNormalAndDirection(const VORNPoint3D& normal, const VORNPoint3D& direction) {
    normal_ = normal;
    direction_ = direction;
  }
  void GetNormalAndDirection(VORNPoint3D& normal, VORNPoint3D& direction) const {
    normal = normal_;
    direction = direction_;
  }
  // The text of a datum feature symbol.
  bool IsDatum() const { return datum_; }
  int GetTextCount() const { return static_cast<int>(texts_.size()); }
  // 0x1000001 and nothing written outside 0 .. count - 1.
  VORNResult GetTextInfoAt(int i, VORNString& text, float* position, float& height) const;
  // From the first font record; the value stays without one. Always 0.
  VORNResult GetHeight(float& out) const;
  VORNResult GetHorizontalSpacing(float& out) const;
  VORNResult GetAspectRatio(float& out) const;
  VORNResult GetTextBlockWidth(float& out) const;
  // The colour of font record i on the 0..255 scale: 0x1000001 when it holds fewer than three values; 0 and nothing
  // written for an i without a record.
  VORNResult GetColor(int i, unsigned short* rgb) const;

 private:
  bool datum_ = false;
  int anchor_ = -1;
  VORNPoint3D normal_;
  VORNPoint3D direction_;
  VORNDynamicArray<bool> boxStroker_;
  VORNDynamicArray<VORNUgFontInfo> fonts_;
  VORNDynamicArray<VORNString> texts_;
  VORNDynamicArray<VORNPoint3D> positions_;
};

// One straight segment in model coordinates, with an optional colour.
class VORNUG_API VORNUgVisualPolyLine : public VORNReferenceCount {
 public:
  // rgb: three values on the 0..1 scale, or null for no colour.
  VORNUgVisualPolyLine(const VORNPoint3D& start, const VORNPoint3D& end, const double* rgb);
  VORNUgVisualPolyLine(const VORNUgVisualPolyLine& other) = default;
  ~VORNUgVisualPolyLine() override;

  const char* GetName() const override { return "VORNUgVisualPolyLine"; }

  // 0x1000001 unless a colour was given.
  VORNResult GetColor(unsigned short* rgb) const;
  // The start then the end point, six floats.
  VORNResult GetPointsData(VORNDynamicArray<float>& out) const;

 private:
  VORNDynamicArray<float> points_;
  VORNDynamicArray<unsigned short> colour_;
};

// Segments drawn alike: colour, line font and thickness.
class VORNUG_API VORNUgVisualPolyLineSet : public VORNReferenceCount {
 public:
  // rgb: three values on the 0..1 scale.
  VORNUgVisualPolyLineSet(const double* rgb, bool filledLoop);
  VORNUgVisualPolyLineSet(const VORNUgVisualPolyLineSet& other) = default;
  ~VORNUgVisualPolyLineSet() override;

  const char* GetName() const override { return "VORNUgVisualPolyLineSet"; }

  // Keeps only a valid handle.
  void AddPolyLine(const VORNUgVisualPolyLineHandle& line);
  int GetPolylineCount() const { return static_cast<int>(lines_.size()); }
  VORNResult GetPolylineAt(int i, VORNUgVisualPolyLineHandle& out) const;
  // Red, green, blue on the 0..255 scale, then 0.
  VORNResult GetColor(short* rgba) const;
  VORNResult GetLineFont(VORN_Attribute_Line_Font& out) const {
    out = font_;
    return kVORNSuccess;
  }
  VORNResult SetLineFont(const VORN_Attribute_Line_Font& font) {
    font_ = font;
    return kVORNSuccess;
  }
  VORNResult GetLineThickness(float& out) const {
    out = thickness_;
    return kVORNSuccess;
  }
  VORNResult SetLineThickness(const double& thickness) {
    thickness_ = static_cast<float>(thickness);
    return kVORNSuccess;
  }
  bool IsFilledLoop() const { return filled_; }

 private:
  bool filled_;
  std::array<unsigned short, 4> colour_{};
  VORN_Attribute_Line_Font font_ = VORN_LINE_FONT_SOLID;
  float thickness_ = 0.13f;
  VORNDynamicArray<VORNUgVisualPolyLineHandle> lines_;
};

// The tessellated presentation of one annotation that the visualization exporter draws: its text block, line work,
// arrowheads, arcs and datum targets in model coordinates, its colour, display name, kind and identifier.
class VORNUG_API VORNUgVisualPMIEntity : public VORNReferenceCount {
 public:
  VORNUgVisualPMIEntity();
  VORNUgVisualPMIEntity(const VORNUgVisualPMIEntity& other);
  ~VORNUgVisualPMIEntity() override;

  const char* GetName() const override { return "VORNUgVisualPMIEntity"; }

  // Keeps the plane's point and axes, and the origin.
  void SetPlaneAndOrigin(const VORNPoint3D& origin, const Gk_Plane3& plane);
  // Three values on the 0..1 scale; null changes nothing.
  void SetPMIColor(double* rgb);
  // 0..255; 65535 three times when none was set.
  void GetPMIColor(unsigned short* rgb) const;
  // The entity id of the annotation's record.
  void SetMechanicalID(int id) { mechanicalId_ = id; }
  int GetMechanicalID() const { return mechanicalId_; }
  void SetPMIType(const PMIType& type) { type_ = type; }
  PMIType GetPMIType() const { return type_; }
  void SetIsAssemblyPMI(bool assembly) { assembly_ = assembly; }
  bool IsAssemblyPMI() const { return assembly_; }
  void SetDisplayName(const VORNString& name) { displayName_ = name; }
  VORNString GetDisplayName() const { return displayName_; }
  // Joins a non-empty name to a non-empty display name with U+25C6; otherwise the name replaces it.
  void AddDisplayNameWithSeperator(const VORNString& name);
  // There is one text block: it is replaced.
  void AddVisualText(VORNUgVisualTextHandle& text) { text_ = text; }
  VORNUgVisualTextHandle GetPMIText() const;
  void AddPolylines(VORNUgVisualPolyLineSetHandle& set);
  void AddArrowHandle(VORNUgVisualArrowHandle& arrow);
  void AddArc(VORNUgArcHandle& arc);
  void AddTarget(VORNUgVisualDatumTargetHandle& target);
  int GetPolyLineSetCount() const { return static_cast<int>(polylineSets_.size()); }
  int GetArrowCount() const { return static_cast<int>(arrows_.size()); }
  int GetArcsCount() const { return static_cast<int>(arcs_.size()); }
  int GetTargetCount() const { return static_cast<int>(targets_.size()); }
  // 0x1000001 and `out` untouched outside 0 .. count - 1.
  VORNResult GetPolyLineSetAt(int i, VORNUgVisualPolyLineSetHandle& out) const;
  VORNResult GetArcAt(int i, VORNUgArcHandle& out) const;
  // Nothing written for an arrow that does not exist.
  void GetArrowHeadInfo(int i, float* position, float* direction1, float* direction2, float& length, float& width,
                        short& kind, bool& filled, short* rgb) const;
  void GetTargetInfo(int i, VORNString& a, VORNString& b, float f1, float f2, float* p1, float* p2, float* p3) const;
  // Three points of three floats; all zero, as nothing here sets them. Always 0.
  VORNResult GetPMIOrientation(float* a, float* b, float* c) const;
  // "VIZ_", the prefix of the kind and the mechanical id: VIZ_DIM_7.
  VORNString GetVisualPID() const;

 private:
  void Initialize();

  std::array<float, 9> plane_{};
  std::array<unsigned short, 3> colour_{65535, 65535, 65535};
  int mechanicalId_ = -1;
  PMIType type_ = kPMIUnclassified;
  std::array<VORNPoint3D, 4> orientation_{};
  VORNPoint3D origin_;
  VORNString displayName_;
  VORNUgVisualTextHandle text_;
  VORNDynamicArray<VORNUgVisualPolyLineSetHandle> polylineSets_;
  VORNDynamicArray<VORNUgVisualArrowHandle> arrows_;
  VORNDynamicArray<VORNUgArcHandle> arcs_;
  VORNDynamicArray<VORNUgVisualDatumTargetHandle> targets_;
  bool assembly_ = false;
};
