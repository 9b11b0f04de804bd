/*
 * Splits a path into its text parts with std::filesystem and tests whether it exists on disk.
 */
#include "platform/base/file_path.h"

#include <system_error>

VORNString VORNFilePath::GetPath() const {
  std::filesystem::path p = path_;
  return VORNString::FromUtf8(p.replace_extension().string());
}

VORNString VORNFilePath::GetName() const { return VORNString::FromUtf8(path_.stem().string()); }

VORNString VORNFilePath::GetFileName() const { return VORNString::FromUtf8(path_.filename().string()); }

VORNString VORNFilePath::GetExtension() const { return VORNString::FromUtf8(path_.extension().string()); }

bool VORNFilePath::Exists() const {
  // With an error code the query returns false when it fails, instead of throwing.
  std::error_code ec;
  return !path_.empty() && std::filesystem::exists(path_, ec);
}
