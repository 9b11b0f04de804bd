/*
 * Supplies empty-bodied functions with one shared signature, a filing context and the PMI tables,
 * both by non-const reference. A call returns at once and leaves both arguments as they were, so
 * calls may come in any order or be repeated, and none of them adds a record, dimension or
 * annotation to the tables.
 */
#include "pmi/records/families.h"

namespace vornug {

// GAP(pmi-records): these families read nothing until their readers are built here.
void ReadPMIAOGGroup(FilingContext&, PmiTables&) {}
void ReadSMSP_PD(FilingContext&, PmiTables&) {}
void ReadSMSP_ATT_surface_finish(FilingContext&, PmiTables&) {}
void ReadSMSP_GEOM(FilingContext&, PmiTables&) {}
void ReadSMSP_INST_combined(FilingContext&, PmiTables&) {}
void ReadSMSP_ATT_generic_note(FilingContext&, PmiTables&) {}
void ReadFACE_SET(FilingContext&, PmiTables&) {}
void ReadSMSP_ATT_lw(FilingContext&, PmiTables&) {}
void ReadSMSP_ATT_enterprise(FilingContext&, PmiTables&) {}
void ReadSMSP_ATT_material_spec(FilingContext&, PmiTables&) {}
void ReadSMSP_ATT_part_spec(FilingContext&, PmiTables&) {}
void ReadSMSP_ATT_balloon_note(FilingContext&, PmiTables&) {}
void ReadSMSP_ATT_coord_note(FilingContext&, PmiTables&) {}
void ReadSMSP_ATT_specific_note(FilingContext&, PmiTables&) {}
void ReadSMSP_ATT_user_defined(FilingContext&, PmiTables&) {}
void ReadSMSP_VAL_url(FilingContext&, PmiTables&) {}

}  // namespace vornug
