/*
 * Each function here takes a filing context and the PMI tables by reference, leaves both unnamed
 * and returns without touching them. No state passes from one to another, so their order does not
 * matter. The return type is void, so a caller gets no result to test: whatever a body reports has
 * to travel through the tables or the context.
 */
#include "pmi/records/families.h"

namespace vornug {

// GAP(pmi-records): these families read nothing until their readers are built here.
void ReadAnnotCalloutDimObjText(FilingContext&, PmiTables&) {}
void ReadAnnotTextParagraph(FilingContext&, PmiTables&) {}
void ReadAnnotTextLine(FilingContext&, PmiTables&) {}
void ReadAnnotCalloutDimObjTextElem(FilingContext&, PmiTables&) {}
void ReadAnnotDimObjText(FilingContext&, PmiTables&) {}
void ReadAnnotSimpleText(FilingContext&, PmiTables&) {}
void ReadAnnotTextElement(FilingContext&, PmiTables&) {}
void ReadPMTEXT(FilingContext&, PmiTables&) {}
void ReadNOTE_appended_text(FilingContext&, PmiTables&) {}
void ReadAnnotTextDataReference(FilingContext&, PmiTables&) {}
void ReadAnnotTextData(FilingContext&, PmiTables&) {}
void ReadANN_SYMBOL_main_text(FilingContext&, PmiTables&) {}
void ReadANN_SYMBOL_full_text(FilingContext&, PmiTables&) {}
void ReadANN_SYMBOL_integer_text(FilingContext&, PmiTables&) {}
void ReadAnn_Text_dim_or_main_text(FilingContext&, PmiTables&) {}
void ReadAnn_Text_other_texts(FilingContext&, PmiTables&) {}
void ReadAnn_Text_dia_rad_text(FilingContext&, PmiTables&) {}
void ReadAnn_Text_tolerance_text(FilingContext&, PmiTables&) {}
void ReadAnn_Text_app_text_after(FilingContext&, PmiTables&) {}
void ReadAnnSymbolArbitraryText(FilingContext&, PmiTables&) {}

}  // namespace vornug
