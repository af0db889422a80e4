// PublicEventScreen: an event's public page ("/c/:slug/event/:eventSlug"), which anybody may open: a top bar
// without a title over the poster (header, registration block, speakers, programme), all times on the
// event's own clock. While the event loads: "Loading the event…"; an event that is not found says so without
// a retry; any other failure offers "Retry", which fetches again.
//
//   auto* page = new PublicEventScreen(container, u"grace"_s, u"summer-2026"_s);
//
// Keys: "public-event-screen", "public-event-loading", "public-event-error", "public-event-retry". Back pops,
// or opens the church's public page. UI thread only.
#pragma once

#include "app/features/events/data/public_event_repository.h"
#include "foundation/di/run_once.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class HalvorenAppBar;
class RebuiltScrollPage;

class PublicEventScreen : public QWidget {
  Q_OBJECT

 public:
  PublicEventScreen(foundation::ProviderContainer& container, QString slug, QString eventSlug,
                    QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void render();
  void back();

  foundation::ConsumerScope scope_;
  QString slug_;
  QString eventSlug_;
  foundation::AsyncValue<events::PublicEvent> event_;
  HalvorenAppBar* bar_;
  RebuiltScrollPage* page_;
};

HALVOREN_RUN_ONCE void registerPublicEventScreens(class AppScreenRegistry& registry);

}  // namespace halvoren
