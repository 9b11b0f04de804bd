#include "brep_export.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ascending_lookup.h"
#include "assembly_report.h"
#include "extract.h"
#include "geometry_report.h"
#include "platform/base/reference.h"
#include "platform/document/exporter_registry.h"
#include "vornug/attributes/material.h"
#include "vornug/attributes/property.h"
#include "vornug/document/document.h"
#include "vornug/document/processer.h"
#include "vornug/document/ps_handler.h"
#include "vornug/file/section_entry.h"
#include "vornug/geometry/solid_body.h"
#include "vornug/reader/data_reader.h"

namespace ugread {
namespace {

// Kilograms per cubic metre in one kilogram per cubic millimetre.
constexpr double kCubicMillimetresPerCubicMetre = 1e9;

// One Parasolid body as the host's Parasolid side knows it: the section it came from and the file that holds it,
// and what the processer attached to it.
class HostPSBody : public VORNReferenceCount {
 public:
  HostPSBody(int section, VORNFilePath file) : section(section), file(std::move(file)) {}
  const char* GetName() const override { return "HostPSBody"; }

  int section;
  VORNFilePath file;
  std::optional<std::string> name;
  std::optional<std::array<double, 3>> color;
  std::optional<int> layer;
  std::optional<int> ugId;
  std::optional<MaterialFact> material;
  std::vector<PropertyFact> properties;
};

std::string Hex(std::uint32_t code) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "0x";
  for (int shift = 28; shift >= 0; shift -= 4) text += kDigits[(code >> shift) & 0xF];
  return text;
}

HostPSBody* BodyOf(const VORNIdentifier& id) { return dynamic_cast<HostPSBody*>(id.GetEntity()); }

// Writes down what it is given, on the body it is given for; there are no faces or edges to be given.
class HostAttributes : public VORNUgPSAttributeHandler {
 public:
  void AttachColorAttribToEntity(const VORNIdentifier& e, double* rgb) override {
    if (HostPSBody* body = BodyOf(e); body && rgb) body->color = std::array<double, 3>{rgb[0], rgb[1], rgb[2]};
  }
  void AttachNameAttribToEntity(const VORNIdentifier& e, const VORNString& name) override {
    if (HostPSBody* body = BodyOf(e)) body->name = name.ToUtf8();
  }
  void AttachLayerAttribToEntity(const VORNIdentifier& e, int layer) override {
    if (HostPSBody* body = BodyOf(e)) body->layer = layer;
  }
  void AttachShowAttribToEntity(const VORNIdentifier&, bool) override {}
  bool AttachMaterialAttribToEntity(const VORNIdentifier& e, VORNUgMaterialProperties& material) override {
    HostPSBody* body = BodyOf(e);
    if (!body) return false;
    MaterialFact fact{material.Name().ToUtf8(), std::nullopt};
    double density = 0;
    VORNString unit;
    if (material.GetMassDensity(density, unit).IsSuccess()) fact.density = density * kCubicMillimetresPerCubicMetre;
    body->material = fact;
    return true;
  }
  bool AttachUserPropertiesAttribToEntity(const VORNIdentifier& e,
                                          VORNDynamicArray<VORNUgUserPropertiesHandle>& sets) override {
    HostPSBody* body = BodyOf(e);
    if (!body) return false;
    for (const VORNUgUserPropertiesHandle& set : sets) {
      if (!set.IsValid()) continue;
      for (const VORNUgPropertyHandle& property : set->Properties()) {
        if (!property.IsValid()) continue;
        VORNString name, value;
        int kind = 0;
        property->GetData(name, value, kind);
        body->properties.push_back({name.ToUtf8(), value.ToUtf8()});
      }
    }
    return true;
  }
  void AttachUgIdAttribToEntity(const VORNIdentifier& e, int id) override {
    if (HostPSBody* body = BodyOf(e)) body->ugId = id;
  }
};

// A body of the document that stands for one Parasolid section.
class HostBody : public VORNUgBody {
 public:
  HostBody(VORNUgPrtSectionInfo* section, const VORNIdentifier& psBody)
      : VORNUgBody(section), psBody_(psBody), keep_(BodyOf(psBody)) {}
  bool IsPSBody() const override { return true; }
  VORNResult GetPSBody(VORNIdentifier& body) const override {
    body = psBody_;
    return kVORNSuccess;
  }
  const HostPSBody* PSBody() const { return keep_.Get(); }

