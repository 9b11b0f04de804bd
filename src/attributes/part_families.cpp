// The part-family table: the part-family object's directory, the family table's column names, and one row per
// table record, whose texts stand in a chain of table-string objects.

#include <set>

#include "attributes/attribute_tables.h"
#include "attributes/record_head.h"
#include "attributes/families.h"
#include "reader/filing_context.h"
#include "vornug/reader/data_reader.h"

VORNResult VORNUgPartFamilyTable::GetPartFamilyData(int i, VORNString& value, VORNUgPartFamilyDataType& type) const {
  if (i < 0 || static_cast<std::size_t>(i) + 1 >= rows_.size()) return kVORNFailure;
  const Row& row = rows_[static_cast<std::size_t>(i) + 1];
  if (row.size() < 2) return kVORNFailure;
  value = row[1];
  type = kVORNUgPartFamilyText;
  return kVORNSuccess;
}

VORNResult VORNUgDataReader::GetPartFamilyTable(VORNUgPartFamilyTableHandle& table) const {
  const VORNUgPartFamilyTableHandle& stored = attribute_tables_->partFamilyTable;
  if (!stored) return kVORNFailure;
  table = stored;
  return kVORNSuccess;
}

namespace vornug {

namespace {

// The least a column or a text entry takes: its tag and its length.
constexpr int kEntryMinBytes = 2;

void ReadHead(FilingContext& context, RecordCursor& in, VORNDynamicArray<int>& links) {
  links = ReadShortHeadAndBlocks(in, context.HeadTables(),
                                 {.walk = BlockWalk::EntityAttributes, .position = in.object(),
                                  .forTransformationsAndSolids = true})
              .links;
}

// A member's texts, in chain order; empty texts keep their column. A chain that comes back to a string ends.
VORNUgPartFamilyTable::Row ReadMemberRow(FilingContext& context, int record) {
  VORNUgPartFamilyTable::Row row;
  auto in = context.CursorAt(record);
  if (!in) return row;
  in->skip(Short, Short, LinkField, LinkField);
  const Link list = in->link();
  if (!list.is(Kind::TableList)) return row;
  auto listCursor = context.CursorAt(list.index());
  if (!listCursor) return row;
  Link s = listCursor->link();
  std::set<int> visited;
  while (s.is(Kind::TableString) && visited.insert(s.index()).second) {
    auto text = context.CursorAt(s.index());
    if (!text) break;
    const Link next = text->link();
    text->skip(LinkField, Char);
    row.push_back(text->text());
    s = next;
  }
  return row;
}

void ReadFamilyTable(FilingContext& context, int f, VORNUgPartFamilyTable& table) {
  auto in = context.CursorAt(f);
  if (!in) return;
  VORNDynamicArray<int> links;
  ReadHead(context, *in, links);
  in->skip(4 * Short, Int, Char);
  in->text();
  in->skip(Char, Char);
  VORNUgPartFamilyTable::Row columns;
  for (int n = in->count(kEntryMinBytes); n > 0 && !in->exhausted(); --n) {
    in->skip(Char);
    columns.push_back(in->text());
  }
  // A later family object's column names do not become a member.
  if (!columns.empty() && table.GetRows().empty()) table.AddPartFamilyMemberTableRow(columns);
  in->skip(Char);
  for (int n = in->count(kEntryMinBytes); n > 0 && !in->exhausted(); --n) {
    in->skip(Char);
    in->text();
  }
  in->skip(Char);
  in->skip(FieldRun(Int, in->count()), 4 * Char);
  VORNDynamicArray<int> records;
  for (int n = in->count(); n > 0 && !in->exhausted(); --n) {
    if (const Link r = in->link(); r.is(Kind::TableRecord)) records.push_back(r.index());
  }
  for (const int record : records) {
    VORNUgPartFamilyTable::Row row = ReadMemberRow(context, record);
    if (!row.empty()) table.AddPartFamilyMemberTableRow(row);
  }
}

void ReadPartFamily(FilingContext& context, AttributeTables& tables, RecordCursor& in) {
  VORNDynamicArray<int> links;
  ReadHead(context, in, links);
  in.skip(3 * Int, Char, Int, 4 * Short);
  VORNString directory = in.text();
  if (!tables.partFamilyTable) {
    tables.partFamilyTable = VORNUgPartFamilyTableHandle(new VORNUgPartFamilyTable(directory));
  } else {
    tables.partFamilyTable->SetPartFamilyDirectory(directory);
  }
  if (links.empty() || !in.linkTo(links.front()).is(Kind::FamilyTable)) return;
  // The linked objects are read with cursors of their own; the walk goes on from where this object's read ended.
  const long back = in.offset();
  ReadFamilyTable(context, links.front(), *tables.partFamilyTable);
  in.seek(back);
}

}  // namespace

void ReadPartFamilyTable(FilingContext& context, AttributeTables& tables) {
  context.ReadClass(Kind::PartFamily, [&](RecordCursor& in, int) { ReadPartFamily(context, tables, in); });
}

}  // namespace vornug
