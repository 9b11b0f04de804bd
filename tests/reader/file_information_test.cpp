// The author and version records, as the file-information pass reads them, on records that the part-file builder
// encodes from the format. Every case runs plain and compact; each ends in bytes that must not be read, so a field
// of the wrong width or a loop that runs on shows as a wrong end offset.
#include "reader/file_information.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "file/identity.h"
#include "file/record_cursor.h"
#include "support/part_builder.h"
#include "file/mem_stream.h"

namespace vornug {
namespace {

using test::Bytes;
using test::Record;

// Bytes after every record; no reader may reach them.
const Bytes kGuard = {0xEE, 0xEE, 0xEE};

struct Encoded {
  Bytes bytes;
  long end;  // where the reader must stop
};

Encoded Encode(const Record& record, bool compact) {
  Encoded e{record.Encode(test::Encoding{true, compact}, 0), 0};
  e.end = static_cast<long>(e.bytes.size());
  e.bytes.insert(e.bytes.end(), kGuard.begin(), kGuard.end());
  return e;
}

// The texts of files from version index 34: a count, an unused word, then length-prefixed texts.
struct TextsCase {
  const char* name;
  std::vector<std::string> texts;
  std::size_t read;  // how many texts are taken before the reader stops
  const char* author;
  const char* version;
  int count = -1;  // the count as written; -1: the number of texts
};

const TextsCase kTextsCases[] = {
    {"author then version", {"jdoe", "NX 12.0.1.7"}, 2, "jdoe", "NX 12.0.1.7"},
    {"version then author", {"NX 1953.1701", "jdoe", "later"}, 2, "jdoe", "NX 1953.1701"},
    {"the first author stays", {"alice", "bob", "NX 8.5.3.3", "carol"}, 3, "alice", "NX 8.5.3.3"},
    {"texts of one character are passed over", {"x", "", "NX 10.0", "ann"}, 4, "ann", "NX 10.0"},
    {"a second version text is no author", {"NX 11.0", "NX 12.0", "a b"}, 3, "a b", "NX 11.0"},
    {"trailing remarks leave the version", {"NX 9.0.3.4 beta", "me"}, 2, "me", "NX 9.0.3.4"},
    {"refiled parts drop their prefix", {"refile_part NX 7.5.2", "me"}, 2, "me", "NX 7.5.2"},
    {"no version text", {"alice", "bob"}, 2, "alice", ""},
    // Parts saved through a translator or another program: its text and a comment are neither author nor version.
    {"a comment, a translator, the user",
     {"Part renamed from \"C:\\step214ug\\null_mm.prt\"", "STEP214TOUG NX V12.0 NX1201_7_delta., 25Jan2018", "",
      "andre"},
     4, "andre", "NX V12.0"},
    {"a comment, the user, a translator",
     {"Part renamed from \"null_mm.prt\"", "domwe", "STEP203TOUG NX2312.3002", ""}, 4, "domwe", "NX2312.3002"},
    {"a translator alone", {"STEP203TOUG NX 1926", "", "Bryan"}, 3, "Bryan", "NX 1926"},
    {"a release glued to a translator's text stays as stored", {"me", "NX 7.0.0.9STEP203TOUG NX V7.0"}, 2, "me",
     "NX 7.0.0.9STEP203TOUG NX V7.0"},
    {"another program, then NX", {"Mechatronics Concept Designer 2506.4001", "mande", "NX 2506.4001", "kaspa"}, 3,
     "mande", "NX 2506.4001"},
    {"another program alone", {"Mechatronics Concept Designer 2506.4001", "mande"}, 2, "mande",
     "Mechatronics Concept Designer 2506.4001"},
    {"only a comment: no author", {"NX 2306.7002", "Part renamed from \"a.prt\""}, 2, "", "NX 2306.7002"},
    {"no texts", {}, 0, "", ""},
    // A count that the bytes cannot hold is cut to what they can, and the read ends with the stream.
    {"count beyond the stream", {"alice", "bob"}, 2, "alice", "", 1000000},
};

void PrintTo(const TextsCase& c, std::ostream* out) { *out << c.name; }

class TextsTest : public testing::TestWithParam<std::tuple<TextsCase, bool>> {};

TEST_P(TextsTest, AuthorAndVersion) {
  const auto& [c, compact] = GetParam();
  Record record;
  record.Int(c.count >= 0 ? c.count : static_cast<int>(c.texts.size())).Int(0);
  Record upToStop = record;
  for (std::size_t i = 0; i < c.texts.size(); ++i) {
    record.Text(c.texts[i]);
    if (i < c.read) upToStop.Text(c.texts[i]);
  }
  Encoded e = Encode(record, compact);
  VORNUgMemStream stream(e.bytes);
  stream.SetCompressedFlag(compact);
  RecordCursor in(stream, 36);
  PartIdentity identity;
  VORNString author;
  ReadAuthorAndVersionInformationFromNX12(in, identity, author);
  EXPECT_EQ(author, VORNString(c.author));
  EXPECT_EQ(identity.versionString, VORNString(c.version));
  if (c.count < 0) {
    EXPECT_EQ(in.offset(), Encode(upToStop, compact).end);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextsTest, testing::Combine(testing::ValuesIn(kTextsCases), testing::Bool()),
                         [](const auto& info) {
                           std::string name = std::string(std::get<0>(info.param).name) +
                                              (std::get<1>(info.param) ? "_compact" : "_plain");
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// The author records of older files.
struct AuthorCase {
  const char* name;
  std::function<void(Record&)> write;
  const char* author;
  bool readToEnd;  // the reader stops exactly before the guard
};

// The fields that follow an author text, once per Char of its run.
void Trailer(Record& r, int groups) {
  for (int i = 0; i < groups; ++i) r.Int(1).Int(2).UInt(300).Short(4).Short(5);
}

const AuthorCase kAuthorCases[] = {
    {"one author",
     [](Record& r) {
       r.Short(1).Char(3).Text("jdoe").Short(2);
       Trailer(r, 1);
       r.Short(0);
     },
     "jdoe", true},
    {"a chained run has a trailer group per Char",
     [](Record& r) {
       r.Short(1).Char(7).Short(3).Char(9).Short(3).Char(3).Text("ann").Short(1);
       Trailer(r, 3);
       r.Short(0);
     },
     "ann", true},
    {"the last of several authors stays",
     [](Record& r) {
       r.Short(1).Char(3).Text("ann").Short(2);
       Trailer(r, 1);
       r.Short(3).Char(3).Text("bob").Short(2);
       Trailer(r, 1);
       r.Short(9);
     },
     "bob", true},
    {"a type 3 after the text starts the next author at once",
     [](Record& r) {
       r.Short(1).Char(3).Text("ann").Short(3).Char(3).Text("bob").Short(0);
       Trailer(r, 1);
       r.Short(0);
     },
     "bob", true},
    {"a broken chain names nobody",
     [](Record& r) { r.Short(1).Char(5).Short(4); }, "", true},
    {"a record cut short by the stream's end",
     [](Record& r) { r.Short(1).Char(3).Text("cut").Short(2).Int(1); }, "cut", false},
};

void PrintTo(const AuthorCase& c, std::ostream* out) { *out << c.name; }

class AuthorTest : public testing::TestWithParam<std::tuple<AuthorCase, bool>> {};

TEST_P(AuthorTest, Author) {
  const auto& [c, compact] = GetParam();
  Record record;
  c.write(record);
  Encoded e = Encode(record, compact);
  if (!c.readToEnd) e.bytes.resize(static_cast<std::size_t>(e.end));  // no guard: the stream ends inside the record
  VORNUgMemStream stream(e.bytes);
  stream.SetCompressedFlag(compact);
  RecordCursor in(stream, 30);
  VORNString author;
  ReadAuthorName(in, author);
  EXPECT_EQ(author, VORNString(c.author));
  if (c.readToEnd) {
    EXPECT_EQ(in.offset(), e.end);
  } else {
    EXPECT_TRUE(in.exhausted());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AuthorTest, testing::Combine(testing::ValuesIn(kAuthorCases), testing::Bool()),
                         [](const auto& info) {
                           std::string name = std::string(std::get<0>(info.param).name) +
                                              (std::get<1>(info.param) ? "_compact" : "_plain");
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace vornug
