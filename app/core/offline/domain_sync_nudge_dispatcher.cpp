#include "app/core/offline/domain_sync_nudge_dispatcher.h"

#include "foundation/async/clock.h"
#include "foundation/json/json.h"

namespace halvoren {

DomainSyncNudgeDispatcher::DomainSyncNudgeDispatcher(std::shared_ptr<foundation::Clock> clock,
                                                     NudgeAction action, foundation::Duration debounce)
    : clock_(std::move(clock)), action_(std::move(action)), debounce_(debounce) {}

std::optional<QString> DomainSyncNudgeDispatcher::nudgedDomain(
    const foundation::CentrifugoPublication& publication) {
  const foundation::Json& value = publication.json();
  if (!value.is_object()) return std::nullopt;
  const auto event = value.find("event");
  if (event == value.end() || !event->is_string()) return std::nullopt;
  const auto& name = event->get_ref<const foundation::Json::string_t&>();
  if (name == "groups.sync") return QStringLiteral("groups");
  if (name == "ministries.sync") return QStringLiteral("ministries");
  if (name == "songs.sync") return QStringLiteral("songs");
  return std::nullopt;
}

void DomainSyncNudgeDispatcher::handle(const foundation::CentrifugoPublication& publication) {
  if (disposed_) return;
  const auto domain = nudgedDomain(publication);
  if (!domain) return;
  // Assigning replaces (and so cancels) the domain's pending timer.
  pending_[*domain] = clock_->singleShot(debounce_, [this, name = *domain] {
    auto action = action_;  // the action may dispose this dispatcher
    pending_.erase(name);   // destroys the running timer's handle; the clock allows that
    if (action) action(name, QStringLiteral("realtime_nudge"));
  });
}

void DomainSyncNudgeDispatcher::dispose() {
  disposed_ = true;
  pending_.clear();
}

}  // namespace halvoren
