// Hole and thread feature records: the hole package and hole parameters, the thread of a hole package and the
// symbolic thread. Sizes are expressions: a record keeps their ids, in the order the hole builder reads them.

#include "features/feature_record_reading.h"

namespace vornug {

namespace {

// The least an entity-feature-map entry takes: its class and a link.
constexpr int kEntryMinBytes = 2;
// Entries of a symbolic thread's list; more ends its restore.
constexpr int kMaxThreadEntries = 10;

// The same head opens the package's parameters and the hole's own, so a change here moves the
// cursor for both.
void ReadFeatureParms(RecordCursor& in) { in.skip(Char, from(30)(Short), from(29)(Int), from(32)(Char)); }

// The expression links of a hole, by the record's type.
int HoleLinkCount(FeatureType type) {
  // The counts fit the ids MakeHole reads: nine reach index 8, the angle of a simple hole, ten
  // reach index 9 for a tapered one, and eleven reach index 10 for the other two.
  switch (type) {
    case FeatureType::SimpleHole:
    case FeatureType::HolePackage: return 9;
    case FeatureType::CsunkHole:
    case FeatureType::CboreHole: return 11;
    case FeatureType::TaperHole: return 10;
    default: return 18;
  }
}

void ReadThreadDepthLinkAndThreadSize(FeatureRecordReading& r) {
  auto& hole = r.Hole();
  if (r.v >= 32) {
    // An empty text leaves the profile as it was; the text is still read, so the cursor moves on.
    if (VORNString profile = r.TextField(); !profile.IsEmpty()) hole.threadProfile = profile;
  }
  hole.threadDepthId = r.IntLinkId();
  if (VORNString size = r.TextField(); !size.IsEmpty()) hole.threadSize = size;
}

void ReadPitchAndMajorDiameterLinks(FeatureRecordReading& r) {
  auto& hole = r.Hole();
  // The order of the pointers is the order of the links in the record, so it must not be
  // rearranged.
  int* const fields[] = {&hole.threadPitchId, &hole.threadExtraId, &hole.majorDiameterId, &hole.minorDiameterId,
                         &hole.shaftSizeId};
  for (int* field : fields) {
    // A link of -1 is consumed but leaves its field untouched.
    if (const int link = r.in.i32(); link != -1) *field = r.ExternalId(link);
  }
  for (int i = 0; i < 2; ++i) {
    // Kept as raw links; the hole builder turns them into faces later with FaceOfReference.
    if (const int link = r.in.link().index(); link != -1) hole.faceReferences.push_back(link);
  }
}

// Eight thread values: the fourth is the direction when it is 1 or 2.
void ReadThreadValues(FeatureRecordReading& r, bool polarity) {
  std::int32_t x[8] = {};
  // All eight are read although at most two are used, since the fields after them depend on the
  // cursor's place.
  for (std::int32_t& value : x) value = r.in.i32();
  // Only the parity counts: 4 gives 1, 3 gives 0.
  if (polarity) r.Hole().threadPolarity = x[0] % 2 == 0 ? 1 : 0;
  // Any other value leaves the direction as it is.
  if (x[3] == 1 || x[3] == 2) r.Hole().threadDirection = x[3];
}

void ReadModlFeatureEntityFeatureMap(FeatureRecordReading& r) {
  r.in.skip(from(44)(Int), from(44)(Char));
  const int link = r.in.link().index();
  // The link goes into both lists: the builder takes covered records from the second, because the
  // first also receives other ids.
  r.RecordInts().push_back(link);
  r.CoveredRecords().push_back(link);
  r.in.skip(Int, Int, from(29)(Int), Char);
}

// Returns the class tested next: the package's own parameter class.
int ReadModlFeatureHolePackageParms(FeatureRecordReading& r) {
  RecordCursor& in = r.in;
  if (r.v > 25) {
    ReadFeatureParms(in);
    in.skip(Int);
    if (in.u8() == 1) {
      // The loop also ends when the cursor is exhausted, so a count too large for the record does
      // not keep it running.
      for (int n = in.count(kEntryMinBytes); n > 0 && !in.exhausted(); --n) {
        if (r.Is(r.ClassUnchecked(), Kind::ModlFeatureEntityFeatureMap)) ReadModlFeatureEntityFeatureMap(r);
      }
    }
  }
  const int cls = r.ClassUnchecked();
  // The builder appends this name to the names of the features the package covers.
  r.Hole().name = r.name;
  return cls;
}

void ReadModlFeatureHoleRelif(RecordCursor& in) { in.skip(Char, 3 * Int); }
void ReadModlFeatureHoleChamfer(RecordCursor& in) { in.skip(Char, from(30)(3 * Double), 2 * Int); }

void ReadSimpleHoleParms(FeatureRecordReading& r) {
  RecordCursor& in = r.in;
  if (r.v <= 25) return;
  ReadFeatureParms(in);
  in.skip(from(28)(Double), LinkField);
  // The class is read whether or not it matches; only a match has fields to skip.
  if (r.Is(r.ClassUnchecked(), Kind::ModlFeatureHoleRelief)) ReadModlFeatureHoleRelif(in);
  for (int i = 0; i < 3; ++i) {
    if (r.Is(r.ClassUnchecked(), Kind::ModlFeatureHoleChamfer)) ReadModlFeatureHoleChamfer(in);
  }
  if (in.u8() == 4) in.textView();
  in.skip(4 * Int, from(37)(Int), Char, Char, from(28)(Char), from(37)(Char));
  if (r.v >= 33 && r.v <= 36) in.skip(Int);
  // Room for the links and the child feature that may follow them, taken once.
  const int links = HoleLinkCount(r.featureType);
  r.RecordInts().reserve(r.RecordInts().size() + static_cast<std::size_t>(links) + 1);
  // MakeHole picks these ids by index, so their order and number must stay as read.
  for (int n = links; n > 0; --n) r.RecordInts().push_back(r.LinkId());
  if (r.featureType != FeatureType::SimpleHole) return;
  in.skip(9 * Int, 3 * Char);
  if (in.u8() != 1) return;
  in.skip(Int);
  if (r.Is(r.ClassUnchecked(), Kind::CHILD_FEATURE)) {
    const int link = in.link().index();
    // Lands at index 9, behind the nine links of a simple hole, for which MakeHole reads no
    // further than index 8.
    r.RecordInts().push_back(link);
    r.ChildFeatures().push_back(link);
  }
}

bool IsHoleParameterClass(FeatureRecordReading& r, int cls) {
  return r.Is(cls, Kind::SimpleHoleParms) || r.Is(cls, Kind::CBoreHoleParms) || r.Is(cls, Kind::CSunkHoleParms) ||
         r.Is(cls, Kind::TaperHoleParms);
}

// Up to version 28 the pitch links come before the first text and the depth and size after the
// second; later versions read depth and size first and the pitch links straight after.
void ReadSymbThdParms(FeatureRecordReading& r) {
  RecordCursor& in = r.in;
  const int sv = r.v;
  if (sv <= 25) return;
  in.skip(Char);
  if (sv <= 28) {
    in.skip(3 * Double);
    ReadPitchAndMajorDiameterLinks(r);
  } else if (sv == 29) {
    in.skip(Int, 3 * Double);
  } else {
    in.skip(Short, Short, 3 * Int, 3 * Double);
  }
  r.TextField();
  if (sv > 28) {
    ReadThreadDepthLinkAndThreadSize(r);
    ReadPitchAndMajorDiameterLinks(r);
  }
  in.skip(Char);
  r.TextField();
  if (sv <= 28) ReadThreadDepthLinkAndThreadSize(r);
  if (sv <= 29) {
    in.skip(Short, Short);
    if (sv == 29) in.skip(Int, Int);
  } else {
    if (sv >= 38) {
      in.skip(Int);
      r.TextField();
      in.skip(Char);
    }
    in.skip(from(45)(3 * Int));
    if (sv >= 49) r.TextField();
  }
  // Polarity is not taken from this layout, so the field keeps its value.
  ReadThreadValues(r, false);
  if (sv < 29 || sv > 37) in.skip(2 * Int);
  if (in.u8() != 1) return;
  in.skip(from(30)(Char), from(31)(Char), from(38)(Char), from(39)(Char));
  if (r.Is(r.ClassUnchecked(), Kind::ModlFeatureHoleStandard)) {
    r.Hole().threadStandardId = r.IntLinkId();
    r.Hole().threadCalloutId = r.IntLinkId();
  }
}

}  // namespace

// The caller has already read the first class. A package's reader returns the class that follows
// it, so hole parameters are recognised both behind a package and on their own.
void ReadHolePackageAndHoleParameters(FeatureRecordReading& r, int firstClass) {
  int cls = firstClass;
  if (r.Is(cls, Kind::ModlFeatureHolePackageParms)) cls = ReadModlFeatureHolePackageParms(r);
  if (IsHoleParameterClass(r, cls)) ReadSimpleHoleParms(r);
}

void ReadHolePackageThread(FeatureRecordReading& r) {
  if (r.Is(r.ClassUnchecked(), Kind::SymbThdParms)) ReadSymbThdParms(r);
}

bool ReadSymbolicThread(FeatureRecordReading& r) {
  RecordCursor& in = r.in;
  const int sv = r.v;
  auto& hole = r.Hole();
  in.skip(Char);
  if (sv != 28) {
    if (in.i16() != -1) {
      in.skip(Short, Short, 5 * Int);
    } else {
      // Reads at most five values and stops after the first zero, which is consumed too.
      for (int i = 0; i < 5 && !in.exhausted(); ++i) {
        if (in.i32() == 0) break;
      }
    }
    if (sv != 30 && sv != 31) in.skip(Char);
  }
  in.skip(3 * Double);
  if (sv >= 30) {
    // Unlike the package's thread, an empty text here overwrites the field.
    hole.threadProfile = r.TextField();
    hole.threadDepthId = r.IntLinkId();
    hole.threadSize = r.TextField();
  } else if (sv != 28) {
    hole.threadDepthId = r.IntLinkId();
    hole.threadSize = r.TextField();
  }
  ReadPitchAndMajorDiameterLinks(r);
  if (sv == 28) hole.threadProfile = r.TextField();
  in.skip(Char);
  const int n = in.i32();
  int entries = 1;
  if (sv == 28 || sv >= 38) {
    // The number counts entries only in version 28 and from 38 on. There 11 or -1 ends the restore
    // with false; in version 31 a 5 is read and ignored, and one entry is skipped.
    if (n > kMaxThreadEntries || n < 0) return false;
    entries = n;
  }
  for (int i = 0; i < entries && !in.exhausted(); ++i) in.skip(Short, 7 * Double, Char, 4 * Int, from(45)(Int));
  r.TextField();
  if (sv == 28) {
    hole.threadDepthId = r.IntLinkId();
    hole.threadSize = r.TextField();
    in.skip(Short);
  } else if (sv >= 38) {
    in.skip(Int);
    r.TextField();
    r.TextField();
    in.skip(from(45)(3 * Int));
    if (sv >= 49) r.TextField();
  }
  ReadThreadValues(r, true);
  return true;
}

}  // namespace vornug
