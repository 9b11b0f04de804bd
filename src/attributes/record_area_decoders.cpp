/*
 * Reads the fields of the record areas, one function for each kind of record, starting after the
 * class id. Records with fixed fields are described by a layout table that Read runs; those where
 * a flag, a kind byte or a looked-up value decides what follows have code of their own. Values go
 * to the caller through a return value, a reference or an optional holder, and are read even when
 * nobody keeps them, since the next read starts where this one stops. The object number is the
 * base for links stored relative to the object.
 */
#include "attributes/record_area_decoders.h"

#include <initializer_list>
#include <typeinfo>
#include <utility>

#include "platform/base/date_time.h"

namespace vornug {

namespace {

// One run of fields of a record layout: what it reads, how often, where its values go, and from which version index
// and before which one it is present.
enum class Take : std::uint8_t { Double, Int, UInt, ULong, Short, UChar, Link, LinkKeepMinusOne, ObjectLink, ULongLink };
// Where the values of a step go. It must suit the step's Take: Doubles on an integer step would
// store 0, because only the matching local is filled.
enum class Keep : std::uint8_t { No, Doubles, Ints };
// `from` is inclusive and `before` exclusive; the defaults are meant to lie outside the version
// range, so a step without them is present throughout.
struct Step {
  Take take;
  int count = 1;
  Keep keep = Keep::No;
  int from = -1000;
  int before = 1000;
};
using Layout = std::initializer_list<Step>;

// The fixed layouts. Codes whose fields depend on values read have decoders of their own below.
const Layout kANASOC = {{Take::Link, 1, Keep::Ints}, {Take::Int, 4, Keep::Ints}};
const Layout kARCBK = {{Take::Double, 3, Keep::Doubles}, {Take::LinkKeepMinusOne, 1, Keep::Ints}, {Take::Int, 2, Keep::Ints}};
const Layout kATTRI = {{Take::Int, 3}};
const Layout kATTRR = {{Take::Int, 2}};
const Layout kBBOXVL = {{Take::Double, 16}};
// At version index 44 this is a double and an int; from 45 a short stands between them.
const Layout kBCSAPR = {{Take::Double}, {Take::Short, 1, Keep::No, 45}, {Take::Int}};
const Layout kBCSLOP = {{Take::Double, 3}, {Take::Int, 2}};
const Layout kBSSAPR = {{Take::Int}};
const Layout kCAATTR = {{Take::Double, 6}, {Take::Int, 3}};
const Layout kDRAWNG = {{Take::Double, 2, Keep::Doubles}, {Take::ObjectLink, 1, Keep::Ints}};
const Layout kFACSRF = {{Take::Double}, {Take::Int}};
const Layout kFAENT = {{Take::LinkKeepMinusOne, 3, Keep::Ints}};
const Layout kGENDAT = {{Take::Double, 7}, {Take::Int}};
const Layout kHTCHNG = {{Take::Double, 4}, {Take::Int}};
const Layout kLINEBK = {{Take::LinkKeepMinusOne, 3, Keep::Ints}};
// The nine doubles are only passed over; the holder gets the one int.
const Layout kNOTEVW = {{Take::Double, 9}, {Take::Int, 1, Keep::Ints}};
const Layout kOmRootObject = {{Take::Int, 4}};
const Layout kPBCLN4 = {{Take::Double, 9}, {Take::Int, 6}};
const Layout kPBDIMR = {{Take::Double, 14, Keep::Doubles}, {Take::Int, 34, Keep::Ints}};
const Layout kPBFMDP = {{Take::Double, 3}, {Take::Short, 2}};
const Layout kPBFPS4 = {{Take::Double, 6, Keep::Doubles}, {Take::Int, 23, Keep::Ints}};
const Layout kPBFRDM = {{Take::Double, 3}};
const Layout kPBIDS4 = {{Take::Double, 5}, {Take::Int, 23}};
const Layout kPBLBL4 = {{Take::Double, 6}, {Take::UInt, 23}};
const Layout kPBNOT3 = {{Take::Double, 4}, {Take::Int, 6}};
const Layout kREFLCT = {{Take::UChar, 36}};
// The five ints are split into two steps because `keep` applies to a whole step: the first three
// are kept and the last two are not.
const Layout kSYMDT1 = {{Take::Double, 3}, {Take::Int, 3, Keep::Ints}, {Take::Int, 2}};
// The first int kept is the link, already made absolute; the five after it are kept as read.
// Holders receive values in layout order, so reordering steps shifts the positions later readers
// use.
const Layout kTXTBLK = {{Take::Double, 10, Keep::Doubles}, {Take::ULongLink, 1, Keep::Ints}, {Take::ULong, 5, Keep::Ints}};
const Layout kTXTBOX = {{Take::UChar, 2}, {Take::Short}};
const Layout kVMODNW = {{Take::Int}, {Take::UInt, 2}, {Take::Int}, {Take::UInt}};
const Layout kXGenericReadPh = {{Take::Short, 4}};

// A null holder or one of another type drops the value without an error.
void KeepDouble(VORNUgReadUtilClass* holder, double value) {
  if (auto* doubles = dynamic_cast<VORNUgReadUtilDoubleArray*>(holder)) doubles->AddToDoubleArray(value);
}

void KeepInt(VORNUgReadUtilClass* holder, int value) {
  if (auto* ints = dynamic_cast<VORNUgReadUtilIntArray*>(holder)) {
    ints->AddToIntArray(value);
  } else if (auto* both = dynamic_cast<VORNUgReadUtilDoubleAndIntArray*>(holder)) {
    both->AddToIntArray(value);
  }
}

// An unsigned compact long whose one-byte form is relative to the object, -1 included.
std::int32_t ReadULongLink(RecordCursor& in, int object) {
  int used = 0;
  const std::int32_t value = in.ulong(used);
  // The one-byte form holds the distance to the object plus 63: in object 100 a 70 means 107 and a
  // 63 means 100 itself. Longer forms and plain streams hold the number as it is.
  return in.compressed() && used < 2 && used > 0 && object != -1 ? value - 63 + object : value;
}

void Read(RecordCursor& in, int object, const Layout& layout, VORNUgReadUtilClass* holder = nullptr) {
  for (const Step& step : layout) {
    // A step outside its version window takes no bytes at all.
    if (in.version() < step.from || in.version() >= step.before) continue;
    for (int i = 0; i < step.count; ++i) {
      double d = 0;
      std::int32_t n = 0;
      switch (step.take) {
        case Take::Double: d = in.f64(); break;
        case Take::Int: n = in.i32(); break;
        case Take::UInt: n = static_cast<std::int32_t>(in.u32()); break;
        case Take::ULong: n = in.ulong(); break;
        case Take::Short: n = in.i16(); break;
        case Take::UChar: n = in.u8(); break;
        case Take::Link: n = ReadAreaLink(in, object, false); break;
        case Take::LinkKeepMinusOne: n = ReadAreaLink(in, object, true); break;
        case Take::ObjectLink: n = in.linkFrom(object, true); break;
        case Take::ULongLink: n = ReadULongLink(in, object); break;
      }
      if (step.keep == Keep::Doubles) KeepDouble(holder, d);
      if (step.keep == Keep::Ints) KeepInt(holder, n);
    }
  }
}

// From version index 34 a text of an attribute record may stand in the value lists instead: a kind byte, then the
// text (kind 4) or a value index (kind 6, not resolved here).
VORNString ReadTaggedText(RecordCursor& in) {
  // Another kind byte takes nothing more and gives an empty text. The index of kind 6 is still
  // read, to stay in step.
  const std::uint8_t kind = in.u8();
  if (kind == 4) return in.text();
  if (kind == 6) in.i32();
  return {};
}

// A text that may be given by a value index of the object's class from version index 34 (kinds 5 and 6).
VORNString ReadValueText(RecordCursor& in, int object, int kind, bool indexed) {
  if (!indexed) return {};
  VORNString text;
  const int index = in.i32();
  GetAttributeValueFromIndex(in, object, index, kind, text);
  return text;
}

}  // namespace

// Looks the text up in the catalog without moving the cursor; without a catalog it fails and
// leaves `value` alone.
VORNResult GetAttributeValueFromIndex(const RecordCursor& in, int objectNumber, int index, int kind,
                                      VORNString& value) {
  if (!in.catalog()) return kVORNFailure;
  return in.catalog()->AttributeValue(objectNumber, index, kind, value) ? kVORNSuccess : kVORNFailure;
}

// Reads a link and makes it absolute when it is stored in the short compressed form, where 63
// means the object itself. An exhausted cursor gives -1.
std::int32_t ReadAreaLink(RecordCursor& in, int object, bool keepMinusOne) {
  if (in.exhausted()) return -1;
  std::int32_t value = -1;
  int used = 0;
  value = in.i32(used);
  // This test must come before the shift: in object 100 a one-byte -1 would otherwise become 36, a
  // number that looks like a real link.
  if (keepMinusOne && value == -1) return -1;
  return in.compressed() && used < 2 && object != -1 ? value - 63 + object : value;
}

void ReadRM_ANASOC(RecordCursor& in, int object, VORNUgReadUtilClass* holder) {
  // A holder that is not an int array becomes null here, so nothing is kept, but the fields are
  // still read.
  Read(in, object, kANASOC, dynamic_cast<VORNUgReadUtilIntArray*>(holder));
}

void ReadRM_ARCBK(RecordCursor& in, int object, VORNUgReadUtilClass* holder) { Read(in, object, kARCBK, holder); }

ArrowBlock ReadRM_ARWBLK(RecordCursor& in, int object, VORNUgReadUtilClass* holder) {
  ArrowBlock arrow;
  for (double& d : arrow.values) {
    d = in.f64();
    KeepDouble(holder, d);
  }
  std::uint32_t kind = 0;
  // Version index 29 swapped the two fields: the kind came second before it and comes first from
  // then on.
  if (in.version() < 29) {
    in.i32();
    kind = in.u32();
  } else {
    kind = in.u32();
    in.i32();
  }
  // Only the low byte is the kind: 0x0102 gives 2.
  arrow.kind = static_cast<int>(kind & 0xFF);
  arrow.argument = in.i32();
  return arrow;
}

int ReadRM_ATTDIS(RecordCursor& in, int object) {
  in.skip(3 * Double);
  const int view = in.ulong();
  in.i32();
  return view;
}

void ReadRM_ATTRBD(RecordCursor& in, int object, VORNString& title, VORNString& date) {
  in.u8();
  title = in.text();
  const std::int64_t days = in.i32();
  const std::int64_t time = in.i32();
  in.i32();
  // Day 3 is the zero point and the time counts tenths of a minute, with the remainder dropped.
  // Days 4 and time 605 give 86400 + 60 * 60 = 90000 seconds. Day 0 adds nothing instead of going
  // negative. The operands are 64 bits wide because 30000 days already pass the 32-bit range in
  // seconds.
  const std::int64_t seconds = (days != 0 ? (days - 3) * 86400 : 0) + (time / 10) * 60;
  date = VORNString(VORNDateTimeFormatter::FormatDateTimeToString(seconds));
}

void ReadRM_ATTRBF(RecordCursor& in, int object, VORNString& title, double& value) {
  // The number stands before the flag that says whether it counts, so it is read first and handed
  // over only with a title.
  const double read = in.f64();
  if (in.flag()) {
    title = in.text();
    value = read;
  }
  in.i32();
}

void ReadRM_ATTRBI(RecordCursor& in, int object, VORNString& title, int& value) {
  const std::uint8_t kind = in.u8();
  // From version index 38 the kind byte tells what follows: an index for 6, the title for 4,
  // nothing for others. Before that the title follows whatever the kind. With an index the
  // caller's title stays unchanged.
  if (in.version() >= 38) {
    if (kind == 6) in.i32();
    if (kind == 4) title = in.text();
  } else {
    title = in.text();
  }
  value = in.i32();
  in.i32();
}

void ReadRM_ATTRBN(RecordCursor& in, int object, VORNString& title) {
  if (in.flag()) title = in.text();
  in.i32();
}

void ReadRM_ATTRBT(RecordCursor& in, int object, VORNString& title, VORNString& value) {
  // From version index 34 both texts have a kind byte of their own; before, each has a flag, and
  // an absent text leaves the caller's string unchanged.
  if (in.version() >= 34) {
    title = ReadTaggedText(in);
    value = ReadTaggedText(in);
  } else {
    if (in.flag()) title = in.text();
    if (in.flag()) value = in.text();
  }
  in.i32();
}

void ReadRM_ATTRI(RecordCursor& in, int object) { Read(in, object, kATTRI); }
void ReadOmOptIntValue(RecordCursor& in, int object) { Read(in, object, kATTRR); }
void ReadRM_BBOXVL(RecordCursor& in, int object) { Read(in, object, kBBOXVL); }
void ReadRM_BCSAPR(RecordCursor& in, int object) { Read(in, object, kBCSAPR); }
void ReadRM_BCSLOP(RecordCursor& in, int object) { Read(in, object, kBCSLOP); }

void ReadRM_BDLREC(RecordCursor& in, int object) {
  in.skip(5 * Double);
  if (in.flag()) in.text();
  in.i32();
}

void ReadRM_BSSAPR(RecordCursor& in, int object) { Read(in, object, kBSSAPR); }
void ReadRM_CAATTR(RecordCursor& in, int object) { Read(in, object, kCAATTR); }

// Fetches one list of names for an object into its slot. A new object clears the marks of all
// slots, so a list of the previous object is not taken for its own. The slot is marked even when
// the list is empty.
void ColourNameLists::Ask(const RecordCursor& in, int object, std::size_t which, int kind) {
  if (object != object_) {
    object_ = object;
    asked_ = {};
  }
  asked_[which] = true;
  lists_[which] = in.catalog() ? in.catalog()->AttributeValueList(object, kind) : std::span<const std::string>();
}

// For a single definition. A caller that reads several can pass name lists of its own and keep
// them between calls.
ColourDefinition ReadColourDefinition(RecordCursor& in, int object) {
  ColourNameLists names;
  return ReadColourDefinition(in, object, names);
}

ColourDefinition ReadColourDefinition(RecordCursor& in, int object, ColourNameLists& names) {
  ColourDefinition colour;
  in.f64s(colour.rgb);
  const std::uint8_t kind = in.u8();
  // Kinds 5 and 6 mean an index only from the version that lists names; in earlier ones, and for
  // other kinds, the text itself follows.
  const bool indexed = (kind == 5 || kind == 6) && in.version() >= kListedColourNamesVersion;
  if (indexed) {
    colour.listed = true;
    colour.valueIndex = in.i32();
    colour.valueKind = kind;
    colour.name = names.At(in, object, colour.valueIndex, kind);
  } else {
    colour.name = in.textView();
  }
  // The closing int is read only after a name that is not empty, so for an indexed colour the
  // result of the lookup decides where the cursor ends.
  if (!colour.name.empty()) in.i32();
  return colour;
}

VORNString ReadRM_CLRDEF(RecordCursor& in, int object, VORNDynamicArray<double>& colours) {
  const ColourDefinition colour = ReadColourDefinition(in, object);
  // Appended, so a list that already holds colours grows by three values.
  colours.insert(colours.end(), colour.rgb.begin(), colour.rgb.end());
  return VORNString::FromUtf8(colour.name);
}

void ReadRM_DIMFUN(RecordCursor& in, int object) {
  if (in.u8() == 3) in.text();
  in.i32();
}

// The fields are read whether or not a holder keeps them, so the rest of the object stays in step.
void ReadRM_DRAWNG(RecordCursor& in, int object, VORNUgReadUtilClass* holder) { Read(in, object, kDRAWNG, holder); }

void ReadRM_EDTEXT(RecordCursor& in, int object, VORNUgReadUtilClass* holder) {
  const int kind = static_cast<signed char>(in.ch());
  const bool indexed = (kind == 5 || kind == 6) && in.version() >= 34;
  const VORNString text = indexed ? ReadValueText(in, object, kind, true) : in.text();
  // This field exists from version index 26 and follows both forms of the text.
  if (in.version() >= 26) in.u32();
  // An empty text is set as well, unlike in ReadRM_NAMREC, which leaves the holder alone.
  if (auto* string = dynamic_cast<VORNUgReadUtilString*>(holder)) string->SetString(text);
}

void ReadRM_FACSRF(RecordCursor& in, int object) { Read(in, object, kFACSRF); }

void ReadRM_FAENT(RecordCursor& in, int object, VORNUgReadUtilClass* holder) {
  Read(in, object, kFAENT, dynamic_cast<VORNUgReadUtilIntArray*>(holder));
}

void ReadRM_GENDAT(RecordCursor& in, int object) { Read(in, object, kGENDAT); }
void ReadRM_HTCHNG(RecordCursor& in, int object) { Read(in, object, kHTCHNG); }

void ReadRM_LDBCHR(RecordCursor& in, int object) {
  in.ch();
  in.text();
  in.skip(2 * Int);
}

void ReadRM_LINEBK(RecordCursor& in, int object, VORNUgReadUtilClass* holder) { Read(in, object, kLINEBK, holder); }

// The record grew with the versions, and its parts must be passed in this order. At version index
// 35 it is 21 doubles, two optional texts and 7 ints; at 36 there are 153 doubles, 62 ints and 26
// chars, and from 39 on 171 doubles.
void ReadRM_MASSPR(RecordCursor& in, int object) {
  const int v = in.version();
  in.skip(21 * Double, from(36)(132 * Double), from(39)(18 * Double));
  for (int i = 0; i < 2; ++i) {
    if (in.u8() == 3) in.text();
  }
  if (v >= 47) {
    const std::uint16_t s = static_cast<std::uint16_t>(in.i16());
    // 0xFFFF, a stored -1, says that the three further fields are absent. At version index 47 the
    // short stands alone.
    if (v >= 48 && s != 0xFFFF) in.skip(Short, Int, Short);
  }
  in.skip(7 * Int);
  if (v < 36) return;
  in.skip(13 * Int, 42 * Int);
  // Version index 36 has neither group; 37 and 38 have only the last two fields.
  if (v >= 39) {
    in.skip(7 * Int, UInt, Int);
  } else if (v >= 37) {
    in.skip(UInt, Int);
  }
  in.skip(26 * Char);
  if (v < 38) return;
  in.skip(Char, from(43)(Char), from(44)(2 * UInt));
}

namespace {

// The name of a NAMREC record; has is false when the record held none.
VORNString ReadNameRecord(RecordCursor& in) {
  VORNString name;
  if (in.flag()) {
    const std::int32_t n = in.i32();
    // A negative length ends the read at once, before the closing int. SkipRM_NAMREC has to stop
    // at the same place.
    if (n < 0) return name;
    name = in.chars(n);
  }
  in.i32();
  return name;
}

}  // namespace

void ReadRM_NAMREC(RecordCursor& in, int object, VORNUgReadUtilClass* holder) {
  VORNString name = ReadNameRecord(in);
  // The holder, when there is one, is the string holder the dispatch made for the record.
  if (holder && typeid(*holder) == typeid(VORNUgReadUtilString) && !name.IsEmpty()) {
    static_cast<VORNUgReadUtilString*>(holder)->SetString(std::move(name));
  }
}

VORNString ReadRM_NAMRECString(RecordCursor& in, int object) { return ReadNameRecord(in); }

// Takes the same bytes as ReadNameRecord without building the string; change the two together.
void SkipRM_NAMREC(RecordCursor& in, int object) {
  if (in.flag()) {
    const std::int32_t n = in.i32();
    if (n < 0) return;
    in.charsView(n);
  }
  in.i32();
}

void ReadRM_NOTEVW(RecordCursor& in, int object, VORNUgReadUtilClass* holder) { Read(in, object, kNOTEVW, holder); }
void ReadRM_OmRootObject(RecordCursor& in, int object) { Read(in, object, kOmRootObject); }
void ReadRM_PBCLN4(RecordCursor& in, int object) { Read(in, object, kPBCLN4); }
void ReadRM_PBDIMR(RecordCursor& in, int object, VORNUgReadUtilClass* holder) { Read(in, object, kPBDIMR, holder); }
void ReadRM_PBFMDP(RecordCursor& in, int object) { Read(in, object, kPBFMDP); }
void ReadRM_PBFPS4(RecordCursor& in, int object, VORNUgReadUtilClass* holder) { Read(in, object, kPBFPS4, holder); }
void ReadRM_PBFRDM(RecordCursor& in, int object) { Read(in, object, kPBFRDM); }
void ReadRM_PBIDS4(RecordCursor& in, int object) { Read(in, object, kPBIDS4); }
void ReadRM_PBLBL4(RecordCursor& in, int object) { Read(in, object, kPBLBL4); }
void ReadRM_PBNOT3(RecordCursor& in, int object) { Read(in, object, kPBNOT3); }
void ReadRM_REFLCT(RecordCursor& in, int object) { Read(in, object, kREFLCT); }

void ReadRM_RSINSM(RecordCursor& in, int object) {
  in.i32();
  if (in.flag()) in.text();
}

// Returns whether at least one name was read. Kind bytes 3, 3, 0 give two names and consume the 0;
// after 3, 3, 7 the cursor goes back onto the 7.
bool ReadRM_RSINST(RecordCursor& in, int object) {
  in.i32();
  bool named = false;
  std::uint8_t kind = in.u8();
  // The list of names ends on another kind byte, or with the object.
  while (kind == 3 && !in.ended()) {
    in.text();
    named = true;
    kind = in.u8();
  }
  // A kind other than 0 belongs to what follows.
  if (kind != 3 && kind != 0) in.seek(in.offset() - 1);
  return named;
}

void ReadRM_SYMBK(RecordCursor& in, int object) {
  in.skip(2 * Double, 4 * Int);
  // The four-char tail is optional and known only by its first char, 64; with any other value the
  // cursor returns to here.
  const long before = in.offset();
  if (in.ch() == 64) {
    in.skip(3 * Char);
  } else {
    in.seek(before);
  }
}

void ReadRM_SYMDT1(RecordCursor& in, int object, VORNUgReadUtilClass* holder) { Read(in, object, kSYMDT1, holder); }
void ReadRM_TXTBLK(RecordCursor& in, int object, VORNUgReadUtilClass* holder) { Read(in, object, kTXTBLK, holder); }
void ReadRM_TXTBOX(RecordCursor& in, int object) { Read(in, object, kTXTBOX); }
void ReadRM_VMODNW(RecordCursor& in, int object) { Read(in, object, kVMODNW); }

// The fields are those of kVMODNW, but here the first one is returned as the view.
int ReadRM_VMODSG(RecordCursor& in, int object) {
  const int view = in.i32();
  in.skip(2 * UInt, Int, UInt);
  return view;
}

void ReadRM_XGenericReadPh(RecordCursor& in, int object) { Read(in, object, kXGenericReadPh); }

}  // namespace vornug
