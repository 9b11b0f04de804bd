#include "pmi/records/families.h"

namespace vornug {

// GAP(pmi-records): these families read nothing until their readers are built here.
void ReadUserSymbol(FilingContext&, PmiTables&) {}
void ReadBalloons(FilingContext&, PmiTables&) {}
void ReadSYMBOL_master(FilingContext&, PmiTables&) {}
void ReadANNOT_label(FilingContext&, PmiTables&) {}
void ReadANN_CLINE_cyl(FilingContext&, PmiTables&) {}
void ReadANN_LINE(FilingContext&, PmiTables&) {}
void ReadANN_SYMBOL(FilingContext&, PmiTables&) {}
void ReadANN_NOTE(FilingContext&, PmiTables&) {}

}  // namespace vornug
