/*
 * Turns the options of a translation and the document's user options into values in the shared
 * slots of `VORNUgOption`. Two tables drive the work: one is matched by name while the
 * translation's options are enumerated, the other is looked up row by row afterwards, so the
 * second can override the first where both share a slot. The same tables feed the list of options
 * and the lookup of where a name belongs. Introspection stands outside the tables, because its
 * value can depend on the version of the main reader. A null slot is skipped throughout, so an
 * option without a slot has no effect.
 */
#include <array>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/environment.h"
#include "platform/base/option_names.h"
#include "platform/base/options.h"
#include "platform/document/system_modes.h"
#include "vornug/document/document.h"
#include "vornug/document/user_options.h"
#include "vornug/engine/options.h"
#include "vornug/reader/data_reader.h"

namespace {

using Slot = std::shared_ptr<VORNOption>;
using O = VORNUgOption;

// How a translation option's value is read.
enum class Read {
  kBool,       // false when it does not read as a bool
  kInt,        // 0 when it does not read as an int
  kText,       // empty when it does not read as a text
  kIntIfRead,  // stored only when it reads as an int
  kNone,       // the value is not read
};

// When a translation option applies.
enum class When {
  kAlways,
  kTypeUG,          // only on a "UG" document; sets the row's mark
  kTypeUGDirect,    // only on a "UGDirect" document; sets the row's mark
  kUnlessMarked,    // only while the row's mark is not set
  kUnlessPMI,       // only while the PMI request flag is clear
  kPMIRequested,    // only when the translation asks for the PMI or visualization representation
};

// The values other than `kNoMark` are indexes into `Marks::set`, so a new mark needs a larger
// array there.
enum Mark { kNoMark = -1, kLayerMark = 0, kHiddenMark = 1 };

// The row holds the address of the slot and not its content, so the slot may be filled after the
// table is built. A row with `When::kUnlessMarked` must name a mark, since the mark is used as an
// index without a test.
struct TranslationRow {
  std::string_view name;
  Read read;
  Slot* target;
  When when;
  Mark mark = kNoMark;
};

// The translation's options, in the order they are matched; the first row whose name matches decides. A name of the
// document's own type wins over the plain name, whichever comes first.
const std::array<TranslationRow, 26> kTranslationRows{{
    {"TranslateAttributes", Read::kBool, &O::TransferAttribute, When::kAlways},
    {"TranslateFreePoints", Read::kBool, &O::ReadFreePoint, When::kAlways},
    {"UG.*.Reader.TranslateFreePoints", Read::kBool, &O::ReadFreePoint, When::kAlways},
    {"TranslateFreeCurves", Read::kBool, &O::ReadDrawingData, When::kAlways},
    {"UG.*.Reader.TranslateFreeCurves", Read::kBool, &O::ReadDrawingData, When::kAlways},
    {"TranslateLayersAndFilters", Read::kBool, &O::TransferLayer, When::kAlways},
    {"AddMultBodiesInSamePart", Read::kBool, &O::AddMultBodiesInSamePart, When::kAlways},
    {"UG.*.Reader.ReadVisibleLayerOnly", Read::kBool, &O::ReadVisibleLayerOnly, When::kTypeUG, kLayerMark},
    {"UGDirect.*.Reader.ReadVisibleLayerOnly", Read::kBool, &O::ReadVisibleLayerOnly, When::kTypeUGDirect, kLayerMark},
    {"ReadVisibleLayerOnly", Read::kBool, &O::ReadVisibleLayerOnly, When::kUnlessMarked, kLayerMark},
    {"UG.*.Reader.TranslateHiddenEntities", Read::kBool, &O::_pTranslateHiddenEntities, When::kTypeUG, kHiddenMark},
    {"UGDirect.*.Reader.TranslateHiddenEntities", Read::kBool, &O::_pTranslateHiddenEntities, When::kTypeUGDirect,
     kHiddenMark},
    {"TranslateHiddenEntities", Read::kBool, &O::_pTranslateHiddenEntities, When::kUnlessMarked, kHiddenMark},
    {"AddTopNodeForFreeParts", Read::kBool, &O::AddTopNodeForFreeParts, When::kAlways},
    {"TranslateEntityIDs", Read::kBool, &O::TranslateEntityIDs, When::kUnlessPMI},
    {"AssemblyPathPref", Read::kInt, &O::AssemblyPathPref, When::kAlways},
    {"Representation", Read::kNone, &O::TranslateEntityIDs, When::kPMIRequested},
    {"EnableMissingComponentsData", Read::kBool, &O::_enableMissingComponentsData, When::kAlways},
    {"TranslateSheetBodies", Read::kBool, &O::_TranslateSheetBodies, When::kAlways},
    {"UG.*.Reader.ConfigName", Read::kText, &O::_configName, When::kTypeUG},
    {"UGDirect.*.Reader.ConfigName", Read::kText, &O::_configName, When::kTypeUGDirect},
    {"ConfigName", Read::kText, &O::_configName, When::kAlways},
    {"TranslateDimensionPrecisionMode", Read::kInt, &O::TranslateDimensionPrecisionMode, When::kAlways},
    {"UG.*.Reader.VisuPMIProcessingMode", Read::kInt, &O::_pVisuPMIProcessingMode, When::kAlways},
    {"UGDirect.*.Reader.VisuPMIProcessingMode", Read::kInt, &O::_pVisuPMIProcessingMode, When::kAlways},
    {"AllowDrawingAsDocumentType", Read::kIntIfRead, &O::_pAllowDrawingAsDocumentType, When::kAlways},
}};

// How a document user option is stored.
enum class Store {
  kValue,             // the value as it is
  kOffWhenZero,       // read as an int: 0 turns the target off, anything else leaves it
  kUnlessInt,         // stored when it does not read as a non-zero int (a path text is stored)
  kBool,              // read as a bool, false when it does not read
  kIntOrEnvironment,  // read as an int, 0 when it does not read; without the option, the environment's value when it
                      // is 0 or more
};

// Unlike a translation row it has no condition: each row is applied on every run, and `store`
// decides what happens, also when the option is absent.
struct DocumentRow {
  std::string_view name;
  Slot* target;
  Store store;
};

// Must stay above `kDocumentRows`: a row there keeps a view into this string, and objects in one
// file are initialized in the order of their definitions.
const std::string kAttributePNameOption = std::string("*.Reader.") + VORNOptionName::TranslateAttributePName;
constexpr const char* kIntrospectionOption = "*.Reader.ProcessForIntrospection";

const std::array<DocumentRow, 9> kDocumentRows{{
    {"Assembly.Reader.TranslateSuppressedEntities", &O::TranslateSuppressedEntities, Store::kValue},
    {"PreserveAssemblyStructure", &O::AddMultBodiesInSamePart, Store::kOffWhenZero},
    {"Assembly.Reader.AssemblySearchPath", &O::_assemblySearchPath, Store::kUnlessInt},
    {"Assembly.Reader.AssemblyPathPref", &O::AssemblyPathPref, Store::kValue},
    {"TranslateWorkPlanes", &O::TranslateWorkPlanes, Store::kBool},
    {"TranslateDefaultWorkplanes", &O::_pTranslateDefaultWorkplanes, Store::kIntOrEnvironment},
    {kAttributePNameOption, &O::_pTransferAttributePName, Store::kValue},
    {"PID", &O::_pTransferAttributePID, Store::kValue},
    {"*.Reader.Translate2DAsDrawing", &O::_pTranslate2DAsDrawing, Store::kValue},
}};

// Whether the name reads as `row` once narrowed to ASCII, each other character taken for an underscore; compared in
// place, with no narrowed copy made.
bool NameIs(const VORNString& name, std::string_view row) {
  const std::u16string& text = name.Utf16();
  // The comparison is exact, with case counted and `*` taken as an ordinary character:
  // "UG.*.Reader.ConfigName" matches only an option spelled with the star.
  if (text.size() != row.size()) return false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    // The underscore keeps a foreign letter from passing for an ASCII one: "PÍD" is compared as
    // "P_D" and does not match "PID".
    const char c = text[i] < 0x80 ? static_cast<char>(text[i]) : '_';
    if (c != row[i]) return false;
  }
  return true;
}

