#pragma once

#include "platform/base/export.h"
#include "platform/base/file_path.h"

// Read-only access to OLE structured-storage (compound) files.
namespace VORNStorage {

// The file begins with the compound-file signature.
VORN_PLATFORM_API bool IsStorageFile(const VORNFilePath& path);

}  // namespace VORNStorage
