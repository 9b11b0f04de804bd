#pragma once

#include <string_view>

#include "platform/base/file_path.h"
#include "platform/base/string.h"

class VORNUgMemStream;

namespace vornug {

// What the identity block after the marker "UGII" and the version records tell of a part: its NX release and its
// length unit. The byte order is not kept here: it is the main stream's file type.
struct PartIdentity {
  // The marker "UGII" was found.
  bool found = false;
  // The release number as the file stores it; -1 until it is read.
  int rawVersion = -1;
  // The version index every version gate is written against; -1 for a release the reader does not know.
  int versionIndex = -1;
  // 1 for a part in inches, 0 for a metric part.
  int inch = 0;
  // File length units per metre: 1000.0 for millimetres, 1 / 0.0254 for inches.
  double unitFactor = 1000.0;
  // The NX version text ("NX 12.0.1"), cut after its last digit.
  VORNString versionString;
  // A guessed release name for a file newer than the version table; empty otherwise.
  VORNString possibleNextVersionString;
};

// Unit codes of the identity block.
inline constexpr int kMetricUnitCode = 1;
inline constexpr int kInchUnitCode = 2;
inline constexpr double kMillimetresPerMetre = 1000.0;
inline constexpr double kInchesPerMetre = 1.0 / 0.0254;

// Reads the identity block from the container's "UGII" stream, or from `main` when the container has none: sets the
// byte order on `main`, and the unit and, unless the index is already known, the raw version and its index.
void ReadUgIIData(VORNUgMemStream& main, const VORNFilePath& path, PartIdentity& identity);

// Maps a raw version to the version index ("VORNEnableLatestVersion" admits the newest release); a release without
// an index gets its possible next version string.
void SetVersionNumber(PartIdentity& identity, int raw);
// The release name a file of a raw version beyond the version table probably comes from ("NX2606" for 70); empty
// for an older raw version, which is simply unknown.
void SetPossibleNextNXVersionStr(PartIdentity& identity, int raw);

// Reads the version records at the stream's position and takes the first version text they hold; then lets the
// text correct the index of the two releases that share a raw version with their predecessor.
void ReadVersion(VORNUgMemStream& stream, PartIdentity& identity);
// Whether `text` is a version text. Unless `alreadySet`, an accepted text becomes the version string (without the
// prefix of a refiled part, cut after its last digit) and sets `alreadySet`.
bool ProcessAndSetVersionString(PartIdentity& identity, const VORNString& text, bool& alreadySet);
// The same for a text as its UTF-8 bytes.
bool ProcessAndSetVersionBytes(PartIdentity& identity, std::string_view text, bool& alreadySet);

// The byte-order and unit steps of ReadUgIIData for the marker at `marker`; a null stream is left alone.
void SetFileType(VORNUgMemStream* stream, long marker);
void SetUnit(PartIdentity& identity, VORNUgMemStream* stream, long marker);

// Whether the stream names an "Unigraphics NX" release; `major` gets the digit that follows the name.
bool IsUGNXFile(VORNUgMemStream& stream, int& major);

}  // namespace vornug
