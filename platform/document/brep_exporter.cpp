#include "platform/document/brep_exporter.h"

#include <map>

namespace {

std::map<int, VORNEndProcessEntityEvent::Listener>& Listeners() {
  static std::map<int, VORNEndProcessEntityEvent::Listener> listeners;
  return listeners;
}

}  // namespace

void VORNEndProcessEntityEvent::Fire(VORNResult result, const VORNIdentifier& source, const VORNIdentifier& target,
                                     bool, bool) {
  for (const auto& [id, listener] : Listeners()) listener(result, source, target);
}

int VORNEndProcessEntityEvent::AddListener(Listener listener) {
  static int next = 0;
  Listeners()[++next] = std::move(listener);
  return next;
}

void VORNEndProcessEntityEvent::RemoveListener(int id) { Listeners().erase(id); }
