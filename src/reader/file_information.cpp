// The author and version records of a part. Files from version index 34 list texts after the record-manager
// section's tables; older files keep typed records at the record-manager section's first object.

#include "reader/file_information.h"

#include <optional>
#include <string_view>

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

namespace {

// What a text of the list is. The list holds the texts of the part's saves, each once, in the order first used: the
// release that saved it ("NX 2312.8501"), the user's name, an empty text, and in parts that came through a
// translator or another program also that program's text ("STEP214TOUG NX V12.0 ...", "Mechatronics Concept
// Designer 2506.4001") and a comment ("Part renamed from ..."), in an order that varies with the program.
enum class SaveText { kEmpty, kRelease, kTranslator, kProgram, kComment, kName };

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Ends in a release number of the form 2506.4001.
bool EndsInReleaseNumber(const std::u16string& text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  std::size_t i = end;
  while (i > 0 && IsDigit(text[i - 1])) --i;
  if (end - i != 4 || i == 0 || text[i - 1] != u'.') return false;
  const std::size_t dot = i - 1;
  std::size_t j = dot;
  while (j > 0 && IsDigit(text[j - 1])) --j;
  return dot - j == 4;
}

SaveText Classify(const VORNString& text, bool release) {
  if (text.Length() <= 1) return SaveText::kEmpty;  // the list stores an empty text as its terminating zero alone
  if (release) return SaveText::kRelease;
  const std::u16string& utf16 = text.Utf16();
  if (utf16.find(u"TOUG ") != std::u16string::npos) return SaveText::kTranslator;
  if (text.StartsWith("Part renamed from ")) return SaveText::kComment;
  if (EndsInReleaseNumber(utf16)) return SaveText::kProgram;
  return SaveText::kName;
}

// The release a translator ran in, from its text: "STEP203TOUG NX2312.3002" gives "NX2312.3002", "STEP214TOUG NX
// V12.0 NX1201_7_delta., 25Jan2018" gives "NX V12.0".
VORNString TranslatorRelease(const VORNString& text) {
  const std::string ascii = text.ToAscii('_');
  const std::size_t nx = ascii.find(" NX");
  if (nx == std::string::npos) return VORNString();
  std::size_t end = nx + 3;
  if (end < ascii.size() && ascii[end] == ' ') ++end;
  end = ascii.find(' ', end);
  std::string release = ascii.substr(nx + 1, end == std::string::npos ? std::string::npos : end - nx - 1);
  const auto lastDigit = release.find_last_of("0123456789");
  release.resize(lastDigit == std::string::npos ? 0 : lastDigit + 1);
  return VORNString(release);
}

}  // namespace

void ReadAuthorAndVersionInformationFromNX12(RecordCursor& in, PartIdentity& identity, VORNString& author) {
  const int n = in.count();
  in.skip(Int);
  bool alreadySet = false;
  VORNString translator;
  VORNString program;
  for (int i = 0; i < n && !in.exhausted(); ++i) {
    const int length = in.i32();
    const std::string_view bytes = in.charsView(length);
    if (length <= 1) continue;
    const VORNString text = VORNString::FromUtf8(bytes);
    const bool release = ProcessAndSetVersionBytes(identity, bytes, alreadySet);
    switch (Classify(text, release)) {
      case SaveText::kName:
        if (author.IsEmpty()) author = text;
        break;
      case SaveText::kTranslator:
        if (translator.IsEmpty()) translator = text;
        break;
      case SaveText::kProgram:
        if (program.IsEmpty()) program = text;
        break;
      default: break;
    }
    if (alreadySet && !author.IsEmpty()) break;
  }
  // A part that only a translator saved names its release in the translator's text; one that only another program
  // saved (one that runs inside NX) is of that program's release.
  if (alreadySet) return;
  if (!translator.IsEmpty()) {
    identity.versionString = TranslatorRelease(translator);
  } else if (!program.IsEmpty()) {
    std::string release = program.ToAscii('_');
    release.resize(release.find_last_of("0123456789") + 1);
    identity.versionString = VORNString(release);
  }
}

namespace {

// The text of the last author record of the chain: each one replaces the one before.
std::optional<std::string_view> LastAuthorText(RecordCursor& in) {
  std::optional<std::string_view> last;
  in.skip(Short);
  for (;;) {
    int k = 1;
    for (char c = in.ch(); c != kAuthorRecord; c = in.ch(), ++k) {
      if (in.exhausted() || in.i16() != kAuthorRecord) return last;
    }
    last = in.textView();
    if (in.i16() == kAuthorRecord) continue;
    for (int group = 0; group < k && !in.exhausted(); ++group) {
      for (const FieldRun& run : kAuthorTrailer) in.skip(run);
    }
    if (in.exhausted() || in.i16() != kAuthorRecord) return last;
  }
}

}  // namespace

void ReadAuthorName(RecordCursor& in, VORNString& author) {
  if (const std::optional<std::string_view> last = LastAuthorText(in)) author = VORNString::FromUtf8(*last);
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
