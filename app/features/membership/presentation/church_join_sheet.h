// The church join sheet: a visitor of a church's page ticks the church's join documents and becomes its
// guest. Signed in, the join runs here and ends on the registration outcome; a refusal stays in the sheet with
// its reason above the button. Signed out, the ticked documents go to the pending church join, the visitor is
// sent to sign in, and the join is finished after sign-in.
//
//   showChurchJoinSheet(this, container, showcase.name, showcase.slug);
//
// Keys: "church-join-loading", "church-join-docs-error", "church-join-retry", "church-join-consent-<kind>",
// "church-join-message", "church-join-confirm". The ticks live as long as the sheet. UI thread only; the
// container outlives the sheet.
#pragma once

#include "app/features/membership/domain/join_document.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

class KitLabel;
class PrimaryButton;

void showChurchJoinSheet(QWidget* context, foundation::ProviderContainer& container, QString churchName,
                         QString slug);

class ChurchJoinSheetView : public QWidget {
  Q_OBJECT

 public:
  ChurchJoinSheetView(foundation::ProviderContainer& container, QString churchName, QString slug,
                      QWidget* parent = nullptr);
  ~ChurchJoinSheetView() override;

  const QSet<QString>& acceptedKinds() const { return accepted_; }
  bool submitting() const { return submitting_; }
  const std::optional<QString>& message() const { return message_; }
  void toggle(const QString& kind, bool value);
  QCoro::Task<> confirm();

 private:
  void render();
  void rebuildDocuments();
  void updateCta();

  foundation::ConsumerScope scope_;
  QString churchName_;
  QString slug_;
  QSet<QString> accepted_;
  bool submitting_ = false;
  std::optional<QString> message_;
  std::optional<QList<JoinDocument>> documents_;
  QWidget* documentsSlot_;
  QWidget* documentsView_ = nullptr;
  KitLabel* messageLabel_;
  PrimaryButton* cta_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
