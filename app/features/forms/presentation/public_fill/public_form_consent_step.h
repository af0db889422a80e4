// PublicFormConsentStep: the stage of a public form for a signed-in visitor who is not a member of the
// organization: its join documents to accept, and "Sign and continue", which joins the organization as a
// guest with the accepted documents as consents (the church-join coordinator switches into its workspace).
// Then the joined callback tells the public form screen to check the membership again.
//
//   auto* step = new PublicFormConsentStep(container, {.slug = slug, .view = view, .onJoined = [=] { recheck(); }});
//
// Already signed documents are ticked and frozen; the button needs every required document accepted. A
// refusal because the documents changed empties the ticks and reloads them. Keys:
// "public-form-consent-step-title", "public-form-consent-load-error", "public-form-consent-retry",
// "public-form-consent-checkbox-<kind>", "public-form-error-banner", "public-form-consent-continue". UI thread
// only; the container outlives the step.
#pragma once

#include "app/features/forms/domain/public_form.h"
#include "app/features/membership/domain/join_document.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class ChurchJoinException;
class PrimaryButton;
class PublicFormStageList;

struct PublicFormConsentArgs {
  QString slug;
  PublicFormView view;
  std::function<void()> onJoined;
};

// The consent items sent when joining: every accepted document (already signed or ticked), in list order.
QList<ConsentChoice> publicFormConsents(const QList<JoinDocument>& documents, const QSet<QString>& ticked);
// Whether every required document is accepted.
bool publicFormConsentsComplete(const QList<JoinDocument>& documents, const QSet<QString>& ticked);

class PublicFormConsentStep : public QWidget {
  Q_OBJECT

 public:
  PublicFormConsentStep(foundation::ProviderContainer& container, PublicFormConsentArgs args,
                        QWidget* parent = nullptr);
  ~PublicFormConsentStep() override;

  const QSet<QString>& acceptedKinds() const { return accepted_; }
  bool submitting() const { return submitting_; }
  const std::optional<QString>& errorText() const { return errorText_; }
  void toggle(const QString& kind, bool accepted);
  QCoro::Task<> continueJoin();

 private:
  void render();
  void handleJoinError(const ChurchJoinException& exception);

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  PublicFormConsentArgs args_;
  QSet<QString> accepted_;
  std::optional<QString> errorText_;
  bool submitting_ = false;
  foundation::AsyncValue<QList<JoinDocument>> documents_;
  QWidget* dynamic_ = nullptr;
  QVBoxLayout* dynamicLayout_ = nullptr;
};

}  // namespace halvoren
