#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/base/containers.h"
#include "platform/base/reference.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "platform/geometry/transform.h"
#include "vornug/attributes/value_holders.h"
#include "vornug/export.h"
#include "vornug/reader/entity_map.h"
#include "vornug/reader/handles.h"

class VORNUgDataReader;
class VORNUgVisualPMIEntityBase;
namespace vornug {
class RecordCursor;
}
VORN_DECLARE_HANDLE(VORNUgUserProperties);

// The kind of a record entity. PMI record holders share a few codes by kind; -1 stands for annotation text and
// symbol-text records, feature caches, constraint systems, sketches, occurrence records and configured components.
enum VORNUG_ENTITY_TYPE : int {
  VORNUG_ENTITY_NONE = -1,
  VORNUG_ENTITY_POINT = 0,
  VORNUG_ENTITY_LINE = 1,
  VORNUG_ENTITY_ARC = 2,
  VORNUG_ENTITY_CONIC_ELLIPSE = 3,
  VORNUG_ENTITY_CONIC_PARABOLA = 4,
  VORNUG_ENTITY_CONIC_HYPERBOLA = 5,
  VORNUG_ENTITY_BCURVE = 6,
  VORNUG_ENTITY_CSYSTEM = 7,
  VORNUG_ENTITY_DEFAULT = 8,
  VORNUG_ENTITY_SOLID_BODY = 9,
  VORNUG_ENTITY_FACE = 10,
  VORNUG_ENTITY_EDGE = 11,
  VORNUG_ENTITY_PMI_ATTRIBUTE = 12,  // product-definition and attribute records of notes, tolerance features, ...
  VORNUG_ENTITY_PMI_LABEL = 13,      // labels, note attributes, symbol masters
  VORNUG_ENTITY_DIMENSION = 14,
  VORNUG_ENTITY_FCF = 15,  // feature control frames, tolerance features, datum reference frames, annotation values
  VORNUG_ENTITY_NOTE = 18,
  VORNUG_ENTITY_DATUM = 19,
  VORNUG_ENTITY_LEADER = 20,  // leaders, lines, annotation points, observers
  VORNUG_ENTITY_SYMBOL = 21,  // symbols, leader links
  VORNUG_ENTITY_LIMIT_FIT = 22,
  VORNUG_ENTITY_XFORM = 23,
  VORNUG_ENTITY_COMBINED_INSTANCE = 24,
  VORNUG_ENTITY_FEATURE_RECORD = 26,
  VORNUG_ENTITY_CAMERA = 27,
  VORNUG_ENTITY_MODEL_VIEW = 28,
  VORNUG_ENTITY_USER_SYMBOL = 29,
  VORNUG_ENTITY_DATUM_PLANE = 30,
  VORNUG_ENTITY_DATUM_AXIS = 31,
  VORNUG_ENTITY_BALLOON = 32,
};

// The tolerance type of a PMI record entity; records that carry one override the entity's slots for it.
enum VORNUG_TYPE_OF_TOLERANCE : int { VORNUG_TOLERANCE_NONE = -1 };

// Deletes a visual-PMI builder where its classes are known: the builders' own area defines it.
struct VORNUG_API VORNUgVisualPMIDeleter {
  void operator()(VORNUgVisualPMIEntityBase* builder) const noexcept;
};
using VORNUgVisualPMIPtr = std::unique_ptr<VORNUgVisualPMIEntityBase, VORNUgVisualPMIDeleter>;

// The root of every object the reader builds from an object record: its position in its section, the links and the
// name that the record's attributes supply, and the restore through which it reads itself.
class VORNUG_API VORNUgObject : public VORNReferenceCount {
 public:
  explicit VORNUgObject(int position = -1) : position_(position) {}
  VORNUgObject(const VORNUgObject& other);
  VORNUgObject& operator=(const VORNUgObject& other);
  ~VORNUgObject() override = default;

