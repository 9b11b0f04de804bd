/*
 * Declares one free function per record family, all with the same signature, so a single function
 * pointer type fits them and a caller can run them in turn over one context and one set of tables.
 * Both arguments are mutable references: records are reached through the context and results go to
 * the tables, which the next reader can then see. With no return value, a caller learns of an
 * outcome only through those two objects.
 */
#pragma once

// The record families of PMI: every kind of annotation record and the records they link to. Each walks the objects
// of its classes in the reader's current section through the filing context and files what it builds in the PMI
// tables; none has a result, and none changes the stream's compact mode.

namespace vornug {

// A forward declaration is enough because the class is used only by reference here; a source that
// calls a member needs the full definition.
class FilingContext;
// Declared with `struct` where the context has `class`. Keep each keyword as in the type's
// definition: the Microsoft ABI encodes it in mangled names, so a mismatch can end in an
// unresolved symbol at link time.
struct PmiTables;

// Dimensions and their tolerances.
void ReadAllDimensions(FilingContext& context, PmiTables& tables);
void ReadAllPMILW_DIM(FilingContext& context, PmiTables& tables);
// A definition must repeat the namespace and both parameter types. If one differs, C++ takes it as
// a new overload: the source still compiles, and only a call to the declared function fails, at
// link time.
void ReadLimitFitTolerance(FilingContext& context, PmiTables& tables);

// Feature control frames, datum reference frames and their values.
void ReadAnn_GDTs(FilingContext& context, PmiTables& tables);
void ReadFCF(FilingContext& context, PmiTables& tables);
void ReadAnnotFcfFrame(FilingContext& context, PmiTables& tables);
void ReadAnnotValue(FilingContext& context, PmiTables& tables);
void ReadAnnotDatumRefFrame(FilingContext& context, PmiTables& tables);
void ReadAnnotDatumReference(FilingContext& context, PmiTables& tables);
void ReadAnnotSingleDatumReference(FilingContext& context, PmiTables& tables);
void ReadAnn_DRFPT(FilingContext& context, PmiTables& tables);

// Tolerance features.
void ReadTOL_FEAT_tolerance_instance(FilingContext& context, PmiTables& tables);
void ReadTOL_FEAT_tolerance(FilingContext& context, PmiTables& tables);
void ReadTOL_FEAT_feature(FilingContext& context, PmiTables& tables);
void ReadTOL_FEAT_drf_single(FilingContext& context, PmiTables& tables);
void ReadTOL_FEAT_drf_composite(FilingContext& context, PmiTables& tables);
void ReadTOL_FEAT_datum(FilingContext& context, PmiTables& tables);
void ReadTOL_FEAT_multiple_reference(FilingContext& context, PmiTables& tables);
void ReadTOL_FEAT_ident_instance(FilingContext& context, PmiTables& tables);
void ReadTOL_FEAT_datum_ident_parms(FilingContext& context, PmiTables& tables);
void ReadTOL_FEAT_point_instance(FilingContext& context, PmiTables& tables);
void ReadTOL_FEAT_subfeature_tol(FilingContext& context, PmiTables& tables);

// Leaders.
void ReadLeaderInfoLinks(FilingContext& context, PmiTables& tables);
// `VORNUg_Leader` leads to its target in two steps: `GetAnnotationPointLink` gives the index of a
// point record, and that holder's `GetObjectLink` gives the object. Either can be -1, so test each
// before a lookup; 0 does not mean "no link". Values that are never set keep their defaults, such
// as a size of 1.8.
void ReadLeader(FilingContext& context, PmiTables& tables);
void ReadLeaderPlain(FilingContext& context, PmiTables& tables);
// In the leader holder the extension flag and the extension value are set separately.
// `SetExtensionValue(5.0)` alone leaves `IsExtensionFlagSet()` false, so a reader must set both
// for an all-around leader.
void ReadLeaderExtension(FilingContext& context, PmiTables& tables);
void ReadLeaderDatumComponent(FilingContext& context, PmiTables& tables);
void ReadLeaderDatumOnExtension(FilingContext& context, PmiTables& tables);
void ReadLeaderDatumOnPlain(FilingContext& context, PmiTables& tables);

// Associativities, annotation points and observers.
void ReadASSOC_annotation_point(FilingContext& context, PmiTables& tables);
// `VORNUg_Annot_Associativity` adds no fields of its own. The meaning lies in the order of the
// ints in its record areas, where the first is the link, so that order must be kept.
void ReadAnnotAssociation(FilingContext& context, PmiTables& tables);
void ReadAnnotCurveWithParmAssociativity(FilingContext& context, PmiTables& tables);
void ReadAnnotLineWithParmAssociativity(FilingContext& context, PmiTables& tables);
void ReadAnnotLineAssociativity(FilingContext& context, PmiTables& tables);
void ReadAnnotCurveAssociativity(FilingContext& context, PmiTables& tables);
void ReadAnnotDraftPointAssociativity(FilingContext& context, PmiTables& tables);
void ReadAnnotPointAssociativity(FilingContext& context, PmiTables& tables);
void ReadAnnotScreenPositionAssociativity(FilingContext& context, PmiTables& tables);
void ReadAnnotObserver(FilingContext& context, PmiTables& tables);

// Product definitions, special notes and face sets.
void ReadPMIAOGGroup(FilingContext& context, PmiTables& tables);
void ReadSMSP_PD(FilingContext& context, PmiTables& tables);
void ReadSMSP_ATT_surface_finish(FilingContext& context, PmiTables& tables);
void ReadSMSP_GEOM(FilingContext& context, PmiTables& tables);
void ReadSMSP_INST_combined(FilingContext& context, PmiTables& tables);
void ReadSMSP_ATT_generic_note(FilingContext& context, PmiTables& tables);
void ReadFACE_SET(FilingContext& context, PmiTables& tables);
void ReadSMSP_ATT_lw(FilingContext& context, PmiTables& tables);
void ReadSMSP_ATT_enterprise(FilingContext& context, PmiTables& tables);
void ReadSMSP_ATT_material_spec(FilingContext& context, PmiTables& tables);
void ReadSMSP_ATT_part_spec(FilingContext& context, PmiTables& tables);
void ReadSMSP_ATT_balloon_note(FilingContext& context, PmiTables& tables);
void ReadSMSP_ATT_coord_note(FilingContext& context, PmiTables& tables);
void ReadSMSP_ATT_specific_note(FilingContext& context, PmiTables& tables);
void ReadSMSP_ATT_user_defined(FilingContext& context, PmiTables& tables);
void ReadSMSP_VAL_url(FilingContext& context, PmiTables& tables);

// Notes, symbols, labels, balloons and annotation lines.
void ReadUserSymbol(FilingContext& context, PmiTables& tables);
void ReadBalloons(FilingContext& context, PmiTables& tables);
// The name of a symbol is reached by index: `VORNUg_LeaderLinkClass` holds the link of an
// instance, and `VORNUg_SYMBOL_master` holds the text. An index, unlike a pointer, can be stored
// before the record it names has been read.
void ReadSYMBOL_master(FilingContext& context, PmiTables& tables);
void ReadANNOT_label(FilingContext& context, PmiTables& tables);
void ReadANN_CLINE_cyl(FilingContext& context, PmiTables& tables);
void ReadANN_LINE(FilingContext& context, PmiTables& tables);
void ReadANN_SYMBOL(FilingContext& context, PmiTables& tables);
void ReadANN_NOTE(FilingContext& context, PmiTables& tables);

// Annotation texts.
void ReadAnnotCalloutDimObjText(FilingContext& context, PmiTables& tables);
void ReadAnnotTextParagraph(FilingContext& context, PmiTables& tables);
void ReadAnnotTextLine(FilingContext& context, PmiTables& tables);
void ReadAnnotCalloutDimObjTextElem(FilingContext& context, PmiTables& tables);
void ReadAnnotDimObjText(FilingContext& context, PmiTables& tables);
void ReadAnnotSimpleText(FilingContext& context, PmiTables& tables);
void ReadAnnotTextElement(FilingContext& context, PmiTables& tables);
void ReadPMTEXT(FilingContext& context, PmiTables& tables);
void ReadNOTE_appended_text(FilingContext& context, PmiTables& tables);
void ReadAnnotTextDataReference(FilingContext& context, PmiTables& tables);
void ReadAnnotTextData(FilingContext& context, PmiTables& tables);
void ReadANN_SYMBOL_main_text(FilingContext& context, PmiTables& tables);
void ReadANN_SYMBOL_full_text(FilingContext& context, PmiTables& tables);
void ReadANN_SYMBOL_integer_text(FilingContext& context, PmiTables& tables);
void ReadAnn_Text_dim_or_main_text(FilingContext& context, PmiTables& tables);
void ReadAnn_Text_other_texts(FilingContext& context, PmiTables& tables);
void ReadAnn_Text_dia_rad_text(FilingContext& context, PmiTables& tables);
void ReadAnn_Text_tolerance_text(FilingContext& context, PmiTables& tables);
void ReadAnn_Text_app_text_after(FilingContext& context, PmiTables& tables);
// A further family needs its declaration here and its body in one source file. These functions are
// not inline, so a body in this header would be defined again in every source that includes it,
// and the link would fail on duplicate symbols.
void ReadAnnSymbolArbitraryText(FilingContext& context, PmiTables& tables);

}  // namespace vornug
