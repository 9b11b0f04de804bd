#pragma once

#include "attributes/attribute_tables.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "file/record_cursor.h"
#include "vornug/attributes/property.h"

class VORNUgObject;

namespace vornug {

// Readers of the attribute objects of NX's newer attribute model ("UGS::Attr::LWStringTAttribute", ...): a value
// kind, a weight (light or heavy) and a title form (plain, with a category, or taken from a linked object). `object`
// is the current object number; texts given by value index are looked up for it.

// One attribute text field: a kind byte, then the text, a value index, or (before version index 34) a second kind.
// Failure before 34 when neither kind byte announced a text.
VORNResult ReadUgAttrText(RecordCursor& in, int object, int version, VORNString& text);
// The title of an attribute whose title lies in a linked object: its two texts joined by "|"; "TITLE" when the link
// does not lead to an object.
void ReadUgAttrTitleFromLink(VORNString& title, int link, RecordCursor& in, int version);

// One attribute object of the class `classId`; an empty handle when the class yields no property.
VORNUgPropertyHandle ReadUgAttrProperty(RecordCursor& in, int object, int classId, int version);

// The fields of each property kind after the attribute's leading number; `heavyInts` Ints stand before the category
// text of a heavy attribute.
VORNUgPropertyHandle ReadUgAttrStringProperty(RecordCursor& in, int object, int version, bool category = false,
                                              int heavyInts = 0);
VORNUgPropertyHandle ReadUgAttrLinkedStringProperty(RecordCursor& in, int object, int version, int heavyInts = 0);
VORNUgPropertyHandle ReadUgAttrIntProperty(RecordCursor& in, int object, int version, bool category = false,
                                           int heavyInts = 0);
VORNUgPropertyHandle ReadUgAttrDoubleProperty(RecordCursor& in, int object, int version, bool category = false,
                                              int heavyInts = 0);
VORNUgPropertyHandle ReadUgAttrNullProperty(RecordCursor& in, int object, int version, bool category = false);
VORNUgPropertyHandle ReadUgAttrDateProperty(RecordCursor& in, int object, int version, bool category = false,
                                            int heavyInts = 0);
VORNUgPropertyHandle ReadUgAttrBoolProperty(RecordCursor& in, int object, int version, bool category = false,
                                            int heavyInts = 0);

// A list of attribute objects that follows an object's record (from version index 29): the set of their
// properties goes to the owner, or to the part when there is none.
void ReadUserPropertiesFromAttributes(RecordCursor& in, int object, AttributeTables& tables, int version,
                                      VORNUgObject* owner);

// Files a property set of the part; an empty handle is ignored.
void AddUserProperties(AttributeTables& tables, const VORNUgUserPropertiesHandle& properties);
VORNResult GetUserProperties(const AttributeTables& tables, VORNDynamicArray<VORNUgUserPropertiesHandle>& out);
VORNResult GetUserPropertiesFromGivenObjet(const AttributeTables& tables, int objectNumber,
                                           VORNUgUserPropertiesHandle& out);

}  // namespace vornug
