// The author and version records of a part. Files from version index 34 list texts after the record-manager
// section's tables; older files keep typed records at the record-manager section's first object.

#include "reader/file_information.h"

#include "file/identity.h"
#include "file/section_info.h"
#include "file/record_cursor.h"
#include "file/mem_stream.h"
#include "vornug/reader/data_reader.h"

namespace vornug {

namespace {

// The record type that chains author records.
constexpr std::int16_t kAuthorRecord = 3;
// The fields that follow an author text, once per Char of its run.
constexpr FieldRun kAuthorTrailer[] = {2 * Int, UInt, 2 * Short};

}  // namespace

void ReadAuthorAndVersionInformationFromNX12(RecordCursor& in, PartIdentity& identity, VORNString& author) {
  const int n = in.count();
  in.skip(Int);
  bool alreadySet = false;
  for (int i = 0; i < n && !in.exhausted(); ++i) {
    const int length = in.i32();
    const VORNString text = in.chars(length);
    if (length <= 1) continue;
    const bool accepted = ProcessAndSetVersionString(identity, text, alreadySet);
    if (!accepted && author.IsEmpty()) author = text;
    if (alreadySet && (!accepted || !author.IsEmpty())) break;
  }
}

void ReadAuthorName(RecordCursor& in, VORNString& author) {
  in.skip(Short);
  for (;;) {
    int k = 1;
    for (char c = in.ch(); c != kAuthorRecord; c = in.ch(), ++k) {
      if (in.exhausted() || in.i16() != kAuthorRecord) return;
    }
    author = in.text();
    if (in.i16() == kAuthorRecord) continue;
    for (int group = 0; group < k && !in.exhausted(); ++group) {
      for (const FieldRun& run : kAuthorTrailer) in.skip(run);
    }
    if (in.exhausted() || in.i16() != kAuthorRecord) return;
  }
}

}  // namespace vornug

// The texts follow the record-manager section's tables; the pass reads them from there whatever was read before it
// (a dump of the section's external references, for one).
void VORNUgDataReader::ReadAuthorAndVersionInformationFromNX12() {
  if (!stream_ || recordManagerEnd_ < 0) return;
  stream_->SetOffsetAt(recordManagerEnd_);
  vornug::RecordCursor in(*stream_, GetVersion(), &Catalog());
  vornug::ReadAuthorAndVersionInformationFromNX12(in, *identity_, authorName_);
}

// Files before version index 34: an Int and a Char, the version records, then the author records, at the
// record-manager section's first object.
void VORNUgDataReader::ReadAuthorAndVerInfo() {
  if (!stream_ || !current_) return;
  const long first = current_->GetObjectPosition(0);
  if (first < 0) return;
  stream_->SetOffsetAt(current_->GetDataStart() + first);
  vornug::RecordCursor in(*stream_, GetVersion(), &Catalog());
  in.skip(vornug::Int, vornug::Char);
  ReadVersion(in);
  vornug::ReadAuthorName(in, authorName_);
}
