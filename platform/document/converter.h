#pragma once

#include <memory>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/options.h"
#include "platform/base/result.h"
#include "platform/base/string.h"
#include "platform/document/representation.h"

class VORNDocument;

// A set of named options, walked in the order they were added.
class VORN_PLATFORM_API VORNOptions {
 public:
  // A name given again replaces the value of the option already there.
  VORNOption& Add(const VORNString& name, const VORNOption::Value& value);
  VORNOption* Find(const VORNString& name) const;
  std::size_t Count() const { return options_.size(); }
  // The option at the place it was added in; null past the end.
  const VORNOption* At(std::size_t i) const { return i < options_.size() ? options_[i].get() : nullptr; }

  void InitEnumeration() { next_ = 0; }
  // False when the walk is over.
  bool GetNext(VORNOption*& option);

 private:
  std::vector<std::unique_ptr<VORNOption>> options_;
  std::size_t next_ = 0;
};

// The translation context: the options of the whole translation, the representations it asks documents for, and,
// when an assembly is translated, the context of that assembly with its input document.
class VORN_PLATFORM_API VORNConverter {
 public:
  VORNOptions* GetOptions() { return &options_; }
  VORNResult GetRepresentations(VORNRepTypes& types) const {
    types = representations_;
    return kVORNSuccess;
  }
  void SetRepresentations(VORNRepTypes types) { representations_ = std::move(types); }

  // Null outside an assembly translation.
  VORNConverter* GetAssemblyContext() const { return assemblyContext_; }
  void SetAssemblyContext(VORNConverter* context) { assemblyContext_ = context; }
  VORNDocument* GetInputDocument() const { return inputDocument_; }
  void SetInputDocument(VORNDocument* document) { inputDocument_ = document; }

 private:
  VORNOptions options_;
  VORNRepTypes representations_;
  VORNConverter* assemblyContext_ = nullptr;
  VORNDocument* inputDocument_ = nullptr;
};