  virtual bool AddUserProperties(VORNUgUserPropertiesHandle& properties);
  // The object's visual-PMI builder, or null; it stays the object's.
  virtual void GetVisualPMI(VORNUgVisualPMIEntityBase*& out) const { out = nullptr; }
  // Gives the object its visual-PMI builder; objects that keep none drop it.
  virtual void SetVisualPMI(VORNUgVisualPMIPtr builder);
  // Reads the object's record from the reader's current stream position.
  virtual VORNResult Restore(VORNUgDataReader& reader) = 0;

  const char* GetName() const override { return "VORNUgObject"; }

  // The object's position (object number) in its section; -1 when it was built without one.
  int GetPosition() const { return position_; }
  // An identifier that is the same on every run: one more than the position of the record the object was built from,
  // 0 for an object built without one.
  std::uint64_t GetPersistentIdentifier() const { return position_ >= 0 ? static_cast<std::uint64_t>(position_) + 1 : 0; }
  bool IsValid() const { return valid_; }
  VORNResult GetAttribName(VORNString& out) const {
    out = attribName_ ? *attribName_ : kNoAttribName;
    return kVORNSuccess;
  }
  void SetAttribName(const VORNString& name) {
    if (attribName_) {
      *attribName_ = name;
    } else if (!name.IsEmpty()) {
      attribName_ = std::make_unique<VORNString>(name);
    }
  }
  int GetOneIntRecord() const { return oneIntRecord_; }
  void SetOneIntRecord(const int& value) { oneIntRecord_ = value; }
  // Object links that the record's attributes add.
  VORNDynamicArray<int>& GetAttribLinks() { return attribLinks_; }
  const VORNDynamicArray<int>& GetAttribLinks() const { return attribLinks_; }

 protected:
  void SetPosition(int position) { position_ = position; }
  // A record whose restore failed is marked invalid.
  void SetValid(bool valid) { valid_ = valid; }

 private:
  int position_ = -1;
  VORNDynamicArray<int> attribLinks_;
  // Made for the first name that is not empty: few records have one.
  std::unique_ptr<VORNString> attribName_;
  static const VORNString kNoAttribName;
  int oneIntRecord_ = -1;
  bool valid_ = true;
};

// The base of every record entity: the display state that each record carries (colour, layer, blank status, font),
// its id and kind, the record-area values attached to it, its dimension links and callout types, and the visual-PMI
// builder that collects what an annotation's presentation needs.
class VORNUG_API VORNUgReadBaseEntity : public VORNUgObject {
 public:
  // A record the reader creates by position (occurrence records, solid faces and edges, configuration components).
  VORNUgReadBaseEntity(const int& position, VORNUG_ENTITY_TYPE type);
  // A record read under its class name; gets the visual-PMI builder its kind needs.
  VORNUgReadBaseEntity(const VORNString& className, const VORNUG_ENTITY_TYPE& type);
  // The same with a class name that lives for the process (a static of the record's class), which is referred to.
  struct LifelongClassName {};
  VORNUgReadBaseEntity(const VORNString& className, const VORNUG_ENTITY_TYPE& type, LifelongClassName);
  VORNUgReadBaseEntity();
  // The copy has no visual-PMI builder of its own.
  VORNUgReadBaseEntity(const VORNUgReadBaseEntity& other);
  ~VORNUgReadBaseEntity() override;

  bool AddUserProperties(VORNUgUserPropertiesHandle& properties) override;
  // The builder is made when first asked for: most records never need one.
  void GetVisualPMI(VORNUgVisualPMIEntityBase*& out) const override;
  // Replaces the builder; one stored before is destroyed.
  void SetVisualPMI(VORNUgVisualPMIPtr builder) override;

  // Makes the visual-PMI builder that a record entity of a kind and class name starts with. The builders' area
  // registers it when the library loads; without one an entity starts with none.
  using VisualizationFactory = VORNUgVisualPMIPtr (*)(VORNUgReadBaseEntity* entity, const VORNString& className);
  static void SetVisualizationFactory(VisualizationFactory factory);

