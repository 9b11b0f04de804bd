#pragma once

// The record families that the parse runs, in the areas that read them. Each walks the objects of its classes in the
// reader's current section (the class walk) and files what it builds in the reader's tables; none has a result, and
// none changes the stream's compact mode. Families with version gates of their own may read nothing.

class VORNUgDataReader;

namespace vornug {

class RecordCursor;

// Attributes, colours, layers, materials, part families.
void ReadRmEntities(VORNUgDataReader& reader);
void ReadRmEntity(VORNUgDataReader& reader, RecordCursor& in, int objectNumber);
void ReadEsPartAttributes(VORNUgDataReader& reader);
void ReadEsBaseParameters(VORNUgDataReader& reader);
void ReadLAYER_categorySection(VORNUgDataReader& reader);
void ReadPartFamilyTable(VORNUgDataReader& reader);
void InitializeMaterialPropertiesMap(VORNUgDataReader& reader);
void ReadPropTableEntityPropTable(VORNUgDataReader& reader);
void ReadPHYSMaterial(VORNUgDataReader& reader);
void ProcessDocumentMaterialProperties(VORNUgDataReader& reader);
void ReadSolidAttributes(VORNUgDataReader& reader);
void ReadFaceAttributes(VORNUgDataReader& reader);
void ReadEdgeAttributes(VORNUgDataReader& reader);
void FixNameAttribute(VORNUgDataReader& reader);

// Features and the feature-cache parameters of PMI callouts.
// The feature records of the current (CMOD) section, read by a VORNUgFeatureReader: holes, threads, reference-point
// features, expressions, and the assembly-cut features that ProcessAssemblyCutFeature turns into the reader's list.
void ReadFeatures(VORNUgDataReader& reader);
void ReadScrewSizeParam(VORNUgDataReader& reader);
void ReadFitParam(VORNUgDataReader& reader);
void ReadParamDept(VORNUgDataReader& reader);
void ReadparamDiam(VORNUgDataReader& reader);
void ReadFeatCacheParam(VORNUgDataReader& reader);
void ReadCalloutFeatAnnotParam(VORNUgDataReader& reader);

// Assemblies: reference sets, facet bodies, external references, wave links.
void ReadES_base_reference_sets(VORNUgDataReader& reader);
void ReadASSY_reference_design(VORNUgDataReader& reader);
void ReadASSY_reference_design_model(VORNUgDataReader& reader);
void ReadES_base_reference_set_contents(VORNUgDataReader& reader);
void ReadES_Facet_JT_Bodies(VORNUgDataReader& reader);
void FixWiresReferenceSetLinks(VORNUgDataReader& reader);
void ReadRMExternalRef(VORNUgDataReader& reader);
void ReadWaveLinkData(VORNUgDataReader& reader);
void PopulateAssemblyInformation(VORNUgDataReader& reader);

// Geometry, views and drawings.
void ReadPoints(VORNUgDataReader& reader);
void ReadDPlanes(VORNUgDataReader& reader);
void MakeFinalArrayOfWorkplanes(VORNUgDataReader& reader);
void ReadDAxis(VORNUgDataReader& reader);
void ReadMatrixEntities(VORNUgDataReader& reader);
// Reads every free curve and coordinate system of the part at once, through a VORNUgFreeCurvesReader.
void ProcessFreeCurves(VORNUgDataReader& reader);
void ReadDrawingSheets(VORNUgDataReader& reader);
void ReadDrawingWireframeBodies(VORNUgDataReader& reader);
void ReadDrawingModelBodies(VORNUgDataReader& reader);
void ReadModelViews(VORNUgDataReader& reader);
bool HasModelViews(const VORNUgDataReader& reader);
void ReadCameras(VORNUgDataReader& reader);
void ReadLayoutCacheObjects(VORNUgDataReader& reader);
void ProcessModelViews(VORNUgDataReader& reader);
void ProcessDrawingViews(VORNUgDataReader& reader);
void ProcessDrawingModelBodies(VORNUgDataReader& reader);
void ReadCS2PermanentCS(VORNUgDataReader& reader);
void ReadAnnSketchNewSketch(VORNUgDataReader& reader);
void ReadXFORM(VORNUgDataReader& reader);
// The body references of the current (CMOD) section (solid-body section, material, density), as a VORNUGBref
// reads them when it is built.
void ReadBodyReferences(VORNUgDataReader& reader);

// PMI records.
void ReadAllDimensions(VORNUgDataReader& reader);
void ReadAnn_GDTs(VORNUgDataReader& reader);
void ReadAnnotCalloutDimObjText(VORNUgDataReader& reader);
void ReadAnnotTextParagraph(VORNUgDataReader& reader);
void ReadAnnotTextLine(VORNUgDataReader& reader);
void ReadAnnotCalloutDimObjTextElem(VORNUgDataReader& reader);
void ReadAnnotDimObjText(VORNUgDataReader& reader);
void ReadAnnotSimpleText(VORNUgDataReader& reader);
void ReadAnnotTextElement(VORNUgDataReader& reader);
void ReadUserSymbol(VORNUgDataReader& reader);
void ReadPMIAOGGroup(VORNUgDataReader& reader);
void ReadAllPMILW_DIM(VORNUgDataReader& reader);
void ReadSMSP_PD(VORNUgDataReader& reader);
void ReadSMSP_ATT_surface_finish(VORNUgDataReader& reader);
void ReadSMSP_GEOM(VORNUgDataReader& reader);
void ReadSMSP_INST_combined(VORNUgDataReader& reader);
void ReadBalloons(VORNUgDataReader& reader);
void ReadPMTEXT(VORNUgDataReader& reader);
void ReadSMSP_ATT_generic_note(VORNUgDataReader& reader);
void ReadTOL_FEAT_tolerance_instance(VORNUgDataReader& reader);
void ReadTOL_FEAT_tolerance(VORNUgDataReader& reader);
void ReadTOL_FEAT_feature(VORNUgDataReader& reader);
void ReadASSOC_annotation_point(VORNUgDataReader& reader);
void ReadNOTE_appended_text(VORNUgDataReader& reader);
void ReadFCF(VORNUgDataReader& reader);
void ReadSYMBOL_master(VORNUgDataReader& reader);
void ReadTOL_FEAT_drf_single(VORNUgDataReader& reader);
void ReadTOL_FEAT_drf_composite(VORNUgDataReader& reader);
void ReadTOL_FEAT_datum(VORNUgDataReader& reader);
void ReadTOL_FEAT_multiple_reference(VORNUgDataReader& reader);
void ReadTOL_FEAT_ident_instance(VORNUgDataReader& reader);
void ReadTOL_FEAT_datum_ident_parms(VORNUgDataReader& reader);
void ReadTOL_FEAT_point_instance(VORNUgDataReader& reader);
void ReadANNOT_label(VORNUgDataReader& reader);
void ReadFACE_SET(VORNUgDataReader& reader);
void ReadSMSP_ATT_lw(VORNUgDataReader& reader);
void ReadANN_CLINE_cyl(VORNUgDataReader& reader);
void ReadSMSP_ATT_enterprise(VORNUgDataReader& reader);
void ReadSMSP_ATT_material_spec(VORNUgDataReader& reader);
void ReadSMSP_ATT_part_spec(VORNUgDataReader& reader);
void ReadSMSP_ATT_balloon_note(VORNUgDataReader& reader);
void ReadSMSP_ATT_coord_note(VORNUgDataReader& reader);
void ReadSMSP_ATT_specific_note(VORNUgDataReader& reader);
void ReadSMSP_ATT_user_defined(VORNUgDataReader& reader);
void ReadSMSP_VAL_url(VORNUgDataReader& reader);
void ReadLeaderInfoLinks(VORNUgDataReader& reader);
void ReadLeader(VORNUgDataReader& reader);
void ReadLeaderPlain(VORNUgDataReader& reader);
void ReadLeaderExtension(VORNUgDataReader& reader);
void ReadLeaderDatumComponent(VORNUgDataReader& reader);
void ReadLeaderDatumOnExtension(VORNUgDataReader& reader);
void ReadLeaderDatumOnPlain(VORNUgDataReader& reader);
void ReadANN_LINE(VORNUgDataReader& reader);
void ReadAnnotAssociation(VORNUgDataReader& reader);
void ReadAnnotCurveWithParmAssociativity(VORNUgDataReader& reader);
void ReadAnnotLineWithParmAssociativity(VORNUgDataReader& reader);
void ReadAnnotLineAssociativity(VORNUgDataReader& reader);
void ReadAnnotCurveAssociativity(VORNUgDataReader& reader);
void ReadAnnotDraftPointAssociativity(VORNUgDataReader& reader);
void ReadAnnotPointAssociativity(VORNUgDataReader& reader);
void ReadAnnotScreenPositionAssociativity(VORNUgDataReader& reader);
void ReadLimitFitTolerance(VORNUgDataReader& reader);
void ReadAnnotObserver(VORNUgDataReader& reader);
void ReadAnnotFcfFrame(VORNUgDataReader& reader);
void ReadAnnotValue(VORNUgDataReader& reader);
void ReadAnnotDatumRefFrame(VORNUgDataReader& reader);
void ReadAnnotDatumReference(VORNUgDataReader& reader);
void ReadAnnotSingleDatumReference(VORNUgDataReader& reader);
void ReadAnnotTextDataReference(VORNUgDataReader& reader);
void ReadAnnotTextData(VORNUgDataReader& reader);
void ReadTOL_FEAT_subfeature_tol(VORNUgDataReader& reader);
void ReadANN_SYMBOL(VORNUgDataReader& reader);
void ReadANN_NOTE(VORNUgDataReader& reader);
void ReadANN_SYMBOL_main_text(VORNUgDataReader& reader);
void ReadANN_SYMBOL_full_text(VORNUgDataReader& reader);
void ReadANN_SYMBOL_integer_text(VORNUgDataReader& reader);
void ReadAnn_DRFPT(VORNUgDataReader& reader);
void ReadAnn_Text_dim_or_main_text(VORNUgDataReader& reader);
void ReadAnn_Text_other_texts(VORNUgDataReader& reader);
void ReadAnn_Text_dia_rad_text(VORNUgDataReader& reader);
void ReadAnn_Text_tolerance_text(VORNUgDataReader& reader);
void ReadAnn_Text_app_text_after(VORNUgDataReader& reader);
void ReadAnnSymbolArbitraryText(VORNUgDataReader& reader);

}  // namespace vornug
