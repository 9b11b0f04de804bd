#pragma once

#include <string>

#include "attributes/attribute_tables.h"
#include "file/record_cursor.h"

namespace vornug {

// From this version index the colour table is a list of colour definitions in the object's record areas.
inline constexpr int kColorAreasVersion = 32;

// One RM-entity or colour-table object. Older files list the colours in the record itself (entry 0 is never
// entered); newer ones keep them in complex record areas, which the entity-attribute walk enters.
void ReadRmEntity(RecordCursor& in, AttributeTables& tables);

// The colour list a thread decoded last, with the bytes it was decoded from. Most parts carry the same list: a list
// whose bytes equal the remembered ones decodes to the same colours, which are then taken as they were. Only a list
// read cleanly into an empty table is remembered: its count was not cut, and none of its reads reached the end of
// the stream.
class RememberedColours {
 public:
  // What else the bytes are decoded under: the version index and the stream's modes and byte order.
  struct Key {
    int version = 0;
    bool compressed = false;
    bool winRead = false;
    int fileType = 0;
    bool operator==(const Key&) const = default;
  };
  static Key KeyAt(RecordCursor& in) {
    return {in.version(), in.compressed(), in.stream().IsWinRead(), in.stream().GetFileType()};
  }

  // Gives the empty table the remembered colours when the stream holds the remembered bytes at the cursor and the
  // key is theirs: true, with the cursor left past the bytes. False, with nothing changed, otherwise.
  bool Enter(RecordCursor& in, const Key& key, ColourTable& colours) const;
  // Remembers the colours that the bytes from `start` to the cursor gave an empty table.
  void Keep(RecordCursor& in, const Key& key, long start, const ColourTable& colours);

 private:
  Key key_;
  std::string bytes_;
  ColourTable colours_;
};

// The red, green and blue components (0 to 1) of a colour number; null when the table has no such colour.
const double* GetRGBFromColorTable(const AttributeTables& tables, int colourNumber);

}  // namespace vornug