  const char* GetName() const override { return "VORNUgReadBaseEntity"; }

  virtual VORNUG_ENTITY_TYPE GetEntityType() const { return static_cast<VORNUG_ENTITY_TYPE>(entityType_); }
  virtual void SetLayerVisibility(const bool& visible) { layerVisible_ = visible; }
  virtual bool GetLayerVisibility() const { return layerVisible_; }
  virtual void SetLayerNumber(std::int16_t layer) { layer_ = layer; }
  virtual void SetColorNumber(std::int16_t colour) { colour_ = colour; }
  // Keeps the low byte.
  virtual void SetBlankedStatus(std::int16_t status) { blanked_ = static_cast<std::int16_t>(status & 0xFF); }
  virtual void SetFont(std::int16_t font) { font_ = font; }
  virtual void SetEntityId(int id) { entityId_ = id; }
  virtual int GetEntityId() const { return entityId_; }
  virtual void SetEntityPosition(int position) { SetPosition(position); }
  virtual int GetEntityPosition() const { return GetPosition(); }
  virtual std::int16_t GetLayerNumber() const { return layer_; }
  virtual std::int16_t GetColorNumber() const { return colour_; }
  virtual std::int16_t GetBlankedStatus() const { return blanked_; }
  virtual std::int16_t GetFont() const { return font_; }
  // Bit 2 of the blanked status.
  virtual bool IsBlanked() const { return (blanked_ & 4) != 0; }
  // Copies red, green and blue (0 to 1) into `out` when the entity has a colour; leaves `out` untouched otherwise.
  virtual void GetRGBColor(double* out) const;
  virtual void SetRGBColor(const double* rgb) { SetRGB(rgb); }
  // Copies three doubles; a null pointer changes nothing.
  virtual void SetRGB(const double* rgb);
  // The three doubles, or null until a colour was set.
  virtual const double* GetRGB() const { return hasRGB_ ? rgb_.data() : nullptr; }
  virtual void SetClassName(const VORNString& name) { KeepClassName(name); }
  virtual VORNString GetClassNameW() const { return ClassName(); }
  virtual int GetViewObjectId() const { return viewObjectId_; }
  virtual void Dump() const = 0;
  // Replaces `out` by a copy of the dimension objects (none of them owned).
  virtual void GetDimObjectArray(VORNDynamicArray<VORNUgReadBaseEntity*>& out) const;
  virtual void SetDimObjectArray(const VORNDynamicArray<VORNUgReadBaseEntity*>& objects);
  virtual void SetCalloutMainType(int type);
  virtual void GetCalloutMainType(int& out) const { out = rare_ ? rare_->calloutMainType : -1; }
  virtual void SetCalloutFeatureAnnotationType(int type);
  virtual void GetCalloutFeatureAnnotationType(int& out) const {
    out = rare_ ? rare_->calloutFeatureType : -1;
  }
  virtual VORNUG_TYPE_OF_TOLERANCE GetTypeOftolerance() const { return VORNUG_TOLERANCE_NONE; }
  virtual void SetTypeOftolerance(const int&) {}

  // The record-area values of the record, in the order they were attached, and those of its dimension.
  virtual void AddToUtilClasses(const VORNUgReadUtilClassHandle& value) { utilClasses_.push_back(value); }
  virtual void AddToUtilClasses(const VORNDynamicArray<VORNUgReadUtilClassHandle>& values) {
    // A record's blocks add their values one block at a time: room for a few is taken at once.
    if (utilClasses_.empty()) utilClasses_.reserve(std::max<std::size_t>(values.size(), 4));
    utilClasses_.insert(utilClasses_.end(), values.begin(), values.end());
  }
  virtual void AddToDimUtilClasses(const VORNUgReadUtilClassHandle& value) {
    Rare().dimUtilClasses.push_back(value);
  }
  virtual VORNDynamicArray<VORNUgReadUtilClassHandle> GetUtilClasses() const { return utilClasses_; }
  virtual VORNDynamicArray<VORNUgReadUtilClassHandle> GetDimUtilClasses() const {
    return rare_ ? rare_->dimUtilClasses : VORNDynamicArray<VORNUgReadUtilClassHandle>();
  }
  const VORNDynamicArray<VORNUgReadUtilClassHandle>& UtilClasses() const { return utilClasses_; }
  void ClearUtilClasses() { utilClasses_.clear(); }