 private:
  VORNIdentifier psBody_;
  VORNHandle<HostPSBody> keep_;
};

// The host's Parasolid side. It reads no Parasolid: a section's body is the file its data was extracted to, and
// every operation that would need a Parasolid kernel fails.
class HostPSHandler : public VORNUgPSHandler {
 public:
  explicit HostPSHandler(VORNRepresentation* exporter) : exporter_(exporter) { SetAttributeHandler(new HostAttributes()); }

  int ReadPSFile(const VORNFilePath&, bool&, VORNDynamicArray<VORNIdentifier>&, VORNDocument*&) override { return -1; }
  VORNResult GetPSEntityFromFile(VORNUgDataReader* reader, VORNUgPrtSectionInfo* section,
                                 VORNDynamicArray<VORNIdentifier>& bodies) override {
    if (!reader || !section) return kVORNFailure;
    VORNFilePath file;
    if (section->GetTempFilePath(file) != 0) {
      section->ReadGenericFile(reader);
      if (section->GetTempFilePath(file) != 0) return kVORNFailure;
    }
    VORNHandle<HostPSBody> body(new HostPSBody(section->GetID(), std::move(file)));
    made_.push_back(body);
    bodies.push_back(VORNIdentifier(exporter_, "TagId", body.Get(), "PS"));
    return kVORNSuccess;
  }
  VORNResult GetPSEntityID(VORNIdentifier&, VORNIdentifier&, int&) override { return kVORNFailure; }
  VORNResult GetPSFacesFromPSBody(VORNIdentifier&, VORNIdentifiers&) override { return kVORNFailure; }
  VORNResult GetPSEdgesFromPSBody(VORNIdentifier&, VORNIdentifiers&) override { return kVORNFailure; }
  VORNResult GetPositionFromPSBody(VORNIdentifier&, double, double* const, double* const) override {
    return kVORNFailure;
  }
  // The body of a component file's section, as the document asked the handler for it.
  VORNResult CreateUgPartHandle(VORNIdentifier& body, VORNUgPartHandle& part, VORNUgPrtSectionInfo* section) override {
    if (!section || !body.IsValid()) return kVORNFailure;
    part = VORNUgPartHandle(new HostBody(section, body));
    return kVORNSuccess;
  }
  VORNResult ReleaseGeometryGkDef() override { return kVORNFailure; }
  VORNResult GetSectionId(VORNIdentifier& body, int& section) override {
    const HostPSBody* ps = BodyOf(body);
    if (!ps) return kVORNFailure;
    section = ps->section;
    return kVORNSuccess;
  }
  VORNResult AddPSEntitiesToUgDocument(VORNIdentifiers& bodies, VORNUgDocument& document,
                                       VORNDynamicArray<VORNUgPrtSectionInfo*>& sections) override {
    for (std::size_t i = 0; i < bodies.size() && i < sections.size(); ++i) {
      auto* body = new HostBody(sections[i], bodies[i]);
      std::uint64_t pid = 0;
      if (sections[i] && sections[i]->GetUgReadSolidBody()) {
        pid = sections[i]->GetUgReadSolidBody()->GetPersistentIdentifier();
        body->SetUgId(sections[i]->GetUgReadSolidBody()->GetEntityId());
      }
      body->SetPersistentIdentifierULL(pid);
      document.AddBody(body);
    }
    return kVORNSuccess;
  }
  VORNResult AddPSEntitiesToUgDocument(VORNIdentifiers&, VORNUgDocument&) override { return kVORNFailure; }

 private:
  VORNRepresentation* exporter_;
  std::vector<VORNHandle<HostPSBody>> made_;
};

// The exporter a handler factory is running for; the processer asks the factory for a handler while the exporter
// runs it.
VORNRepresentation* g_exporter = nullptr;

long MakeHandler(std::shared_ptr<VORNUgPSHandler>& handler) {
  handler = std::make_shared<HostPSHandler>(g_exporter);
  return 0;
}

// Drives the processer as a boundary-representation or assembly exporter would.
class HostExporter : public VORNExportRepresentation {
 public:
  explicit HostExporter(VORNUgDocument& document) : document_(document) {}
  VORNResult Run() {
    std::shared_ptr<VORNUgProcesser>& processer = document_.GetUgProcesser();
    g_exporter = this;
    processer->StartUgProcesser(MakeHandler);
    g_exporter = nullptr;
    return processer->ProcessAllEntities(document_);
  }

