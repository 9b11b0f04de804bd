#pragma once

#include <unordered_map>

#include "platform/base/containers.h"
#include "platform/base/string.h"
#include "vornug/geometry/drawings.h"
#include "vornug/geometry/free_point.h"
#include "vornug/geometry/solid_body.h"
#include "vornug/geometry/views.h"

class VORNUgDataReader;
class VORNUgPrtSectionInfo;

namespace vornug {

// Face and edge records of one body by their Parasolid identifier.
using SolidFaceEdgeMap = std::unordered_map<int, VORNUgReadSolidFaceEdgeHandle>;

// What the geometry, view and drawing readers give the data reader.
struct GeometryTables {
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
  std::unordered_map<int, SolidFaceEdgeMap> solidFaceEdges;
  // Free points in registration order.
  VORNDynamicArray<VORNUgFreePointHandle> freePoints;
  // Modelling views and display cameras, in reading order.
  VORNDynamicArray<VORNUg_ModelViewHandle> modelViews;
  VORNDynamicArray<VORNUg_CameraHandle> cameras;
  VORNDynamicArray<VORNUgDrawingSheetHandle> drawingSheets;
  // Object index of a matrix object -> its orientation; the first filed stays.
  // GAP(geometry): the matrix reader fills it; until then it stays empty for every file.
  VORNHashMap<int, VORNAffine3D> matrices;
};

}  // namespace vornug
