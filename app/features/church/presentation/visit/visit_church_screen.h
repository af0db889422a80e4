// VisitChurchScreen: "Plan a visit" at "/c/<slug>/visit": the church's service times with the next one marked,
// how the service goes, the address with a route link, amenities and frequently asked questions, and a
// "Sign in" button for a signed-out visitor.
// - Top bar "Plan a visit"; back pops, else goes to the church page "/c/<slug>".
// - The body follows churchVitrineProvider(slug): a spinner while it loads ("visit-loading"), the showcase's
//   error body on failure (with its own Retry), else VisitLoadedBody. It is built again whenever the showcase
//   or the session changes; only the state Unauthenticated counts as signed out (a session still being
//   resolved shows no button).
//
// VisitLoadedBody ("visit-body"), each section under its caption and only with content: "Service times"
// (VisitScheduleCard), "How the service goes" (HowItGoesCard), "Address" (VisitAddressCard, when there is an
// address), "Amenities", "FAQ"; then, signed out, "Sign in" ("visit-sign-in"), which sets the return after
// sign-in to this page and pushes "/auth/phone".
//
//   auto* screen = new VisitChurchScreen(container, u"grace"_s);
//
// Stateless beyond the shown page. UI thread only.
#pragma once

#include "app/features/church/domain/church_showcase.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace halvoren {

class RebuiltScrollPage;

class VisitLoadedBody : public QWidget {
  Q_OBJECT

 public:
  VisitLoadedBody(foundation::ProviderContainer& container, const ChurchShowcase& showcase, bool signedOut,
                  QWidget* parent = nullptr);
};

class VisitChurchScreen : public QWidget {
  Q_OBJECT

 public:
  VisitChurchScreen(foundation::ProviderContainer& container, QString slug, QWidget* parent = nullptr);

  const QString& slug() const { return slug_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  bool signedOut() const;
  void back();

  foundation::ConsumerScope scope_;
  QString slug_;
  foundation::AsyncValue<ChurchShowcase> showcase_;
  RebuiltScrollPage* body_ = nullptr;
};

}  // namespace halvoren
