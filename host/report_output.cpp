#include <algorithm>
#include <iostream>
#include <locale>
#include <nlohmann/json.hpp>
#include <sstream>

#include "part_report.h"

namespace ugread {
namespace {

using Json = nlohmann::ordered_json;

Json HeaderJson(const HeaderFacts& header) {
  return Json{{"version", header.version},           {"version_index", header.versionIndex},
              {"units", header.units},               {"document_type", header.documentType},
              {"author", header.author},             {"compressed", header.compressed}};
}

Json CountsJson(const std::map<std::string, int>& counts) {
  Json object = Json::object();
  for (const auto& [name, count] : counts) object[name] = count;
  return object;
}

Json PropertiesJson(const std::vector<PropertyFact>& properties) {
  Json list = Json::array();
  for (const PropertyFact& p : properties) list.push_back(Json{{"name", p.name}, {"value", p.value}});
  return list;
}

Json LayerFiltersJson(const std::vector<LayerFilterFact>& filters) {
  Json list = Json::array();
  for (const LayerFilterFact& f : filters) list.push_back(Json{{"name", f.name}, {"all", f.all}, {"layers", f.layers}});
  return list;
}

Json MaterialJson(const std::optional<MaterialFact>& material) {
  if (!material) return nullptr;
  return Json{{"name", material->name},
              {"density", material->density ? Json(*material->density) : Json(nullptr)}};
}

void Line(std::ostringstream& out, const char* label, const std::string& value) {
  const auto width = static_cast<int>(std::char_traits<char>::length(label));
  out << "  " << label << std::string(static_cast<std::size_t>(std::max(1, 13 - width)), ' ') << TerminalSafe(value)
      << '\n';
}

}  // namespace

std::string TerminalSafe(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x20 || c == 0x7F) {
      out += '?';
    } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      // A control character of the second range (U+0080 to U+009F) in its two-byte form.
      out += '?';
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void PrintMessage(const std::string& file, const std::string& kind, const std::string& text) {
  std::cerr << TerminalSafe(file) << ": " << kind << ": " << TerminalSafe(text) << '\n';
}

Json ColourJson(const std::optional<std::array<double, 3>>& colour) {
  if (!colour) return nullptr;
  return Json::array({(*colour)[0], (*colour)[1], (*colour)[2]});
}

Json TopologyJson(const std::vector<TopologyFact>& entities) {
  Json list = Json::array();
  for (const TopologyFact& e : entities) {
    list.push_back(Json{{"id", e.id}, {"name", e.name}, {"color", ColourJson(e.color)}});
  }
  return list;
}

Json BodiesJson(const std::vector<BodyFact>& bodies) {
  Json list = Json::array();
  for (const BodyFact& b : bodies) {
    list.push_back(Json{{"section", b.section},
                        {"id", b.id},
                        {"name", b.name},
                        {"layer", b.layer},
                        {"color", ColourJson(b.color)},
                        {"material", MaterialJson(b.material)},
                        {"properties", PropertiesJson(b.properties)},
                        {"faces", TopologyJson(b.faces)},
                        {"edges", TopologyJson(b.edges)},
                        {"parasolid", b.parasolid ? Json(*b.parasolid) : Json(nullptr)}});
  }
  return list;
}

Json PointJson(const Point3& p) { return Json::array({p[0], p[1], p[2]}); }

Json GeometryJson(const GeometryFacts& g, Json& json) {
  Json points = Json::array();
  for (const PointFact& p : g.points) {
    points.push_back(Json{{"id", p.id}, {"name", p.name}, {"position", PointJson(p.position)}});
  }
  Json curves = Json::array();
  for (const CurveFact& c : g.curves) {
    Json curve{{"id", c.id},
               {"kind", c.kind},
               {"start", PointJson(c.start)},
               {"middle", PointJson(c.middle)},
               {"end", PointJson(c.end)}};
    if (c.centre) {
      curve["centre"] = PointJson(*c.centre);
      curve["major"] = c.major;
      curve["minor"] = c.minor;
    }
    if (c.kind == "spline") {
      curve["degree"] = c.degree;
      curve["points"] = c.points;
    }
    curves.push_back(curve);
  }
  Json systems = Json::array();
  for (const CoordinateSystemFact& s : g.coordinateSystems) {
    systems.push_back(Json{{"id", s.id},
                           {"name", s.name},
                           {"origin", PointJson(s.origin)},
                           {"rotation", s.rotation},
                           {"active", s.active},
                           {"global", s.global}});
  }
  Json planes = Json::array();
  for (const PlaneFact& p : g.planes) {
    planes.push_back(
        Json{{"id", p.id}, {"name", p.name}, {"point", PointJson(p.point)}, {"normal", PointJson(p.normal)}});
  }
  Json axes = Json::array();
  for (const AxisFact& a : g.axes) {
    axes.push_back(Json{{"id", a.id}, {"name", a.name}, {"first", PointJson(a.first)}, {"second", PointJson(a.second)}});
  }
  Json views = Json::array();
  for (const ViewFact& v : g.views) {
    views.push_back(Json{{"name", v.name},
                         {"id", v.id},
                         {"rotation", v.rotation},
                         {"active", v.active},
                         {"camera", v.camera.empty() ? Json(nullptr) : Json(v.camera)}});
  }
  Json cameras = Json::array();
  for (const CameraFact& c : g.cameras) {
    cameras.push_back(Json{{"name", c.name},
                           {"id", c.id},
                           {"type", c.type},
                           {"target", PointJson(c.target)},
                           {"eye", PointJson(c.eye)},
                           {"magnification", c.magnification},
                           {"view_angle", c.viewAngle}});
  }
  json["points"] = points;
  json["curves"] = curves;
  json["coordinate_systems"] = systems;
  json["planes"] = planes;
  json["axes"] = axes;
  json["views"] = views;
  json["cameras"] = cameras;
  return json;
}

std::string ToJson(const PartReport& report) {
  Json json;
  json["file"] = report.file;
  json["error"] = report.error ? Json(*report.error) : Json(nullptr);
  json["header"] = report.header ? HeaderJson(*report.header) : Json(nullptr);
  json["bodies"] = BodiesJson(report.bodies);
  json["material"] = MaterialJson(report.material);
  json["properties"] = PropertiesJson(report.properties);
  json["layer_filters"] = LayerFiltersJson(report.layerFilters);
  if (report.geometry) GeometryJson(*report.geometry, json);
  json["diagnostics"] = Json{{"warnings", report.warnings},
                             {"overruns", CountsJson(report.overruns)},
                             {"assertions", CountsJson(report.assertions)}};
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ToSummary(const PartReport& report) {
  std::ostringstream out;
  out << TerminalSafe(report.file) << '\n';
  if (report.error) Line(out, "refused", *report.error);
  if (report.header) {
    const HeaderFacts& header = *report.header;
    Line(out, "version", (header.version.empty() ? "-" : header.version) + " (index " +
                             std::to_string(header.versionIndex) + ")");
    Line(out, "units", header.units);
    Line(out, "type", header.documentType);
    Line(out, "author", header.author.empty() ? "-" : header.author);
    Line(out, "compressed", header.compressed ? "yes" : "no");
  }
  for (const BodyFact& b : report.bodies) {
    std::string text = "section " + std::to_string(b.section);
    if (!b.name.empty()) text += " \"" + b.name + "\"";
    text += ", layer " + std::to_string(b.layer) + ", " + std::to_string(b.faces.size()) + " faces, " +
            std::to_string(b.edges.size()) + " edges";
    if (b.parasolid) text += ", kept in " + *b.parasolid;
    Line(out, "body", text);
  }
  if (report.geometry) {
    const GeometryFacts& g = *report.geometry;
    Line(out, "geometry", std::to_string(g.points.size()) + " points, " + std::to_string(g.curves.size()) +
                              " curves, " + std::to_string(g.planes.size()) + " planes, " + std::to_string(g.axes.size()) + " axes");
    int active = 0;
    for (const ViewFact& v : g.views) active += v.active ? 1 : 0;
    Line(out, "views", std::to_string(g.views.size()) + " (" + std::to_string(active) + " active), " +
                           std::to_string(g.cameras.size()) + " cameras");
  }
  if (report.material) {
    std::string text = report.material->name;
    if (report.material->density) {
      std::ostringstream density;
      density.imbue(std::locale::classic());
      density << *report.material->density;
      text += " (" + density.str() + " kg/m³)";
    }
    Line(out, "material", text);
  }
  if (!report.properties.empty()) {
    std::string text = std::to_string(report.properties.size()) + ":";
    for (const PropertyFact& p : report.properties) text += " " + p.name + " = " + p.value + ";";
    text.pop_back();
    Line(out, "properties", text);
  }
  if (!report.layerFilters.empty()) {
    std::string names;
    for (const LayerFilterFact& f : report.layerFilters) names += (names.empty() ? "" : ", ") + f.name;
    Line(out, "layers", std::to_string(report.layerFilters.size()) + ": " + names);
  }
  int overruns = 0;
  for (const auto& [name, count] : report.overruns) overruns += count;
  int assertions = 0;
  for (const auto& [name, count] : report.assertions) assertions += count;
  Line(out, "diagnostics", std::to_string(report.warnings.size()) + " warnings, " + std::to_string(overruns) +
                               " overruns, " + std::to_string(assertions) + " failed assertions");
  return out.str();
}

}  // namespace ugread
