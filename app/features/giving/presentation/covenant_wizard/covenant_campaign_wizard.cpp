#include "app/features/giving/presentation/covenant_wizard/covenant_campaign_wizard.h"

#include "app/core/theme/feedback_kind.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/features/giving/application/commitment_mutations.h"
#include "app/features/giving/application/commitment_providers.h"
#include "app/features/giving/domain/commitment_exception.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_confirmed_document_screen.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_cover_screen.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_error_message.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_item_step_screen.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_result_screens.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_review_screen.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_status_screens.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_text_prompt.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_wizard_glyphs.h"
#include "app/l10n/covenant_wizard_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kCampaignWizardArea = u"[Covenant]"_s;

}  // namespace

CovenantCampaignWizard::CovenantCampaignWizard(foundation::ProviderContainer& container, qint64 campaignId,
                                               std::function<void()> onExit, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      campaignId_(campaignId),
      onExit_(std::move(onExit)),
      value_(foundation::AsyncValue<CommitmentCampaignDetail>::loading()) {
  setObjectName(u"covenant-campaign-"_s + QString::number(campaignId));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QPointer<CovenantCampaignWizard> self(this);
  scope_.watch(myCampaignDetailProvider(campaignId_),
               [self](const foundation::AsyncValue<CommitmentCampaignDetail>& value) {
                 if (!self) return;
                 self->value_ = value;
                 self->render();
               });
}

CovenantCampaignWizard::~CovenantCampaignWizard() { lifetime_.end(); }

void CovenantCampaignWizard::exit() {
  if (onExit_) onExit_();
}

void CovenantCampaignWizard::showScreen(QWidget* screen, Shown kind,
                                        std::optional<CovenantCampaignScreen> screenKind) {
  if (current_) {
    // The old screen may be running the tap that brought the new one: it goes once that returns.
    current_->hide();
    current_->deleteLater();
  }
  current_ = screen;
  shown_ = kind;
  shownScreen_ = screenKind;
  layout()->addWidget(screen);
  screen->show();
}

void CovenantCampaignWizard::render() {
  QPointer<CovenantCampaignWizard> self(this);
  const auto onExit = [self] {
    if (self) self->exit();
  };
  const CommitmentCampaignDetail* campaign = value_.valueOrNull();
  if (value_.hasError() && !value_.isLoading()) {
    foundation::ProviderContainer* c = &scope_.container();
    const qint64 id = campaignId_;
    showScreen(new CovenantEmptyScreen(
                   onExit, [c, id] { c->invalidate(myCampaignDetailProvider(id)); }, this),
               Shown::error);
    return;
  }
  if (!campaign) {
    if (shown_ != Shown::loading) showScreen(new CovenantLoadingScreen(onExit, this), Shown::loading);
    return;
  }
  const CovenantCampaignScreen screen = decideCovenantCampaignScreen(walk_, *campaign);
  switch (screen) {
    case CovenantCampaignScreen::confirmedDocument:
      showScreen(new CovenantConfirmedDocumentScreen(*campaign, onExit, this), Shown::screen, screen);
      return;
    case CovenantCampaignScreen::success:
      showScreen(new CovenantSuccessScreen(
                     campaign->items, onExit,
                     [self] {
                       if (!self) return;
                       self->walk_.documentRequested = true;
                       self->render();
                     },
                     this),
                 Shown::screen, screen);
      return;
    case CovenantCampaignScreen::declined:
      showScreen(new CovenantDeclinedScreen(
                     *campaign, walk_.busy,
                     [self] {
                       if (self) foundation::spawn(self->resume(), kCampaignWizardArea);
                     },
                     onExit, this),
                 Shown::screen, screen);
      return;
    case CovenantCampaignScreen::empty:
      showScreen(new CovenantEmptyScreen(onExit, {}, this), Shown::empty);
      return;
    case CovenantCampaignScreen::cover:
      showScreen(new CovenantCoverScreen(
                     *campaign, onExit,
                     [self] {
                       if (!self) return;
                       self->walk_.coverDismissed = true;
                       self->render();
                     },
                     this),
                 Shown::screen, screen);
      return;
    case CovenantCampaignScreen::review: {
      const QList<CommitmentItem> items = campaign->items;
      showScreen(new CovenantReviewScreen(
                     campaign->title, items,
                     [self](int index) {
                       if (!self) return;
                       covenantGoToStep(self->walk_, index);
                       self->render();
                     },
                     onExit, onExit, this),
                 Shown::screen, screen);
      return;
    }
    case CovenantCampaignScreen::itemStep:
      showItemStep(*campaign);
      return;
  }
}

void CovenantCampaignWizard::showItemStep(const CommitmentCampaignDetail& campaign) {
  QPointer<CovenantCampaignWizard> self(this);
  const int index = *walk_.currentIndex;
  // The actions work on the items of this build, not on a campaign refetched since.
  const QList<CommitmentItem> items = campaign.items;
  const int count = static_cast<int>(items.size());
  CovenantItemStepActions actions;
  actions.back = [self] {
    if (self) self->exit();
  };
  if (index >= 1) {
    actions.previous = [self, index] {
      if (!self) return;
      covenantGoToStep(self->walk_, index - 1);
      self->render();
    };
  }
  actions.next = [self, index, count] {
    if (!self) return;
    covenantGoNext(self->walk_, index, count);
    self->render();
  };
  actions.agree = [self, items, index] {
    if (self) foundation::spawn(self->agree(items, index), kCampaignWizardArea);
  };
  actions.ask = [self, items, index] {
    if (self) foundation::spawn(self->askQuestion(items, index), kCampaignWizardArea);
  };
  actions.decline = [self] {
    if (self) foundation::spawn(self->decline(), kCampaignWizardArea);
  };
  CovenantItemStepData data{
      .campaignTitle = campaign.title, .items = items, .index = index, .busy = walk_.busy};
  if (auto* step = qobject_cast<CovenantItemStepScreen*>(current_);
      step && shownScreen_ == CovenantCampaignScreen::itemStep) {
    step->setData(std::move(data), std::move(actions));
    return;
  }
  showScreen(new CovenantItemStepScreen(std::move(data), std::move(actions), this), Shown::screen,
             CovenantCampaignScreen::itemStep);
}

void CovenantCampaignWizard::setBusy(bool busy) {
  walk_.busy = busy;
  render();
}

QCoro::Task<> CovenantCampaignWizard::agree(QList<CommitmentItem> items, int index) {
  auto alive = lifetime_.token();
  const QString key = items[index].key;
  // Named before the co_await: g++ 12 destroys a co_await expression's temporaries twice.
  Mutation agreeing = [this, key](CommitmentMutations& m) { return m.agree(campaignId_, key); };
  const bool done = co_await change(std::move(agreeing));
  if (!alive || !done) co_return;
  covenantAdvanceAfterAnswer(walk_, items, index);
  render();
}

QCoro::Task<> CovenantCampaignWizard::askQuestion(QList<CommitmentItem> items, int index) {
  auto alive = lifetime_.token();
  const CovenantWizardStrings t = CovenantWizardStrings::of(this);
  const CovenantPromptOptions prompt{.title = t.covenantWizardQuestionTitle(),
                                     .fieldLabel = t.covenantWizardQuestionLabel(),
                                     .note = t.covenantWizardQuestionNote(),
                                     .maxLength = 2000,
                                     .minLength = 10,
                                     .submitLabel = t.covenantWizardSend()};
  const std::optional<QString> text = co_await promptCovenantText(this, prompt);
  if (!alive || !text) co_return;
  const QString key = items[index].key;
  Mutation asking = [this, key, text = *text](CommitmentMutations& m) {
    return m.question(campaignId_, key, text);
  };
  const bool done = co_await change(std::move(asking));
  if (!alive || !done) co_return;
  showAppToast(this, t.covenantWizardQuestionSent(), {.kind = FeedbackKind::info});
  covenantAdvanceAfterAnswer(walk_, items, index);
  render();
}

QCoro::Task<> CovenantCampaignWizard::decline() {
  auto alive = lifetime_.token();
  const CovenantWizardStrings t = CovenantWizardStrings::of(this);
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions dialog;
  dialog.destructivePrimary = true;
  dialog.onPrimary = [confirmed](QWidget* shown) {
    *confirmed = true;
    closeModal(shown);
  };
  dialog.secondaryLabel = t.covenantWizardCancel();
  dialog.primaryKey = u"covenant-decline-confirm"_s;
  co_await showHalvorenDialog(this, CovenantGlyphs::warning, t.covenantWizardDeclineDialogTitle(),
                              t.covenantWizardDeclineDialogMessage(), t.covenantWizardDecline(), dialog);
  if (!alive || !*confirmed) co_return;
  const CovenantPromptOptions prompt{.title = t.covenantWizardReasonTitle(),
                                     .fieldLabel = t.covenantWizardReasonLabel(),
                                     .maxLength = 1000,
                                     .minLength = 0,
                                     .submitLabel = t.covenantWizardSend()};
  // Closing the reason's sheet without sending still declines, without a reason.
  const std::optional<QString> reason = co_await promptCovenantText(this, prompt);
  if (!alive) co_return;
  Mutation declining = [this, reason](CommitmentMutations& m) { return m.decline(campaignId_, reason); };
  const bool done = co_await change(std::move(declining));
  if (alive && done) render();
}

QCoro::Task<> CovenantCampaignWizard::resume() {
  auto alive = lifetime_.token();
  Mutation resuming = [this](CommitmentMutations& m) { return m.resume(campaignId_); };
  const bool done = co_await change(std::move(resuming));
  if (alive && done) render();
}

QCoro::Task<bool> CovenantCampaignWizard::change(Mutation mutation) {
  auto alive = lifetime_.token();
  std::shared_ptr<CommitmentMutations> mutations = scope_.read(commitmentMutationsProvider.notifier());
  setBusy(true);
  std::optional<CommitmentException> refused;
  std::exception_ptr failure;
  try {
    refused = co_await mutation(*mutations);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return false;
  walk_.busy = false;
  if (!refused && !failure) co_return true;
  render();
  showFailure(refused, failure);
  co_return false;
}

void CovenantCampaignWizard::showFailure(const std::optional<CommitmentException>& refused,
                                         std::exception_ptr failure) {
  const CovenantWizardStrings t = CovenantWizardStrings::of(this);
  // A failure that is not a refusal (one the mutations let through) leaves the step too, with the generic text.
  QString message = refused ? covenantErrorMessage(t, *refused) : t.covenantWizardErrorGeneric();
  if (failure && !refused) {
    try {
      std::rethrow_exception(failure);
    } catch (const CommitmentException& e) {
      message = covenantErrorMessage(t, e);
    } catch (...) {
    }
  }
  showAppToast(this, message, {.kind = FeedbackKind::error});
}

void CovenantCampaignWizard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    shown_ = Shown::none;
    shownScreen_.reset();
    render();
  }
}

}  // namespace halvoren
