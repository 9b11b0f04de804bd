/*
 * Defines ten reader functions for associativities, annotation points and observers, so that calls
 * through the header link. Their parameters are unnamed and their bodies empty: a call returns at
 * once and leaves the context and the tables as they were.
 */
#include "pmi/records/families.h"

namespace vornug {

// GAP(pmi-records): these families read nothing until their readers are built here.
void ReadASSOC_annotation_point(FilingContext&, PmiTables&) {}
void ReadAnnotAssociation(FilingContext&, PmiTables&) {}
void ReadAnnotCurveWithParmAssociativity(FilingContext&, PmiTables&) {}
void ReadAnnotLineWithParmAssociativity(FilingContext&, PmiTables&) {}
void ReadAnnotLineAssociativity(FilingContext&, PmiTables&) {}
void ReadAnnotCurveAssociativity(FilingContext&, PmiTables&) {}
void ReadAnnotDraftPointAssociativity(FilingContext&, PmiTables&) {}
void ReadAnnotPointAssociativity(FilingContext&, PmiTables&) {}
void ReadAnnotScreenPositionAssociativity(FilingContext&, PmiTables&) {}
void ReadAnnotObserver(FilingContext&, PmiTables&) {}

}  // namespace vornug
