#pragma once

#include <optional>
#include <string>

#include "platform/base/file_path.h"

namespace ugread {

// Copies a body's Parasolid file into `directory` under a name the program makes from the file's number on the
// command line and the section id ("part1-section7.x_t"; "-2", "-3", ... are added while that name is taken). The
// new file is created exclusively, so no file is ever overwritten, and it is not followed through a link. The path
// of the new file, or nothing with the reason in `error`.
std::optional<std::string> KeepParasolidFile(const VORNFilePath& source, const std::string& directory, int fileNumber,
                                             int section, std::string& error);

}  // namespace ugread
