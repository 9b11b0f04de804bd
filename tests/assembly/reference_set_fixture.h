#pragma once

// Parts with reference sets and faceted bodies, written from the format with the part-file builder: the classes of
// one record-manager section in a fixed order (so that their ids do not depend on the records), the objects numbered
// in that order, and the records of sets, their contents, solid bodies and faceted bodies.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "file/class_names.h"
#include "file/record_cursor.h"
#include "support/part_builder.h"
#include "vornug/reader/data_reader.h"

namespace vornug::test {

// Raw versions 45 to 69 are version indexes 25 to 49.
inline int RawOf(int version) { return version + 20; }

inline std::string NameOf(Kind kind, int version) { return ClassNameOf(kind, version).ToUtf8(); }

// The Parasolid section that the bodies of the fixture name.
inline constexpr int kBodySection = 7;

// Which of the fixture's classes an object belongs to; objects are numbered in this order.
enum class Holder { Body, Set, Contents, Facet, Point, End };

class ReferenceSetPart {
 public:
  ReferenceSetPart(int version, bool compressed) : version_(version), compressed_(compressed) {
    // Ids 1 to 4 go to classes no record uses: a full header from version index 25 on reads a list whose first byte
    // is 1 or 3 as the opening of a value block.
    names_ = {"UNUSED_1", "UNUSED_2", "UNUSED_3", "UNUSED_4"};
    for (const Holder h : {Holder::Body, Holder::Set, Holder::Contents, Holder::Facet, Holder::Point, Holder::End}) {
      names_.push_back(HolderName(h));
    }
    for (const Kind k : {Kind::OneComplexRecordArea, Kind::NAMREC, Kind::ComplexRecordArea, Kind::RSINST,
                         Kind::OmOptDoubleValues, Kind::OmOptStringValue, Kind::OneLinkRecordArea,
                         Kind::FacetJTBodyLOD}) {
      names_.push_back(NameOf(k, version));
    }
    ScratchFile probe(Builder().Build());
    VORNUgDataReader reader(probe.Path(), false);
    reader.SwitchSection(VORNUgDataReader::kRecordManager);
    for (const std::string& name : names_) {
      ids_[name] = static_cast<short>(reader.FindIndexInClassNameArray(VORNString::FromUtf8(name)));
    }
    classCount_ = static_cast<short>(reader.Catalog().ClassCount());
  }

  int version() const { return version_; }
  bool compressed() const { return compressed_; }
  short Id(Kind kind) const { return ids_.at(NameOf(kind, version_)); }
  // One past the last class id.
  short ClassCount() const { return classCount_; }

  // How many records each holder will get, so that object numbers are known before the records are written.
  void Layout(std::map<Holder, int> counts) { counts_ = std::move(counts); }
  int Object(Holder holder, int index) const {
    int n = 0;
    for (const auto& [h, count] : counts_) {
      if (h == holder) return n + index;
      n += count;
    }
    return n + index;
  }
  void Add(Holder holder, Record record) { objects_[holder].push_back(std::move(record)); }

  PartBuilder Builder() const {
    PartBuilder part;
    part.RawVersion(RawOf(version_)).Compressed(compressed_);
    ObjectSection& section = part.Section(kRecordManager);
    for (const std::string& name : names_) {
      std::vector<Record> records;
      for (const auto& [h, list] : objects_) {
        if (HolderName(h) == name) records = list;
      }
      // The last record of a section would have no end of its own.
      if (name == HolderName(Holder::End)) records = {Record().Int(0)};
      section.Class(name, records);
    }
    part.Generic({.id = kBodySection, .parasolid = Bytes(16, 'p')});
    part.Generic({.id = kBodySection + 1, .parasolid = Bytes(16, 'q')});
    return part;
  }

  // The reader of the part, on its record-manager section in the part's mode.
  VORNUgDataReader& Open() {
    file_ = std::make_unique<ScratchFile>(Builder().Build());
    reader_ = std::make_unique<VORNUgDataReader>(file_->Path(), false);
    reader_->SwitchSection(VORNUgDataReader::kRecordManager);
    reader_->GetStream()->SetCompressedFlag(compressed_);
    return *reader_;
  }

  std::string HolderName(Holder h) const {
    switch (h) {
      case Holder::Body: return NameOf(Kind::Solidbody, version_);
      case Holder::Set: return NameOf(version_ < 26 ? Kind::EsBaseReferenceSet : Kind::AssyReferenceSet, version_);
      case Holder::Contents: return NameOf(Kind::AssyReferenceSetContents, version_);
      case Holder::Facet: return NameOf(Kind::FacetJTBody, version_);
      case Holder::Point: return NameOf(Kind::Point, version_);
      case Holder::End: break;
    }
    return "END";
  }

