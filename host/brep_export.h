#pragma once

#include "part_report.h"

class VORNUgDocument;

namespace ugread {

// Registers the host's exporter factories under the names the documents load them by; the host has no exporter
// library to load, so it provides the boundary-representation and assembly exporters itself. Only the first call
// registers them.
void RegisterExporters();

// Asks the loaded document for its boundary-representation exporter (the assembly exporter for an assembly), runs it
// as an exporter would, and reports the bodies it received; with an extract directory, each body's Parasolid file is
// kept there.
void ExportBodies(VORNUgDocument& document, const ReadSettings& settings, PartReport& report);

}  // namespace ugread
