#pragma once

#include "platform/base/string.h"
#include "vornug/export.h"
#include "vornug/reader/record_objects.h"

class VORNUgDataReader;

// A named view of the part (a modelling view, a user view or a view placed on a drawing sheet) as the exporters read
// it.
// GAP(views): the view's name, id, orientation, camera, sketch, drawing entities and PMI records come with the view
// readers; until then a view holds its class name and kind.
class VORNUG_API VORNUg_ModelView : public VORNUgReadBaseEntity {
 public:
  VORNUg_ModelView(const VORNString& className, VORNUgDataReader& reader);
  VORNUg_ModelView(const VORNUg_ModelView&) = default;
  ~VORNUg_ModelView() override;

  const char* GetName() const override { return "VORNUg_ModelView"; }
  void Dump() const override {}
};

// A display camera of the part as the exporters read it.
// GAP(views): the camera's name, id, points, matrix, magnification and clip distances come with the camera reader;
// until then a camera holds its class name and kind.
class VORNUG_API VORNUg_Camera : public VORNUgReadBaseEntity {
 public:
  explicit VORNUg_Camera(const VORNString& className);
  VORNUg_Camera(const VORNUg_Camera&) = default;
  ~VORNUg_Camera() override;

  const char* GetName() const override { return "VORNUg_Camera"; }
  void Dump() const override {}
};
