#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "file/class_names.h"
#include "support/part_builder.h"
#include "file/record_cursor.h"
#include "file/mem_stream.h"

namespace vornug::testing {

// Object bytes as the part-file builder writes them: plain little-endian values, or the compact forms of a
// compressed section. Doubles of `doubles` are all 1 in a compressed section, to keep expectations short.
class AreaBytes {
 public:
  explicit AreaBytes(bool compressed = false) : compressed_(compressed) {}

  AreaBytes& i32(std::int32_t v) { return add(record_.Int(v)); }
  AreaBytes& i16(std::int16_t v) { return add(record_.Short(v)); }
  AreaBytes& u32(std::uint32_t v) { return add(record_.UInt(v)); }
  AreaBytes& u8(std::uint8_t v) { return add(record_.Char(v)); }
  AreaBytes& f64(double v) { return add(record_.Double(v)); }
  // A length-prefixed text.
  AreaBytes& text(const std::string& s) { return add(record_.Text(s)); }
  AreaBytes& chars(const std::string& s) { return add(record_.Chars(s)); }
  AreaBytes& doubles(int n, double first = 1.0) {
    for (int i = 0; i < n; ++i) f64(compressed_ ? 1.0 : first + i);
    return *this;
  }
  AreaBytes& zeros(int n) {
    for (int i = 0; i < n; ++i) u8(0);
    return *this;
  }
  AreaBytes& ints(int n, std::int32_t first = 1) {
    for (int i = 0; i < n; ++i) i32(first + i);
    return *this;
  }

  bool compressed() const { return compressed_; }
  std::vector<std::uint8_t> bytes() const { return record_.Encode(test::Encoding{true, compressed_}, 0); }
  std::size_t size() const { return bytes().size(); }

 private:
  AreaBytes& add(test::Record&) { return *this; }

  bool compressed_;
  test::Record record_;
};

// A section as the readers see it: a class table whose ids bear the names of the kinds at the file's version,
// objects of given kinds, value lists and object places.
class FakeSection : public ObjectCatalog {
 public:
  explicit FakeSection(int version) : version_(version) { names_.push_back({}); }

  // The id of a new class of the kind (ids start at 1).
  short Add(Kind kind) { return AddNamed(ClassNameOf(kind, version_)); }
  short AddNamed(const VORNString& name) {
    names_.push_back(name);
    return static_cast<short>(names_.size() - 1);
  }
  void SetObjectKind(int object, Kind kind) { objects_[object] = kind; }
  void SetObjectCount(int n) { objectCount_ = n; }
  void SetValue(int object, int index, int kind, const VORNString& text) {
    values_[{object, index, kind}] = text;
    valueBytes_[{object, index, kind}] = text.ToUtf8();
    // The whole list holds the value at its index; the values not set are empty.
    std::vector<std::string>& list = valueLists_[{object, kind == 5 ? 5 : 6}];
    if (index >= 0 && static_cast<std::size_t>(index) >= list.size()) list.resize(static_cast<std::size_t>(index) + 1);
    if (index >= 0) list[static_cast<std::size_t>(index)] = text.ToUtf8();
  }
  void SetBounds(int object, long start, long end) { bounds_[object] = {start, end}; }
  // Where the bytes under test hold the value lists that SetValue gives, after the objects.
  void SetValuesStart(long start) { valuesStart_ = start; }
  // Lets the readers keep what they learn of the class ids, as the reader's catalog does.
  void KeepAnswers() { keepAnswers_ = true; }

  int ObjectCount() const override { return objectCount_; }
  int LinkCount() const override { return objectCount_; }
  bool IsOfKind(int objectNumber, Kind kind) const override {
    auto it = objects_.find(objectNumber);
    if (it == objects_.end()) return false;
    const VORNString name = ClassNameOf(kind, version_);
    return !name.IsEmpty() && ClassNameOf(it->second, version_) == name;
  }
  VORNReferenceCount* EntityAt(int) const override { return nullptr; }
  int ClassCount() const override { return static_cast<int>(names_.size()); }
  bool ClassIs(int id, Kind kind) const override {
    const VORNString name = ClassNameOf(kind, version_);
    return id >= 1 && id < ClassCount() && !name.IsEmpty() && names_[id] == name;
  }
  VORNString ClassName(int id) const override { return id >= 1 && id < ClassCount() ? names_[id] : VORNString(); }
  // The class of an object is the first id that bears its kind's name; -1 when the table has none.
  int ClassIdOfObject(int objectNumber) const override {
    auto it = objects_.find(objectNumber);
    return it == objects_.end() ? -1 : ClassIdOf(it->second);
  }
  // Held, as the reader's catalog holds its names, so that the readers take the way they take on real files.
  const VORNString* HeldClassName(int id) const override { return id >= 1 && id < ClassCount() ? &names_[id] : nullptr; }
  bool AttributeValue(int object, int index, int kind, VORNString& value) const override {
    auto it = values_.find({object, index, kind});
    if (it == values_.end()) return false;
    value = it->second;
    return true;
  }
  bool AttributeValueBytes(int object, int index, int kind, std::string_view& value) const override {
    auto it = valueBytes_.find({object, index, kind});
    if (it == valueBytes_.end()) return false;
    value = it->second;
    return true;
  }
  std::span<const std::string> AttributeValueList(int object, int kind) const override {
    auto it = valueLists_.find({object, kind == 5 ? 5 : 6});
    if (it == valueLists_.end()) return {};
    return it->second;
  }
  long AttributeValuesStart(int) const override { return valuesStart_; }
  bool ObjectBounds(int object, long& start, long& end) const override {
    auto it = bounds_.find(object);
    if (it == bounds_.end()) return false;
    start = it->second.first;
    end = it->second.second;
    return true;
  }

  std::span<std::uint8_t> ClassAnswers(ClassQuestion question) const override {
    if (!keepAnswers_) return {};
    std::vector<std::uint8_t>& answers = answers_[static_cast<std::size_t>(question)];
    if (answers.empty()) answers.assign(static_cast<std::size_t>(ClassCount()), 0);
    return answers;
  }

  int version() const { return version_; }

 private:
  int version_;
  bool keepAnswers_ = false;
  mutable std::array<std::vector<std::uint8_t>, static_cast<std::size_t>(ClassQuestion::Count)> answers_;
  int objectCount_ = 1000;
  std::vector<VORNString> names_;
  std::map<int, Kind> objects_;
  std::map<std::tuple<int, int, int>, VORNString> values_;
  std::map<std::tuple<int, int, int>, std::string> valueBytes_;
  std::map<std::pair<int, int>, std::vector<std::string>> valueLists_;
  std::map<int, std::pair<long, long>> bounds_;
  long valuesStart_ = -1;
};

// A cursor over the bytes for object `object` of the section, bounded by the object's end: the bytes' end unless
// another is given (the bytes after it belong to the next object).
struct Reading {
  Reading(const AreaBytes& bytes, const FakeSection& section, int object = 100, long end = -1)
      : stream(std::make_unique<VORNUgMemStream>(bytes.bytes())) {
    stream->SetCompressedFlag(bytes.compressed());
    cursor = std::make_unique<RecordCursor>(*stream, section.version(), &section, object,
                                            end >= 0 ? end : static_cast<long>(bytes.size()));
  }
  RecordCursor& in() { return *cursor; }
  std::unique_ptr<VORNUgMemStream> stream;
  std::unique_ptr<RecordCursor> cursor;
};

}  // namespace vornug::testing
