// The representations a part document offers and the exporter factory of each.

#include <array>

#include "document/document_text.h"
#include "platform/base/environment.h"
#include "platform/base/diagnostics.h"
#include "platform/base/messages.h"
#include "platform/base/option_names.h"
#include "platform/base/options.h"
#include "platform/document/converter.h"
#include "vornug/document/document_contents.h"
#include "vornug/engine/options.h"
#include "vornug/reader/data_reader.h"

namespace {

// The bound is inclusive: a part of version 26 offers visualization, one of version 25 does not.
constexpr int kFirstVisualizationVersion = 26;
// Read both when the supported types are listed and when a direct document's visualization
// exporter is chosen.
constexpr const char* kDrawingsSwitch = "VORNEnableNXDrawings";

// The representation types a part document knows, made into text once per process.
enum class Rep { BRep, Assembly, DocumentFeature, PMI, Visualization, Manufacturing, Header };

// The enumerator's value is the index, so the list must keep the order and the length of `Rep`:
// `Rep::PMI` is 3 and picks the fourth entry. The list is built on the first call, and the
// returned reference stays valid for later ones.
const VORNRepType& TypeOf(Rep rep) {
  // In the order of `Rep`.
  static const std::array<VORNRepType, 7> types = {
      VORNRepType(VORNString(VORNRepType::kBRep)),
      VORNRepType(VORNString(VORNRepType::kAssembly)),
      VORNRepType(VORNString(VORNRepType::kDocumentFeature)),
      VORNRepType(VORNString(VORNRepType::kPMI)),
      VORNRepType(VORNString(VORNRepType::kVisualization)),
      VORNRepType(VORNString(VORNRepType::kManufacturing)),
      VORNRepType(VORNString(VORNRepType::kHeader)),
  };
  return types[static_cast<std::size_t>(rep)];
}

bool Is(const VORNRepType& type, Rep rep) { return type == TypeOf(rep); }

void Add(VORNRepTypes& types, Rep rep) { types.Add(TypeOf(rep)); }

// A null `library` means that no exporter was found for the requested type.
struct Factory {
  const char* library = nullptr;
  const char* function = nullptr;
};

}  // namespace

// Without a reader the version is unknown and the answer is no.
bool VORNUgDocumentContents::IsVisualizationSupported() const {
  const VORNUgDataReader* reader = GetDataReader(VORNString());
  return reader && reader->GetVersion() >= kFirstVisualizationVersion;
}

void VORNUgDocumentContents::DecideDrawingMode() {
  if (drawingModeDecided_) return;
  // Set before the checks, so the first call's outcome stands and the error below is reported at
  // most once for this object. Later calls look at neither the option nor the reader again.
  drawingModeDecided_ = true;
  if (VORNOptionUtils::GetIntValue(VORNUgOption::_pTranslate2DAsDrawing) != 1) return;
  const VORNUgDataReader* reader = GetReader();
  if (reader && reader->HasDrawingData()) {
    drawingMode_ = true;
  } else {
    VORNMessages::Error("File is not suitable for UG_DRW");
  }
}

// Appends to `types` without clearing it, unlike the preferred list. The drawing mode is decided
// first because it replaces the whole list with visualization alone; a part too old for
// visualization gets the ordinary list even in drawing mode.
VORNResult VORNUgDocumentContents::GetSupportedExportRepTypes(VORNRepTypes& types) {
  VORNResult result = kVORNSuccess;
  bool drawings = false;
  VORNEnvironment::GetVariable(kDrawingsSwitch, drawings);
  if (drawings) DecideDrawingMode();
  if (drawingMode_ && IsVisualizationSupported()) {
    Add(types, Rep::Visualization);
    return result;
  }

  VORNString type;
  GetDocumentType(type);
  // The slot is tested before its value is read, so an option that was not registered counts as
  // off.
  const bool topNode = VORNUgOption::AddTopNodeForFreeParts && VORNOptionUtils::GetBoolValue(VORNUgOption::AddTopNodeForFreeParts);
  // The document type alone decides here. With a top node requested, or for a part-assembly type,
  // the translation context is needed as well; if there is none, no assembly, BRep or feature type
  // is added and only the common types below remain.
  if (!topNode && !vornug::IsPartAssemblyType(type)) {
    if (vornug::IsAssemblyType(type)) {
      Add(types, Rep::Assembly);
    } else {
      Add(types, Rep::BRep);
      Add(types, Rep::DocumentFeature);
    }
  } else if (VORNConverter* context = GetTranslationContext()) {
    // Inside an assembly translation the document gives only its own geometry and features,
    // whatever its type.
    if (context->GetAssemblyContext()) {
      Add(types, Rep::BRep);
      Add(types, Rep::DocumentFeature);
    } else if (vornug::IsAssemblyType(type)) {
      Add(types, Rep::Assembly);
    } else if (vornug::IsPartAssemblyType(type)) {
      Add(types, Rep::Assembly);
      Add(types, Rep::BRep);
      Add(types, Rep::DocumentFeature);
    } else if (vornug::IsPartType(type)) {
      // A given option overwrites the member; without it the member keeps the value it had, so the
      // result can depend on an earlier call.
      if (const VORNOption* option = context->GetOptions()->Find(VORNString(VORNOptionName::TranslatePartAsAssembly))) {
        partAsAssembly_ = option->AsBool();
      }
      if (partAsAssembly_) {
        Add(types, Rep::BRep);
        Add(types, Rep::DocumentFeature);
      } else {
        Add(types, Rep::Assembly);
      }
    }
  }
  Add(types, Rep::PMI);
  Add(types, Rep::Manufacturing);
  if (IsVisualizationSupported()) Add(types, Rep::Visualization);
  return result;
}

