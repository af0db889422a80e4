// CovenantCampaignWizard: the walk through one campaign. It watches the campaign, keeps the walk's state
// (covenant_walk.h) and shows the screen the rules choose: cover, item step, review, success, declined or
// the confirmed document. It runs the member's four changes through the commitment mutations: agree, a
// question (after its prompt), decline (after the dialog and the optional reason) and start over; a refusal
// shows the reason's toast and leaves the step as it was.
//
//   auto* walk = new CovenantCampaignWizard(container, 42, [this] { exitToChurch(); }, this);
//
// One instance serves one campaign: another campaign gets a new instance and so a fresh walk. UI thread only;
// the container outlives the widget; awaited prompts, dialogs and changes touch nothing once it is gone.
#pragma once

#include "app/features/giving/domain/commitment_campaign.h"
#include "app/features/giving/domain/commitment_exception.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_walk.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

#include <exception>
#include <functional>
#include <optional>

namespace halvoren {

class CommitmentMutations;

class CovenantCampaignWizard : public QWidget {
  Q_OBJECT

 public:
  CovenantCampaignWizard(foundation::ProviderContainer& container, qint64 campaignId,
                         std::function<void()> onExit, QWidget* parent = nullptr);
  ~CovenantCampaignWizard() override;

  qint64 campaignId() const { return campaignId_; }
  const CovenantWalkState& walk() const { return walk_; }
  QWidget* currentScreen() const { return current_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  enum class Shown { none, loading, error, empty, screen };

  void render();
  void showScreen(QWidget* screen, Shown kind,
                  std::optional<CovenantCampaignScreen> screenKind = std::nullopt);
  void showItemStep(const CommitmentCampaignDetail& campaign);
  void setBusy(bool busy);
  void exit();

  QCoro::Task<> agree(QList<CommitmentItem> items, int index);
  QCoro::Task<> askQuestion(QList<CommitmentItem> items, int index);
  QCoro::Task<> decline();
  QCoro::Task<> resume();
  using Mutation = std::function<QCoro::Task<std::optional<CommitmentException>>(CommitmentMutations&)>;
  // Runs one of the four changes with the wizard busy and answers whether it went through. A refusal or a
  // failure is rendered and shown before it answers false; after a change that went through, rendering is the
  // caller's (which may move the walk first). False too when the wizard is gone.
  QCoro::Task<bool> change(Mutation mutation);
  // After a change failed: the reason's toast for a refusal, the generic one for anything else.
  void showFailure(const std::optional<CommitmentException>& refused, std::exception_ptr failure);

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  qint64 campaignId_;
  std::function<void()> onExit_;
  CovenantWalkState walk_;
  foundation::AsyncValue<CommitmentCampaignDetail> value_;
  QWidget* current_ = nullptr;
  Shown shown_ = Shown::none;
  std::optional<CovenantCampaignScreen> shownScreen_;
};

}  // namespace halvoren
