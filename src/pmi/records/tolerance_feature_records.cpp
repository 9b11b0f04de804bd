/*
 * Holds void functions with empty bodies: a call adds nothing to the PMI tables and takes nothing
 * from the filing context. The parameters stay unnamed because no body uses them, which also
 * avoids unused-parameter warnings.
 */
#include "pmi/records/families.h"

namespace vornug {

// GAP(pmi-records): these families read nothing until their readers are built here.
void ReadTOL_FEAT_tolerance_instance(FilingContext&, PmiTables&) {}
void ReadTOL_FEAT_tolerance(FilingContext&, PmiTables&) {}
void ReadTOL_FEAT_feature(FilingContext&, PmiTables&) {}
void ReadTOL_FEAT_drf_single(FilingContext&, PmiTables&) {}
void ReadTOL_FEAT_drf_composite(FilingContext&, PmiTables&) {}
void ReadTOL_FEAT_datum(FilingContext&, PmiTables&) {}
void ReadTOL_FEAT_multiple_reference(FilingContext&, PmiTables&) {}
void ReadTOL_FEAT_ident_instance(FilingContext&, PmiTables&) {}
void ReadTOL_FEAT_datum_ident_parms(FilingContext&, PmiTables&) {}
void ReadTOL_FEAT_point_instance(FilingContext&, PmiTables&) {}
void ReadTOL_FEAT_subfeature_tol(FilingContext&, PmiTables&) {}

}  // namespace vornug
