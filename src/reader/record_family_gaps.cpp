/*
 * Gives the parse something to call for record families whose bodies do no work: a call returns at
 * once and leaves the reader, its stream and its tables as they were. The functions share no state
 * and none calls another, so their order here and the order in which the parse runs them make no
 * difference. HasModelViews, the one with a result, answers in line with ReadModelViews, which
 * files nothing. Each signature has to match its declaration in the header, since a different
 * parameter list would define a separate overload and leave the declared function without a body
 * at link time.
 */
#include "reader/record_families.h"

// The record families that later work builds. Each answers what a file without such records gives: nothing read,
// nothing filed.

namespace vornug {

// GAP(attributes): the families below read nothing until their readers are built.
void ReadPartFamilyTable(VORNUgDataReader&) {}
// A program may hold one definition of each of these functions. A family that gets its body in
// another source file must lose its line here in the same change, or the link fails on a duplicate
// symbol.
void FixNameAttribute(VORNUgDataReader&) {}

// GAP(features): the families below read nothing until their readers are built.
void ReadFeatures(VORNUgDataReader&) {}
// The parameter is left unnamed because the body does not use it, which avoids an unused-parameter
// warning. The header only forward-declares VORNUgDataReader; that is enough for an untouched
// reference, but a body that calls a member needs the full class definition.
void ReadScrewSizeParam(VORNUgDataReader&) {}
void ReadFitParam(VORNUgDataReader&) {}
void ReadParamDept(VORNUgDataReader&) {}
void ReadparamDiam(VORNUgDataReader&) {}
void ReadFeatCacheParam(VORNUgDataReader&) {}
void ReadCalloutFeatAnnotParam(VORNUgDataReader&) {}

// GAP(assembly): the families below read nothing until their readers are built.
void ReadES_base_reference_sets(VORNUgDataReader&) {}
void ReadASSY_reference_design(VORNUgDataReader&) {}
void ReadASSY_reference_design_model(VORNUgDataReader&) {}
void ReadES_base_reference_set_contents(VORNUgDataReader&) {}
void ReadES_Facet_JT_Bodies(VORNUgDataReader&) {}
void FixWiresReferenceSetLinks(VORNUgDataReader&) {}
void ReadRMExternalRef(VORNUgDataReader&) {}
void ReadWaveLinkData(VORNUgDataReader&) {}
// With no result to return, this cannot tell its caller that nothing was gathered, so later steps
// have to cope with whatever the tables already held.
void PopulateAssemblyInformation(VORNUgDataReader&) {}

// GAP(geometry): the families below read nothing until their readers are built.
void ReadPoints(VORNUgDataReader&) {}
void ReadDPlanes(VORNUgDataReader&) {}
void MakeFinalArrayOfWorkplanes(VORNUgDataReader&) {}
void ReadDAxis(VORNUgDataReader&) {}
void ReadMatrixEntities(VORNUgDataReader&) {}
void ProcessFreeCurves(VORNUgDataReader&) {}
void ReadDrawingSheets(VORNUgDataReader&) {}
void ReadDrawingWireframeBodies(VORNUgDataReader&) {}
void ReadDrawingModelBodies(VORNUgDataReader&) {}
void ReadModelViews(VORNUgDataReader&) {}
// A constant, not a look into the reader's tables: a caller that branches on it takes the path for
// a part without model views, whatever the reader holds. It has to change together with
// ReadModelViews, or views that were filed would still be reported as absent.
bool HasModelViews(const VORNUgDataReader&) { return false; }
void ReadCameras(VORNUgDataReader&) {}
void ReadLayoutCacheObjects(VORNUgDataReader&) {}
void ProcessModelViews(VORNUgDataReader&) {}
void ProcessDrawingViews(VORNUgDataReader&) {}
void ProcessDrawingModelBodies(VORNUgDataReader&) {}
void ReadCS2PermanentCS(VORNUgDataReader&) {}
void ReadAnnSketchNewSketch(VORNUgDataReader&) {}
void ReadXFORM(VORNUgDataReader&) {}
void ReadBodyReferences(VORNUgDataReader&) {}

// GAP(pmi-records): the families below read nothing until their readers are built.
void ReadAllDimensions(VORNUgDataReader&) {}
void ReadAnn_GDTs(VORNUgDataReader&) {}
void ReadAnnotCalloutDimObjText(VORNUgDataReader&) {}
void ReadAnnotTextParagraph(VORNUgDataReader&) {}
void ReadAnnotTextLine(VORNUgDataReader&) {}
void ReadAnnotCalloutDimObjTextElem(VORNUgDataReader&) {}
void ReadAnnotDimObjText(VORNUgDataReader&) {}
void ReadAnnotSimpleText(VORNUgDataReader&) {}
void ReadAnnotTextElement(VORNUgDataReader&) {}
void ReadUserSymbol(VORNUgDataReader&) {}
void ReadPMIAOGGroup(VORNUgDataReader&) {}
void ReadAllPMILW_DIM(VORNUgDataReader&) {}
// Case and underscores are part of the linked symbol. A name spelled differently here would still
// compile, as a new function, and the declared one would stay undefined.
void ReadSMSP_PD(VORNUgDataReader&) {}
void ReadSMSP_ATT_surface_finish(VORNUgDataReader&) {}
void ReadSMSP_GEOM(VORNUgDataReader&) {}
void ReadSMSP_INST_combined(VORNUgDataReader&) {}
void ReadBalloons(VORNUgDataReader&) {}
void ReadPMTEXT(VORNUgDataReader&) {}
void ReadSMSP_ATT_generic_note(VORNUgDataReader&) {}
void ReadTOL_FEAT_tolerance_instance(VORNUgDataReader&) {}
void ReadTOL_FEAT_tolerance(VORNUgDataReader&) {}
void ReadTOL_FEAT_feature(VORNUgDataReader&) {}
void ReadASSOC_annotation_point(VORNUgDataReader&) {}
void ReadNOTE_appended_text(VORNUgDataReader&) {}
void ReadFCF(VORNUgDataReader&) {}
void ReadSYMBOL_master(VORNUgDataReader&) {}
void ReadTOL_FEAT_drf_single(VORNUgDataReader&) {}
void ReadTOL_FEAT_drf_composite(VORNUgDataReader&) {}
void ReadTOL_FEAT_datum(VORNUgDataReader&) {}
void ReadTOL_FEAT_multiple_reference(VORNUgDataReader&) {}
void ReadTOL_FEAT_ident_instance(VORNUgDataReader&) {}
void ReadTOL_FEAT_datum_ident_parms(VORNUgDataReader&) {}
void ReadTOL_FEAT_point_instance(VORNUgDataReader&) {}
void ReadANNOT_label(VORNUgDataReader&) {}
void ReadFACE_SET(VORNUgDataReader&) {}
void ReadSMSP_ATT_lw(VORNUgDataReader&) {}
void ReadANN_CLINE_cyl(VORNUgDataReader&) {}
void ReadSMSP_ATT_enterprise(VORNUgDataReader&) {}
void ReadSMSP_ATT_material_spec(VORNUgDataReader&) {}
void ReadSMSP_ATT_part_spec(VORNUgDataReader&) {}
void ReadSMSP_ATT_balloon_note(VORNUgDataReader&) {}
void ReadSMSP_ATT_coord_note(VORNUgDataReader&) {}
void ReadSMSP_ATT_specific_note(VORNUgDataReader&) {}
void ReadSMSP_ATT_user_defined(VORNUgDataReader&) {}
void ReadSMSP_VAL_url(VORNUgDataReader&) {}
void ReadLeaderInfoLinks(VORNUgDataReader&) {}
// The leader variants below are functions of their own and nothing here forwards to them, so a
// body given to this one does not cover plain, extension or datum leaders.
void ReadLeader(VORNUgDataReader&) {}
void ReadLeaderPlain(VORNUgDataReader&) {}
void ReadLeaderExtension(VORNUgDataReader&) {}
void ReadLeaderDatumComponent(VORNUgDataReader&) {}
void ReadLeaderDatumOnExtension(VORNUgDataReader&) {}
void ReadLeaderDatumOnPlain(VORNUgDataReader&) {}
void ReadANN_LINE(VORNUgDataReader&) {}
void ReadAnnotAssociation(VORNUgDataReader&) {}
void ReadAnnotCurveWithParmAssociativity(VORNUgDataReader&) {}
void ReadAnnotLineWithParmAssociativity(VORNUgDataReader&) {}
void ReadAnnotLineAssociativity(VORNUgDataReader&) {}
void ReadAnnotCurveAssociativity(VORNUgDataReader&) {}
void ReadAnnotDraftPointAssociativity(VORNUgDataReader&) {}
void ReadAnnotPointAssociativity(VORNUgDataReader&) {}
void ReadAnnotScreenPositionAssociativity(VORNUgDataReader&) {}
void ReadLimitFitTolerance(VORNUgDataReader&) {}
void ReadAnnotObserver(VORNUgDataReader&) {}
void ReadAnnotFcfFrame(VORNUgDataReader&) {}
void ReadAnnotValue(VORNUgDataReader&) {}
void ReadAnnotDatumRefFrame(VORNUgDataReader&) {}
void ReadAnnotDatumReference(VORNUgDataReader&) {}
void ReadAnnotSingleDatumReference(VORNUgDataReader&) {}
void ReadAnnotTextDataReference(VORNUgDataReader&) {}
void ReadAnnotTextData(VORNUgDataReader&) {}
void ReadTOL_FEAT_subfeature_tol(VORNUgDataReader&) {}
void ReadANN_SYMBOL(VORNUgDataReader&) {}
void ReadANN_NOTE(VORNUgDataReader&) {}
void ReadANN_SYMBOL_main_text(VORNUgDataReader&) {}
void ReadANN_SYMBOL_full_text(VORNUgDataReader&) {}
void ReadANN_SYMBOL_integer_text(VORNUgDataReader&) {}
void ReadAnn_DRFPT(VORNUgDataReader&) {}
void ReadAnn_Text_dim_or_main_text(VORNUgDataReader&) {}
void ReadAnn_Text_other_texts(VORNUgDataReader&) {}
void ReadAnn_Text_dia_rad_text(VORNUgDataReader&) {}
void ReadAnn_Text_tolerance_text(VORNUgDataReader&) {}
void ReadAnn_Text_app_text_after(VORNUgDataReader&) {}
// The definitions stay inside the namespace block; below its closing brace, an unqualified one
// would define a new global function instead of the declared one.
void ReadAnnSymbolArbitraryText(VORNUgDataReader&) {}

}  // namespace vornug
