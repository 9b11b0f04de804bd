#include "pmi/records/families.h"

namespace vornug {

// GAP(pmi-records): these families read nothing until their readers are built here.
void ReadAnn_GDTs(FilingContext&, PmiTables&) {}
void ReadFCF(FilingContext&, PmiTables&) {}
void ReadAnnotFcfFrame(FilingContext&, PmiTables&) {}
void ReadAnnotValue(FilingContext&, PmiTables&) {}
void ReadAnnotDatumRefFrame(FilingContext&, PmiTables&) {}
void ReadAnnotDatumReference(FilingContext&, PmiTables&) {}
void ReadAnnotSingleDatumReference(FilingContext&, PmiTables&) {}
void ReadAnn_DRFPT(FilingContext&, PmiTables&) {}

}  // namespace vornug
