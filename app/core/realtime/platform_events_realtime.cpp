#include "app/core/realtime/platform_events_realtime.h"

#include "app/core/errors/maintenance_controller.h"
#include "foundation/async/duration_from_seconds.h"
#include "foundation/async/spawn.h"
#include "foundation/json/json_limits.h"

namespace halvoren {

namespace {
constexpr auto kDefaultRetryAfter = std::chrono::seconds(120);
}  // namespace

PlatformEventsRealtime::PlatformEventsRealtime(
    foundation::Stream<foundation::CentrifugoPublication> publications,
    std::function<std::shared_ptr<MaintenanceController>()> maintenance)
    : maintenance_(std::move(maintenance)) {
  subscription_ =
      publications.listen([this](const foundation::CentrifugoPublication& p) { handle(p.json()); });
}

void PlatformEventsRealtime::handle(const foundation::Json& event) {
  if (!event.is_object()) return;
  auto kind = event.find("event");
  if (kind == event.end() || !kind->is_string() || kind->get<std::string>() != "maintenance.changed") return;
  auto controller = maintenance_ ? maintenance_() : nullptr;
  if (!controller) return;

  auto enabled = event.find("enabled");
  if (enabled != event.end() && enabled->is_boolean() && enabled->get<bool>()) {
    foundation::Duration retryAfter = kDefaultRetryAfter;
    if (auto seconds = event.find("retryAfterSeconds"); seconds != event.end()) {
      if (const auto whole = foundation::jsonInteger(*seconds))
        retryAfter = foundation::durationFromSeconds(double(*whole));
    }
    std::optional<QString> message;
    if (auto text = event.find("message"); text != event.end() && !text->is_null()) {
      if (!text->is_string()) return;  // a malformed message drops the whole event
      message = foundation::jsonString(*text);
    }
    controller->enterMaintenance(retryAfter, message);
    return;
  }
  foundation::spawn(controller->probe(), QStringLiteral("[realtime]"));
}

}  // namespace halvoren