 private:
  VORNUgDocument& document_;
};

VORNResult CreateExporter(VORNDocument* document, const VORNRepType&, VORNExportRepresentation*& representation) {
  auto* part = dynamic_cast<VORNUgDocument*>(document);
  if (!part) return kVORNFailure;
  representation = new HostExporter(*part);
  return kVORNSuccess;
}

std::optional<std::array<double, 3>> Colour(const double* rgb) {
  if (!rgb) return std::nullopt;
  return std::array<double, 3>{rgb[0], rgb[1], rgb[2]};
}

struct Topology {
  std::vector<TopologyFact> faces;
  std::vector<TopologyFact> edges;
};

// From this many ids on, a count per id in their span may sort them.
constexpr std::size_t kCountingFrom = 32;
// A span of at most this many slots per id is counted; a wider one is sorted by comparisons.
constexpr std::uint64_t kCountingSlotsPerId = 4;

// Sorts the ids in ascending order, repeats kept. The faces or edges of a body were mostly made together and their
// ids lie close, so counting each id in the span they cover sorts them in one pass over the ids and one over the span.
void SortIds(std::vector<int>& ids, std::vector<std::uint32_t>& counts) {
  if (ids.size() < kCountingFrom) {
    std::sort(ids.begin(), ids.end());
    return;
  }
  const auto [lowest, highest] = std::minmax_element(ids.begin(), ids.end());
  const int first = *lowest;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(*highest) - first) + 1;
  if (span > kCountingSlotsPerId * ids.size()) {
    std::sort(ids.begin(), ids.end());
    return;
  }
  counts.assign(static_cast<std::size_t>(span), 0);
  for (const int id : ids) ++counts[static_cast<std::size_t>(static_cast<std::int64_t>(id) - first)];
  auto out = ids.begin();
  for (std::size_t slot = 0; slot < counts.size(); ++slot) {
    out = std::fill_n(out, counts[slot], static_cast<int>(first + static_cast<std::int64_t>(slot)));
  }
}

// The names and face colours of the topology, for the bodies of one reader.
class TopologyNames {
 public:
  explicit TopologyNames(const VORNUgDataReader& reader)
      : names_(reader.GetEntityNameMap()), colours_(reader.GetFaceColorMap()) {}

  // A body's faces and edges, in one pass over its records.
  Topology Of(const VORNUgDataReader& reader, int section) {
    Topology topology;
    const auto* records = reader.GetSolidFaceEdgeMapOfBody(section);
    if (!records) return topology;
    // The records are kept by Parasolid identifier in no order; the report lists faces and edges by id. Facts of one
    // id are alike, so the ids alone are sorted.
    std::vector<int>& faceIds = faceIds_;
    std::vector<int>& edgeIds = edgeIds_;
    faceIds.clear();
    edgeIds.clear();
    faceIds.reserve(records->size());
    edgeIds.reserve(records->size());
    for (const auto& [psId, record] : *records) {
      if (!record) continue;
      const VORNUG_ENTITY_TYPE type = record->GetEntityType();
      if (type == VORNUG_ENTITY_FACE) faceIds.push_back(record->GetEntityId());
      if (type == VORNUG_ENTITY_EDGE) edgeIds.push_back(record->GetEntityId());
    }
    topology.faces = FactsOf(faceIds);
    topology.edges = FactsOf(edgeIds);
    return topology;
  }

 private:
  // The facts of the ids, in ascending order.
  std::vector<TopologyFact> FactsOf(std::vector<int>& ids) {
    SortIds(ids, counts_);
    std::vector<TopologyFact> facts(ids.size());
    names_.Restart();
    colours_.Restart();
    for (std::size_t i = 0; i < ids.size(); ++i) {
      TopologyFact& fact = facts[i];
      fact.id = ids[i];
      if (const VORNString* name = names_.Find(fact.id)) fact.name = name->ToUtf8();
      if (const auto* colour = colours_.Find(fact.id); colour && (*colour)[0] >= 0) {
        fact.color = std::array<double, 3>{(*colour)[0], (*colour)[1], (*colour)[2]};
      }
    }
    return facts;
  }

