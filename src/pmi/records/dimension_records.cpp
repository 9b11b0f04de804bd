#include "pmi/records/families.h"

namespace vornug {

// GAP(pmi-records): these families read nothing until their readers are built here.
void ReadAllDimensions(FilingContext&, PmiTables&) {}
void ReadAllPMILW_DIM(FilingContext&, PmiTables&) {}
void ReadLimitFitTolerance(FilingContext&, PmiTables&) {}

}  // namespace vornug
