/*
 * Reads one part into a PartReport and turns failures into text in that report. ReadPart resets
 * the diagnostics, sets a message sink, runs ReadDocument, then gathers and prints what the
 * diagnostics hold. ReadDocument makes the library's document, gives it options, context and path,
 * loads the header and, unless only that is asked for, the sections, from which the helpers fill
 * the report. The report is filled in place, so facts gathered before a failure stay in it.
 */
#include <array>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "brep_export.h"
#include "part_report.h"
#include "pmi_report.h"
#include "platform/base/diagnostics.h"
#include "platform/base/layer_filter.h"
#include "platform/base/messages.h"
#include "platform/base/reference.h"
#include "platform/document/converter.h"
#include "platform/document/document.h"
#include "vornug/attributes/material.h"
#include "vornug/attributes/property.h"
#include "vornug/document/document.h"
#include "vornug/document/user_options.h"
#include "vornug/engine/system.h"
#include "vornug/reader/data_reader.h"
#include "vornug/reader/parse_error.h"

namespace ugread {
namespace {

// A file with this version index is refused as too old whether or not the direct document was
// asked for; the wording for higher refused indexes depends on that setting.
constexpr int kOldestVersionIndex = 9;

// A missing header and a missing entry both give an empty string, so callers need no null test. A
// value without text of its own is converted by the library instead.
std::string EntryText(const VORNDocumentInformation* header, const VORNString& key) {
  const VORNValue* value = header ? header->FindEntry(key) : nullptr;
  if (!value) return {};
  if (const VORNString* text = value->GetText()) return text->ToUtf8();
  VORNString text;
  value->GetString(text);
  return text.ToUtf8();
}

HeaderFacts HeaderOf(VORNUgDocument& document) {
  static const VORNString kVersion = VORNDocumentInformation::VERSION;
  static const VORNString kUnits = VORNDocumentInformation::UNITS;
  static const VORNString kAuthor = VORNDocumentInformation::AUTHOR;
  VORNDocumentInformation* header = nullptr;
  document.GetFileHeader(header);
  HeaderFacts facts;
  facts.version = EntryText(header, kVersion);
  facts.units = EntryText(header, kUnits);
  facts.author = EntryText(header, kAuthor);
  VORNString type;
  document.GetDocumentType(type);
  facts.documentType = type.ToUtf8();
  // Without a reader, the index and both flags keep the defaults of HeaderFacts, while the texts
  // above are still filled.
  if (const VORNUgDataReader* reader = document.GetDataReader(VORNString())) {
    facts.versionIndex = reader->GetVersion();
    facts.compressed = reader->IsCompressedFile();
    facts.drawingData = reader->HasDrawingData();
  }
  return facts;
}

// Properties and material are set only when their getters succeed; otherwise the report keeps what
// it had. Layer filters come in the reader's order, with their layers listed even when a filter
// takes all.
void AttributesOf(const VORNUgDataReader& reader, PartReport& report) {
  VORNDynamicArray<VORNUgUserPropertiesHandle> sets;
  if (reader.GetUserProperties(sets).IsSuccess()) report.properties = PropertiesOf(sets);
  const VORNDynamicArray<VORNLayerFilterC>& filters = reader.GetLayerFilterList();
  report.layerFilters.reserve(filters.size());
  for (const VORNLayerFilterC& filter : filters) {
    report.layerFilters.push_back(
        {filter.GetName().ToUtf8(), filter.GetType() == VORNLayerFilterC::kAllLayers, filter.GetLayers()});
  }
  VORNUgMaterialProperties material;
  if (reader.GetMaterialProperties(material).IsSuccess()) report.material = MaterialOf(material);
}

// The annotation sets and visual PMI entities the exporters would receive; the keys stay out while there are none.
void PmiOf(VORNUgDataReader& reader, PartReport& report) {
  report.unitsPerMetre = reader.GetScaleFactor();
  const VORNDynamicArray<VORNUgAnnotationSetHandle> sets = reader.GetAnnotationSets();
  if (!sets.empty()) report.annotations = AnnotationFactsOf(sets);
  VORNDynamicArray<VORNUgVisualPMIEntityHandle> entities;
  VORNHashMap<int, VORNUgAnnotationViewHandle> views;
  if (reader.ProcessVisualPMI(true, entities, views).IsSuccess() && !entities.empty()) {
    report.visualPmi = VisualPmiFactsOf(entities, reader.GetScaleFactor());
  }
}

// Called once the version has been refused, to say which way it is out of range. Index 9 is too
// old; -1 with a version name is too new; -1 without one is unknown. Index 12 without a name, read
// direct, gives "version too old for the direct document: version index 12".
std::string VersionRefusal(const HeaderFacts& header, bool direct) {
  if (header.versionIndex == kOldestVersionIndex) return "version too old: " + header.version;
  if (header.versionIndex < 0) {
    if (header.version.empty()) return "version not supported: a version this reader does not know";
    return "version too new: " + header.version;
  }
  const std::string named = header.version.empty() ? "version index " + std::to_string(header.versionIndex)
                                                    : header.version;
  return direct ? "version too old for the direct document: " + named : "version too old: " + named;
}

// The document must still be alive, as two cases ask it for more than the result code tells. The
// header is optional because a load may stop before it is read.
std::string Refusal(VORNResult result, VORNUgDocument& document, const ReadSettings& settings,
                    const std::optional<HeaderFacts>& header) {
  switch (result.Code()) {
    case kVORNInvalidFileHandle: return "cannot be opened: not a file";
    case kVORNCannotOpen:
      return document.GetOpenRefusal().IsEmpty() ? "cannot be opened" : document.GetOpenRefusal().ToUtf8();
    case kVORNInvalidReader: {
      // The identity was read but the sections behind it were not: the file is an NX part, damaged.
      const VORNUgDataReader* reader = document.GetReader();
      return reader && reader->GetVersion() >= 0 ? "damaged: its sections cannot be read" : "not an NX part";
    }
    case kVORNUnsupportedVersion: return header ? VersionRefusal(*header, settings.direct) : "version not supported";
    default: return "damaged: the part could not be read";
  }
}

// The representations a translation asks for, and the option that names them, without and with the PMI ones; made
// once per process.
struct AskedRepresentations {
  VORNRepTypes types;
  VORNOption::Value names;
};

const AskedRepresentations& Asked(bool pmi) {
  // C++ runs this initialiser once even when several threads arrive together. The types and the
  // names must stay in step, since Configure hands both to the same context.
  static const std::array<AskedRepresentations, 2> asked = [] {
    std::array<AskedRepresentations, 2> made;
    for (const bool withPmi : {false, true}) {
      AskedRepresentations& one = made[withPmi ? 1 : 0];
      one.types.Add(VORNRepType(VORNRepType::kBRep));
      one.types.Add(VORNRepType(VORNRepType::kAssembly));
      if (withPmi) {
        one.types.Add(VORNRepType(VORNRepType::kPMI));
        one.types.Add(VORNRepType(VORNRepType::kVisualization));
      }
      one.names = VORNString(withPmi ? "BRep,Assembly,PMI,Visualization" : "BRep,Assembly");
    }
    return made;
  }();
  return asked[pmi ? 1 : 0];
}

// A -O option as the library takes it, and where it goes.
struct LibraryOption {
  VORNString key;
  VORNOption::Value value;
  VORNUgUserOptionPlace place;
};

// The options as the library takes them: made for the options given, and kept while the next file is given the same.
const std::vector<LibraryOption>& LibraryOptions(const std::vector<std::pair<std::string, std::string>>& options) {
  // Each thread has its own copy, so no lock is needed, but a later call on the same thread with
  // other options changes what an earlier reference shows. The comparison covers the order of the
  // options too.
  thread_local std::vector<std::pair<std::string, std::string>> given;
  thread_local std::vector<LibraryOption> made;
  if (options != given) {
    made.clear();
    made.reserve(options.size());
    for (const auto& [name, value] : options) {
      VORNString key = VORNString::FromUtf8(name);
      // The place is looked up before the key is moved into the list, as a moved string has no
      // content to rely on.
      const VORNUgUserOptionPlace place = VORNUgFindUserOptionPlace(key);
      made.push_back({std::move(key), VORNString::FromUtf8(value), place});
    }
    given = options;
  }
  return made;
}

void Configure(VORNConverter& context, VORNDocument& document, const ReadSettings& settings) {
  static const VORNString kRepresentationOption = "Representation";
  const AskedRepresentations& asked = Asked(settings.pmi);
  context.SetRepresentations(asked.types);
  context.GetOptions()->Add(kRepresentationOption, asked.names);
  for (const LibraryOption& option : LibraryOptions(settings.options)) {
    switch (option.place) {
      case VORNUgUserOptionPlace::kTranslation: context.GetOptions()->Add(option.key, option.value); break;
      case VORNUgUserOptionPlace::kDocument: document.GetUserOptions().Add(option.key, option.value); break;
      case VORNUgUserOptionPlace::kUnknown: break;
    }
  }
}

void ReadDocument(const std::string& path, const ReadSettings& settings, PartReport& report) {
  // The context outlives the document that points to it.
  VORNConverter context;
  void* created = nullptr;
  const std::uint32_t made = settings.direct ? VORNUgDirectCreateReaderDocument(&created)
                                             : VORNUgCreateReaderDocument(&created);
  if (made != kVORNSuccess || !created) {
    report.error = "the library could not make a document";
    return;
  }
  const VORNHandle<VORNDocument> document(static_cast<VORNDocument*>(created));
  auto* part = dynamic_cast<VORNUgDocument*>(document.Get());
  if (!part) {
    report.error = "the library made a document of another kind";
    return;
  }
  Configure(context, *part, settings);
  part->SetTranslationContext(&context);
  part->SetFileHandle(VORNFileHandle(VORNFilePath(std::filesystem::path(path))));
  part->ProcessUserOptions();

  VORNResult result = part->LoadHeader();
  // Tested apart from the result, so a part refused after its header was read still reports its
  // version, and Refusal can name it.
  if (part->IsHeaderLoaded()) report.header = HeaderOf(*part);
  if (result.IsSuccess() && !settings.headerOnly) {
    // A failed Load does not end the block: attributes, history and PMI are still taken if there
    // is a reader, and loaded is set. Only the bodies are held back. The failure becomes the error
    // below.
    result = part->Load();
    report.header = HeaderOf(*part);
    if (VORNUgDataReader* reader = part->GetDataReader(VORNString())) {
      AttributesOf(*reader, report);
      PartHistoryOf(*part, *reader, report);
      if (settings.pmi) PmiOf(*reader, report);
    }
    report.loaded = true;
    if (result.IsSuccess()) ExportBodies(*part, settings, report);
    if (report.assembly) DefinitionsOf(*part, report);
  }
  if (result.IsFailure()) report.error = Refusal(result, *part, settings, report.header);
}

}  // namespace

PartReport ReadPart(const std::string& path, const ReadSettings& settings) {
  PartReport report;
  report.file = VORNString::FromUtf8(path).ToUtf8();
  VORNDiagnostics::Instance().Reset();
  // The sink refers to the local report and to the settings, so it must be cleared before this
  // call returns. Errors are printed at once, other levels only when verbose; neither sets
  // report.error.
  VORNMessages::SetSink([&report, &settings](VORNMessages::Level level, const std::string& text) {
    if (level == VORNMessages::Level::kError) {
      PrintMessage(report.file, "error", text);
    } else if (settings.verbose) {
      PrintMessage(report.file, "info", text);
    }
  });
  VORNUgLoader();
  RegisterExporters();
  try {
    // Both handlers keep the report as far as it was filled and only add the error, so the
    // unloader and the gathering below still run. A parse error with code 7 becomes "damaged: the
    // parse stopped with code 7".
    ReadDocument(path, settings, report);
  } catch (const UgPrtError& failure) {
    report.error = "damaged: the parse stopped with code " + std::to_string(failure.GetCode());
  } catch (const std::exception& failure) {
    report.error = std::string("damaged: ") + failure.what();
  }
  VORNUgUnloader();
  VORNMessages::SetSink(nullptr);

  const VORNDiagnostics& diagnostics = VORNDiagnostics::Instance();
  for (const std::string& warning : diagnostics.Warnings()) {
    report.warnings.push_back(VORNString::FromUtf8(warning).ToUtf8());
  }
  // A component file that is missing, refused or unreadable is among the losses: the assembly is not whole.
  for (const std::string& loss : diagnostics.Losses()) report.losses.push_back(VORNString::FromUtf8(loss).ToUtf8());
  // Counts are added, not assigned, so two names that become the same text after conversion share
  // one entry.
  for (const auto& [name, count] : diagnostics.Overruns()) report.overruns[VORNString::FromUtf8(name).ToUtf8()] += count;
  // Each overrun is also a loss. A count of 1 for class X gives "1 record of class X read past its
  // end: what lies beyond is not read"; a count of 3 gives "3 records" and "their end".
  for (const auto& [name, count] : report.overruns) {
    report.losses.push_back(std::to_string(count) + (count == 1 ? " record" : " records") + " of class " + name +
                            " read past " + (count == 1 ? "its" : "their") + " end: what lies beyond is not read");
  }
  for (const auto& [name, count] : diagnostics.Assertions()) {
    report.assertions[VORNString::FromUtf8(name).ToUtf8()] += count;
  }
  for (const std::string& warning : report.warnings) PrintMessage(report.file, "warning", warning);
  for (const std::string& loss : report.losses) PrintMessage(report.file, "lost", loss);
  if (report.error) PrintMessage(report.file, "error", *report.error);
  return report;
}

}  // namespace ugread
