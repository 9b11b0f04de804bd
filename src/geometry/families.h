#pragma once

// The record families of the geometry area: solid bodies with their faces and edges, free points and curves, datums,
// coordinate systems and matrices, sketches, model views, cameras and drawings, and the body references of the CMOD
// section. Each walks the objects of its classes in the reader's current section through the filing context and
// files what it builds in the geometry tables; none has a result, and none changes the stream's compact mode.

#include "vornug/reader/handles.h"

namespace vornug {

class FilingContext;
class RecordCursor;
struct GeometryTables;

// Solid bodies and their faces and edges.
void ReadSolidAttributes(FilingContext& context, GeometryTables& tables);
void ReadFaceAttributes(FilingContext& context, GeometryTables& tables);
void ReadEdgeAttributes(FilingContext& context, GeometryTables& tables);

// Free geometry.
void ReadPoints(FilingContext& context, GeometryTables& tables);
void ReadDPlanes(FilingContext& context, GeometryTables& tables);
void MakeFinalArrayOfWorkplanes(FilingContext& context, GeometryTables& tables);
void ReadDAxis(FilingContext& context, GeometryTables& tables);
void ReadMatrixEntities(FilingContext& context, GeometryTables& tables);
void ReadXFORM(FilingContext& context, GeometryTables& tables);
void FixNameAttribute(FilingContext& context, GeometryTables& tables);
// Reads every free curve and coordinate system of the part at once, through a VORNUgFreeCurvesReader.
void ProcessFreeCurves(FilingContext& context, GeometryTables& tables);
// The body references of the current (CMOD) section (solid-body section, material, density), as a VORNUGBref
// reads them when it is built.
void ReadBodyReferences(FilingContext& context, GeometryTables& tables);

// One configured-component object at the cursor, object n of the current (occurrence) section.
VORNUgConfigComponentHandle ReadConfigComponentRecord(FilingContext& context, RecordCursor& in, int n);

// One of the free points is not construction geometry.
bool HasFreeGeometryPoint(const GeometryTables& tables);

// Sketches and their coordinate systems.
void ReadCS2PermanentCS(FilingContext& context, GeometryTables& tables);
void ReadAnnSketchNewSketch(FilingContext& context, GeometryTables& tables);

// Model views, cameras and drawings.
void ReadModelViews(FilingContext& context, GeometryTables& tables);
bool HasModelViews(const GeometryTables& tables);
void ReadCameras(FilingContext& context, GeometryTables& tables);
void ReadLayoutCacheObjects(FilingContext& context, GeometryTables& tables);
void ProcessModelViews(FilingContext& context, GeometryTables& tables);
void ReadDrawingSheets(FilingContext& context, GeometryTables& tables);
void ReadDrawingWireframeBodies(FilingContext& context, GeometryTables& tables);
void ReadDrawingModelBodies(FilingContext& context, GeometryTables& tables);
void ProcessDrawingViews(FilingContext& context, GeometryTables& tables);
void ProcessDrawingModelBodies(FilingContext& context, GeometryTables& tables);

}  // namespace vornug
