#include "foundation/di/provider_container.h"

#include <QtCore/QStringList>
#include "foundation/async/error.h"
#include "foundation/async/microtask.h"
#include "foundation/di/provider_element.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace halvoren::foundation {

namespace detail {
ProviderElement& elementFor(ProviderContainer& container, const ProviderBase& provider) {
  return container.element(provider);
}
}  // namespace detail

ProviderContainer::ProviderContainer(std::vector<Override> overrides) : overrides_(std::move(overrides)) {
  for (size_t i = 0; i < overrides_.size(); ++i) {
    for (size_t j = i + 1; j < overrides_.size(); ++j) {
      if (overrides_[i].sameTarget(overrides_[j])) {
        throw StateError(overrides_[i].name() + QStringLiteral(" is overridden twice"));
      }
    }
  }
}

ProviderContainer::~ProviderContainer() { dispose(); }

detail::ProviderElement& ProviderContainer::element(const ProviderBase& provider) {
  if (disposed_) {
    throw StateError(QStringLiteral("ProviderContainer is disposed; cannot use ") + provider.name());
  }
  if (auto* existing = find(provider.key())) return *existing;

  const auto match = std::find_if(overrides_.begin(), overrides_.end(),
                                  [&provider](const Override& o) { return o.matches(provider); });
  std::unique_ptr<detail::ProviderElement> created =
      match != overrides_.end() ? match->create(*this, provider) : provider.createElement(*this);
  auto* element = created.get();
  static quint64 nextSequence = 0;
  element->sequence_ = ++nextSequence;
  elements_.emplace(provider.key(), std::move(created));
  // Read once and never listened to, an auto-dispose member goes at the end of the turn.
  if (element->canAutoDispose()) scheduleDisposalCheck(*element);
  return *element;
}

detail::ProviderElement* ProviderContainer::find(const detail::MemberKey& key) const {
  const auto it = elements_.find(key);
  return it == elements_.end() ? nullptr : it->second.get();
}

bool ProviderContainer::exists(const ProviderBase& provider) const { return find(provider.key()) != nullptr; }

void ProviderContainer::invalidate(const ProviderBase& provider) {
  if (auto* element = find(provider.key())) element->markDirty();
}

void ProviderContainer::invalidate(const FamilyBase& family) {
  std::vector<detail::MemberKey> members;
  for (const auto& [key, element] : elements_) {
    if (key.origin == family.info().get() && key.arg) members.push_back(key);
  }
  // Looked up one by one: invalidating one member may dispose or create others.
  for (const auto& key : members) {
    if (auto* element = find(key)) element->markDirty();
  }
}

void ProviderContainer::dispose() {
  if (disposed_) return;
  if (!buildStack_.empty() || notifying_ > 0) {
    throw StateError(
        QStringLiteral("a ProviderContainer cannot be disposed from inside its own build or listener"));
  }
  disposed_ = true;
  lifetime_.end();
  dirty_.clear();
  disposalCandidates_.clear();

  while (!elements_.empty()) {
    // Members nothing else depends on go first; newest first among them.
    std::vector<detail::ProviderElement*> batch;
    for (const auto& [key, element] : elements_) {
      if (!element->hasDependents()) batch.push_back(element.get());
    }
    if (batch.empty()) {
      // Only listeners set up after a build (a notifier listening to its own dependent) can form a loop.
      auto newest = std::max_element(elements_.begin(), elements_.end(), [](const auto& a, const auto& b) {
        return a.second->sequence_ < b.second->sequence_;
      });
      batch.push_back(newest->second.get());
    }
    std::sort(batch.begin(), batch.end(), [](auto* a, auto* b) { return a->sequence_ > b->sequence_; });
    for (auto* element : batch) element->dispose();
    for (auto* element : batch) {
      const detail::MemberKey key = element->key();
      elements_.erase(key);
    }
  }
}

void ProviderContainer::disposeMember(detail::ProviderElement* element) {
  element->dispose();
  const detail::MemberKey key = element->key();
  dirty_.remove(key);
  disposalCandidates_.remove(key);
  elements_.erase(key);
}

void ProviderContainer::scheduleRebuild(const detail::ProviderElement& element) {
  if (disposed_) return;
  dirty_.push(element.key());
  scheduleFlush();
}

void ProviderContainer::scheduleDisposalCheck(const detail::ProviderElement& element) {
  if (disposed_) return;
  disposalCandidates_.push(element.key());
  scheduleFlush();
}

void ProviderContainer::scheduleFlush() {
  if (flushScheduled_) return;
  flushScheduled_ = true;
  postMicrotask([this, alive = lifetime_.token()] {
    if (alive) flush();
  });
}

// The end of the turn: dirty members that something listens to are rebuilt, once each; then auto-dispose
// members that nothing listens to any more are disposed (which may leave their own dependencies unused).
void ProviderContainer::flush() {
  flushScheduled_ = false;

  std::unordered_set<detail::MemberKey, detail::MemberKeyHash> rebuilt;
  detail::MemberKeyQueue later;
  while (!disposed_) {
    const std::optional<detail::MemberKey> key = dirty_.takeFront();
    if (!key) break;
    auto* element = find(*key);
    if (!element || !element->isDirty() || !element->hasListeners()) continue;  // rebuilt on its next read
    if (!rebuilt.insert(*key).second) {
      later.push(*key);  // changed again by its own consequences: once per turn, so next turn
      continue;
    }
    element->ensureFresh();
  }

  while (!disposed_) {
    const std::optional<detail::MemberKey> key = disposalCandidates_.takeFront();
    if (!key) break;
    auto* element = find(*key);
    if (element && element->canAutoDispose()) disposeMember(element);
  }

  if (!later.empty() && !disposed_) {
    while (const std::optional<detail::MemberKey> key = later.takeFront()) dirty_.push(*key);
    scheduleFlush();
  }
}

void ProviderContainer::enterBuild(detail::ProviderElement* element) { buildStack_.push_back(element); }

void ProviderContainer::leaveBuild() { buildStack_.pop_back(); }

QString ProviderContainer::cycleDescription(const detail::ProviderElement* element) const {
  QStringList chain;
  const auto start = std::find(buildStack_.begin(), buildStack_.end(), element);
  for (auto it = start; it != buildStack_.end(); ++it) chain.append((*it)->name());
  chain.append(element->name());
  return QStringLiteral("Dependency cycle: ") + chain.join(QStringLiteral(" → ")) +
         QStringLiteral(" (a provider was read while it was being built)");
}

}  // namespace halvoren::foundation