  // The entities of the class that the record's int-array record areas link to, looked up by position in the map;
  // duplicates stay.
  VORNDynamicArray<VORNUgReadBaseEntityHandle> GetObjectsOf(const VORNString& className,
                                                             const VORNUgEntityMap& positions) const;

  // Entity id, "_", revision: 1234_2.
  VORNString GetPersistantID() const;
  void SetPMIValue(bool value) { pmiValue_ = value; }
  bool GetPMIValue() const { return pmiValue_; }
  void SetRevision(std::int16_t revision) { revision_ = revision; }
  std::int16_t GetRevision() const { return revision_; }
  void SetXFormLink(int link) { xformLink_ = link; }
  int GetXFormLink() const { return xformLink_; }
  void SetViewObjectId(int id) { viewObjectId_ = id; }

 protected:
  VORNResult Restore(VORNUgDataReader& reader) override;
  // The attribute block that every record starts with, at the reader's stream position: the record header and the
  // attribute values it lists, which give the entity its attribute links, name, view, record areas and user
  // properties. Always success, whatever the stream yields.
  virtual VORNResult RestoreCommon(VORNUgDataReader& reader);
  // The same at the cursor of the record's object.
  VORNResult RestoreCommon(VORNUgDataReader& reader, vornug::RecordCursor& in);
  // The entity gets the builder its kind and class name start with, when first asked for it.
  void InitializeVisualization(const VORNString& className);

 private:
  // What few records have: a class name of their own, and what only dimension records set. Made when first set.
  struct Seldom {
    VORNString ownClassName;
    VORNDynamicArray<VORNUgReadBaseEntity*> dimObjects;
    VORNDynamicArray<VORNUgReadUtilClassHandle> dimUtilClasses;
    int calloutMainType = -1;
    int calloutFeatureType = -1;
  };
  Seldom& Rare();

  // A name from the class-name table is that table's text, the same for every record of the class and kept for the
  // life of the process: it is referred to, as is a lifelong name given to the constructor. Any other name is copied.
  void KeepClassName(const VORNString& name);
  const VORNString& ClassName() const {
    return sharedClassName_ ? *sharedClassName_ : rare_ ? rare_->ownClassName : kNoClassName;
  }
  static const VORNString kNoClassName;

  // The small members first, packed into what the object base leaves of its last eight bytes.
  bool layerVisible_ = true;
  bool pmiValue_ = true;
  // The builder is still to be made by the factory.
  mutable bool visualizationPending_ = false;
  bool hasRGB_ = false;
  std::int8_t entityType_ = VORNUG_ENTITY_DEFAULT;
  std::int16_t colour_ = -1;
  std::int16_t layer_ = -1;
  std::int16_t blanked_ = 0;
  std::int16_t font_ = -1;
  std::int16_t revision_ = 0;
  int entityId_ = 0;
  int viewObjectId_ = 0;
  int xformLink_ = -1;
  const VORNString* sharedClassName_ = nullptr;
  std::unique_ptr<Seldom> rare_;
  mutable VORNUgVisualPMIPtr visualPMI_;
  std::array<double, 3> rgb_{};
  VORNDynamicArray<VORNUgReadUtilClassHandle> utilClasses_;
};

