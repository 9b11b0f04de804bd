#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ugread {

// What the framework would learn of one part file; every text is valid UTF-8.
struct HeaderFacts {
  std::string version;
  int versionIndex = -1;
  std::string units;
  std::string documentType;
  std::string author;
  bool compressed = false;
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
struct GeometryFacts {
  std::vector<ViewFact> views;
  std::vector<CameraFact> cameras;
  std::vector<PointFact> points;
  std::vector<CurveFact> curves;
  std::vector<CoordinateSystemFact> coordinateSystems;
  std::vector<PlaneFact> planes;
  std::vector<AxisFact> axes;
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
  // Absent when the bodies were not exported.
  std::optional<GeometryFacts> geometry;
  std::vector<std::string> warnings;
  std::map<std::string, int> overruns;
  std::map<std::string, int> assertions;
};

struct ReadSettings {
  bool headerOnly = false;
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

// Starts the library, reads one file through a document as the framework would, and stops the library again.
PartReport ReadPart(const std::string& path, const ReadSettings& settings);

// One line of JSON, the same bytes on every run.
std::string ToJson(const PartReport& report);
// A screenful a person can read; no control character of the file reaches the terminal.
std::string ToSummary(const PartReport& report);
// The text with every control character replaced, for a terminal.
std::string TerminalSafe(const std::string& utf8);

}  // namespace ugread
