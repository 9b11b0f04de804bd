// The attribute families read every real part file without running past an object, and say what the files hold.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "corpus/corpus_files.h"
#include "file/class_names.h"
#include "platform/base/diagnostics.h"
#include "platform/base/layer_filter.h"
#include "vornug/attributes/material.h"
#include "vornug/attributes/property.h"
#include "attributes/attribute_tables.h"
#include "vornug/reader/data_reader.h"

namespace vornug {
namespace {

// The classes the attribute families walk, by the names they bear in some version.
std::set<std::string> AttributeClassNames() {
  std::set<std::string> names;
  for (const Kind kind : {Kind::RmEntity, Kind::ColorTable, Kind::ES_base_parameter, Kind::Layer_parameter,
                          Kind::Layer_category, Kind::PropTableEntityPropTable, Kind::PHYS_Material,
                          Kind::ESPartAtribute, Kind::SolidFace, Kind::ESSolidFace, Kind::SolidEdge,
                          Kind::ESSolidEdge}) {
    // A class may be named differently across versions, so names are taken at two of them; the set
    // merges those that agree. They are UTF-8 strings to match the keys of the overrun counts.
    for (const int version : {20, 30}) names.insert(ClassNameOf(kind, version).ToUtf8());
  }
  return names;
}

TEST(AttributesCorpus, EveryFileReadsItsAttributesWithinTheirObjects) {
  const auto dir = test::CorpusDirectory();
  if (dir.empty()) GTEST_SKIP() << "no corpus beside the checkout";
  const auto facts = test::CorpusFacts(dir);
  const std::set<std::string> ours = AttributeClassNames();

  // These tallies are printed at the end and not asserted, so a file without materials or layers
  // does not fail the test.
  int files = 0, withProperties = 0, withFilters = 0, withMaterial = 0, withColours = 0, withLayers = 0,
      withPhysical = 0, withFaceColours = 0;
  for (const auto& [name, fact] : facts.items()) {
    SCOPED_TRACE(name);
    // Must come before the file is opened, or overruns left by the previous file would be blamed
    // on this one.
    VORNDiagnostics::Instance().Reset();
    VORNUgDataReader reader(VORNFilePath(dir / name), false);
    // A file that the reader does not accept is passed over without a failure and is left out of
    // the count.
    if (!reader.IsValid()) continue;
    ++files;
    reader.ParseForAll();
    for (const auto& [cls, count] : VORNDiagnostics::Instance().Overruns()) {
      // Overruns in classes outside the attribute set are tolerated here; the test answers for the
      // attribute families alone.
      EXPECT_FALSE(ours.count(cls)) << count << " objects of " << cls << " read past their end";
    }
    VORNDynamicArray<VORNUgUserPropertiesHandle> sets;
    if (reader.GetUserProperties(sets) == kVORNSuccess) ++withProperties;
    if (!reader.GetLayerFilterList().empty()) ++withFilters;
    VORNUgMaterialProperties material;
    if (reader.GetMaterialProperties(material) == kVORNSuccess) ++withMaterial;
    if (reader.GetRGBFromColorTable(1)) ++withColours;
    bool anyLayer = false;
    // Stops at the first visible layer, since the tally needs to know just whether there is one
    // among 1 to 256.
    for (int layer = 1; layer <= 256 && !anyLayer; ++layer) anyLayer = reader.IsThisLayerVisible(layer, false);
    if (anyLayer) ++withLayers;
    if (!reader.Attributes().materials.materials.IsEmpty()) ++withPhysical;
    if (!reader.GetFaceColorMap().IsEmpty()) ++withFaceColours;
    // A density, when the material gives one, is that of a solid in kg/mm³ whatever unit the file stored it in.
    double density = 0;
    VORNString unit;
    if (reader.GetMaterialProperties(material) == kVORNSuccess && material.GetMassDensity(density, unit) == kVORNSuccess) {
      // The bounds equal 500 and 25000 kg/m³. Steel at 7.85e-6 kg/mm³ passes, while the same
      // density left unconverted as 7850 or 7.85 would break the upper bound.
      EXPECT_GT(density, 5e-7) << material.Name().ToUtf8();
      EXPECT_LT(density, 2.5e-5) << material.Name().ToUtf8();
    }
  }
  // The arguments follow the order of the wording, not that of the declarations: physical
  // materials come right after materials, and visible layers last.
  std::printf("[ corpus   ] %d files read: %d with properties, %d with layer filters, %d with a material (%d with "
              "physical materials), %d with a colour table, %d with face colours, %d with a visible layer\n",
              files, withProperties, withFilters, withMaterial, withPhysical, withColours, withFaceColours, withLayers);
}

}  // namespace
}  // namespace vornug