// Compares bytes of UTF-8, so only ASCII letters can be relied on to match without regard to case;
// that is enough for "UG" and "UGDirect".
bool EqualsIgnoringCase(const VORNString& a, std::string_view b) {
  const std::string text = a.ToUtf8();
  if (text.size() != b.size()) return false;
  for (std::size_t i = 0; i < b.size(); ++i) {
    // The casts are needed because `std::tolower` is undefined for negative values, which bytes
    // above 127 have where `char` is signed.
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool ReadsBool(const VORNOption& option) {
  bool value = false;
  VORNValue::FromOption(option.GetValue()).GetBool(value);
  return value;
}

// The return value tells whether the option reads as an int. Callers set `value` beforehand, and
// those that ignore the return value count on that 0 for an unreadable option.
bool ReadsInt(const VORNOption& option, int& value) {
  return VORNValue::FromOption(option.GetValue()).GetInt(value);
}

// Stores a value in the target's own type, so that the readers of the option find the type it was registered with.
void StoreValue(Slot& target, const VORNOption& from) {
  if (!target) return;
  const VORNValue value = VORNValue::FromOption(from.GetValue());
  // The type now in the slot picks the conversion, with text as the last resort. Storing the
  // incoming variant directly could turn an int slot into a text slot, and a reader asking for the
  // int would no longer find it.
  if (std::holds_alternative<bool>(target->GetValue())) {
    bool b = false;
    value.GetBool(b);
    target->SetValue(b);
  } else if (std::holds_alternative<int>(target->GetValue())) {
    int i = 0;
    value.GetInt(i);
    target->SetValue(i);
  } else {
    VORNString text;
    value.GetString(text);
    target->SetValue(text);
  }
}

void SetIfPresent(Slot& target, const VORNOption::Value& value) {
  if (target) target->SetValue(value);
}

// A translation's own PMI request: it asks for the PMI or the visualization representation.
bool AsksForPMI(const VORNConverter& context) {
  VORNRepTypes types;
  // If the representations cannot be had, the translation counts as not asking for PMI.
  if (context.GetRepresentations(types).IsFailure()) return false;
  return types.Contains(VORNRepType::kPMI) || types.Contains(VORNRepType::kVisualization);
}

// One set per run of `ProcessUserOptions`, so a name seen for one document does not block the
// plain name for the next.
struct Marks {
  bool set[2] = {false, false};
};

// Applies at most one row, since each path after a name match returns; a name in no row is
// ignored. The marks make the order of the options irrelevant for the layer and hidden rows. On a
// "UG" document with the plain name false and the "UG" name true, plain first stores false and
// then true; "UG" first stores true, sets the mark, and the plain name is dropped.
void ApplyTranslationOption(const VORNOption& option, const VORNString& type, const VORNConverter& context,
                            Marks& marks) {
  for (const TranslationRow& row : kTranslationRows) {
    if (!NameIs(option.GetName(), row.name)) continue;
    Slot& target = *row.target;
    switch (row.when) {
      case When::kAlways: break;
      case When::kTypeUG:
        if (!EqualsIgnoringCase(type, "UG")) return;
        break;
      case When::kTypeUGDirect:
        if (!EqualsIgnoringCase(type, "UGDirect")) return;
        break;
      case When::kUnlessMarked:
        if (marks.set[row.mark]) return;
        break;
      case When::kUnlessPMI:
        // Once PMI is requested the ids must stay on, so a later "TranslateEntityIDs" is ignored.
        // One that came earlier is overwritten when "Representation" is met.
        if (VORNUgOption::_isPMIRep) return;
        break;
      case When::kPMIRequested:
        // The option's value is not read; its presence only prompts the question to the converter.
        if (AsksForPMI(context)) {
          VORNUgOption::_isPMIRep = true;
          SetIfPresent(target, true);
        }
        return;
    }
    // Tested before the mark is set, so a typed name without a slot does not block the plain one.
    if (!target) return;
    // Only the typed names set a mark; the plain row carries the same mark just to test it. The
    // test for `kNoMark` keeps the "ConfigName" rows from indexing with -1.
    if ((row.when == When::kTypeUG || row.when == When::kTypeUGDirect) && row.mark != kNoMark) {
      marks.set[row.mark] = true;
    }
    switch (row.read) {
      case Read::kBool: target->SetValue(ReadsBool(option)); break;
      case Read::kInt: {
        int value = 0;
        ReadsInt(option, value);
        target->SetValue(value);
        break;
      }
      case Read::kIntIfRead: {
        int value = 0;
        // Unlike `kInt`, an unreadable value leaves the slot as it is and does not write 0.
        if (ReadsInt(option, value)) target->SetValue(value);
        break;
      }
      case Read::kText: {
        VORNString text;
        VORNValue::FromOption(option.GetValue()).GetString(text);
        target->SetValue(text);
        break;
      }
      case Read::kNone: break;
    }
    return;
  }
}

// A null `option` means it was not given. Only `kIntOrEnvironment` has a use for that case, so it
// is handled before the general exit for a missing option.
void ApplyDocumentOption(const DocumentRow& row, VORNOption* option) {
  Slot& target = *row.target;
  if (row.store == Store::kIntOrEnvironment && !option) {
    // With -1 as the start, an unset variable fails the test while an explicit 0 is stored. The
    // environment is not consulted when the option is given.
    int value = -1;
    if (VORNEnvironment::GetVariable("TranslateDefaultWorkplanes", value) && value >= 0) SetIfPresent(target, value);
    return;
  }
  if (!option || !target) return;
  int number = 0;
  switch (row.store) {
    case Store::kValue: StoreValue(target, *option); break;
    case Store::kOffWhenZero:
      // `number` starts at 0, so a value that does not read as an int turns the target off as
      // well. A non-zero number does not turn it on; it only leaves the earlier setting.
      ReadsInt(*option, number);
      if (number == 0) target->SetValue(false);
      break;
    case Store::kUnlessInt:
      // A folder text does not read as an int, leaves `number` at 0 and is stored; a bare 1 is not
      // taken for a path and is dropped.
      ReadsInt(*option, number);
      if (number == 0) StoreValue(target, *option);
      break;
    case Store::kBool: target->SetValue(ReadsBool(*option)); break;
    case Store::kIntOrEnvironment:
      ReadsInt(*option, number);
      target->SetValue(number);
      break;
  }
}

}  // namespace

namespace {

// What each user option does; the "UG.*.Reader." and "UGDirect.*.Reader." forms are those of the plain name, for a
// document of that type.
struct OptionNote {
  std::string_view name;
  std::string_view note;
};

// Looked up by the name left after `NoteOf` has removed a type prefix, so typed names need no
// entries of their own. A name without an entry gets an empty note.
constexpr OptionNote kOptionNotes[] = {
    {"TranslateAttributes", "hand the part's and the bodies' attributes (user properties) to the exporters"},
    {"TranslateFreePoints", "read the points that belong to no body"},
    {"TranslateFreeCurves", "read the curves that belong to no body"},
    {"TranslateLayersAndFilters", "hand the layers and layer categories to the exporters"},
    {"AddMultBodiesInSamePart", "keep the bodies of one part together in that part"},
    {"ReadVisibleLayerOnly", "hand over only the bodies on visible layers"},
    {"TranslateHiddenEntities", "also hand over the bodies that are hidden (blanked)"},
    {"AddTopNodeForFreeParts", "put a top node above the parts that no assembly holds"},
    {"TranslateEntityIDs", "give bodies, faces and edges their persistent ids (on whenever PMI is asked for)"},
    {"AssemblyPathPref", "how component files are looked for: the search-path preference, a number"},
    {"Representation", "the representations asked for; PMI or Visualization among them turns on the PMI records"},
    {"EnableMissingComponentsData", "report the components whose files are missing"},
    {"TranslateSheetBodies", "also hand over sheet bodies"},
    {"ConfigName", "the configuration of an assembly to read, by name"},
    {"TranslateDimensionPrecisionMode", "how the values of dimensions are rounded, a number"},
    {"VisuPMIProcessingMode", "how the visual PMI is built, a number"},
    {"AllowDrawingAsDocumentType", "1: a part with drawing sheets may be of the document type Drawing"},
    {"Assembly.Reader.TranslateSuppressedEntities", "also read the suppressed components of an assembly"},
    {"PreserveAssemblyStructure", "0: put the bodies of one part each into a part of its own"},
    {"Assembly.Reader.AssemblySearchPath", "the folders component files are looked for in"},
    {"Assembly.Reader.AssemblyPathPref", "as AssemblyPathPref"},
    {"TranslateWorkPlanes", "hand the datum planes to the exporters"},
    {"TranslateDefaultWorkplanes", "also the default datum planes (without it, the environment variable of that name)"},
    {"*.Reader.PName", "the attribute that names a body"},
    {"PID", "the attribute that carries a persistent id"},
    {"*.Reader.Translate2DAsDrawing", "1: read a part that holds drawing sheets as a drawing"},
    {"*.Reader.ProcessForIntrospection", "1: read for introspection (needs a part of NX 12 or later); 2: decide by "
                                         "the part's version"},
};

std::string NoteOf(std::string_view name) {
  for (const std::string_view prefix : {"UG.*.Reader.", "UGDirect.*.Reader."}) {
    // The prefix goes only if no further dot follows: "UG.*.Reader.ConfigName" becomes
    // "ConfigName". Names such as "Assembly.Reader.AssemblyPathPref" match neither prefix and are
    // looked up whole.
    if (name.starts_with(prefix) && name.substr(prefix.size()).find('.') == std::string_view::npos) {
      name.remove_prefix(prefix.size());
    }
  }
  for (const OptionNote& row : kOptionNotes) {
    if (row.name == name) return std::string(row.note);
  }
  return {};
}

// Gives the value the slot holds at the time of the call, so after options have been applied it
// shows those. A missing slot gives an empty text.
std::string DefaultOf(const Slot* target) {
  if (!target || !*target) return {};
  const VORNOption::Value& value = (*target)->GetValue();
  if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  // The last alternative is assumed to be text; `std::get` throws if the variant holds a further
  // type, so a new one needs its own branch above.
  return std::get<VORNString>(value).ToUtf8();
}

}  // namespace

// Lists the rows in table order, the translation's before the document's, with introspection last.
// Names that share a slot show the same value.
std::vector<VORNUgUserOptionNote> VORNUgListUserOptions() {
  std::vector<VORNUgUserOptionNote> list;
  for (const TranslationRow& row : kTranslationRows) {
    // The "Representation" row targets the slot of the entity ids, whose value says nothing about
    // representations, so its default is left empty.
    const bool valueRead = row.read != Read::kNone;
    list.push_back({std::string(row.name), valueRead ? DefaultOf(row.target) : "", NoteOf(row.name)});
  }
  for (const DocumentRow& row : kDocumentRows) {
    list.push_back({std::string(row.name), DefaultOf(row.target), NoteOf(row.name)});
  }
  list.push_back({kIntrospectionOption, DefaultOf(&O::_pProcessForIntrospection), NoteOf(kIntrospectionOption)});
  return list;
}

// Searches in the order in which the options are applied and with the same comparison.
// "AssemblyPathPref" is found among the translation's rows, "Assembly.Reader.AssemblyPathPref"
// among the document's.
VORNUgUserOptionPlace VORNUgFindUserOptionPlace(const VORNString& name) {
  for (const TranslationRow& row : kTranslationRows) {
    if (NameIs(name, row.name)) return VORNUgUserOptionPlace::kTranslation;
  }
  for (const DocumentRow& row : kDocumentRows) {
    if (NameIs(name, row.name)) return VORNUgUserOptionPlace::kDocument;
  }
  if (NameIs(name, kIntrospectionOption)) return VORNUgUserOptionPlace::kDocument;
  return VORNUgUserOptionPlace::kUnknown;
}

// Runs the translation's options first, then the rule for entity ids, the document's options and
// finally the drawing-sheet variable. Without a context or options it succeeds and changes
// nothing, and the environment is not read either.
VORNResult VORNUgDocument::ProcessUserOptions() {
  VORNConverter* context = GetTranslationContext();
  VORNOptions* options = context ? context->GetOptions() : nullptr;
  if (!options) return kVORNSuccess;
  VORNString type;
  GetType(type);

  Marks marks;
  options->InitEnumeration();
  for (VORNOption* option = nullptr; options->GetNext(option);) {
    if (option) ApplyTranslationOption(*option, type, *context, marks);
  }

  // Comes after the enumeration so that "TranslateEntityIDs" set to false, wherever it stood,
  // cannot switch the ids off when PMI or the host needs them.
  if (VORNUgOption::_isPMIRep || VORNQ7System::IsActivated()) SetIfPresent(VORNUgOption::TranslateEntityIDs, true);

  // The rows' names, made once per process.
  static const auto names = [] {
    // Sized by the table, so index `i` means the same row in both arrays in the loop below.
    std::array<VORNString, kDocumentRows.size()> made;
    for (std::size_t i = 0; i < made.size(); ++i) made[i] = VORNString(kDocumentRows[i].name);
    return made;
  }();
  // Must follow the translation's options, since two slots are shared: "PreserveAssemblyStructure"
  // at 0 turns `AddMultBodiesInSamePart` off even if the translation had just turned it on.
  for (std::size_t i = 0; i < kDocumentRows.size(); ++i) {
    VORNOption* option = nullptr;
    // A failed lookup counts as an absent option, which lets the default work planes fall back to
    // the environment.
    if (GetUserOption(names[i], option).IsFailure()) option = nullptr;
    ApplyDocumentOption(kDocumentRows[i], option);
  }
  bool drawingSheet = false;
  // The variable can only switch the slot on; false or unset leaves it alone.
  if (VORNEnvironment::GetVariable("Translate2DDrawingSheet", drawingSheet) && drawingSheet) {
    SetIfPresent(VORNUgOption::_pTranslate2DDrawingSheet, true);
  }
  return kVORNSuccess;
}

VORNResult VORNUgDocument::SetInternalOption(const VORNString& name, const VORNValue& value) {
  const std::string ascii = name.ToAscii('_');
  if (ascii == "AddTopNodeForFreeParts" && VORNUgOption::AddTopNodeForFreeParts) {
    // For a part under the framework's host the top node is forced off and the passed value is
    // ignored; otherwise a value that does not read as a bool counts as false.
    if (IsPart(documentType_) && VORNQ7System::IsActivated()) {
      VORNUgOption::AddTopNodeForFreeParts->SetValue(false);
    } else {
      bool on = false;
      value.GetBool(on);
      VORNUgOption::AddTopNodeForFreeParts->SetValue(on);
    }
  }
  // The name alone sets these four slots; `value` plays no part.
  if (ascii == "EnableZorbelleDefaultBehaviour") {
    SetIfPresent(VORNUgOption::_pTranslateHiddenEntities, true);
    SetIfPresent(VORNUgOption::ReadVisibleLayerOnly, false);
    SetIfPresent(VORNUgOption::TranslateEntityIDs, true);
    SetIfPresent(VORNUgOption::TransferAttribute, true);
  }
  // Happens for each call, whatever the name, including names not handled above.
  SetIfPresent(VORNUgOption::_pTranslateDocumentType, true);
  return kVORNSuccess;
}

// A variable of 0 or more replaces what the slot holds; an unset or negative one leaves it.
void VORNUgDocument::ProcessAllowDrawingAsDocumentTypeOption() {
  int value = -1;
  if (VORNEnvironment::GetVariable("AllowDrawingAsDocumentType", value) && value >= 0) {
    SetIfPresent(VORNUgOption::_pAllowDrawingAsDocumentType, value);
  }
}

// Only 2 is resolved, by the main reader's version: 34 gives 1, 33 gives 0, and -2 keeps 2.
// Without a main reader 2 is kept as well, so the question stays open for a later call.
int VORNUgDocument::IntrospectionValueFor(int value) const {
  if (value != 2 || !mainReader_) return value;
  const int version = mainReader_->GetVersion();
  if (version >= 34) return 1;
  return version == -2 ? 2 : 0;
}

void VORNUgDocument::ProcessIntrospectionOption() {
  VORNOption* option = nullptr;
  if (GetUserOption(kIntrospectionOption, option).IsFailure() || !option) return;
  int value = 0;
  // Without the slot the option is not even read: `value` stays 0 and the drawing slot below is
  // not touched.
  if (VORNUgOption::_pProcessForIntrospection) {
    ReadsInt(*option, value);
    value = IntrospectionValueFor(value);
    VORNUgOption::_pProcessForIntrospection->SetValue(value);
  }
  // Tests the resolved value. An option of 2 on a part of version 30 has become 0 and changes
  // nothing here, while 1 or a still open 2 sets the drawing slot to 2.
  if (value != 0) SetIfPresent(VORNUgOption::_pAllowDrawingAsDocumentType, 2);
}

// Settles a 2 that was still open, and updates the caller's value and the slot together so that
// the two agree. Other values pass through untouched.
void VORNUgDocument::AdjustProcessForIntrospectionValueIfNeeded(int& value) {
  if (value != 2 || !VORNUgOption::_pProcessForIntrospection) return;
  value = IntrospectionValueFor(value);
  VORNUgOption::_pProcessForIntrospection->SetValue(value);
}
