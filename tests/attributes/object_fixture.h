#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "file/class_names.h"
#include "file/record_cursor.h"
#include "support/part_builder.h"
#include "file/mem_stream.h"

namespace vornug::testing {

// The objects of one section, written with the part-file builder's records and laid out one after another in a
// stream, with a class table whose ids bear the names of the kinds at the fixture's version. Objects are numbered
// from 0 in the order they are added; links in their records are relative to their own number when compressed.
class ObjectFixture final : public ObjectCatalog {
 public:
  // Ids 1 to 4 are taken by classes no record uses: a full header from version index 25 on would read a main list
  // whose first byte is 1 or 3 as the opening of a value block.
  ObjectFixture(int version, bool compressed) : version_(version), compressed_(compressed) {
    classes_ = {"", "UNUSED_1", "UNUSED_2", "UNUSED_3", "UNUSED_4"};
  }

  // The id of a class, added to the class table on first use.
  short ClassId(const std::string& name) {
    for (std::size_t i = 1; i < classes_.size(); ++i) {
      if (classes_[i] == name) return static_cast<short>(i);
    }
    classes_.push_back(name);
    return static_cast<short>(classes_.size() - 1);
  }
  short ClassId(Kind kind) { return ClassId(ClassNameOf(kind, version_).ToUtf8()); }

  int Add(const std::string& className, test::Record record) {
    ClassId(className);
    objects_.push_back({className, std::move(record)});
    built_ = false;
    return static_cast<int>(objects_.size() - 1);
  }
  int Add(Kind kind, test::Record record) { return Add(ClassNameOf(kind, version_).ToUtf8(), std::move(record)); }

  // A cursor at the start of an object, bounded by its end, as the class walk gives it.
  RecordCursor& At(int object) {
    Build();
    long start = 0;
    long end = -1;
    ObjectBounds(object, start, end);
    stream_->SetOffsetAt(start);
    cursor_ = std::make_unique<RecordCursor>(*stream_, version_, this, object, end,
                                             VORNString(objects_[static_cast<std::size_t>(object)].className));
    return *cursor_;
  }

  int version() const { return version_; }
  bool compressed() const { return compressed_; }

  int ObjectCount() const override { return static_cast<int>(objects_.size()); }
  int LinkCount() const override { return ObjectCount(); }
  bool IsOfKind(int n, Kind kind) const override {
    const VORNString name = ClassNameOf(kind, version_);
    return n >= 0 && n < ObjectCount() && !name.IsEmpty() && VORNString(objects_[n].className) == name;
  }
  VORNReferenceCount* EntityAt(int) const override { return nullptr; }
  int ClassCount() const override { return static_cast<int>(classes_.size()); }
  bool ClassIs(int id, Kind kind) const override {
    const VORNString name = ClassNameOf(kind, version_);
    return !name.IsEmpty() && ClassName(id) == name;
  }
  VORNString ClassName(int id) const override {
    return id >= 1 && id < ClassCount() ? VORNString(classes_[id]) : VORNString();
  }
  VORNString ClassNameOfObject(int n) const override {
    return n >= 0 && n < ObjectCount() ? VORNString(objects_[n].className) : VORNString();
  }
  bool ObjectBounds(int n, long& start, long& end) const override {
    if (n < 0 || n >= ObjectCount() || !built_) return false;
    start = starts_[n];
    end = n + 1 < ObjectCount() ? starts_[n + 1] : static_cast<long>(bytes_.size());
    return true;
  }

 private:
  struct Object {
    std::string className;
    test::Record record;
  };

  void Build() {
    if (built_) return;
    bytes_.clear();
    starts_.clear();
    for (std::size_t n = 0; n < objects_.size(); ++n) {
      starts_.push_back(static_cast<long>(bytes_.size()));
      const test::Bytes b = objects_[n].record.Encode(test::Encoding{true, compressed_}, static_cast<int>(n));
      bytes_.insert(bytes_.end(), b.begin(), b.end());
    }
    stream_ = std::make_unique<VORNUgMemStream>(bytes_);
    stream_->SetCompressedFlag(compressed_);
    built_ = true;
  }

  int version_;
  bool compressed_;
  std::vector<std::string> classes_;
  std::vector<Object> objects_;
  bool built_ = false;
  test::Bytes bytes_;
  std::vector<long> starts_;
  std::unique_ptr<VORNUgMemStream> stream_;
  std::unique_ptr<RecordCursor> cursor_;
};

// The short object header: revision, a Short, an unsigned long, the class ids and the end marker.
inline test::Record& ShortHeader(test::Record& r, std::initializer_list<short> ids, short revision = 0) {
  r.Short(revision).Short(0).UInt(0);
  for (short id : ids) r.Short(id);
  return r.Short(-1);
}

// The full object header without leading optional values: revision, a Short, an unsigned long, the class ids and
// the end marker.
inline test::Record& Header(test::Record& r, std::initializer_list<short> ids) { return ShortHeader(r, ids); }

}  // namespace vornug::testing
