#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "attributes/attribute_tables.h"
#include "attributes/record_area_decoders.h"
#include "file/record_cursor.h"

namespace vornug {

// From this version index the colour table is a list of colour definitions in the object's record areas.
inline constexpr int kColorAreasVersion = 32;

// One RM-entity or colour-table object. Older files list the colours in the record itself (entry 0 is never
// entered); newer ones keep them in complex record areas, which the entity-attribute walk enters.
void ReadRmEntity(RecordCursor& in, AttributeTables& tables);

// How many colour tables a thread remembers: parts carry the default table of the release that wrote them, in a
// compressed or a plain stream, so a process meets a few of them, one per release and mode of the parts it reads.
inline constexpr std::size_t kRememberedColourTables = 16;

// The colour lists a thread decoded last, with the bytes they were decoded from. Most parts carry one of a few lists:
// a list whose bytes equal remembered ones decodes to the same colours, which are then taken as they were. Only a
// list read cleanly into an empty table is remembered: its count was not cut, and none of its reads reached the end
// of the stream.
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

  // Gives the empty table the colours of a remembered list when the stream holds its bytes at the cursor and the key
  // is its own: true, with the cursor left past the bytes. False, with nothing changed, otherwise.
  bool Enter(RecordCursor& in, const Key& key, ColourTable& colours);
  // Remembers the colours that the bytes from `start` to the cursor gave an empty table, in place of the list unused
  // longest.
  void Keep(RecordCursor& in, const Key& key, long start, const ColourTable& colours);

 private:
  struct List {
    Key key;
    std::string bytes;
    ColourTable colours;
    // When the list was last taken or read.
    std::uint64_t used = 0;
  };
  std::array<List, kRememberedColourTables> lists_;
  std::uint64_t uses_ = 0;
};

// The colour definitions that a thread read last from the starts of runs of complex record areas, with the bytes
// they were read from and the colours they gave an empty table. Most parts carry one of a few colour tables, whose
// runs differ from part to part only in the class id that the definitions bear: a run that repeats a remembered
// run's bytes, with its own colour-definition id in each area, gives the same components, and the same names or the
// names at the same indexes of the object's value lists. Only definitions read one after another from a run's first
// area on into an empty table, each wholly within the stream, are remembered, and only the last runs that differ,
// one per table.
class RememberedColourRuns {
 public:
  // The runs remembered in this thread.
  static RememberedColourRuns& ThisThread();

  // At the first area of a run of `count` areas. When the table is empty and the run begins with the areas of a
  // remembered run (its bytes, with one colour-definition id of this run in each area, and the same listed names),
  // enters their colours and gives how many they are, with the cursor past them and `colourClass` their id;
  // otherwise 0, with the cursor unmoved. The areas read after them are then remembered in their places.
  int Enter(RecordCursor& in, AttributeTables& tables, int object, int count, short& colourClass,
            ColourNameLists& names);
  // Remembers the colour definition at place `place` of the run begun last, whose id lies from `idStart` and whose
  // fields from `definitionStart` to the cursor have just been read, its colour entered in `colours`.
  void Keep(RecordCursor& in, int place, long idStart, long definitionStart, const ColourDefinition& colour,
            const ColourTable& colours);
  // The run begun last ends before the area at the cursor, which is no colour definition.
  void Stop(RecordCursor& in, const ColourTable& colours);

 private:
  // A part's table holds a few hundred colours with short names: places past these, and longer definitions, are
  // read and not remembered.
  static constexpr std::size_t kMostPlaces = 1024;
  static constexpr std::size_t kLongestDefinition = 256;
  // A compact Short takes up to three bytes.
  static constexpr std::size_t kLongestId = 3;

  // What else the bytes are read under: whether names may be listed, and the stream's modes and byte order.
  struct Key {
    bool listedNames = false;
    bool compressed = false;
    bool winRead = false;
    int fileType = 0;
    bool operator==(const Key&) const = default;
  };
  static Key KeyAt(RecordCursor& in) {
    return {in.version() >= kListedColourNamesVersion, in.compressed(), in.stream().IsWinRead(),
            in.stream().GetFileType()};
  }

  // A place whose name stands in the value lists: its index and kind, and the name's bytes in the run's listed names.
  struct Listed {
    std::uint32_t place = 0;
    std::uint8_t valueKind = 0;
    bool named = false;
    std::int32_t valueIndex = 0;
    std::uint32_t nameStart = 0;
    std::uint32_t nameLength = 0;
  };
  struct Run {
    Key key;
    std::size_t idWidth = 0;
    // The run's bytes, each area's id the one of `id`, and where each place's area starts in them.
    std::string bytes;
    std::array<std::uint8_t, kLongestId> id{};
    VORNDynamicArray<std::uint32_t> starts;
    VORNDynamicArray<Listed> listed;
    std::string listedNames;
    // The bytes of the value lists that the listed names were taken from, and the version index they were read at:
    // lists of the same bytes read alike hold the same names. Empty when the catalog does not say where they lie, or
    // they were not read whole.
    std::string valueLists;
    int valueVersion = 0;
    // The colours that the places gave an empty table.
    ColourTable colours;
    // A run is taken only once its bytes and colours are those of its places.
    bool whole = false;
    // When the run was last taken or read: the run given up for a new one is the one unused longest.
    std::uint64_t used = 0;
  };
  // Whether the bytes at `start` repeat all the places of `run`, whose ids become the ones there, with the same
  // listed names.
  static bool Repeats(RecordCursor& in, Run& run, long start, int object, ColourNameLists& names);
  // The object's value lists hold the bytes that the run's listed names were taken from.
  static bool SameValueLists(RecordCursor& in, const Run& run, int object);
  // The run keeps the bytes of the object's value lists, when they lie whole in the stream.
  static void KeepValueLists(RecordCursor& in, Run& run, int object);
  // The run begun last takes its bytes from the stream and the colours its places gave, and is no longer read.
  void Finish(RecordCursor& in, const ColourTable& colours);

  std::array<Run, kRememberedColourTables> runs_;
  std::uint64_t uses_ = 0;
  // The run begun last: the remembered run its areas go to, the object they belong to, where its first area starts
  // and its next one must, at which place, and how many areas it has.
  Run* learning_ = nullptr;
  int object_ = -1;
  long start_ = -1;
  long next_ = -1;
  std::size_t nextPlace_ = 0;
  std::size_t count_ = 0;
};

// The area at the cursor, place i of its run, when it is a colour definition: its colour is entered, and it is read
// where it stands, without an area object. False, with the cursor where it was, for an area of another code.
// `colourClass` is the class id found to be a colour definition's earlier in the same run, or -1.
bool ReadColourArea(RecordCursor& in, AttributeTables& tables, int object, int i, short& colourClass,
                    ColourNameLists& names, RememberedColourRuns& remembered);

// The red, green and blue components (0 to 1) of a colour number; null when the table has no such colour.
const double* GetRGBFromColorTable(const AttributeTables& tables, int colourNumber);

}  // namespace vornug
