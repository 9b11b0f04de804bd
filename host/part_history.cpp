// The part history as the document-feature exporter receives it: holes and threads, expressions, the family table
// and the WAVE links.

#include "part_report.h"
#include "utf8_names.h"
#include "vornug/attributes/material.h"
#include "vornug/attributes/part_family_table.h"
#include "vornug/attributes/property.h"
#include "vornug/document/document.h"
#include "vornug/features/feature.h"
#include "vornug/reader/data_reader.h"

namespace ugread {
namespace {

// -1.0 stands for a value the part does not name.
std::optional<double> Length(double value, double scale) {
  // The marker is compared exactly and before the division: scaled by 1000 it would be -0.001 and
  // pass for a length. Other negative values go through as they are.
  if (value == -1.0) return std::nullopt;
  // The scale counts file units per metre, so with 1000 a size of 25 becomes 0.025 metres. It must
  // not be zero.
  return value / scale;
}
// Shares the marker of Length but takes no scale, since degrees do not depend on the file's unit.
std::optional<double> Angle(double value) {
  if (value == -1.0) return std::nullopt;
  return value;
}

// There is no marker check here: -1.0 is an ordinary coordinate, and a point at -1 mm must keep
// it.
std::array<double, 3> Point(const double* xyz, double scale) { return {xyz[0] / scale, xyz[1] / scale, xyz[2] / scale}; }

// The switch has no default, so a type outside the four leaves it and gets the plain "hole" at the
// end.
const char* HoleKind(VORNUgHoleFeature::holeType type) {
  switch (type) {
    case VORNUgHoleFeature::kSimple: return "simple_hole";
    case VORNUgHoleFeature::kTapered: return "tapered_hole";
    case VORNUgHoleFeature::kCounterBored: return "counterbored_hole";
    case VORNUgHoleFeature::kCounterSunk: return "countersunk_hole";
  }
  return "hole";
}

// Gathers what the hole classes give. The name and the faces stay empty here, because
// FeatureFactsOf fills them for holes and threads alike. Sizes are appended in the order the
// report writes them, so moving a line changes the output.
FeatureFact HoleFact(const VORNUgHoleFeature& hole, double scale) {
  FeatureFact fact;
  // At most eight sizes, two codes and two texts.
  fact.sizes.reserve(8);
  fact.kind = HoleKind(hole.GetHoleType());
  double xyz[3] = {};
  hole.GetPosition(xyz);
  fact.position = Point(xyz, scale);
  // The buffer is used again, so the position has to be copied out before this call. A direction
  // is no length and stays unscaled.
  hole.GetDirection(xyz);
  fact.direction = {xyz[0], xyz[1], xyz[2]};
  fact.sizes.emplace_back("diameter", Length(hole.GetPrimaryDiameter(), scale));
  fact.sizes.emplace_back("depth", Length(hole.GetHoleDepth(), scale));
  // The same angle is filed under another key for a tapered hole, so a reader of the report must
  // look for either name.
  fact.sizes.emplace_back(hole.GetHoleType() == VORNUgHoleFeature::kTapered ? "taper_angle" : "tip_angle",
                          Angle(hole.GetTipAngle()));
  // The extra sizes are chosen by the object's class, not by GetHoleType, because these getters
  // belong to the derived classes.
  if (const auto* bore = dynamic_cast<const VORNUgCounterBoreHoleFeature*>(&hole)) {
    fact.sizes.emplace_back("counterbore_diameter", Length(bore->GetCBDiameter(), scale));
    fact.sizes.emplace_back("counterbore_depth", Length(bore->GetCBDepth(), scale));
  }
  if (const auto* sink = dynamic_cast<const VORNUgCounterSunkHoleFeature*>(&hole)) {
    fact.sizes.emplace_back("countersink_diameter", Length(sink->GetCSDiameter(), scale));
    fact.sizes.emplace_back("countersink_angle", Angle(sink->GetCSAngle()));
  }
  fact.threaded = hole.IsThreaded();
  // A plain hole ends here with threaded set to false and no codes or texts. That differs from a
  // thread feature, whose threaded flag stays absent.
  if (!hole.IsThreaded()) return fact;
  // A threaded counterbored hole gets 3 + 2 + 3 = 8 sizes, just what was reserved; a further size
  // needs a larger reserve.
  fact.sizes.emplace_back("thread_pitch", Length(hole.GetThreadPitch(), scale));
  fact.sizes.emplace_back("thread_depth", Length(hole.GetThreadDepth(), scale));
  fact.sizes.emplace_back("thread_diameter", Length(hole.GetThreadDiameter(), scale));
  // Starts at zero so that the cast below has a defined value even if the getter writes nothing.
  VORNUgHoleFeature::ThreadDirection direction{};
  hole.GetThreadDirection(direction);
  fact.codes.reserve(2);
  fact.texts.reserve(2);
  fact.codes.emplace_back("thread_direction", static_cast<int>(direction));
  VORNString standard;
  VORNString description;
  hole.GetThreadStandard(standard);
  hole.GetThreadDescription(description);
  fact.texts.emplace_back("thread_standard", standard.ToUtf8());
  fact.texts.emplace_back("thread_description", description.ToUtf8());
  int metric = 0;
  hole.GetMetricType(metric);
  fact.codes.emplace_back("metric", metric);
  return fact;
}

// Leaves position, direction and threaded absent, which tells a thread feature from a threaded
// hole apart from its kind. Name and faces are again left to FeatureFactsOf.
FeatureFact ThreadFact(const VORNUgThreadFeature& thread, double scale) {
  FeatureFact fact;
  fact.kind = "thread";
  fact.sizes.reserve(5);
  fact.codes.reserve(3);
  fact.texts.reserve(4);
  VORNUgThreadFeature::ThreadDirection direction{};
  VORNUgThreadFeature::ThreadPolarity polarity{};
  thread.GetThreadDirection(direction);
  thread.GetThreadPolarity(polarity);
  fact.codes.emplace_back("direction", static_cast<int>(direction));
  fact.codes.emplace_back("polarity", static_cast<int>(polarity));
  fact.sizes.emplace_back("pitch", Length(thread.GetThreadPitch(), scale));
  // The depth getter is reported as "length" here, while HoleFact files its own as "thread_depth".
  fact.sizes.emplace_back("length", Length(thread.GetThreadDepth(), scale));
  fact.sizes.emplace_back("major_diameter", Length(thread.GetThreadMajorDiameter(), scale));
  fact.sizes.emplace_back("minor_diameter", Length(thread.GetThreadMinorDiameter(), scale));
  fact.sizes.emplace_back("shaft_size", Length(thread.GetThreadShaftSize(), scale));
  // One string serves all four getters, so each text must be converted to UTF-8 before the next
  // call overwrites it.
  VORNString text;
  thread.GetThreadStandard(text);
  fact.texts.emplace_back("standard", text.ToUtf8());
  thread.GetThreadDescription(text);
  fact.texts.emplace_back("description", text.ToUtf8());
  thread.GetThreadProfile(text);
  fact.texts.emplace_back("profile", text.ToUtf8());
  thread.GetThreadSize(text);
  fact.texts.emplace_back("size", text.ToUtf8());
  int metric = 0;
  thread.GetMetricType(metric);
  fact.codes.emplace_back("metric", metric);
  return fact;
}

// Keeps the order of the input but not its indexes: invalid handles and features that are neither
// hole nor thread are dropped.
std::vector<FeatureFact> FeatureFactsOf(const VORNDynamicArray<VORNUgFeatureHandle>& features, double scale) {
  std::vector<FeatureFact> facts;
  for (const VORNUgFeatureHandle& feature : features) {
    if (!feature.IsValid()) continue;
    FeatureFact fact;
    if (const auto* hole = dynamic_cast<const VORNUgHoleFeature*>(feature.Get())) {
      fact = HoleFact(*hole, scale);
    } else if (const auto* thread = dynamic_cast<const VORNUgThreadFeature*>(feature.Get())) {
      fact = ThreadFact(*thread, scale);
    } else {
      continue;
    }
    // Name and faces come from the feature base class. They must be set after the branches, since
    // the assignment there replaces the whole fact.
    fact.name = feature->GetFeatureName().ToUtf8();
    const auto& faces = feature->GetAssociatedFaces();
    fact.faces.reserve(faces.size());
    for (const VORNUgReadBaseEntityHandle& face : faces) {
      if (face.IsValid()) fact.faces.push_back(face->GetEntityId());
    }
    facts.push_back(std::move(fact));
  }
  return facts;
}

// Writes through references because both the report and a component's definition hold this pair of
// fields. Members are appended, so the vector should come in empty.
void FamilyTableOf(const VORNUgPartFamilyTable& table, std::optional<std::string>& directory,
                   std::vector<std::optional<std::string>>& members) {
  // Set even when the text is empty: a present directory is what shows that a table was found.
  directory = table.GetPartFamilyDirectory().ToUtf8();
  for (int i = 0; i < table.GetPartFamilyTableSize(); ++i) {
    VORNString value;
    VORNUgPartFamilyDataType type{};
    if (table.GetPartFamilyData(i, value, type).IsSuccess()) {
      members.emplace_back(value.ToUtf8());
    } else {
      // An unreadable entry keeps its place, so that positions match the table's: if entry 1 of
      // three fails, the result is first, absent, third.
      members.emplace_back(std::nullopt);
    }
  }
}

// Kilograms per cubic metre in one kilogram per cubic millimetre.
constexpr double kCubicMillimetresPerCubicMetre = 1e9;

// The main file's own data stands under this name beside the component files'.
const VORNString kFreeParts = "FreeParts";

// The queries are independent: one that fails leaves its own field empty and the others still run.
// The scale matters to the features alone.
DefinitionFact DefinitionOf(VORNUgDocument& document, VORNString key, double scale) {
  DefinitionFact fact;
  VORNDynamicArray<VORNUgFeatureHandle> features;
  if (document.GetComponentFeatures(key, features).IsSuccess()) fact.features = FeatureFactsOf(features, scale);
  VORNUgMaterialProperties material;
  if (document.GetComponentMaterialProps(key, material).IsSuccess()) fact.material = MaterialOf(material);
  VORNDynamicArray<VORNUgUserPropertiesHandle> sets;
  if (document.GetComponentUserProperties(key, sets).IsSuccess()) fact.properties = PropertiesOf(sets);
  VORNUgPartFamilyTableHandle table;
  // Success alone is not enough, as the handle is dereferenced next; without a valid table the
  // directory stays absent.
  if (document.GetComponentPartFamilyTable(key, table).IsSuccess() && table.IsValid()) {
    FamilyTableOf(*table, fact.familyDirectory, fact.familyMembers);
  }
  std::vector<VORNString> links;
  if (document.GetComponentWaveLinkData(key, links).IsSuccess()) {
    for (const VORNString& link : links) fact.waveLinks.push_back(link.ToUtf8());
  }
  return fact;
}

}  // namespace

// Flattens the sets into one list in their order. Sets are not told apart and equal names are not
// merged, so a name may occur more than once.
std::vector<PropertyFact> PropertiesOf(const std::vector<VORNHandle<VORNUgUserProperties>>& sets) {
  std::vector<PropertyFact> facts;
  std::size_t count = 0;
  // Counts first to allocate once. The sum is an upper bound, because invalid properties are
  // counted here and skipped below.
  for (const VORNUgUserPropertiesHandle& set : sets) count += set.IsValid() ? set->Properties().size() : 0;
  facts.reserve(count);
  for (const VORNUgUserPropertiesHandle& set : sets) {
    if (!set.IsValid()) continue;
    for (const VORNUgPropertyHandle& property : set->Properties()) {
      if (!property.IsValid()) continue;
      // A text property's value is its stored text; the others are spelled as text first.
      if (property->CheckStringPropertyType()) {
        facts.push_back({property->getPropertyName().ToUtf8(), property->GetText().ToUtf8()});
        continue;
      }
      VORNString name;
      VORNString value;
      // The call requires a place for the kind, but the fact carries just name and text.
      int kind = 0;
      property->GetData(name, value, kind);
      facts.push_back({name.ToUtf8(), value.ToUtf8()});
    }
  }
  return facts;
}

MaterialFact MaterialOf(const VORNUgMaterialProperties& material) {
  MaterialFact fact{material.Name().ToUtf8(), std::nullopt};
  double density = 0;
  VORNString unit;
  // A density of 7.83e-6 kg per cubic millimetre becomes 7830 kg/m³. If the call fails the density
  // stays absent, so it cannot be mistaken for a real zero.
  if (material.GetMassDensity(density, unit).IsSuccess()) fact.density = density * kCubicMillimetresPerCubicMetre;
  return fact;
}

// Run PartHistoryOf first: it stores the main file's scale in the report, and without it the
// default of 1000 would apply to the free parts and to components with no valid reader.
void DefinitionsOf(VORNUgDocument& document, PartReport& report) {
  for (const auto& [key, reader] : document.GetComponentReaders()) {
    // Each component is scaled by its own file, so an inch component in a millimetre assembly
    // still comes out in metres.
    const double scale = reader && reader->IsValid() ? reader->GetScaleFactor() : report.scaleFactor;
    report.definitions.emplace(key.ToUtf8(), DefinitionOf(document, key, scale));
  }
  // emplace does not replace, so an entry already filed under this name would stay.
  report.definitions.emplace(kFreeParts.ToUtf8(), DefinitionOf(document, kFreeParts, report.scaleFactor));
}

// Expects a fresh report, as the WAVE links and family members are appended. A query that fails
// leaves its part of the report as it was.
void PartHistoryOf(VORNUgDocument& document, const VORNUgDataReader& reader, PartReport& report) {
  // Set before any query, so it says that the history was asked for, not that each list could be
  // read.
  report.historyRead = true;
  // Must precede the feature list, which is scaled with this value.
  report.scaleFactor = reader.GetScaleFactor();
  VORNString unit;
  // The unit is taken from the return value, not from the string. Any unit other than inch is
  // named "mm".
  report.unitName = reader.GetUnit(unit) == kVORNUnitInch ? "in" : "mm";
  VORNDynamicArray<VORNUgFeatureHandle> features;
  if (document.GetAllFeaturesList(features).IsSuccess()) report.features = FeatureFactsOf(features, report.scaleFactor);
  VORNHashMap<VORNString, double> expressions;
  if (document.GetExpressionNameValueMap(expressions).IsSuccess()) {
    // A hash map has no dependable order; the report needs its names sorted to give the same bytes
    // on every run.
    report.expressions = ByUtf8Name(expressions);
  }
  VORNUgPartFamilyTableHandle table;
  if (document.GetUGPartFamilyTable(table).IsSuccess() && table.IsValid()) {
    FamilyTableOf(*table, report.familyDirectory, report.familyMembers);
  }
  std::vector<VORNString> links;
  if (document.GetUGWaveLinkData(links).IsSuccess()) {
    for (const VORNString& link : links) report.waveLinks.push_back(link.ToUtf8());
  }
}

}  // namespace ugread
