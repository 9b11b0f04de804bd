#pragma once

#include <functional>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/result.h"
#include "platform/document/identifier.h"
#include "platform/document/representation.h"

class VORNDocument;

// Base of the framework's boundary-representation exporters: an exporter representation that knows the document it
// exports.
class VORN_PLATFORM_API VORNBRepExporter : public VORNExportRepresentation {
 public:
  // The type name under which such an exporter reports its bodies.
  static constexpr const char* VORNBRepTypeBody = "VORNBRepBody";

  explicit VORNBRepExporter(VORNDocument* document = nullptr) : document_(document) {}
  VORNDocument* GetDocument() const { return document_; }

 private:
  VORNDocument* document_;
};

// The event that announces which entity a source entity became in an exporter's output; the framework's
// representation linker listens to it. Listeners are called in the order they were added.
class VORN_PLATFORM_API VORNEndProcessEntityEvent {
 public:
  using Listener = std::function<void(VORNResult, const VORNIdentifier& source, const VORNIdentifier& target)>;

  static void Fire(VORNResult result, const VORNIdentifier& source, const VORNIdentifier& target, bool, bool);
  // Returns a number that RemoveListener takes.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};
