#pragma once

#include <map>
#include <unordered_set>

#include "platform/base/containers.h"
#include "platform/base/string.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

class VORNUgDataReader;
class VORNUg_ModelView;
namespace vornug {
class FilingContext;
class RecordCursor;
}  // namespace vornug

// A drawing sheet of the part: its name, size, scale, and the drawing views placed on it with their translations.
class VORNUG_API VORNUgDrawingSheet : public VORNUgReadBaseEntity {
 public:
  // Translation values on the sheet by the object number of a drawing view.
  using Translations = std::map<int, VORNDynamicArray<double>>;

  VORNUgDrawingSheet(VORNUgDataReader& reader, int const& objectIndex, int const& rmObjectId);
  VORNUgDrawingSheet(int objectIndex, int rmObjectId, int version);
  VORNUgDrawingSheet(const VORNUgDrawingSheet&) = default;
  ~VORNUgDrawingSheet() override;

  const char* GetName() const override { return "VORNUgDrawingSheet"; }
  void Dump() const override {}

  VORNString GetSheetName() const { return name_; }
  void SetSheetName(const VORNString& name) { name_ = name; }
  // In the part's unit, from the sheet's manual drawing boundary; 0 without one.
  double GetHeight() const { return height_; }
  double GetWidth() const { return width_; }
  void SetSize(double height, double width) {
    height_ = height;
    width_ = width;
  }
  bool IsActive() const { return active_ != 0; }
  void SetActive(short active) { active_ = active; }
  // Always positive: 1.0 unless the record gives a finite positive ratio.
  VORNResult GetSheetScale(double& scale) const {
    scale = scale_;
    return kVORNSuccess;
  }
  void SetSheetScale(double scale) { scale_ = scale; }
  // The object number of the sheet's own view; -1 for none.
  VORNResult GetSheetViewId(int& id) const {
    id = sheetViewId_;
    return kVORNSuccess;
  }
  void SetSheetViewId(int id) { sheetViewId_ = id; }
  VORNResult GetViewIdsVsTranslationMap(Translations& out) const {
    out = translations_;
    return kVORNSuccess;
  }
  Translations& ViewTranslations() { return translations_; }
  // The views are the reader's; the sheet does not own them.
  VORNResult GetDrawingViews(VORNDynamicArray<VORNUg_ModelView*>& out) const {
    out = views_;
    return kVORNSuccess;
  }
  void SetDrawingViews(VORNDynamicArray<VORNUg_ModelView*>& views) {
    if (&views != &views_) views_ = views;
  }

 private:
  VORNString name_;
  short active_ = 0;
  double height_ = 0.0;
  double width_ = 0.0;
  Translations translations_;
  int sheetViewId_ = -1;
  VORNDynamicArray<VORNUg_ModelView*> views_;
  double scale_ = 1.0;
};

// The curves of a drawing view that stand for the model's outline: read from the view's wireframe curve record.
class VORNUG_API VORNUgDrawingWireframeBody : public VORNUgReadBaseEntity {
 public:
  VORNUgDrawingWireframeBody(VORNUgDataReader& reader, int const& objectIndex, int const& rmObjectId);
  VORNUgDrawingWireframeBody(int objectIndex, int rmObjectId, int version);
  VORNUgDrawingWireframeBody(const VORNUgDrawingWireframeBody&) = default;
  ~VORNUgDrawingWireframeBody() override;

  const char* GetName() const override { return "VORNUgDrawingWireframeBody"; }
  void Dump() const override {}

  const VORNString& GetBodyName() const { return name_; }
  void SetBodyName(const VORNString& name) { name_ = name; }
  // The object number of the drawing view the body belongs to; -1 for none.
  VORNResult GetViewID(int& id) const {
    id = viewId_;
    return kVORNSuccess;
  }
  void SetViewID(int id) { viewId_ = id; }

 private:
  VORNString name_;
  int viewId_ = -1;
};

// A model body shown in a drawing view: its wireframe body and the drafting lines and arcs that its chain of
// view-dependent curves leads to.
class VORNUG_API VORNUgDrawingModelBody : public VORNUgReadBaseEntity {
 public:
  VORNUgDrawingModelBody(VORNUgDataReader& reader, int const& objectIndex, int const& rmObjectId);
  VORNUgDrawingModelBody(int objectIndex, int rmObjectId, int version);
  VORNUgDrawingModelBody(const VORNUgDrawingModelBody&) = default;
  ~VORNUgDrawingModelBody() override;

  const char* GetName() const override { return "VORNUgDrawingModelBody"; }
  void Dump() const override {}

  const VORNString& GetBodyName() const { return name_; }
  VORNResult GetDrawWireframeBody(VORNUgDrawingWireframeBodyHandle& out) const {
    out = wireframe_;
    return kVORNSuccess;
  }
  void SetDrawWireframeBody(const VORNUgDrawingWireframeBodyHandle& body) { wireframe_ = body; }
  // The lines and arcs are the reader's; the body does not own them.
  VORNDynamicArray<VORNUgDrawingEntity*> GetDrawingEntities() const { return entities_; }
  void AddDrawingEntity(VORNUgDrawingEntity* entity) { entities_.push_back(entity); }
  VORNResult GetViewID(int& id) const {
    id = viewId_;
    return kVORNSuccess;
  }
  void SetViewID(int id) { viewId_ = id; }
  // Walks the chain of view-dependent curves from the link, the cursor coming back to where it was: each curve's
  // drafting line or arc joins the entities. 0x1000001 when the chain ends at a record that is no such curve, 0 when
  // it comes back to a curve it passed.
  VORNResult ReadLinkedEntities(vornug::FilingContext& context, vornug::RecordCursor& in, int& link);

 private:
  VORNString name_;
  int objectIndex_;
  int rmObjectId_;
  int version_;
  int viewId_ = -1;
  VORNUgDrawingWireframeBodyHandle wireframe_;
  VORNDynamicArray<VORNUgDrawingEntity*> entities_;
  std::unordered_set<int> visited_;
};
