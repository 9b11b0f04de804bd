#include "file/class_names.h"

#include <array>
#include <cstddef>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "vornug/file/version_specific.h"

namespace vornug {

namespace {

constexpr int kLowestIndex = std::numeric_limits<int>::min();

struct Step {
  int from = kLowestIndex;
  const char* name = nullptr;
};

// A kind's names over the version indices; unused steps have no name. A drafting kind keeps its first name unless the
// drafting PMI switch is on.
struct History {
  std::array<Step, 4> steps;
  bool drafting = false;
};

constexpr History kHistories[] = {
    {},  // Kind::None
#define VORN_CLASS_NAME(getter, kind, form, drafting, ...) {{{__VA_ARGS__}}, drafting},
#include "vornug/file/class_name_table.inc"
#undef VORN_CLASS_NAME
};

static_assert(std::size(kHistories) == static_cast<std::size_t>(Kind::Count));
static_assert(static_cast<std::size_t>(Kind::Count) - 1 == 551, "the table holds 551 kinds");

// The switch is read when the object is made, so asking for the object first gives the answer its getters give.
bool DraftingPmiOn() {
  VORNUGVersionSpecific::Instance();
  return VORNUGVersionSpecific::g_enableDraftingPMI == 1;
}

std::string_view NameAt(Kind kind, int version) {
  const auto k = static_cast<std::size_t>(kind);
  if (k == 0 || k >= std::size(kHistories)) return {};
  const History& history = kHistories[k];
  std::string_view name;
  for (const Step& step : history.steps) {
    if (!step.name || version < step.from) break;
    if (history.drafting && &step != &history.steps.front() && !DraftingPmiOn()) break;
    name = step.name;
  }
  return name;
}

bool SameText(const std::u16string& text, std::string_view ascii) {
  if (text.size() != ascii.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != static_cast<unsigned char>(ascii[i])) return false;
  }
  return true;
}

// Every name that some kind bears at some index, with the kinds that bear it, in the order of `Kind`.
const std::unordered_map<std::u16string, std::vector<Kind>>& KindsByAnyName() {
  static const auto map = [] {
    std::unordered_map<std::u16string, std::vector<Kind>> byName;
    for (std::size_t k = 1; k < std::size(kHistories); ++k) {
      for (const Step& step : kHistories[k].steps) {
        if (!step.name || !*step.name) continue;
        auto& kinds = byName[VORNString(step.name).Utf16()];
        if (kinds.empty() || kinds.back() != static_cast<Kind>(k)) kinds.push_back(static_cast<Kind>(k));
      }
    }
    return byName;
  }();
  return map;
}

}  // namespace

VORNString ClassNameOf(Kind kind, int version) { return VORNString(NameAt(kind, version)); }

void KindsNamed(const VORNString& name, int version, std::vector<Kind>& out) {
  out.clear();
  if (name.IsEmpty()) return;
  const auto& byName = KindsByAnyName();
  const auto found = byName.find(name.Utf16());
  if (found == byName.end()) return;
  for (const Kind kind : found->second) {
    if (SameText(name.Utf16(), NameAt(kind, version))) out.push_back(kind);
  }
}

}  // namespace vornug