// Replaces whatever the caller had in `types`. A part-assembly type gives Assembly and then BRep,
// a plain assembly gives Assembly alone, and anything else gives BRep, followed by Visualization
// from version 26 on.
VORNResult VORNUgDocumentContents::GetPreferredExportRepTypes(VORNRepTypes& types) {
  VORNString type;
  GetDocumentType(type);
  types.Clear();
  if (vornug::IsPartAssemblyType(type)) {
    Add(types, Rep::Assembly);
    Add(types, Rep::BRep);
  } else if (vornug::IsAssemblyType(type)) {
    Add(types, Rep::Assembly);
  } else {
    Add(types, Rep::BRep);
    if (IsVisualizationSupported()) Add(types, Rep::Visualization);
  }
  return kVORNSuccess;
}

// Maps the type to a library and a factory function by name, then has the framework load them. A
// type with no match gives a null representation and `kVORNNotSupported`; this includes a
// visualization request for a part below version 26, which falls through the chain.
VORNResult VORNUgDocumentContents::GetKorvaneExportRep(VORNRepType& type, VORNExportRepresentation*& representation) {
  VORNString documentKind;
  // Two different types are in use: this one tells a "UGDirect" document from others and picks the
  // library, while `GetDocumentType` below tells parts from assemblies.
  GetType(documentKind);
  const bool direct = documentKind == VORNString("UGDirect");
  VORNString documentType;
  GetDocumentType(documentType);
  // An assembly is known by its document type from the header load on, not only once the assembly pass has run.
  const bool assembly = isAssembly_ || vornug::IsAssemblyType(documentType) || vornug::IsPartAssemblyType(documentType);

  Factory factory;
  if (Is(type, Rep::BRep)) {
    factory = direct ? Factory{"VORNUgPSDirect", "VORNCreateUgPSDirectBRepExporter"}
                     : Factory{"VORNUgParasolid", "VORNCreateUgParasolidBRepExporter"};
  } else if (Is(type, Rep::Assembly)) {
    factory = direct ? Factory{"VORNUgPSDirect", "VORNCreateUgPSDirAssemblyExporter"}
                     : Factory{"VORNUgParasolid", "VORNCreateUgParasolidAssemblyExporter"};
  } else if (Is(type, Rep::Header)) {
    factory = {"VORNDefaultHeaderExporter", "VORNCreateDefaultHeaderExporter"};
  } else if (Is(type, Rep::DocumentFeature)) {
    factory = {"VORNUgBRep", "VORNCreateUgDocFeatureExporter"};
  } else if (Is(type, Rep::PMI)) {
    factory = direct ? Factory{"VORNUgPSDirect", "VORNCreateUgPSDirPMIExporter"}
                     : Factory{"VORNUgPMIExporter", "VORNCreateUgPMIExporter"};
  } else if (Is(type, Rep::Visualization) && IsVisualizationSupported()) {
    // A document that is not direct needs only the drawing mode for the 2D exporter; a direct one
    // also needs the environment switch. The drawing case is tested before the assembly case, so
    // an assembly in drawing mode gets the 2D function.
    bool drawings = !direct;
    if (direct) VORNEnvironment::GetVariable(kDrawingsSwitch, drawings);
    const char* function = drawingMode_ && drawings ? "VORNCreateUgVisualizationExporter2D"
                           : assembly               ? "VORNCreateUgVisualizationAsmExporter"
                                                    : "VORNCreateUgVisualizationExporter";
    factory = {"VORNUgVisualizationExporter", function};
  } else if (Is(type, Rep::Manufacturing)) {
    factory = {"VORNUgManufacturingExporter", "VORNCreateUgManufacturingExporter"};
  }
  if (!factory.library) {
    representation = nullptr;
    return kVORNNotSupported;
  }
  // Starts as null and is handed to the caller whatever the result, so a failed load does not
  // leave the caller's old pointer in place.
  VORNExportRepresentation* made = nullptr;
  const VORNResult result =
      VORNRepresentation::LoadRepresentation(factory.library, factory.function, this, made, type, true);
  // An exporter that refuses the stream ("Unsupported Version Of Parasolid Stream!") says so through its factory's
  // result; none of ours throws.
  representation = made;
  return result;
}
