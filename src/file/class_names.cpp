#include "file/class_names.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <limits>
#include <mutex>
#include <string_view>
#include <tuple>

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
static_assert(static_cast<std::size_t>(Kind::Count) - 1 == 553, "the table holds 553 kinds");

// The step of the kind's history that holds at `version`; -1 when none does.
int StepAt(Kind kind, int version) {
  const auto k = static_cast<std::size_t>(kind);
  if (k == 0 || k >= std::size(kHistories)) return -1;
  const History& history = kHistories[k];
  int at = -1;
  for (std::size_t s = 0; s < history.steps.size(); ++s) {
    const Step& step = history.steps[s];
    if (!step.name || version < step.from) break;
    if (history.drafting && s > 0 && !DraftingPmiNamesOn()) break;
    at = static_cast<int>(s);
  }
  return at;
}

std::string_view NameAt(Kind kind, int version) {
  const int step = StepAt(kind, version);
  if (step < 0) return {};
  return kHistories[static_cast<std::size_t>(kind)].steps[static_cast<std::size_t>(step)].name;
}

// The name of every step of every kind as text, each made when first asked for: a file asks for few of them. A
// name once made never changes, and stays where it is for the process.
class StepTexts {
 public:
  static StepTexts& Instance() {
    static StepTexts texts;
    return texts;
  }

  const VORNString& At(std::size_t kind, std::size_t step) {
    const std::size_t at = kind * kSteps + step;
    if (!made_[at].load(std::memory_order_acquire)) {
      const std::lock_guard<std::mutex> hold(lock_);
      if (!made_[at].load(std::memory_order_relaxed)) {
        texts_[at] = VORNString(kHistories[kind].steps[step].name);
        made_[at].store(true, std::memory_order_release);
      }
    }
    return texts_[at];
  }
  bool Holds(const VORNString& text) const {
    return std::less_equal<const VORNString*>{}(texts_.data(), &text) &&
           std::less<const VORNString*>{}(&text, texts_.data() + texts_.size());
  }

 private:
  static constexpr std::size_t kSteps = std::tuple_size_v<decltype(History::steps)>;
  static constexpr std::size_t kTexts = std::size(kHistories) * kSteps;
  std::array<VORNString, kTexts> texts_;
  std::array<std::atomic<bool>, kTexts> made_{};
  std::mutex lock_;
};

bool SameText(const std::u16string& text, std::string_view ascii) {
  if (text.size() != ascii.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != static_cast<unsigned char>(ascii[i])) return false;
  }
  return true;
}

// One name that a kind bears at some index.
struct NamedKind {
  std::string_view name;
  Kind kind = Kind::None;
};

constexpr std::size_t kStepCount = std::size(kHistories) * std::tuple_size_v<decltype(History::steps)>;

// Every step of every kind as its name and kind, ordered by name and then by kind; steps without a name stand first,
// with an empty one. Ordered once, at the first question, into a fixed array: a lookup builds nothing.
const std::array<NamedKind, kStepCount>& KindsByName() {
  static const auto table = [] {
    std::array<NamedKind, kStepCount> all{};
    std::size_t n = 0;
    for (std::size_t k = 1; k < std::size(kHistories); ++k) {
      for (const Step& step : kHistories[k].steps) {
        if (step.name) all[n] = {step.name, static_cast<Kind>(k)};
        ++n;
      }
    }
    std::sort(all.begin(), all.end(), [](const NamedKind& a, const NamedKind& b) {
      return a.name < b.name || (a.name == b.name && a.kind < b.kind);
    });
    return all;
  }();
  return table;
}

// Orders a text against a name of the table code unit by code unit, as the table's names are ordered.
int Compare(std::u16string_view text, std::string_view ascii) {
  const std::size_t n = std::min(text.size(), ascii.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t a = text[i];
    const char16_t b = static_cast<unsigned char>(ascii[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  if (text.size() == ascii.size()) return 0;
  return text.size() < ascii.size() ? -1 : 1;
}

}  // namespace

// The switch is read when the object is made, so asking for the object first gives the answer its getters give.
bool DraftingPmiNamesOn() {
  VORNUGVersionSpecific::Instance();
  return VORNUGVersionSpecific::g_enableDraftingPMI == 1;
}

const VORNString& ClassNameOf(Kind kind, int version) {
  const int step = StepAt(kind, version);
  if (step < 0) {
    static const VORNString none;
    return none;
  }
  return StepTexts::Instance().At(static_cast<std::size_t>(kind), static_cast<std::size_t>(step));
}

std::string_view ClassNameBytesOf(Kind kind, int version) { return NameAt(kind, version); }

bool IsClassNameTableText(const VORNString& text) { return StepTexts::Instance().Holds(text); }

void KindsNamed(const VORNString& name, int version, std::vector<Kind>& out) {
  out.clear();
  if (name.IsEmpty()) return;
  const std::u16string_view text(name.Utf16());
  const auto& byName = KindsByName();
  auto it = std::partition_point(byName.begin(), byName.end(),
                                 [text](const NamedKind& e) { return Compare(text, e.name) > 0; });
  for (; it != byName.end() && Compare(text, it->name) == 0; ++it) {
    // A kind that bears the name at two steps stands twice, side by side.
    if (!out.empty() && out.back() == it->kind) continue;
    if (SameText(name.Utf16(), NameAt(it->kind, version))) out.push_back(it->kind);
  }
}

}  // namespace vornug
