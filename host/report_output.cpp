/*
 * Turns a filled PartReport into JSON, into a text summary, or into lines on standard error.
 * WriteJson streams through one JsonWriter: a caller writes a key and hands the writer to a
 * function that puts one value there, be it array, object or null; WriteGeometry and WriteContents
 * instead add keys to an object already open. The assembly, and a feature whose keys clash, are
 * first built as an ordered JSON tree. ToSummary builds its text with Line, ComponentLines and
 * HistorySummary. Text from the part has its control characters replaced on the way to a terminal.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include <iostream>
#include <locale>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "json_writer.h"
#include "part_report.h"
#include "pmi_report.h"

namespace ugread {
namespace {

using Json = nlohmann::ordered_json;

void WriteHeader(JsonWriter& out, const HeaderFacts& header) {
  out.Object().Field("version", header.version).Field("version_index", header.versionIndex);
  out.Field("units", header.units).Field("document_type", header.documentType).Field("author", header.author);
  out.Field("compressed", header.compressed).Field("drawing_data", header.drawingData).End();
}

// Names of a map are unique, so each is written once, in the map's order.
template <typename T>
void WriteNamed(JsonWriter& out, const std::map<std::string, T>& values) {
  out.Object();
  for (const auto& [name, value] : values) out.FieldText(name, value);
  out.End();
}

// Names of the list are unique and in order, so each is written once, as it stands.
template <typename T>
void WriteNamed(JsonWriter& out, const std::vector<std::pair<std::string, T>>& values) {
  out.Object();
  for (const auto& [name, value] : values) out.FieldText(name, value);
  out.End();
}

void WriteLayerFilters(JsonWriter& out, const std::vector<LayerFilterFact>& filters) {
  out.Array();
  for (const LayerFilterFact& f : filters) {
    out.Object().Field("name", f.name).Field("all", f.all).Field("layers", f.layers).End();
  }
  out.End();
}

void WriteMaterial(JsonWriter& out, const std::optional<MaterialFact>& material) {
  if (!material) {
    out.Null();
    return;
  }
  out.Object().Field("name", material->name).Field("density", material->density).End();
}

// Pads the label to a column of 13, but with at least one space: "version" gets 6, "assembly
// cuts", already 13 long, gets 1, and the empty label of component lines gets 13. Only the value
// passes through TerminalSafe, so labels have to be fixed text.
void Line(std::ostringstream& out, const char* label, const std::string& value) {
  const auto width = static_cast<int>(std::char_traits<char>::length(label));
  out << "  " << label << std::string(static_cast<std::size_t>(std::max(1, 13 - width)), ' ') << TerminalSafe(value)
      << '\n';
}

// The classic locale keeps the decimal point and leaves out digit grouping whatever the global
// locale is. The stream's default precision applies: 0.1234567 becomes 0.123457 and 1234567
// becomes 1.23457e+06.
std::string Number(double value) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << value;
  return text.str();
}

// A feature's sizes in the part's unit, angles in degrees; values the part does not name are left out.
std::string SizesText(const FeatureFact& f, const PartReport& report) {
  // A size of 0.01 under "hole_depth", with a scale factor of 1000 and the unit "mm", becomes
  // "hole depth 10 mm"; a key that ends in "angle" is not scaled and gets a degree sign. An unset
  // size or an empty text leaves no trace, not even a comma.
  std::string text;
  for (const auto& [key, value] : f.sizes) {
    if (!value) continue;
    std::string label = key;
    std::replace(label.begin(), label.end(), '_', ' ');
    const bool angle = key.ends_with("angle");
    text += (text.empty() ? "" : ", ") + label + " " +
            (angle ? Number(*value) + "°" : Number(*value * report.scaleFactor) + " " + report.unitName);
  }
  for (const auto& [key, value] : f.texts) {
    if (value.empty()) continue;
    std::string label = key;
    std::replace(label.begin(), label.end(), '_', ' ');
    text += (text.empty() ? "" : ", ") + label + " " + value;
  }
  return text;
}

void HistorySummary(std::ostringstream& out, const PartReport& report) {
  // The map sorts the kinds, so the counts come in alphabetical order, while the features after
  // them keep the report's order. Two features of kind "hole" give one line "2 hole" and then a
  // line each.
  std::map<std::string, int> kinds;
  for (const FeatureFact& f : report.features) ++kinds[f.kind];
  for (const auto& [kind, count] : kinds) Line(out, "features", std::to_string(count) + " " + kind);
  for (const FeatureFact& f : report.features) Line(out, "feature", f.name + ": " + SizesText(f, report));
  if (report.familyDirectory) {
    Line(out, "family", std::to_string(report.familyMembers.size()) + " members in " + *report.familyDirectory);
  }
  for (const std::string& link : report.waveLinks) Line(out, "wave link", link);
  if (!report.expressions.empty()) Line(out, "expressions", std::to_string(report.expressions.size()));
}

}  // namespace

namespace {

// The length of the UTF-8 sequence at `i` when it is a bidirectional control (U+061C, U+200E-F, U+202A-E,
// U+2066-9), which would reorder what a terminal shows after it; 0 otherwise.
std::size_t BidiControlAt(std::string_view utf8, std::size_t i) {
  // Reading past the end gives 0, which matches none of the bytes looked for, so a sequence cut
  // off at the end of the text is not taken for a control. E2 80 AE, U+202E, gives 3; E2 82 AC,
  // the euro sign, gives 0.
  auto byte = [&](std::size_t k) { return k < utf8.size() ? static_cast<unsigned char>(utf8[k]) : 0U; };
  if (byte(i) == 0xD8 && byte(i + 1) == 0x9C) return 2;
  if (byte(i) != 0xE2) return 0;
  const unsigned second = byte(i + 1);
  const unsigned third = byte(i + 2);
  if (second == 0x80 && ((third >= 0x8E && third <= 0x8F) || (third >= 0xAA && third <= 0xAE))) return 3;
  if (second == 0x81 && third >= 0xA6 && third <= 0xA9) return 3;
  return 0;
}

// UTF-8 spells U+0080 to U+009F as C2 followed by a byte equal to the code point, so C2 85 is
// U+0085. The index must lie within the text; only the byte after it is checked against the end.
bool IsC1At(std::string_view utf8, std::size_t i) {
  return static_cast<unsigned char>(utf8[i]) == 0xC2 && i + 1 < utf8.size() &&
         static_cast<unsigned char>(utf8[i + 1]) >= 0x80 && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F;
}

// Appends the text with every control character, C0 and DEL, C1 in its two-byte form, and bidirectional, put as
// one '?'; the runs between them are appended whole.
void AppendTerminalSafe(std::string& out, std::string_view utf8) {
  // Start of the bytes not yet appended. For "a", ESC, "[b" the loop appends "a" and "?" at index
  // 1 and sets the run to 2; the last append then adds "[b".
  std::size_t run = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x20 && c < 0x7F) continue;
    // Bytes from 0x80 up get here too; a length of 0 means ordinary multi-byte text, which stays
    // in the run.
    const std::size_t length = c < 0x20 || c == 0x7F ? 1 : IsC1At(utf8, i) ? 2 : BidiControlAt(utf8, i);
    if (length == 0) continue;
    out.append(utf8.data() + run, i - run);
    out += '?';
    // The loop's own step takes the last byte of the sequence, hence one less here.
    i += length - 1;
    run = i + 1;
  }
  out.append(utf8.data() + run, utf8.size() - run);
}

}  // namespace

std::string TerminalSafe(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  AppendTerminalSafe(out, utf8);
  return out;
}

std::string JsonEscapeControls(const std::string& json) {
  // The JSON writer escapes U+0000 to U+001F; DEL and U+0080 to U+009F, which it leaves raw, can only stand inside
  // strings of its output, so they are escaped the same way here.
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    const auto c = static_cast<unsigned char>(json[i]);
    // 0x100 lies above every byte value and so marks a byte that needs no escape.
    unsigned code = 0x100;
    if (c == 0x7F) {
      code = c;
    } else if (IsC1At(json, i)) {
      code = static_cast<unsigned char>(json[++i]);
    }
    if (code == 0x100) {
      out += static_cast<char>(c);
      continue;
    }
    out += "\\u00";
    out += kHex[code >> 4];
    out += kHex[code & 0xF];
  }
  return out;
}

// The line is made whole and written in one piece.
void PrintMessage(const std::string& file, const std::string& kind, const std::string& text) {
  std::string line;
  // The 5 extra bytes are the two separators and the line feed. Replacing a control by '?' never
  // makes the text longer, so this room is enough for the whole line.
  line.reserve(file.size() + kind.size() + text.size() + 5);
  AppendTerminalSafe(line, file);
  line.append(": ").append(kind).append(": ");
  AppendTerminalSafe(line, text);
  line += '\n';
  std::cerr.write(line.data(), static_cast<std::streamsize>(line.size()));
}

Json ColourJson(const std::optional<std::array<double, 3>>& colour) {
  if (!colour) return nullptr;
  return Json::array({(*colour)[0], (*colour)[1], (*colour)[2]});
}

// Text put as it stands; the end of it.
template <std::size_t N>
char* PutText(char* at, const char (&text)[N]) {
  // N counts the literal's closing zero, so N - 1 characters are copied. The caller must have room
  // for them; nothing is checked here.
  return std::copy_n(text, N - 1, at);
}

// A body has thousands of faces and edges: each is spelled in one piece, as the fields would spell it, unless its
// name needs escapes.
void WriteTopology(JsonWriter& out, const std::vector<TopologyFact>& entities) {
  // The fixed text, an integer and three doubles.
  constexpr std::size_t kRoom = 48 + 20 + 3 * 32;
  // The faces of a body mostly share their colour: the text of the last one is put again while the colour is alike.
  std::array<double, 3> lastColour{};
  // Room for two brackets, two commas and three numbers of up to 32 characters. A length of 0
  // means that no colour has been spelled yet.
  std::array<char, 4 + 3 * 32> lastColourText{};
  std::size_t lastColourLength = 0;
  out.Array();
  for (const TopologyFact& e : entities) {
    // A name that needs escapes takes the general path, because the fast one copies the name's
    // bytes as they are. Both must give the same keys in the same order.
    if (!JsonWriter::IsPlain(e.name)) {
      out.Object().Field("id", e.id).Field("name", e.name).Field("color", e.color).End();
      continue;
    }
    // The room asked for must cover the longest entity, because the puts below write through a
    // bare pointer. The fixed text takes 26 characters and a colour 4 more for brackets and
    // commas, within the 48 allowed; the name is added by its size. Nothing else may go to the
    // writer until Placed is given the end of the text.
    char* at = PutText(out.ValueRoom(kRoom + e.name.size()), R"({"id":)");
    at = PutText(JsonWriter::PutInteger(at, e.id), R"(,"name":")");
    at = PutText(std::copy_n(e.name.data(), e.name.size(), at), R"(","color":)");
    if (e.color) {
      // The length test is needed since lastColour starts as zeros: a first entity coloured 0, 0,
      // 0 would otherwise match it and put an empty text. The bytes are compared, not the values,
      // so 0.0 and -0.0 count as different and each is spelled anew.
      if (lastColourLength == 0 || std::memcmp(lastColour.data(), e.color->data(), sizeof lastColour) != 0) {
        char* text = lastColourText.data();
        *text++ = '[';
        text = JsonWriter::PutNumber(text, (*e.color)[0]);
        *text++ = ',';
        text = JsonWriter::PutNumber(text, (*e.color)[1]);
        *text++ = ',';
        text = JsonWriter::PutNumber(text, (*e.color)[2]);
        *text++ = ']';
        lastColour = *e.color;
        lastColourLength = static_cast<std::size_t>(text - lastColourText.data());
      }
      at = std::copy_n(lastColourText.data(), lastColourLength, at);
    } else {
      at = PutText(at, "null");
    }
    *at++ = '}';
    out.Placed(at);
  }
  out.End();
}

// An array of name and value pairs, not an object, so two properties of one name both survive.
void WriteProperties(JsonWriter& out, const std::vector<PropertyFact>& properties) {
  out.Array();
  for (const PropertyFact& p : properties) out.Object().Field("name", p.name).Field("value", p.value).End();
  out.End();
}

void WriteBodies(JsonWriter& out, const std::vector<BodyFact>& bodies) {
  out.Array();
  for (const BodyFact& b : bodies) {
    out.Object().Field("section", b.section).Field("id", b.id).Field("name", b.name).Field("layer", b.layer);
    // Key leaves the writer waiting for a value, so the function called must write one;
    // WriteMaterial writes null when there is no material. The body's kind goes into the summary
    // only.
    WriteMaterial(out.Field("color", b.color).Key("material"), b.material);
    WriteProperties(out.Key("properties"), b.properties);
    WriteTopology(out.Key("faces"), b.faces);
    WriteTopology(out.Key("edges"), b.edges);
    out.Field("parasolid", b.parasolid).End();
  }
  out.End();
}

Json ComponentsJson(const std::vector<ComponentFact>& components) {
  Json list = Json::array();
  for (const ComponentFact& c : components) {
    Json rotation = Json::array();
    for (const auto& row : c.rotation) rotation.push_back(Json::array({row[0], row[1], row[2]}));
    Json bodies = Json::array();
    for (const ComponentBodyFact& b : c.bodies) {
      bodies.push_back(Json{{"section", b.section}, {"name", b.name}, {"layer", b.layer}, {"color", ColourJson(b.color)}});
    }
    Json node{{"name", c.name},
              {"file", c.file},
              {"missing", c.missing},
              {"generated", c.generated},
              {"reference_set", c.referenceSet},
              {"rotation", rotation},
              {"translation", Json::array({c.translation[0], c.translation[1], c.translation[2]})},
              {"suppressed", c.suppressed},
              {"bodies", bodies}};
    // A component without a list has no such key, while an empty list gives an empty array.
    if (c.components) node["components"] = ComponentsJson(*c.components);
    list.push_back(std::move(node));
  }
  return list;
}

void WritePoints(JsonWriter& out, const std::vector<PointFact>& points) {
  out.Array();
  for (const PointFact& p : points) out.Object().Field("id", p.id).Field("name", p.name).Field("position", p.position).End();
  out.End();
}

void WriteCurves(JsonWriter& out, const std::vector<CurveFact>& curves) {
  out.Array();
  for (const CurveFact& c : curves) {
    out.Object().Field("id", c.id).Field("kind", c.kind).Field("start", c.start).Field("middle", c.middle);
    out.Field("end", c.end);
    // Start, middle and end come for every curve, but major and minor only with a centre, and
    // degree and points only for the kind "spline", so whoever reads the output must test for
    // these keys.
    if (c.centre) out.Field("centre", *c.centre).Field("major", c.major).Field("minor", c.minor);
    if (c.kind == "spline") out.Field("degree", c.degree).Field("points", c.points);
    out.End();
  }
  out.End();
}

void WriteCoordinateSystems(JsonWriter& out, const std::vector<CoordinateSystemFact>& systems) {
  out.Array();
  for (const CoordinateSystemFact& s : systems) {
    out.Object().Field("id", s.id).Field("name", s.name).Field("origin", s.origin).Field("rotation", s.rotation);
    out.Field("active", s.active).Field("global", s.global).End();
  }
  out.End();
}

void WritePlanes(JsonWriter& out, const std::vector<PlaneFact>& planes) {
  out.Array();
  for (const PlaneFact& p : planes) {
    out.Object().Field("id", p.id).Field("name", p.name).Field("point", p.point).Field("normal", p.normal).End();
  }
  out.End();
}

void WriteAxes(JsonWriter& out, const std::vector<AxisFact>& axes) {
  out.Array();
  for (const AxisFact& a : axes) {
    out.Object().Field("id", a.id).Field("name", a.name).Field("first", a.first).Field("second", a.second).End();
  }
  out.End();
}

void WriteViews(JsonWriter& out, const std::vector<ViewFact>& views) {
  out.Array();
  for (const ViewFact& v : views) {
    out.Object().Field("name", v.name).Field("id", v.id).Field("rotation", v.rotation).Field("active", v.active);
    if (v.camera.empty()) {
      out.Key("camera").Null();
    } else {
      out.Field("camera", v.camera);
    }
    out.End();
  }
  out.End();
}

void WriteSheets(JsonWriter& out, const std::vector<SheetFact>& sheets) {
  out.Array();
  for (const SheetFact& s : sheets) {
    out.Object().Field("name", s.name).Field("width", s.width).Field("height", s.height).Field("scale", s.scale);
    out.Key("views").Array();
    for (const SheetViewFact& v : s.views) {
      out.Object().Field("name", v.name).Field("id", v.id).Field("translation", v.translation);
      out.Field("curves", v.curves).End();
    }
    out.End().End();
  }
  out.End();
}

void WriteCameras(JsonWriter& out, const std::vector<CameraFact>& cameras) {
  out.Array();
  for (const CameraFact& c : cameras) {
    out.Object().Field("name", c.name).Field("id", c.id).Field("type", c.type).Field("target", c.target);
    out.Field("eye", c.eye).Field("magnification", c.magnification).Field("view_angle", c.viewAngle).End();
  }
  out.End();
}

void WriteGeometry(JsonWriter& out, const GeometryFacts& g) {
  // The report's object must be open here, as each line adds a key to it; the order of the calls
  // is the order in the output.
  WritePoints(out.Key("points"), g.points);
  WriteCurves(out.Key("curves"), g.curves);
  WriteCoordinateSystems(out.Key("coordinate_systems"), g.coordinateSystems);
  WritePlanes(out.Key("planes"), g.planes);
  WriteAxes(out.Key("axes"), g.axes);
  WriteViews(out.Key("views"), g.views);
  WriteCameras(out.Key("cameras"), g.cameras);
  WriteSheets(out.Key("sheets"), g.sheets);
}

void WriteRows(JsonWriter& out, const std::vector<FrameRowFact>& rows) {
  out.Array();
  for (const FrameRowFact& r : rows) {
    out.Object().Field("value", r.value).Field("value_type", r.valueType).Field("modifiers", r.modifiers);
    out.Field("datums", r.datums).End();
  }
  out.End();
}

void WriteAnnotations(JsonWriter& out, const std::vector<AnnotationFact>& annotations) {
  out.Array();
  for (const AnnotationFact& a : annotations) {
    out.Object().Field("type", a.type).Field("name", a.name).Field("id", a.id).Key("linked").Array();
    for (const LinkedFact& l : a.linked) out.Object().Field("kind", l.kind).Field("id", l.id).End();
    out.End();
    // Value, upper and lower come only together with a kind, and rows only with a characteristic.
    // The tests are independent, so one annotation may carry several of these groups.
    if (a.kind) out.Field("kind", *a.kind).Field("value", a.value).Field("upper", a.upper).Field("lower", a.lower);
    if (a.characteristic) WriteRows(out.Field("characteristic", *a.characteristic).Key("rows"), a.rows);
    if (a.label) out.Field("label", *a.label);
    if (a.note) out.Field("note", *a.note);
    if (a.text) out.Field("text", *a.text);
    out.End();
  }
  out.End();
}

Json AssemblyJson(const std::optional<AssemblyFact>& assembly) {
  if (!assembly) return nullptr;
  Json cuts = Json::array();
  for (const CutFact& cut : assembly->cuts) cuts.push_back(Json{{"targets", cut.targets}, {"tools", cut.tools}});
  return Json{{"file", assembly->file}, {"components", ComponentsJson(assembly->components)}, {"cuts", cuts}};
}

// Nodes the reader made up (a part's bodies gathered, a file's free parts) are no instances of the file.
void CountComponents(const std::vector<ComponentFact>& components, int& all, int& missing) {
  // Adds to the caller's counters, which must start at zero, and goes down into generated nodes as
  // well. A generated node with three real children, one of them missing, adds 3 and 1.
  for (const ComponentFact& c : components) {
    if (!c.generated) ++all;
    if (c.missing) ++missing;
    if (c.components) CountComponents(*c.components, all, missing);
  }
}

// One line per component, a level two spaces deeper; siblings of one file and reference set placed alike in all
// but position fold into one line.
void ComponentLines(std::ostringstream& out, const std::vector<ComponentFact>& components, int depth,
                    double unitsPerMetre) {
  for (std::size_t i = 0; i < components.size();) {
    const ComponentFact& c = components[i];
    std::size_t same = 1;
    // Only neighbours fold, and only leaves: files A, A, B, A give three lines, with "× 2" on the
    // first. The folded line bears the name of its first component and no position. A difference
    // in the missing flag ends the group, so a missing file does not vanish among those found.
    while (i + same < components.size() && !c.components && !components[i + same].components &&
           components[i + same].file == c.file && components[i + same].referenceSet == c.referenceSet &&
           components[i + same].missing == c.missing) {
      ++same;
    }
    std::string text = std::string(static_cast<std::size_t>(2 * depth), ' ') + c.name;
    if (!c.referenceSet.empty()) text += " [" + c.referenceSet + "]";
    if (c.missing) text += " MISSING " + c.file;
    if (c.generated) text += " (generated)";
    if (same > 1) {
      text += " × " + std::to_string(same);
    } else {
      // The translation is multiplied by the units per metre: 0.025 with 1000 is shown as 25.
      text += " at (" + Number(c.translation[0] * unitsPerMetre) + ", " + Number(c.translation[1] * unitsPerMetre) +
              ", " + Number(c.translation[2] * unitsPerMetre) + ")";
    }
    Line(out, "", text);
    // A component with a list of its own never folds, so the group is 1 here and no sibling's
    // children are skipped.
    if (c.components) ComponentLines(out, *c.components, depth + 1, unitsPerMetre);
    i += same;
  }
}

Json OptionalNumber(const std::optional<double>& value) { return value ? Json(*value) : Json(nullptr); }

Json FeatureJson(const FeatureFact& f) {
  // Assigning by key gives the rule for a repeated key: the entry keeps its place and takes the
  // new value. The order of keys must match WriteFeatures, which streams the same object.
  Json item{{"kind", f.kind}, {"name", f.name}, {"faces", f.faces}};
  if (f.position) item["position"] = *f.position;
  if (f.direction) item["direction"] = *f.direction;
  for (const auto& [key, value] : f.sizes) item[key] = OptionalNumber(value);
  if (f.threaded) item["threaded"] = *f.threaded;
  for (const auto& [key, value] : f.codes) item[key] = value;
  for (const auto& [key, value] : f.texts) item[key] = value;
  return item;
}

// Whether no key of the feature's comes twice.
bool KeysDistinct(const FeatureFact& f) {
  // Holds the optional keys too, even when the feature lacks them, so a size called "position"
  // takes the slower path without harm to the output. A fixed key added to WriteFeatures belongs
  // here as well, or a clash with it would go unnoticed.
  static constexpr std::array<std::string_view, 6> kFixed{"kind", "name", "faces", "position", "direction", "threaded"};
  // A hole or thread has a few keys: they are sorted in place, and only a longer list takes room of its own.
  constexpr std::size_t kInPlace = 32;
  // Six fixed keys with 4 sizes, 1 code and 2 texts make 13 and stay in the array; 33 keys go to
  // the vector. The views point at existing strings, so no text is copied.
  const std::size_t count = kFixed.size() + f.sizes.size() + f.codes.size() + f.texts.size();
  std::array<std::string_view, kInPlace> inPlace;
  std::vector<std::string_view> more;
  if (count > kInPlace) more.resize(count);
  std::string_view* const first = count > kInPlace ? more.data() : inPlace.data();
  std::string_view* at = std::copy(kFixed.begin(), kFixed.end(), first);
  for (const auto& entry : f.sizes) *at++ = entry.first;
  for (const auto& entry : f.codes) *at++ = entry.first;
  for (const auto& entry : f.texts) *at++ = entry.first;
  // Sorting puts equal keys side by side, so comparing neighbours finds a repeat; reaching the end
  // means there is none.
  std::sort(first, at);
  return std::adjacent_find(first, at) == at;
}

void WriteFeatures(JsonWriter& out, const std::vector<FeatureFact>& features) {
  out.Array();
  for (const FeatureFact& f : features) {
    // A key that comes twice keeps its first place and takes its last value, as the document's keys do.
    if (!KeysDistinct(f)) {
      // Sizes "depth" = 1 and "depth" = 2 would come out as two keys if streamed; the tree leaves
      // one, with 2.
      out.Value(FeatureJson(f));
      continue;
    }
    out.Object().Field("kind", f.kind).Field("name", f.name).Field("faces", f.faces);
    if (f.position) out.Field("position", *f.position);
    if (f.direction) out.Field("direction", *f.direction);
    for (const auto& [key, value] : f.sizes) out.FieldText(key, value);
    if (f.threaded) out.Field("threaded", *f.threaded);
    for (const auto& [key, value] : f.codes) out.FieldText(key, value);
    for (const auto& [key, value] : f.texts) out.FieldText(key, value);
    out.End();
  }
  out.End();
}

void WriteVisualPmi(JsonWriter& out, const std::vector<VisualPmiFact>& entities) {
  out.Array();
  for (const VisualPmiFact& e : entities) {
    out.Object().Field("type", e.type).Field("id", e.id).Field("name", e.name).Field("color", e.color);
    out.Key("texts").Array();
    for (const VisualTextFact& t : e.texts) {
      out.Object().Field("text", t.text).Field("position", t.position).Field("height", t.height).End();
    }
    // Each End before a Key closes the list just written, so the next key lands in the entity's
    // object; the last two close the targets and the entity.
    out.End().Field("polylines", e.polylines).Key("arcs").Array();
    for (const VisualArcFact& a : e.arcs) {
      out.Object().Field("center", a.center).Field("radius", a.radius).Field("start", a.start).Field("end", a.end);
      out.End();
    }
    out.End().Key("arrows").Array();
    for (const VisualArrowFact& a : e.arrows) {
      out.Object().Field("position", a.position).Field("direction1", a.direction1).Field("direction2", a.direction2);
      out.Field("length", a.length).Field("width", a.width).Field("kind", a.kind).Field("filled", a.filled);
      out.Field("color", a.color).End();
    }
    out.End().Key("targets").Array();
    for (const VisualTargetFact& t : e.targets) out.Object().Field("label", t.label).Field("note", t.note).End();
    out.End().End();
  }
  out.End();
}

void WriteFamilyTable(JsonWriter& out, const std::optional<std::string>& directory,
                      const std::vector<std::optional<std::string>>& familyMembers) {
  if (!directory) {
    out.Null();
    return;
  }
  out.Object().Field("directory", *directory).Field("members", familyMembers).End();
}

void WriteDefinitions(JsonWriter& out, const std::map<std::string, DefinitionFact>& definitions) {
  out.Object();
  for (const auto& [name, d] : definitions) {
    WriteFeatures(out.KeyText(name).Object().Key("features"), d.features);
    WriteMaterial(out.Key("material"), d.material);
    WriteProperties(out.Key("properties"), d.properties);
    WriteFamilyTable(out.Key("family_table"), d.familyDirectory, d.familyMembers);
    out.Field("wave_links", d.waveLinks).End();
  }
  out.End();
}

// What was not read is left out: under --header, and for a refused file.
void WriteContents(JsonWriter& out, const PartReport& report) {
  WriteBodies(out.Key("bodies"), report.bodies);
  WriteMaterial(out.Key("material"), report.material);
  WriteProperties(out.Key("properties"), report.properties);
  WriteLayerFilters(out.Key("layer_filters"), report.layerFilters);
  out.Field("assembly", AssemblyJson(report.assembly));
  // Absent and null differ here: "assembly" is always written, as null for a plain part, but
  // "definitions" only with an assembly, and the history keys only when the history was read. An
  // empty feature list therefore means a history that was read and gave none.
  if (report.assembly) WriteDefinitions(out.Key("definitions"), report.definitions);
  if (report.historyRead) {
    WriteFeatures(out.Key("features"), report.features);
    WriteNamed(out.Key("expressions"), report.expressions);
    WriteFamilyTable(out.Key("family_table"), report.familyDirectory, report.familyMembers);
    out.Field("wave_links", report.waveLinks);
  }
}

// About what a face or an edge takes in the text, and the rest of a report at most but for the largest parts: room
// taken once at the start spares the copies the text would make as it grows.
constexpr std::size_t kTopologyText = 48;
constexpr std::size_t kReportText = 64 * 1024;

void WriteJson(const PartReport& report, std::string& text) {
  // The string is the writer's buffer from here on. A caller may pass the same one again, as
  // earlier text is dropped.
  text.clear();
  std::size_t topology = 0;
  for (const BodyFact& body : report.bodies) topology += body.faces.size() + body.edges.size();
  // An estimate, not a limit: 1000 faces and 2000 edges reserve 65536 + 3000 × 48 = 209536 bytes,
  // and longer text still grows the string.
  text.reserve(kReportText + topology * kTopologyText);
  JsonWriter out(text);
  out.Object().Field("file", report.file).Field("error", report.error).Field("complete", report.Complete());
  if (report.header) {
    WriteHeader(out.Key("header"), *report.header);
  } else {
    out.Key("header").Null();
  }
  // Loaded alone is not enough, since ReadDocument sets it even when the load failed. With an
  // error the geometry is left out as well, whereas annotations and visual PMI are written
  // whenever they were gathered.
  const bool contents = report.loaded && !report.error;
  if (contents) WriteContents(out, report);
  if (report.geometry && contents) WriteGeometry(out, *report.geometry);
  if (report.annotations) WriteAnnotations(out.Key("annotations"), *report.annotations);
  if (report.visualPmi) WriteVisualPmi(out.Key("visual_pmi"), *report.visualPmi);
  // Written for refused files too. The first End below closes this object, the second the report.
  out.Key("diagnostics").Object().Field("warnings", report.warnings).Field("losses", report.losses);
  WriteNamed(out.Key("overruns"), report.overruns);
  WriteNamed(out.Key("assertions"), report.assertions);
  out.End();
  out.End();
}

std::string ToJson(const PartReport& report) {
  std::string text;
  WriteJson(report, text);
  return text;
}

std::string ToSummary(const PartReport& report) {
  std::ostringstream out;
  out << TerminalSafe(report.file) << '\n';
  // An error does not end the summary: whatever was gathered before the failure still follows,
  // each part behind its own test.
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
    std::string text = b.name.empty() ? "(no name)" : "\"" + b.name + "\"";
    if (!b.kind.empty()) text += " " + b.kind;
    text += ", section " + std::to_string(b.section) + ", layer " + std::to_string(b.layer) + ", " +
            std::to_string(b.faces.size()) + " faces, " + std::to_string(b.edges.size()) + " edges";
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
    for (const SheetFact& s : g.sheets) {
      int curves = 0;
      for (const SheetViewFact& v : s.views) curves += v.curves;
      // Without a header an empty one stands in, so the unit is blank and the line still comes.
      Line(out, "sheet", "\"" + s.name + "\" " + Number(s.unitWidth) + " x " + Number(s.unitHeight) + " " +
                             report.header.value_or(HeaderFacts{}).units + ", scale " + Number(s.scale) + ", " +
                             std::to_string(s.views.size()) + " views, " + std::to_string(curves) + " curves");
    }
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
    Line(out, "properties", std::to_string(report.properties.size()));
    // Written without Line, for a deeper indent and no label, so TerminalSafe is called here; name
    // and value go through it as one text.
    for (const PropertyFact& p : report.properties) out << "    " << TerminalSafe(p.name + " = " + p.value) << '\n';
  }
  if (!report.layerFilters.empty()) {
    std::string names;
    for (const LayerFilterFact& f : report.layerFilters) names += (names.empty() ? "\"" : ", \"") + f.name + "\"";
    Line(out, "layers", std::to_string(report.layerFilters.size()) + ": " + names);
  }
  if (report.assembly) {
    int all = 0;
    int missing = 0;
    CountComponents(report.assembly->components, all, missing);
    Line(out, "assembly", std::to_string(all) + " components, " + std::to_string(missing) + " missing");
    ComponentLines(out, report.assembly->components, 1, report.unitsPerMetre);
    if (!report.assembly->cuts.empty()) Line(out, "assembly cuts", std::to_string(report.assembly->cuts.size()));
  }
  if (report.annotations) {
    const std::string units = report.header ? report.header->units : std::string();
    for (const AnnotationFact& a : *report.annotations) {
      Line(out, "annotation", AnnotationLine(a, report.unitsPerMetre, units));
    }
  }
  if (report.historyRead) HistorySummary(out, report);
  for (const std::string& loss : report.losses) Line(out, "lost", loss);
  if (!report.error) Line(out, "read", report.Complete() ? "whole" : "with loss");
  int overruns = 0;
  // The maps hold a count for each name, so the sums, not the sizes, tell how often it happened: A
  // with 2 and B with 3 give 5.
  for (const auto& [name, count] : report.overruns) overruns += count;
  int assertions = 0;
  for (const auto& [name, count] : report.assertions) assertions += count;
  Line(out, "diagnostics", std::to_string(report.warnings.size()) + " warnings, " + std::to_string(overruns) +
                               " overruns, " + std::to_string(assertions) + " failed assertions");
  return out.str();
}

}  // namespace ugread
