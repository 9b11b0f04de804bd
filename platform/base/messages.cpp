/*
 * Passes each message with its level to one process-wide sink, a function-local static that is
 * constructed at its first use, even during static initialization.
 */
#include "platform/base/messages.h"

namespace {

VORNMessages::Sink& CurrentSink() {
  static VORNMessages::Sink sink;
  return sink;
}

}  // namespace

void VORNMessages::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void VORNMessages::Error(const std::string& text) {
  if (CurrentSink()) CurrentSink()(Level::kError, text);
}

void VORNMessages::Information(const std::string& text) {
  if (CurrentSink()) CurrentSink()(Level::kInformation, text);
}
