// PublicEventRegistrationBlock: the registration part of an event's public page: the member's registration
// when they sent one (and "Register again" when the form takes another), the way in while it is open, or why
// it is closed. The form opens beside the page.
//
//   column->addWidget(new PublicEventRegistrationBlock(container, slug, event.registration, format, this));
//
// Keys: "public-event-register-cta", "public-event-register-done", "public-event-register-again",
// "public-event-register-closed". UI thread only; the container outlives the block.
#pragma once

#include "app/features/events/presentation/public_page/public_event_rules.h"

#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class PublicEventRegistrationBlock : public QWidget {
  Q_OBJECT

 public:
  PublicEventRegistrationBlock(foundation::ProviderContainer& container, QString slug,
                               const events::PublicEventRegistrationInfo& info,
                               const PublicEventTimeFormat& format, QWidget* parent = nullptr);
};

}  // namespace halvoren
