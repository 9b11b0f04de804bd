// Datum and curve feature records: the parameters of datum planes and axes, fixed datums, datum coordinate systems
// and curve features, and the names they give the entities they made.

#include <string>
#include <utility>

#include "features/feature_record_reading.h"

namespace vornug {

namespace {

// The least a constraint sub-record takes: its class and one byte of body.
constexpr int kConstraintMinBytes = 2;

// The constraint readers keep no values. Their work is to move the cursor exactly past one body,
// since the next sub-record begins where it ends; a wrong field here shifts everything read later.
void ReadCONSTR_DIST_PARMS(RecordCursor& in) { in.skip(Char, Int, LinkField, Short, Int, Char); }
void ReadCONSTR_ANG_PARMS(RecordCursor& in) { in.skip(Char, Int, LinkField, Short, Int, Char); }
void ReadCONSTR_COIN_PARMS(RecordCursor& in) {
  // The Char needs a skip of its own. Arguments are evaluated before the call, so in one combined
  // call count() would read before the Char was passed.
  in.skip(Char);
  in.skip(FieldRun(Int, in.count()), Short, Short);
}
void ReadCONSTR_CEN_PARMS(RecordCursor& in) {
  in.skip(Char);
  in.skip(FieldRun(LinkField, in.count()), Short);
}
void ReadCONSTR_PERP_PARMS(RecordCursor& in) {
  in.skip(Char);
  in.skip(FieldRun(Int, in.count()), Short);
}
void ReadCONSTR_TGT_PARMS(RecordCursor& in) { in.skip(Char, Int, Int, Short, Char, Int, LinkField, Short); }
void ReadCONSTR_PAR_PARMS(RecordCursor& in) {
  in.skip(Char);
  in.skip(FieldRun(LinkField, in.count()), Short);
}
void ReadCONSTR_FRENET_PARMS(RecordCursor& in) { in.skip(Char, Int, Int, Short, Int, Int, Short, Short, Char); }

// The constraint sub-records by class, tested in this order; any other class has no body.
constexpr std::pair<Kind, void (*)(RecordCursor&)> kConstraints[] = {
    {Kind::CONSTR_DIST_PARMS, ReadCONSTR_DIST_PARMS},     {Kind::CONSTR_ANG_PARMS, ReadCONSTR_ANG_PARMS},
    {Kind::CONSTR_COIN_PARMS, ReadCONSTR_COIN_PARMS},     {Kind::CONSTR_CEN_PARMS, ReadCONSTR_CEN_PARMS},
    {Kind::CONSTR_PERP_PARMS, ReadCONSTR_PERP_PARMS},     {Kind::CONSTR_TGT_PARMS, ReadCONSTR_TGT_PARMS},
    {Kind::CONSTR_PAR_PARMS, ReadCONSTR_PAR_PARMS},       {Kind::CONSTR_FRENET_PARMS, ReadCONSTR_FRENET_PARMS},
};

// A class that matches no row consumes nothing, and the list loop goes on from the same position.
void ReadConstraint(FeatureRecordReading& r, int cls) {
  for (const auto& [kind, read] : kConstraints) {
    if (r.Is(cls, kind)) {
      read(r.in);
      return;
    }
  }
}

// n sub-records; a class id the table lacks leaves the previous class in place.
void ReadConstraintList(FeatureRecordReading& r, int cls) {
  // The exhausted() test ends the loop early when the count promises more sub-records than the
  // stream holds.
  for (int n = r.in.count(kConstraintMinBytes); n > 0 && !r.in.exhausted(); --n) {
    cls = r.ClassChecked(cls);
    ReadConstraint(r, cls);
  }
}

// The run both datum blocks share up to the branch byte; its value.
int ReadDatumBlockHead(FeatureRecordReading& r, bool fixedAxis) {
  RecordCursor& in = r.in;
  in.skip(9 * Int, 10 * Char, Short);
  // For a block that is not a fixed axis, version 30 skips just the run above and gives -1,
  // version 32 skips one more Char and gives -1, and version 33 goes on to the branch byte. A
  // fixed axis goes on in any version.
  if (fixedAxis || r.v > 30) in.skip(Char);
  if (!fixedAxis && r.v < 33) return -1;
  in.skip(Short, Char, Int, Double);
  return in.u8();
}

void ReadDatumBlockBranch(FeatureRecordReading& r) {
  r.in.skip(Int, Short, Char, Int, Double, Short, Short, from(35)(Short), Char, Short, Int, Short, Short,
            from(35)(Short), Char, Short, UInt);
}

void ReadCommonPatternOfDATUM_PARMS(FeatureRecordReading& r) {
  const int f = ReadDatumBlockHead(r, false);
  // A negative value means the block ends with its head: neither a branch nor the closing Char and
  // Short follow.
  if (f < 0) return;
  if (f != 0) {
    ReadDatumBlockBranch(r);
  } else {
    r.in.skip(Char, Short, Short, from(35)(Short), Short, Short, Char, Int, UInt, UInt, Int);
  }
  r.in.skip(Char, Short);
}

void ReadPatternOfDATUM_Axis(FeatureRecordReading& r) {
  // With fixedAxis true the head does not take its -1 exit, so f is the branch byte. The closing
  // Char and Short belong to the nonzero branch alone here, while ReadCommonPatternOfDATUM_PARMS
  // skips them after both.
  const int f = ReadDatumBlockHead(r, true);
  if (f != 0) {
    ReadDatumBlockBranch(r);
    r.in.skip(Char, Short);
  } else {
    r.in.skip(Char, Short, Short, from(35)(Short), Short, Short, Char, Int, Int, Char, Char);
  }
}

// The axis parameters' last byte is the link of the axis entity.
void ReadAxisTail(FeatureRecordReading& r) {
  r.in.skip(from(46)(Char), from(46)(Int), Char);
  r.axisLink = r.in.u8();
  r.axisParameters = true;
}

}  // namespace

// False means that the first class was DATUM_AXIS_PARMS and nothing was read or set. For
// DAXIS_CONSTR_PARMS a short head and the constraint list come before the part that the remaining
// classes start with.
bool ReadDatumAxisParameters(FeatureRecordReading& r, int firstClass) {
  RecordCursor& in = r.in;
  if (r.Is(firstClass, Kind::DATUM_AXIS_PARMS)) return false;
  if (r.Is(firstClass, Kind::DAXIS_CONSTR_PARMS)) {
    in.skip(Char, Short, Int, Char, Char);
    ReadConstraintList(r, firstClass);
  }
  in.skip(Int, Short, 4 * Char, Char, Char, Char, Int);
  ReadCommonPatternOfDATUM_PARMS(r);
  ReadAxisTail(r);
  r.title = "Datum Axis ";
  return true;
}

// Follows the same scheme as ReadDatumAxisParameters with the plane classes, but reads no axis
// tail, so axisLink and axisParameters stay untouched.
bool ReadDatumPlaneParameters(FeatureRecordReading& r, int firstClass) {
  RecordCursor& in = r.in;
  if (r.Is(firstClass, Kind::DATUM_PLANE_PARMS)) return false;
  if (r.Is(firstClass, Kind::DPLANE_CONSTR_PARMS)) {
    in.skip(Char, from(30)(Short), Int, from(32)(Char), Char);
    ReadConstraintList(r, firstClass);
  }
  in.skip(Int, Short, 4 * Char, from(30)(Char), Short, Int, Int, Char);
  ReadCommonPatternOfDATUM_PARMS(r);
  r.title = "Datum Plane ";
  return true;
}

// Acts on its own class alone and reports nothing back; for another class the cursor and the title
// stay as they were.
void ReadAbsoluteDatumPlaneParameters(FeatureRecordReading& r, int firstClass) {
  if (!r.Is(firstClass, Kind::ABS_DPLANE_PARMS)) return;
  r.in.skip(Char, from(30)(Short), Int, Char, from(32)(Char), Int, Short, 4 * Char, from(30)(Char), 12 * Double, Int);
  ReadCommonPatternOfDATUM_PARMS(r);
  r.title = "Fixed Datum Plane ";
}

void ReadAbsoluteDatumAxisParameters(FeatureRecordReading& r, int firstClass) {
  if (!r.Is(firstClass, Kind::ABS_DAXIS_PARMS)) return;
  r.in.skip(Char, Short, Int, Char, Char, Int, Short, 4 * Char, Char, 6 * Double, Int);
  ReadPatternOfDATUM_Axis(r);
  ReadAxisTail(r);
  r.title = "Fixed Datum Axis ";
}

// Passes one Char in any case, then picks the layout by class. The result is false only for a
// DatumCSYSParams record whose trailing class is CachedWaveLinkData.
bool ReadCurveParameters(FeatureRecordReading& r, int firstClass) {
  RecordCursor& in = r.in;
  in.skip(Char);
  if (!r.Is(firstClass, Kind::DatumCSYSParams)) {
    in.skip(from(29)(Short), from(29)(Int), from(32)(Char), Short, Short);
    return true;
  }
  if (r.v == 29) {
    in.skip(Short, Char, Int, Int, Char);
  } else if (r.v > 29) {
    in.skip(Short, Int, Char, Short, Int, from(32)(Char));
  } else {
    in.skip(Char, Short, Int);
  }
  in.skip(Char, Char, from(26)(Char), from(30)(2 * Char));
  const int cls = r.ClassChecked(-1);
  return !(cls >= 0 && r.Is(cls, Kind::CachedWaveLinkData));
}

void NameDatumAxis(FeatureRecordReading& r) {
  // Without axis parameters no byte named the axis entity.
  const int id = r.axisParameters ? r.ExternalId(r.axisLink) : -1;
  // Only an uncompressed stream has these two fields before the number.
  if (!r.in.compressed()) r.in.skip(Char, Short);
  const int n = r.in.i16();
  r.name = NumberedName(r.title, n, r.name);
  if (id != -1) r.Register(id, r.name);
}

void NameInTail(FeatureRecordReading& r, int number) {
  RecordCursor& in = r.in;
  const FeatureType type = r.featureType;
  if (r.v >= 29 && (type == FeatureType::DatumPlane || type == FeatureType::AbsoluteDatumPlane)) {
    // The title was set by the plane parameter readers and the number comes from the caller; the
    // other two branches read their number from the stream.
    r.name = NumberedName(r.title, number, r.name);
  } else if (r.v >= 35 && type == FeatureType::Point) {
    // The run ahead of the number depends on the encoding: ten ulong values when compressed,
    // eleven doubles when not.
    if (in.compressed()) {
      for (int i = 0; i < 10; ++i) in.ulong();
    } else {
      in.skip(11 * Double);
    }
    in.skip(Char, from(46)(Char), from(46)(Int));
    const int p = in.i32();
    static const VORNString kPointTitle("POINT");
    r.name = NumberedName(kPointTitle, p, r.name);
  } else if (r.v >= 29 && type == FeatureType::DatumCsys) {
    in.skip(3 * Int);
    // The links come in the order X-Y, Y-Z, X-Z plane and must be read before the datum block that
    // follows them.
    const int a = r.IntLinkId();
    const int b = r.IntLinkId();
    const int c = r.IntLinkId();
    in.skip(from(30)(Int), from(30)(Char), from(34)(Int), from(34)(Char), 4 * Char);
    ReadCommonPatternOfDATUM_PARMS(r);
    in.skip(Int, from(46)(Char), from(46)(Int));
    const int q = in.i32();
    static const VORNString kCsysTitle("Datum Coordinate System ");
    static const VORNString kPlaneSuffixes[] = {VORNString(" | X-Y Plane"), VORNString(" | Y-Z Plane"),
                                                VORNString(" | X-Z Plane")};
    r.name = NumberedName(kCsysTitle, q, r.name);
    // The three planes and the system's own id.
    r.Named().reserve(r.Named().size() + 4);
    const std::pair<int, const VORNString&> planes[] = {{a, kPlaneSuffixes[0]}, {b, kPlaneSuffixes[1]},
                                                        {c, kPlaneSuffixes[2]}};
    for (const auto& [id, suffix] : planes) {
      // This plane has no entity to name, so it is neither registered nor added as a default
      // workplane; the remaining planes are still handled.
      if (id == -1) continue;
      // The plane's name takes its room once.
      std::u16string plane;
      plane.reserve(r.name.Utf16().size() + suffix.Utf16().size());
      plane += r.name.Utf16();
      plane += suffix.Utf16();
      // If r.name were "CS 1", the first plane would be registered as "CS 1 | X-Y Plane".
      r.Register(id, VORNString(std::move(plane)));
      r.context.AddDefaultWorkplaneID(id);
    }
  }
}

}  // namespace vornug
