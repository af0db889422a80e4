// InboundIntrosScreen: "/contact-intros", the acquaintance requests that other users sent to the signed-in
// user, each with Decline and Confirm. Confirming opens the chat the server makes for the two; either action
// takes the card off at once and the controller puts it back when the refusal was only passing. Pulling the
// screen down or F5 refreshes, also on the empty and the error view.
//
//   auto* screen = new InboundIntrosScreen(container);
//
// Keys: "intro-requests-loading", "intro-requests-error", "intro-requests-retry", "intro-requests-empty",
// "intro-card-<introId>", "intro-card-<introId>-decline", "intro-card-<introId>-confirm". UI thread only; the
// container outlives the screen.
#pragma once

#include "app/features/contacts/domain/contact_intro.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

namespace halvoren {

class ContactIntroException;
class RebuiltScrollPage;

// The toast text of a refused confirm or decline.
QString inboundIntroActionError(const ContactIntroException& failure, const QWidget* context);

class InboundIntrosScreen : public QWidget {
  Q_OBJECT

 public:
  explicit InboundIntrosScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~InboundIntrosScreen() override;

  QCoro::Task<> confirm(InboundIntro intro);
  QCoro::Task<> decline(InboundIntro intro);
  QCoro::Task<> refresh();
  const QSet<qint64>& busy() const { return busy_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void showList(const QList<InboundIntro>& intros);
  void showMessage(bool error);
  QWidget* buildCard(const InboundIntro& intro, QWidget* parent);

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  RebuiltScrollPage* body_ = nullptr;
  QSet<qint64> busy_;
};

}  // namespace halvoren
