/*
 * Implements the formatter's write, which drops text without a stream, and default engine
 * descriptions that derived engines may override.
 */
#include "platform/base/engine.h"

VORNStreamFormatter& VORNStreamFormatter::operator<<(std::string_view text) {
  if (stream_) stream_->Write(text);
  return *this;
}

VORNString Gk_Engine::shortName() const { return GetName(); }

VORNString Gk_Engine::exportExtn() const { return VORNString(); }

VORNString Gk_Engine::fileSelector() const { return VORNString(); }
