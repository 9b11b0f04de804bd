#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/reference.h"

class VORNUgDataReader;
class VORNUgDocument;
class VORNUgMaterialProperties;
class VORNUgUserProperties;

namespace ugread {

// What the framework would learn of one part file; every text is valid UTF-8.
struct HeaderFacts {
  std::string version;
  int versionIndex = -1;
  std::string units;
  std::string documentType;
  std::string author;
  bool compressed = false;
  // The part holds drawing data (read only while drawings are enabled).
  bool drawingData = false;
};

// A user property of the part, its value as text.
struct PropertyFact {
  std::string name;
  std::string value;
};

// A layer category of the part.
struct LayerFilterFact {
  std::string name;
  // Every layer is in the category; `layers` is then empty.
  bool all = false;
  std::vector<int> layers;
};

struct MaterialFact {
  std::string name;
  // kg/m³; absent when the material gives none.
  std::optional<double> density;
};

// A face or edge of a body, as the reader's face and edge records give it.
struct TopologyFact {
  int id = 0;
  std::string name;
  std::optional<std::array<double, 3>> color;
};

// A body as the boundary-representation exporter received it.
struct BodyFact {
  int section = 0;
  // "solid" or "sheet" where the section's type says so; empty otherwise.
  std::string kind;
  int id = 0;
  std::string name;
  int layer = -1;
  std::optional<std::array<double, 3>> color;
  std::optional<MaterialFact> material;
  std::vector<PropertyFact> properties;
  std::vector<TopologyFact> faces;
  std::vector<TopologyFact> edges;
  // The file the body's Parasolid data was kept in, with --extract.
  std::optional<std::string> parasolid;
};

// A body that a placed component shows.
struct ComponentBodyFact {
  int section = 0;
  std::string name;
  int layer = -1;
  std::optional<std::array<double, 3>> color;
};

// A component as the assembly places it.
struct ComponentFact {
  std::string name;
  // The file as resolved, or the path looked for when it is missing.
  std::string file;
  bool missing = false;
  bool generated = false;
  std::string referenceSet;
  // Row by row; the translation in metres.
  std::array<std::array<double, 3>, 3> rotation{};
  std::array<double, 3> translation{};
  bool suppressed = false;
  std::vector<ComponentBodyFact> bodies;
  // Under an assembly definition.
  std::optional<std::vector<ComponentFact>> components;
};

// An assembly cut of the root file: the components it cuts (file names) and how many tool bodies it cuts with.
struct CutFact {
  std::vector<std::string> targets;
  int tools = 0;
};

// The root of an assembly's product structure.
struct AssemblyFact {
  std::string file;
  std::vector<ComponentFact> components;
  std::vector<CutFact> cuts;
};

// Free geometry as the exporters received it; lengths in metres.
using Point3 = std::array<double, 3>;
struct PointFact {
  int id = 0;
  std::string name;
  Point3 position{};
};
struct CurveFact {
  int id = 0;
  // "line", "arc", "ellipse" or "spline".
  std::string kind;
  Point3 start{}, middle{}, end{};
  // An ellipse's or arc's centre and semi-axes.
  std::optional<Point3> centre;
  double major = 0.0;
  double minor = 0.0;
  // A spline's degree and number of control points.
  int degree = 0;
  int points = 0;
};
struct CoordinateSystemFact {
  int id = 0;
  std::string name;
  Point3 origin{};
  std::array<double, 9> rotation{};
  bool active = false;
  bool global = false;
};
struct PlaneFact {
  int id = 0;
  std::string name;
  Point3 point{};
  Point3 normal{};
};
struct AxisFact {
  int id = 0;
  std::string name;
  Point3 first{};
  Point3 second{};
};
struct ViewFact {
  std::string name;
  std::string id;
  std::array<double, 9> rotation{};
  bool active = false;
  // The id of its camera; empty for none.
  std::string camera;
};
struct CameraFact {
  std::string name;
  std::string id;
  std::string type;
  Point3 target{};
  Point3 eye{};
  double magnification = 0.0;
  // Degrees.
  double viewAngle = 0.0;
};
// A drawing view placed on a sheet: its translation on the sheet (metres) and the number of curves the exporters
// receive for it.
struct SheetViewFact {
  std::string name;
  std::string id;
  Point3 translation{};
  int curves = 0;
};
// A drawing sheet: size in metres, scale, and its views.
struct SheetFact {
  std::string name;
  double width = 0.0;
  double height = 0.0;
  double scale = 1.0;
  // Size in the part's own unit, for the summary.
  double unitWidth = 0.0;
  double unitHeight = 0.0;
  std::vector<SheetViewFact> views;
};
struct GeometryFacts {
  std::vector<ViewFact> views;
  std::vector<CameraFact> cameras;
  std::vector<SheetFact> sheets;
  std::vector<PointFact> points;
  std::vector<CurveFact> curves;
  std::vector<CoordinateSystemFact> coordinateSystems;
  std::vector<PlaneFact> planes;
  std::vector<AxisFact> axes;
};

// What the annotation model gives of one annotation. Lengths in metres, angles in degrees.
struct LinkedFact {
  std::string kind;
  int id = 0;
};

struct FrameRowFact {
  double value = 0;
  int valueType = 0;
  std::vector<std::string> modifiers;
  // The compartment labels of the row's datum reference frame, primary first.
  std::vector<std::string> datums;
};

struct AnnotationFact {
  // "dimension", "frame", "datum", "datum_target", "note", "surface_finish", "annotation".
  std::string type;
  std::string name;
  int id = -1;
  std::vector<LinkedFact> linked;
  // A dimension: its kind, and its value and limits, angles in degrees.
  std::optional<std::string> kind;
  std::optional<double> value, upper, lower;
  bool angular = false;
  // A frame: its characteristic and rows.
  std::optional<std::string> characteristic;
  std::vector<FrameRowFact> rows;
  std::optional<std::string> label, note, text;
};

// What the visualization exporter receives of one annotation; coordinates in metres.
struct VisualTextFact {
  std::string text;
  std::array<double, 3> position{};
  double height = 0;
};

struct VisualArcFact {
  std::array<double, 3> center{};
  double radius = 0, start = 0, end = 0;
};

struct VisualArrowFact {
  std::array<double, 3> position{}, direction1{}, direction2{};
  double length = 0, width = 0;
  int kind = 0;
  bool filled = false;
  std::optional<std::array<int, 3>> color;
};

struct VisualTargetFact {
  std::string label;
  std::string note;
};

struct VisualPmiFact {
  int type = 0;
  std::string id;
  std::string name;
  std::optional<std::array<int, 3>> color;
  std::vector<VisualTextFact> texts;
  // Each polyline set as its segments' points in order.
  std::vector<std::vector<std::array<double, 3>>> polylines;
  std::vector<VisualArcFact> arcs;
  std::vector<VisualArrowFact> arrows;
  std::vector<VisualTargetFact> targets;
};

// A hole or thread as the document-feature exporter receives it: lengths in metres, angles in degrees, absent where
// the part names no value.
struct FeatureFact {
  std::string kind;
  std::string name;
  std::vector<int> faces;
  // Sizes in key order as the report writes them; texts and flags apart.
  std::vector<std::pair<std::string, std::optional<double>>> sizes;
  std::vector<std::pair<std::string, std::string>> texts;
  std::vector<std::pair<std::string, int>> codes;
  std::optional<std::array<double, 3>> position;
  std::optional<std::array<double, 3>> direction;
  std::optional<bool> threaded;
};

// What one component file holds as the component passes filed it (or, under "FreeParts", the main file's own
// features and material); lengths in metres.
struct DefinitionFact {
  std::vector<FeatureFact> features;
  std::optional<MaterialFact> material;
  std::vector<PropertyFact> properties;
  std::optional<std::string> familyDirectory;
  std::vector<std::optional<std::string>> familyMembers;
  std::vector<std::string> waveLinks;
};

struct PartReport {
  // The path as given.
  std::string file;
  // Why the file was refused or failed, in words; empty when it was read.
  std::optional<std::string> error;
  // Absent when the header could not be loaded at all.
  std::optional<HeaderFacts> header;
  // What the load found; empty after a header load.
  std::vector<PropertyFact> properties;
  std::vector<LayerFilterFact> layerFilters;
  std::optional<MaterialFact> material;
  std::vector<BodyFact> bodies;
  // Absent for a part that is no assembly.
  std::optional<AssemblyFact> assembly;
  // For an assembly: by component file (its path, as the components' `file` gives it) and "FreeParts".
  std::map<std::string, DefinitionFact> definitions;
  // Absent when the bodies were not exported.
  std::optional<GeometryFacts> geometry;
  // Part history, reported when it was read (historyRead): features in building order, expressions by name, the
  // family table (absent when the part is no family template) and the WAVE-link texts.
  bool historyRead = false;
  std::vector<FeatureFact> features;
  // By name in the order of its bytes, each name once.
  std::vector<std::pair<std::string, double>> expressions;
  std::optional<std::string> familyDirectory;
  std::vector<std::optional<std::string>> familyMembers;
  std::vector<std::string> waveLinks;
  // File length units per metre, for the summary's sizes; its unit's name.
  double scaleFactor = 1000.0;
  std::string unitName = "mm";
  // The contents were loaded (not under --header, not refused): bodies, material, properties and layer categories
  // are what the load found.
  bool loaded = false;
  // Absent while the part gives no annotation set, and no visual PMI entity.
  std::optional<std::vector<AnnotationFact>> annotations;
  std::optional<std::vector<VisualPmiFact>> visualPmi;
  // File length units per metre, for the summary.
  double unitsPerMetre = 1000.0;
  std::vector<std::string> warnings;
  // What the file holds that the result lacks, in words; empty when the file was read whole.
  std::vector<std::string> losses;
  std::map<std::string, int> overruns;
  std::map<std::string, int> assertions;

