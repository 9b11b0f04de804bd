#pragma once

#include <map>
#include <unordered_map>

#include "platform/base/containers.h"
#include "platform/base/string.h"
#include "vornug/geometry/drawings.h"
#include "vornug/geometry/free_point.h"
#include "vornug/geometry/solid_body.h"
#include "vornug/geometry/views.h"
#include "vornug/geometry/wireframe.h"
#include "platform/geometry/transform.h"

class VORNUgDataReader;
class VORNUgPrtSectionInfo;

namespace vornug {

// What the geometry, view and drawing readers give the data reader.
struct GeometryTables {
  GeometryTables() = default;
  GeometryTables(const GeometryTables&) = delete;
  GeometryTables& operator=(const GeometryTables&) = delete;
  // A view handed out may outlive the reader: it forgets the reader with the tables.
  ~GeometryTables() {
    for (const VORNUg_ModelViewHandle& view : views) {
      if (view) view->SetDataReader(nullptr);
    }
  }

  // The frame of the matrix record at the object number: false, `frame` untouched, when there is none.
  bool GetAffineMatrix(int objectNumber, VORNAffine3D& frame) const {
    return matrices.Find(objectNumber, frame);
  }

  // Solid-body records in reading order.
  VORNDynamicArray<VORNUgReadSolidBodyHandle> solidBodies;
  // Entity id -> solid-body record, and -> its persistent id; the first filed stays.
  VORNHashMap<int, VORNUgReadSolidBodyHandle> solidBodyById;
  VORNHashMap<int, VORNString> mechBodyIds;
  // Parasolid section id -> entity id of its solid body; the first filed stays.
  VORNHashMap<int, int> sectionBodyIds;
  // Object position of a solid-body record -> the directory entry of its section; the entries stay the reader's.
  VORNHashMap<int, VORNUgPrtSectionInfo*> solidBodySections;
  // Body id -> its face and edge records.
  std::unordered_map<int, VORNUgSolidFaceEdgeRecords> solidFaceEdges;
  // Free points in registration order.
  VORNDynamicArray<VORNUgFreePointHandle> freePoints;
  // Datum planes (after the workplane choice) and datum axes, in reading order.
  VORNDynamicArray<VORNUgDrawingEntityHandle> datumPlanes;
  VORNDynamicArray<VORNUgDrawingEntityHandle> referenceAxes;
  // Coordinate systems (but the global one) and curves, in the order the free-curve pass reads them.
  VORNDynamicArray<VORNUgDrawingEntityHandle> freeCurves;
  VORNUgCSystemHandle globalWCS;
  // Modelling views and display cameras, in reading order.
  VORNDynamicArray<VORNUg_ModelViewHandle> modelViews;
  // Every view read, drawing views too.
  VORNDynamicArray<VORNUg_ModelViewHandle> views;
  VORNDynamicArray<VORNUg_CameraHandle> cameras;
  // Drafting sheets in reading order, and the model bodies of drawing views by the view's object number, each view's
  // in reading order.
  VORNDynamicArray<VORNUgDrawingSheetHandle> drawingSheets;
  std::map<int, VORNDynamicArray<VORNUgDrawingModelBodyHandle>> modelBodies;
  // Object index of a matrix record -> its orientation frame (columns X, Y and X × Y, no translation); the first
  // filed stays.
  VORNHashMap<int, VORNAffine3D> matrices;
};

}  // namespace vornug
