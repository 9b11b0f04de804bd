// Where a component's part file is: the searches of the search path and of the path preference, under the folder of
// the part being read or as the assembly stored the path.

#include "platform/base/diagnostics.h"
#include "platform/base/options.h"
#include "vornug/assembly/assembly_component.h"
#include "vornug/assembly/component_path_finder.h"
#include "vornug/document/document.h"
#include "vornug/engine/options.h"
#include "document/document_text.h"
#include "vornug/reader/data_reader.h"

namespace {

using vornug::AsciiName;

// The stored folder joined with the file name, with the separator the folder uses.
VORNFilePath Candidate(const VORNUgAssemblyComponent& component) {
  const VORNString folder = component.GetPath().ToString();
  if (folder.IsEmpty()) return VORNFilePath(component.FileName());
  const std::string text = folder.ToUtf8();
  const char separator = text.find('\\') != std::string::npos ? '\\' : '/';
  const bool ends = text.back() == '/' || text.back() == '\\';
  return VORNFilePath(VORNString::FromUtf8(ends ? text : text + separator) + component.FileName());
}

}  // namespace

VORNResult VORNUgDocument::GetComponentStoragePath(const VORNUgAssemblyComponentHandle& component,
                                                   VORNFilePath& path) {
  if (!component) return kVORNFailure;
  const VORNString name = component->FileName();
  if (!VORNIsBareFileName(name.ToUtf8())) {
    path = VORNFilePath(name);
    VORNWarningEvent::Fire("Instance file \"" + AsciiName(name) + "\" is no plain file name; it is not looked for.");
    return kVORNCannotOpen;
  }
  const VORNFilePath candidate = Candidate(*component);
  const VORNString searchPath = VORNOptionUtils::GetStringValue(VORNUgOption::_assemblySearchPath);
  if (!searchPath.IsEmpty()) {
    const VORNUgAssemblyCompPathFinder finder(candidate);
    if (finder.GetActualStoragePathUsingSearchPath(searchPath, path).IsSuccess()) return kVORNSuccess;
  }
  int preference = 0;
  if (VORNUgOption::AssemblyPathPref) {
    const int value = VORNOptionUtils::GetIntValue(VORNUgOption::AssemblyPathPref);
    if (value >= 0 && value <= 3) preference = value;
  }
  // The folder the assembly says the root part was stored in.
  const VORNUgDataReader* main = GetReader();
  const VORNFilePath storedRoot = main ? main->GetOriginalRootFilePath() : VORNFilePath();
  // The folder of the part being read, absolute: a part given by a bare name lies in the working folder.
  VORNFilePath own;
  GetFilePath(own);
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(own.Native(), ec);
  const VORNFilePath base = ec ? GetBasePath() : VORNFilePath(absolute.parent_path());
  const VORNUgAssemblyCompPathFinder finder(storedRoot, base, candidate, preference);
  VORNUgAssemblyCompPathFinder::VORNUgAssemblyCompPathError error = VORNUgAssemblyCompPathFinder::kNoError;
  if (finder.GetActualStoragePath(path, error).IsSuccess()) return kVORNSuccess;
  // The path the warning names: the file beside the part being read.
  path = VORNFilePath(base.Native() / std::filesystem::path(name.ToUtf8()));
  if (!finder.Refusal().empty()) {
    VORNWarningEvent::Fire("Instance file \"" + AsciiName(VORNString::FromUtf8(finder.Refusal())) +
                           "\" is not read.");
  } else if (error == VORNUgAssemblyCompPathFinder::kNotAllowedByPreference) {
    VORNWarningEvent::Fire("Instance file \"" + AsciiName(path.ToString()) +
                           "\" not referred as per AssemblyPathPref option.");
  } else {
    VORNWarningEvent::Fire("Instance file \"" + AsciiName(path.ToString()) + "\" not found.");
  }
  return kVORNCannotOpen;
}

