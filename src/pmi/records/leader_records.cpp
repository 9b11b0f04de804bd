#include "pmi/records/families.h"

namespace vornug {

// GAP(pmi-records): these families read nothing until their readers are built here.
void ReadLeaderInfoLinks(FilingContext&, PmiTables&) {}
void ReadLeader(FilingContext&, PmiTables&) {}
void ReadLeaderPlain(FilingContext&, PmiTables&) {}
void ReadLeaderExtension(FilingContext&, PmiTables&) {}
void ReadLeaderDatumComponent(FilingContext&, PmiTables&) {}
void ReadLeaderDatumOnExtension(FilingContext&, PmiTables&) {}
void ReadLeaderDatumOnPlain(FilingContext&, PmiTables&) {}

}  // namespace vornug