// The base of the wireframe and drawing geometry entities: construction and translation flags, the reference sets
// that contain the entity, and its PMI links.
class VORNUG_API VORNUgDrawingEntity : public VORNUgReadBaseEntity {
 public:
  VORNUgDrawingEntity(const VORNString& className, const VORNUG_ENTITY_TYPE& type)
      : VORNUgReadBaseEntity(className, type) {}
  VORNUgDrawingEntity(const VORNUgDrawingEntity& other);
  ~VORNUgDrawingEntity() override = default;

  const char* GetName() const override { return "VORNUgDrawingEntity"; }
  void Dump() const override {}

  // An empty list keeps the names held.
  virtual void SetReferenceSetName(const VORNDynamicArray<VORNString>& names);
  virtual int GetNumberOfReferenceSets() const {
    return rareDrawing_ ? static_cast<int>(rareDrawing_->referenceSets.size()) : 0;
  }
  // Empty outside 0 .. count - 1.
  virtual VORNString GetReferenceSetNameAt(int index) const;
  virtual bool GetConstructionGeomFlag() const { return construction_; }
  virtual void SetConstructionGeomFlag(bool value) { construction_ = value; }
  virtual bool GetToBeTranslatedFlag() const { return toBeTranslated_; }
  virtual void SetToBeTranslatedFlag(bool value) { toBeTranslated_ = value; }
  // Reads the four Shorts that follow a wireframe record's header: construct is false for the codes of plain
  // geometry; skip marks a coordinate system as the part's global one.
  virtual VORNResult IsConstructGeomAndToSkip(vornug::RecordCursor& in, bool& construct, bool& skip);
  virtual int GetNumberOfPMILinks() const { return pmiLinkCount_; }
  // The object id of PMI link i; -1 outside 0 .. count - 1.
  virtual int GetPMILinkAt(int i) const;
  virtual void AddToPMILinks(int objectId);
  // Metres per file length unit; 1.0 until the restore sets it.
  double GetScale() const { return scale_; }
  // Takes the reader's scale factor (file units per metre); a factor that is not positive keeps the scale.
  void SetScale(double& scaleFactor) {
    if (scaleFactor > 0.0) scale_ = 1.0 / scaleFactor;
  }
  // Applies what ReadStandardData read: colour (and its RGB from the colour table), layer and its visibility,
  // blanked status, font, and the record-manager id of the entity's position.
  virtual void SetColorLayerStatusFontId(std::int16_t colour, std::int16_t layer, std::int16_t status,
                                         VORNUgDataReader& reader);
  // The parameter range: a line's 0 to 1, an arc's or conic's angles in radians, a B-curve's first and last knot.
  virtual void SetStartParam(double value) { startParam_ = value; }
  virtual void SetEndParam(double value) { endParam_ = value; }
  virtual double GetStartParam() const { return startParam_; }
  virtual double GetEndParam() const { return endParam_; }
  // The orientation frame of the entity's matrix record, without translation; identity when it has none.
  virtual void SetTransformation(const VORNAffine3D& frame);
  virtual VORNAffine3D GetTransformation() const {
    return rareDrawing_ ? rareDrawing_->transformation : VORNAffine3D();
  }

 private:
  // What few entities have: a frame other than identity, reference sets, more than the inline PMI links. Made when
  // first set.
  struct Seldom {
    VORNAffine3D transformation;
    VORNDynamicArray<VORNString> referenceSets;
    VORNDynamicArray<int> morePMILinks;
  };
  Seldom& RareDrawing();

  double startParam_ = 0.0;
  double endParam_ = 1.0;
  double scale_ = 1.0;
  std::unique_ptr<Seldom> rareDrawing_;
  // Most entities name one or two PMI objects: those stand inline, any further ones in the block.
  static constexpr int kInlinePMILinks = 2;
  std::array<int, kInlinePMILinks> pmiLinks_{};
  int pmiLinkCount_ = 0;
  bool construction_ = false;
  bool toBeTranslated_ = true;
};