  AscendingLookup<VORNString> names_;
  AscendingLookup<std::array<double, 4>> colours_;
  // The ids of a body's faces and edges, and the room their sorting counts in, kept from body to body.
  std::vector<int> faceIds_;
  std::vector<int> edgeIds_;
  std::vector<std::uint32_t> counts_;
};

BodyFact FactOf(const HostBody& body, const VORNUgDataReader* reader, std::optional<TopologyNames>& names) {
  BodyFact fact;
  const VORNUgPrtSectionInfo* section = body.GetSectionInfo();
  const HostPSBody* ps = body.PSBody();
  fact.section = section ? section->GetID() : (ps ? ps->section : 0);
  if (section) {
    const int type = section->GetType();
    if (type == kSectionParasolid) fact.kind = "solid";
    if (type == kSectionPSSheet || type == kSectionPSPSheet) fact.kind = "sheet";
  }
  fact.id = body.GetUgId();
  fact.name = body.GetSectionName().ToUtf8();
  fact.layer = body.GetLayerNum();
  fact.color = Colour(body.GetColor());
  if (ps) {
    fact.material = ps->material;
    fact.properties = ps->properties;
  }
  if (reader) {
    if (!names) names.emplace(*reader);
    Topology topology = names->Of(*reader, fact.section);
    fact.faces = std::move(topology.faces);
    fact.edges = std::move(topology.edges);
  }
  return fact;
}

}  // namespace

void RegisterExporters() {
  // The registry keeps what it is given for the life of the process, and nothing here takes it out: once is enough.
  static const bool registered = [] {
    VORNExporterRegistry::Register("VORNUgParasolid", "VORNCreateUgParasolidBRepExporter", CreateExporter);
    VORNExporterRegistry::Register("VORNUgParasolid", "VORNCreateUgParasolidAssemblyExporter", CreateExporter);
    VORNExporterRegistry::Register("VORNUgPSDirect", "VORNCreateUgPSDirectBRepExporter", CreateExporter);
    VORNExporterRegistry::Register("VORNUgPSDirect", "VORNCreateUgPSDirAssemblyExporter", CreateExporter);
    return true;
  }();
  static_cast<void>(registered);
}

void ExportBodies(VORNUgDocument& document, const ReadSettings& settings, PartReport& report) {
  VORNRepTypes offered;
  document.GetSupportedExportRepTypes(offered);
  VORNRepType type(offered.Contains(VORNRepType::kBRep) || !offered.Contains(VORNRepType::kAssembly)
                       ? VORNRepType::kBRep
                       : VORNRepType::kAssembly);
  VORNExportRepresentation* made = nullptr;
  const VORNResult offeredExporter = document.GetKorvaneExportRep(type, made);
  const std::unique_ptr<VORNExportRepresentation> exporter(made);
  auto* host = dynamic_cast<HostExporter*>(exporter.get());
  if (offeredExporter.IsFailure() || !host) {
    report.losses.push_back("the document offered no boundary-representation exporter: no body is handed over");
    return;
  }
  if (const VORNResult processed = host->Run(); processed.IsFailure()) {
    report.losses.push_back("handing the bodies to the exporter failed with result " + Hex(processed.Code()) +
                            ": bodies may be missing");
  }
  report.geometry = GeometryOf(document);

  const VORNUgDataReader* reader = document.GetReader();
  std::optional<TopologyNames> names;
  for (int i = 0; i < document.GetNumberOfSolids(); ++i) {
    const auto* body = dynamic_cast<const HostBody*>(static_cast<VORNUgBody*>(document.GetSolidAt(i)));
    if (!body) continue;
    BodyFact fact = FactOf(*body, reader, names);
    if (settings.extractDirectory && body->PSBody()) {
      std::string error;
      fact.parasolid = KeepParasolidFile(body->PSBody()->file, *settings.extractDirectory, settings.fileNumber,
                                         fact.section, error);
      if (!fact.parasolid) report.losses.push_back(error + ": the body's Parasolid file is not kept");
    }
    report.bodies.push_back(std::move(fact));
  }
  report.assembly = AssemblyOf(document);
}

}  // namespace ugread
