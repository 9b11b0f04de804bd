#pragma once

#include "platform/base/string.h"

namespace vornug {

class RecordCursor;
struct PartIdentity;

// The author and version texts of files from version index 34, at the cursor: a count, a word that is not used, then
// each text as an Int length and its characters. The first release text ("NX ...") sets the identity's version
// string, or when there is none, the release a translator's text names, or another program's text; the first text that is a user's name, and
// not a release, a translator's or another program's text or a comment, names the author. No such text: no author.
void ReadAuthorAndVersionInformationFromNX12(RecordCursor& in, PartIdentity& identity, VORNString& author);

// The author records of older files, where the version records end: a record type, then per author a run of Chars
// chained by Shorts of type 3 up to a Char 3, the author text, and one group of trailing fields per Char of the run.
// The last author read stays.
void ReadAuthorName(RecordCursor& in, VORNString& author);

}  // namespace vornug