 private:
  int version_;
  bool compressed_;
  std::vector<std::string> names_;
  std::map<std::string, short> ids_;
  short classCount_ = 0;
  std::map<Holder, int> counts_;
  std::map<Holder, std::vector<Record>> objects_;
  std::unique_ptr<ScratchFile> file_;
  std::unique_ptr<VORNUgDataReader> reader_;
};

// The record-area block of a name: the area's header, then the name record's class and its fields.
inline Record& NameArea(Record& r, const ReferenceSetPart& part, const std::string& name) {
  return r.UInt(0).Short(part.Id(Kind::NAMREC)).Char(1).Int(static_cast<std::int32_t>(name.size())).Chars(name).Int(0);
}

// The fields between a set's attributes and its members, each behind its version gates; `u` is the byte that at
// version index 30 decides whether one more byte follows.
inline Record& SetFields(Record& r, int v, std::uint8_t u = 1) {
  r.Short(1).Short(2).Short(3).Short(4);
  if (v < 30) {
    r.Short(5);
  } else {
    r.Int(5);
  }
  if (v < 27) r.Char(6);
  r.Short(7).Short(8);
  if (v > 34) r.Short(9);
  if (v >= 30) {
    r.Char(u);
    if (v != 30 || u != 0) r.Char(10);
  }
  if (v >= 27 && v <= 29) r.Short(11);
  if (v < 27) r.Char(12);
  return r.Char(13);
}

// An empty place of a set's member list: all bits set.
inline Record& EmptyPlace(Record& r, bool compressed) {
  return compressed ? r.Raw({0xFF}) : r.Int(-1);
}

// A reference set named by its one-complex area, with the given members (object numbers).
inline Record SetRecord(const ReferenceSetPart& part, const std::string& name, const std::vector<int>& members,
                        std::uint8_t u = 1) {
  Record r;
  r.Short(0).Short(0).UInt(0).Short(part.Id(Kind::OneComplexRecordArea)).Short(-1);
  NameArea(r, part, name);
  if (part.version() < 26) return r;
  SetFields(r, part.version(), u);
  for (const int m : members) r.Link(m);
  EmptyPlace(r, part.compressed());
  return EmptyPlace(r, part.compressed());
}

inline Record ContentsRecord(const std::vector<int>& entities) {
  Record r;
  r.Char(1).Int(static_cast<std::int32_t>(entities.size()));
  for (const int e : entities) r.Int(e);
  return r;
}

// A solid body of a section, whose attributes link to another object (-1: none).
inline Record BodyRecord(const ReferenceSetPart& part, int section, int link = -1) {
  Record r;
  r.Short(3).Short(0).UInt(0);
  if (link >= 0) r.Short(part.Id(Kind::OneLinkRecordArea));
  r.Short(-1);
  if (link >= 0) r.UInt(0).Link(link);
  r.Short(1).Short(2).Short(3).Short(4);
  if (part.version() < 30) {
    r.Short(7).Short(1).Short(0);
  } else {
    r.UInt(0).Short(7).Short(1);
  }
  return r.UInt(static_cast<std::uint32_t>(section)).Int(42);
}

// A faceted body standing for a solid body, with the face ids of its level of detail.
inline Record FacetRecord(const ReferenceSetPart& part, int body, const std::vector<std::uint32_t>& faces) {
  const int v = part.version();
  Record r;
  r.Short(0).Short(0).UInt(0).Short(part.Id(Kind::OneLinkRecordArea));
  if (v >= 46) r.Short(part.Id(Kind::OmOptStringValue));
  r.Short(-1);
  // The blocks, from the last id to the first.
  if (v >= 46) r.Int(0).Char(1).Text("JT");
  r.UInt(0).Link(body);
  r.Short(1).Short(2).Short(3).Short(4);
  if (v < 30) {
    r.Short(5).Short(1).Short(0);
  } else {
    r.UInt(0).Short(5).Short(1);
  }
  r.Int(0);
  if (v >= 28) r.Short(0).Short(0);
  r.Char(0).Char(0).Char(0).Char(1).Int(1).Short(part.Id(Kind::FacetJTBodyLOD));
  r.Char(1).UInt(static_cast<std::uint32_t>(faces.size()));
  for (const std::uint32_t f : faces) r.UInt(f);
  r.Char(0).Char(0).Char(0);
  for (int i = 0; i < 24; ++i) r.Char(0);
  return r.Int(0).Char(0).Char(0);
}

}  // namespace vornug::test
