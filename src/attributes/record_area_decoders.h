#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/containers.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "file/record_cursor.h"
#include "vornug/attributes/value_holders.h"

namespace vornug {

// Decoders of the records that complex record areas hold: each reads exactly the layout of its code and keeps what
// the code carries. `object` is the number of the object whose area is read (-1 for none): one-byte links of a
// compressed section are relative to it. A decoder given no holder reads the same fields and keeps nothing.

// An arrow block as its record gives it: the arrow kind, its second argument and its six doubles.
struct ArrowBlock {
  int kind = 0;
  int argument = 0;
  double values[6] = {};
};

// The value text at an index of the value lists of an object's class; failure when the section has none.
VORNResult GetAttributeValueFromIndex(const RecordCursor& in, int objectNumber, int index, int kind, VORNString& value);

// A link as record areas hold it: an Int whose one-byte form in a compressed section is relative to the object.
std::int32_t ReadAreaLink(RecordCursor& in, int object, bool keepMinusOne);

void ReadRM_ANASOC(RecordCursor& in, int object, VORNUgReadUtilClass* holder);
void ReadRM_ARCBK(RecordCursor& in, int object, VORNUgReadUtilClass* holder);
ArrowBlock ReadRM_ARWBLK(RecordCursor& in, int object, VORNUgReadUtilClass* holder);
// The view object value.
int ReadRM_ATTDIS(RecordCursor& in, int object);
void ReadRM_ATTRBD(RecordCursor& in, int object, VORNString& title, VORNString& date);
// value is set only when the record has a title.
void ReadRM_ATTRBF(RecordCursor& in, int object, VORNString& title, double& value);
void ReadRM_ATTRBI(RecordCursor& in, int object, VORNString& title, int& value);
void ReadRM_ATTRBN(RecordCursor& in, int object, VORNString& title);
void ReadRM_ATTRBT(RecordCursor& in, int object, VORNString& title, VORNString& value);
void ReadRM_ATTRI(RecordCursor& in, int object);
void ReadOmOptIntValue(RecordCursor& in, int object);
void ReadRM_BBOXVL(RecordCursor& in, int object);
void ReadRM_BCSAPR(RecordCursor& in, int object);
void ReadRM_BCSLOP(RecordCursor& in, int object);
void ReadRM_BDLREC(RecordCursor& in, int object);
void ReadRM_BSSAPR(RecordCursor& in, int object);
void ReadRM_CAATTR(RecordCursor& in, int object);
// Appends the three components to colours and returns the colour's name.
VORNString ReadRM_CLRDEF(RecordCursor& in, int object, VORNDynamicArray<double>& colours);
// From this version index a colour definition of kind 5 or 6 takes its name from the value lists; nothing else of
// its layout depends on the version.
inline constexpr int kListedColourNamesVersion = 34;
// A colour definition: red, green and blue (0 to 1) and its name's UTF-8 bytes, empty when it names none. The name
// lies in the stream or the section's value lists and lasts only as long as they do.
struct ColourDefinition {
  std::array<double, 3> rgb{};
  std::string_view name;
  // A name taken from the value lists: the index read and the kind of its list.
  bool listed = false;
  std::int32_t valueIndex = 0;
  int valueKind = 0;
};
// The value lists that the colour definitions of one object take their indexed names from, each asked of the
// catalog once, at its first use.
class ColourNameLists {
 public:
  // The value at an index of the list of a kind (5 the first, any other the second) of the object's class; empty
  // when there is none.
  std::string_view At(const RecordCursor& in, int object, int index, int kind) {
    const std::size_t which = kind == 5 ? 0 : 1;
    if (object != object_ || !asked_[which]) Ask(in, object, which, kind);
    const std::span<const std::string> list = lists_[which];
    const auto at = static_cast<std::size_t>(index);
    return index >= 0 && at < list.size() ? std::string_view(list[at]) : std::string_view();
  }

 private:
  void Ask(const RecordCursor& in, int object, std::size_t which, int kind);

  int object_ = -1;
  std::array<bool, 2> asked_{};
  std::array<std::span<const std::string>, 2> lists_;
};
ColourDefinition ReadColourDefinition(RecordCursor& in, int object);
// The same for a run of definitions of one object, which share their value lists.
ColourDefinition ReadColourDefinition(RecordCursor& in, int object, ColourNameLists& names);
// The code of a complex record area whose class id was just read: Kind::None for an id of no known code.
Kind AreaCodeOf(const RecordCursor& in, short id);
// The same, given the codes the catalog keeps (its ClassAnswers for ClassQuestion::AreaCode), as a reader that asks
// for many areas holds them.
Kind AreaCodeOf(const RecordCursor& in, std::span<const std::uint8_t> answers, short id);
void ReadRM_DIMFUN(RecordCursor& in, int object);
void ReadRM_DRAWNG(RecordCursor& in, int object, VORNUgReadUtilClass* holder);
void ReadRM_EDTEXT(RecordCursor& in, int object, VORNUgReadUtilClass* holder);
void ReadRM_FACSRF(RecordCursor& in, int object);
// Also serves ORDORG.
void ReadRM_FAENT(RecordCursor& in, int object, VORNUgReadUtilClass* holder);
void ReadRM_GENDAT(RecordCursor& in, int object);
void ReadRM_HTCHNG(RecordCursor& in, int object);
void ReadRM_LDBCHR(RecordCursor& in, int object);
void ReadRM_LINEBK(RecordCursor& in, int object, VORNUgReadUtilClass* holder);
void ReadRM_MASSPR(RecordCursor& in, int object);
// Keeps a non-empty name in a string holder.
void ReadRM_NAMREC(RecordCursor& in, int object, VORNUgReadUtilClass* holder);
// The name, for the attribute record-area object.
VORNString ReadRM_NAMRECString(RecordCursor& in, int object);
// Steps over a name record as ReadRM_NAMRECString reads it, with no name made.
void SkipRM_NAMREC(RecordCursor& in, int object);
void ReadRM_NOTEVW(RecordCursor& in, int object, VORNUgReadUtilClass* holder);
void ReadRM_OmRootObject(RecordCursor& in, int object);
void ReadRM_PBCLN4(RecordCursor& in, int object);
void ReadRM_PBDIMR(RecordCursor& in, int object, VORNUgReadUtilClass* holder);
void ReadRM_PBFMDP(RecordCursor& in, int object);
void ReadRM_PBFPS4(RecordCursor& in, int object, VORNUgReadUtilClass* holder);
void ReadRM_PBFRDM(RecordCursor& in, int object);
void ReadRM_PBIDS4(RecordCursor& in, int object);
void ReadRM_PBLBL4(RecordCursor& in, int object);
void ReadRM_PBNOT3(RecordCursor& in, int object);
void ReadRM_REFLCT(RecordCursor& in, int object);
void ReadRM_RSINSM(RecordCursor& in, int object);
// True when the record named a reference set.
bool ReadRM_RSINST(RecordCursor& in, int object);
void ReadRM_SYMBK(RecordCursor& in, int object);
void ReadRM_SYMDT1(RecordCursor& in, int object, VORNUgReadUtilClass* holder);
// Also serves TXTBL1.
void ReadRM_TXTBLK(RecordCursor& in, int object, VORNUgReadUtilClass* holder);
void ReadRM_TXTBOX(RecordCursor& in, int object);
void ReadRM_VMODNW(RecordCursor& in, int object);
// The view object value.
int ReadRM_VMODSG(RecordCursor& in, int object);
void ReadRM_XGenericReadPh(RecordCursor& in, int object);

}  // namespace vornug
