/*
 * Makes reader and writer documents for C callers and decides which data reader answers for a
 * name. A lookup tries the map of component readers, then the document's main reader, and last the
 * reader that the input document of the enclosing assembly holds for this component. Readers are
 * handed out as plain pointers that do not keep them alive, so a pointer must not be used after
 * ReleaseUgReaders, which the destructor also runs.
 */
#include "vornug/document/document.h"

#include <new>

#include "platform/base/options.h"
#include "vornug/reader/data_reader.h"

namespace {

constexpr const char* kFreePartsComponent = "FreeParts";

// Every document looks the option up; its name is made into text once per process.
const VORNString& ImportWorkFlowOption() {
  static const VORNString name("VADOImportWorkFlow");
  return name;
}

bool EqualsIgnoringCase(const VORNString& a, const VORNString& b) {
  if (a.Length() != b.Length()) return false;
  for (std::size_t i = 0; i < a.Length(); ++i) {
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// On failure *out is set to null, so a caller never keeps a stale pointer. The address is stored
// as a VORNDocument pointer, and since out is untyped the caller has to read it back as that type
// and not as the derived one.
template <class Document>
std::uint32_t Create(void** out, bool reader, bool writer) {
  if (!out) return kVORNFailure;
  // A document takes its storage where every shared object does, which has no form that returns null.
  Document* document = nullptr;
  try {
    document = new Document(reader, writer);
  } catch (const std::bad_alloc&) {
  }
  *out = static_cast<VORNDocument*>(document);
  return document ? kVORNSuccess : kVORNFailure;
}

}  // namespace

VORNUgDocument::VORNUgDocument(bool reader, bool writer) {
  SetReaderWriter(reader, writer);
  // The option is read once here, so a later change to it does not reach a document that already
  // exists. When it is not found, the member keeps its initial value.
  if (auto option = VORNInternalOptionManager::GetInstance().Find(ImportWorkFlowOption())) {
    vadoImportWorkFlow_ = VORNOptionUtils::GetBoolValue(option);
  }
}

VORNUgDocument::~VORNUgDocument() { ReleaseUgReaders(); }

VORNResult VORNUgDocument::GetType(VORNString& type) const {
  type = "UG";
  return kVORNSuccess;
}

VORNResult VORNUgDirectDocument::GetType(VORNString& type) const {
  type = "UGDirect";
  return kVORNSuccess;
}

VORNResult VORNUgDocument::GetKorvaneImportRep(VORNRepType&, VORNImportRepresentation*& representation) {
  representation = nullptr;
  return kVORNNotSupported;
}

// An entry whose reader is null counts as not found. The map is asked first, so a reader filed
// under "FreeParts" wins over the main reader.
VORNUgDataReader* VORNUgDocument::GetComponentReader(const VORNString& name) const {
  if (const auto* reader = componentReaders_.Lookup(name); reader && *reader) return reader->get();
  if (name == VORNString(kFreePartsComponent)) return mainReader_.get();
  return nullptr;
}

VORNUgDataReader* VORNUgDocument::GetComponentNameReader() const {
  VORNConverter* context = GetTranslationContext();
  VORNConverter* assembly = context ? context->GetAssemblyContext() : nullptr;
  VORNDocument* input = assembly ? assembly->GetInputDocument() : nullptr;
  if (!input) return nullptr;
  VORNString type;
  if (input->GetType(type).IsFailure() || type.IsEmpty()) return nullptr;
  if (!EqualsIgnoringCase(type, "UG") && !EqualsIgnoringCase(type, "UGDirect")) return nullptr;
  // A document of another library could give the same type text; only ours hold readers.
  const auto* owner = dynamic_cast<const VORNUgDocument*>(input);
  return owner ? owner->GetComponentReader(componentName_) : nullptr;
}

// A name that is not known falls through to the main reader, so a result that is not null does not
// prove that the component has a reader of its own. Callers that need that certainty use
// GetComponentReader.
VORNUgDataReader* VORNUgDocument::GetDataReader(const VORNString& name) const {
  if (!name.IsEmpty()) {
    if (VORNUgDataReader* reader = GetComponentReader(name)) return reader;
  }
  if (mainReader_) return mainReader_.get();
  return GetComponentNameReader();
}

VORNUgDataReader* VORNUgDocument::UpdateMapOfComponentReaders(const VORNString& name,
                                                              std::unique_ptr<VORNUgDataReader> reader) {
  componentReaders_.Add(name, std::move(reader));
  // The pointer has to come from the map, because reader was moved from in the line above and is
  // null by now.
  return componentReaders_.Lookup(name)->get();
}

void VORNUgDocument::ReleaseUgReaders() {
  componentReaders_.Clear();
  mainReader_.reset();
}

VORNResult VORNUgDocument::GetVersion(int& version) {
  if (!mainReader_) return kVORNFailure;
  version = mainReader_->GetVersion();
  return kVORNSuccess;
}

extern "C" {

std::uint32_t VORNUgCreateReaderDocument(void** out) { return Create<VORNUgDocument>(out, true, false); }
std::uint32_t VORNUgCreateWriterDocument(void** out) { return Create<VORNUgDocument>(out, false, true); }
std::uint32_t VORNUgDirectCreateReaderDocument(void** out) { return Create<VORNUgDirectDocument>(out, true, false); }
std::uint32_t VORNUgDirectCreateWriterDocument(void** out) { return Create<VORNUgDirectDocument>(out, false, true); }

}