  // Read whole: not refused, and nothing lost.
  bool Complete() const { return !error && losses.empty(); }
};

struct ReadSettings {
  bool headerOnly = false;
  // Also the library's information lines (the file header) on standard error.
  bool verbose = false;
  bool pmi = true;
  bool direct = false;
  // -O NAME=VALUE, in the order given.
  std::vector<std::pair<std::string, std::string>> options;
  // With --extract: the directory the bodies' Parasolid files are kept in, and the file's number on the command line,
  // from 1, which the kept files' names carry.
  std::optional<std::string> extractDirectory;
  int fileNumber = 1;
};

// Where the library's messages about a file go: each line with the file's name, control characters made visible.
void PrintMessage(const std::string& file, const std::string& kind, const std::string& text);

// The part history that the document hands out: features, expressions, family table, WAVE links.
void PartHistoryOf(VORNUgDocument& document, const VORNUgDataReader& reader, PartReport& report);
// What the component passes filed for each component file of a loaded assembly, and for its free parts.
void DefinitionsOf(VORNUgDocument& document, PartReport& report);
// The properties of the sets, in order, and a material as the report shows them.
std::vector<PropertyFact> PropertiesOf(const std::vector<VORNHandle<VORNUgUserProperties>>& sets);
MaterialFact MaterialOf(const VORNUgMaterialProperties& material);

// Starts the library, reads one file through a document as the framework would, and stops the library again.
PartReport ReadPart(const std::string& path, const ReadSettings& settings);

// One line of JSON, the same bytes on every run.
std::string ToJson(const PartReport& report);
// The same line in place of what `text` held; a text kept from file to file keeps its room.
void WriteJson(const PartReport& report, std::string& text);
// A screenful a person can read; no control character of the file reaches the terminal.
std::string ToSummary(const PartReport& report);
// The text with every control character (C0, DEL, C1) and every bidirectional control replaced, for a terminal.
std::string TerminalSafe(const std::string& utf8);
// JSON text with DEL and the C1 controls inside its strings written as \u escapes, as the writer does for C0.
std::string JsonEscapeControls(const std::string& json);

}  // namespace ugread
