#include "file/identity.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/diagnostics.h"
#include "platform/base/environment.h"
#include "platform/base/number_format.h"
#include "file/mem_stream.h"

namespace vornug {

namespace {

// Offsets in the identity block, from the marker.
constexpr long kLineEndByte = -2;
constexpr long kRawVersion = 6;
constexpr long kUnitCode = 406;
// The line-end byte of a file written on Windows.
constexpr char kCarriageReturn = 13;

// One run of raw versions and the index they map to. In a run that follows the raw version the index rises with it.
struct VersionRun {
  int firstRaw;
  int lastRaw;
  int index;
  bool followsRaw = false;
  // Known only while "VORNEnableLatestVersion" is set.
  bool latestOnly = false;
};

constexpr int kUnknownVersion = -1;
// There are no indices 22 and 23; raw 42 has none at all.
constexpr std::array<VersionRun, 17> kVersionTable{{
    {std::numeric_limits<int>::min(), 9, 9},
    {10, 27, 10},
    {28, 29, 11},
    {30, 31, 12},
    {32, 32, 13},
    {33, 33, 14},
    {34, 35, 15},
    {36, 36, 16},
    {37, 37, 17},
    {38, 38, 18},
    {39, 39, 19},
    {40, 40, 20},
    {41, 41, 21},
    {42, 42, kUnknownVersion},
    {43, 44, 24},
    {45, 69, 25, true},
    {70, 70, 50, false, true},
}};
// Raw versions from here on are newer than the releases the table always knows.
constexpr int kFirstNewerRaw = kVersionTable.back().firstRaw;

// Index 27 and 29 each stand for two releases; the version text tells the later one.
struct VersionCorrection {
  int index;
  const char* prefix;
  int corrected;
};
constexpr VersionCorrection kCorrections[] = {
    {29, "NX 8.5", 30},
    {27, "NX 7.5", 28},
};

// Version texts that are whole, and prefixes that stand before the version text of a refiled or older part.
constexpr const char* kWholePrefixes[] = {"NX ", "Designcenter "};
constexpr const char* kCutPrefixes[] = {"Unigraphics ", "refile_part ", "Refile Part "};
constexpr std::size_t kCutPrefixLength = 12;

// The version records: a record of this type follows the previous one.
constexpr std::int16_t kNextVersionRecord = 2;

}  // namespace

void SetFileType(VORNUgMemStream* stream, long marker) {
  if (!stream || marker <= 0) return;
  // A marker at offset 1 has no line-end byte before it: not a Windows file.
  char lineEnd = 0;
  if (marker + kLineEndByte >= 0) {
    stream->SetOffsetAt(marker + kLineEndByte);
    stream->ExtractChar(lineEnd);
  }
  stream->SetFileType(lineEnd == kCarriageReturn ? VORNMemStream::kWindows : VORNMemStream::kUnix);
}

void SetUnit(PartIdentity& identity, VORNUgMemStream* stream, long marker) {
  if (!stream) return;
  stream->SetOffsetAt(marker + kUnitCode);
  std::int16_t code = 0;
  stream->ExtractShort(code);
  if (code == kInchUnitCode) {
    identity.inch = 1;
    identity.unitFactor = kInchesPerMetre;
    return;
  }
  identity.inch = 0;
  identity.unitFactor = kMillimetresPerMetre;
  if (code != kMetricUnitCode) {
    VORNWarningEvent::Fire(VORNString("Unknown unit code " + VORNNumberFormat::Int(code) + " at offset " +
                                      VORNNumberFormat::Int(marker + kUnitCode) +
                                      " of the part identity; lengths are read as millimetres."));
  }
}

void ReadUgIIData(VORNUgMemStream& main, const VORNFilePath& path, PartIdentity& identity) {
  main.SetOffsetAt(0);
  // A container keeps the identity block in a stream of its own; a bare part stream holds it itself.
  std::unique_ptr<VORNUgMemStream> ugii = main.GetStream(path, "UGII");
  VORNUgMemStream* in = ugii && ugii->IsStreamValid() ? ugii.get() : &main;

  const long marker = in->search("UGII", false);
  identity.found = marker >= 0;
  if (marker <= 0) return;
  SetFileType(in, marker);
  // The "UGII" stream goes away at the end; the byte order belongs to the part stream.
  main.SetFileType(in->GetFileType());
  SetUnit(identity, in, marker);
  if (identity.versionIndex < 1) {
    in->SetOffsetAt(marker + kRawVersion);
    std::int16_t raw = 0;
    in->ExtractShort(raw);
    identity.rawVersion = raw;
    SetVersionNumber(identity, raw);
  }
}

void SetVersionNumber(PartIdentity& identity, int raw) {
  bool latest = false;
  VORNEnvironment::GetVariable("VORNEnableLatestVersion", latest);
  identity.versionIndex = kUnknownVersion;
  for (const VersionRun& run : kVersionTable) {
    if (raw < run.firstRaw || raw > run.lastRaw) continue;
    if (run.latestOnly && !latest) break;
    identity.versionIndex = run.followsRaw ? run.index + (raw - run.firstRaw) : run.index;
    break;
  }
  if (identity.versionIndex == kUnknownVersion) SetPossibleNextNXVersionStr(identity, raw);
}

void SetPossibleNextNXVersionStr(PartIdentity& identity, int raw) {
  if (raw < kFirstNewerRaw) {
    identity.possibleNextVersionString = VORNString();
    return;
  }
  // Release names are year and month; from raw 62 ("NX2206") two raw versions a year follow, six months apart.
  const long long d = static_cast<long long>(raw) - 62;
  const long long release = d / 2 * 100 + 2206 + 6 * (d % 2);
  identity.possibleNextVersionString = VORNString("NX" + VORNNumberFormat::Int(release));
}

bool ProcessAndSetVersionBytes(PartIdentity& identity, std::string_view text, bool& alreadySet) {
  // The prefixes are ASCII: a text starts with one where its bytes do, and only the text that becomes the version
  // string is decoded.
  bool accepted = false;
  std::size_t start = 0;
  for (const char* prefix : kWholePrefixes) accepted = accepted || text.starts_with(prefix);
  if (!accepted && text.size() > kCutPrefixLength) {
    for (const char* prefix : kCutPrefixes) accepted = accepted || text.starts_with(prefix);
    start = kCutPrefixLength;
  }
  if (!accepted || alreadySet) return accepted;

  std::string version = VORNString::FromUtf8(text.substr(start)).ToAscii('_');
  const auto lastDigit = version.find_last_of("0123456789");
  version.resize(lastDigit == std::string::npos ? 0 : lastDigit + 1);
  identity.versionString = VORNString(version);
  alreadySet = true;
  return true;
}

bool ProcessAndSetVersionString(PartIdentity& identity, const VORNString& text, bool& alreadySet) {
  return ProcessAndSetVersionBytes(identity, text.ToUtf8(), alreadySet);
}

void ReadVersion(VORNUgMemStream& stream, PartIdentity& identity) {
  bool accepted = false;
  std::int16_t type = 0;
  stream.ExtractShort(type);
  do {
    char ignored = 0;
    stream.ExtractChar(ignored);
    std::int32_t n = 0;
    stream.ExtractInt(n);
    // A negative length is damage: it would move backwards over what was read.
    if (n < 0) break;
    if (!accepted) {
      bool set = false;
      accepted = ProcessAndSetVersionBytes(identity, stream.ViewString(n), set);
    } else {
      stream.SetOffsetAt(static_cast<long long>(stream.GetOffset()) + n);
    }
    stream.ExtractShort(type);
  } while (type == kNextVersionRecord && !stream.AtEnd());

  for (const VersionCorrection& c : kCorrections) {
    if (identity.versionIndex == c.index && identity.versionString.StartsWith(c.prefix)) {
      identity.versionIndex = c.corrected;
      break;
    }
  }
}

bool IsUGNXFile(VORNUgMemStream& stream, int& major) {
  stream.SetOffsetAt(0);
  const long position = stream.search("Unigraphics NX", false);
  if (position < 1) return false;
  stream.SetOffsetAt(position + 15);
  char digit = 0;
  stream.ExtractChar(digit);
  VORNNumberFormat::ParseInt(std::string(1, digit), major);
  stream.SetOffsetAt(0);
  return true;
}

}  // namespace vornug
