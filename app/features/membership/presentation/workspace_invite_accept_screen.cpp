#include "app/features/membership/presentation/workspace_invite_accept_screen.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/deeplink/pending_invite_discovery.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/session/workspace_bootstrap_providers.h"
#include "app/core/session/workspace_bootstrap_service.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/cards/documents_card.h"
#include "app/core/ui/common/error_banner_box.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/utils/external_links.h"
#include "app/features/membership/application/join_documents_providers.h"
#include "app/features/membership/application/workspace_invite_providers.h"
#include "app/features/membership/domain/registration_outcome_args.h"
#include "app/l10n/texts_locale.h"
#include "app/l10n/workspace_invites_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kInviteArea = u"[WorkspaceInvite]"_s;
constexpr int kInviteColumnWidth = 520;

KitLabel* inviteText(const QString& text, TextStyle style, QWidget* parent) {
  auto* label = new KitLabel(
      text, style, [](const QWidget* w) { return kitColors(w).labelPrimary; }, parent);
  label->setMaxLines(0);
  label->setAlignment(Qt::AlignHCenter);
  return label;
}

}  // namespace

QString workspaceInviteAcceptErrorText(WorkspaceInviteErrorReason reason, const QWidget* context) {
  const WorkspaceInvitesStrings s = WorkspaceInvitesStrings::of(context);
  switch (reason) {
    case WorkspaceInviteErrorReason::consentStale:
    case WorkspaceInviteErrorReason::setIncomplete:
      return s.wsInviteErrorConsent();
    case WorkspaceInviteErrorReason::expired:
      return s.wsInviteExpired();
    case WorkspaceInviteErrorReason::revoked:
      return s.wsInviteRevoked();
    case WorkspaceInviteErrorReason::exhausted:
      return s.wsInviteExhausted();
    case WorkspaceInviteErrorReason::notFound:
      return s.wsInviteErrorNotFound();
    case WorkspaceInviteErrorReason::rateLimited:
      return s.wsInviteErrorRateLimited();
    case WorkspaceInviteErrorReason::unauthorized:
      return s.wsInviteErrorUnauthorized();
    case WorkspaceInviteErrorReason::load:
    case WorkspaceInviteErrorReason::unknown:
      break;
  }
  return s.wsInviteErrorOther();
}

WorkspaceInviteAcceptScreen::WorkspaceInviteAcceptScreen(foundation::ProviderContainer& container,
                                                         QString token, QWidget* parent)
    : QWidget(parent), scope_(container, this), token_(std::move(token)) {
  setObjectName(u"ws-invite-screen"_s);
  QPointer<WorkspaceInviteAcceptScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  topBar_ = bar->topBar();
  topBar_->setTitle(WorkspaceInvitesStrings::of(this).wsInviteTitle());
  topBar_->setOnBack([self] {
    if (self) foundation::spawn(self->back(), kInviteArea);
  });
  body_ = new RebuiltScrollPage({.maxWidth = kInviteColumnWidth, .margins = {16, 16, 16, 24}, .spacing = 12},
                                this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body_, 1);

  const auto renderOnChange = [self](const auto&) {
    if (self) self->render();
  };
  scope_.watch(workspaceInvitePreviewProvider(token_), renderOnChange);
  scope_.watch(authStateControllerProvider, renderOnChange);
  render();
}

WorkspaceInviteAcceptScreen::~WorkspaceInviteAcceptScreen() { lifetime_.end(); }

QString WorkspaceInviteAcceptScreen::workspaceName() const {
  const WorkspaceInvitesStrings s = WorkspaceInvitesStrings::of(this);
  if (preview_ && preview_->workspaceName && !preview_->workspaceName->isEmpty())
    return *preview_->workspaceName;
  return s.wsInviteOrganisationFallback();
}

void WorkspaceInviteAcceptScreen::render() {
  const WorkspaceInvitesStrings s = WorkspaceInvitesStrings::of(this);
  const foundation::AsyncValue<WorkspaceInvitePreview> preview =
      scope_.read(workspaceInvitePreviewProvider(token_));
  preview_ =
      preview.valueOrNull() ? std::optional<WorkspaceInvitePreview>(*preview.valueOrNull()) : std::nullopt;
  documents_.reset();
  if (preview.isLoading() && !preview_) return rebuild(View::loading, {});
  if (!preview_) {
    bool notFound = false;
    if (preview.hasError()) {
      try {
        std::rethrow_exception(preview.error());
      } catch (const WorkspaceInviteException& e) {
        notFound = e.reason() == WorkspaceInviteErrorReason::notFound;
      } catch (...) {
      }
    }
    retryTarget_ = RetryTarget::preview;
    return notFound ? rebuild(View::terminal, s.wsInviteInvalid())
                    : rebuild(View::retry, s.wsInviteLoadFailed());
  }
  switch (preview_->status) {
    case WorkspaceInviteStatusView::expired:
      return rebuild(View::terminal, s.wsInviteExpired());
    case WorkspaceInviteStatusView::exhausted:
      return rebuild(View::terminal, s.wsInviteExhausted());
    case WorkspaceInviteStatusView::revoked:
      return rebuild(View::terminal, s.wsInviteRevoked());
    case WorkspaceInviteStatusView::active:
      break;
  }
  if (scope_.read(authStateControllerProvider).kind() == AuthState::Kind::Unauthenticated) {
    return rebuild(View::signIn, {});
  }
  if (preview_->alreadyMember.value_or(false)) return rebuild(View::alreadyMember, {});
  const QString slug = preview_->workspaceSlug.value_or(QString());
  if (slug.isEmpty()) {
    retryTarget_ = RetryTarget::preview;
    return rebuild(View::retry, s.wsInviteLoadFailed());
  }
  if (watchedSlug_ != slug) {
    watchedSlug_ = slug;
    QPointer<WorkspaceInviteAcceptScreen> self(this);
    // The first call comes back at once, inside this render: it only records the value.
    scope_.watch(joinDocumentsPreviewProvider(slug), [self](const auto&) {
      if (self)
        QMetaObject::invokeMethod(
            self,
            [self] {
              if (self) self->render();
            },
            Qt::QueuedConnection);
    });
  }
  const foundation::AsyncValue<QList<JoinDocument>> docs = scope_.read(joinDocumentsPreviewProvider(slug));
  if (docs.valueOrNull()) documents_ = *docs.valueOrNull();
  if (docs.isLoading() && !documents_) return rebuild(View::documentsLoading, {});
  if (!documents_) {
    retryTarget_ = RetryTarget::documents;
    return rebuild(View::retry, s.wsInviteLoadFailed());
  }
  rebuild(View::form, {});
  updateForm();
}

void WorkspaceInviteAcceptScreen::rebuild(View view, const QString& text) {
  updateTrailing();
  if (shownView_ == view && shownText_ == text && shownPreview_ == preview_) return;
  shownView_ = view;
  shownText_ = text;
  shownPreview_ = preview_;
  formColumn_ = nullptr;
  cardSlot_ = nullptr;
  card_ = nullptr;
  banner_ = nullptr;
  acceptButton_ = nullptr;
  const WorkspaceInvitesStrings s = WorkspaceInvitesStrings::of(this);
  QPointer<WorkspaceInviteAcceptScreen> self(this);

  const bool centred = view == View::loading || view == View::terminal || view == View::retry ||
                       view == View::documentsLoading;
  const ScrollPage page = body_->begin(centred);
  QWidget* columnBox = page.column;
  QVBoxLayout* column = page.layout;
  switch (view) {
    case View::loading:
    case View::documentsLoading: {
      auto* spinner = new Spinner(columnBox);
      spinner->setObjectName(view == View::loading ? u"ws-invite-loading"_s : u"ws-invite-docs-loading"_s);
      spinner->setFixedSize(28, 28);
      column->addWidget(spinner, 0, Qt::AlignHCenter);
      break;
    }
    case View::terminal:
      buildTerminal(column, text);
      break;
    case View::retry:
      buildRetry(column, text);
      break;
    case View::signIn: {
      buildHeading(column);
      column->addWidget(inviteText(s.wsInviteSignInText(), TextStyles::callout, columnBox));
      column->addSpacing(8);
      auto* signIn = new PrimaryButton(s.wsInviteSignIn(), columnBox);
      signIn->setObjectName(u"ws-invite-sign-in"_s);
      signIn->setOnPressed([self] {
        if (self) self->signIn();
      });
      column->addWidget(signIn);
      break;
    }
    case View::alreadyMember: {
      KitLabel* heading = inviteText(s.wsInviteAlreadyMember(workspaceName()), TextStyles::title, columnBox);
      heading->setObjectName(u"ws-invite-heading"_s);
      column->addWidget(heading);
      column->addSpacing(8);
      auto* go = new PrimaryButton(s.wsInviteGoToApp(), columnBox);
      go->setObjectName(u"ws-invite-already-member"_s);
      go->setOnPressed([self] {
        if (self) self->scope_.read(appRouterProvider)->go(u"/home"_s);
      });
      column->addWidget(go);
      break;
    }
    case View::form:
      buildHeading(column);
      buildForm(column);
      break;
  }
  body_->end();
}

// The invite's end (expired, used up, revoked, unknown) with the way out.
void WorkspaceInviteAcceptScreen::buildTerminal(QVBoxLayout* column, const QString& text) {
  const WorkspaceInvitesStrings s = WorkspaceInvitesStrings::of(this);
  QPointer<WorkspaceInviteAcceptScreen> self(this);
  auto* box = new QWidget(column->parentWidget());
  box->setObjectName(u"ws-invite-terminal"_s);
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  boxLayout->setSpacing(16);
  boxLayout->addWidget(inviteText(text, TextStyles::body, box));
  auto* exit = new PrimaryButton(s.wsInviteGotIt(), box);
  exit->setObjectName(u"ws-invite-terminal-exit"_s);
  exit->setOnPressed([self] {
    if (self) foundation::spawn(self->back(), kInviteArea);
  });
  boxLayout->addWidget(exit);
  column->addWidget(box);
}

// A failed load with "Try again", which reloads what failed: the invite or its documents.
void WorkspaceInviteAcceptScreen::buildRetry(QVBoxLayout* column, const QString& text) {
  const WorkspaceInvitesStrings s = WorkspaceInvitesStrings::of(this);
  QPointer<WorkspaceInviteAcceptScreen> self(this);
  QWidget* columnBox = column->parentWidget();
  column->addWidget(inviteText(text, TextStyles::body, columnBox));
  auto* retry = new PrimaryButton(s.wsInviteTryAgain(), columnBox);
  retry->setObjectName(u"ws-invite-retry"_s);
  const RetryTarget target = retryTarget_;
  retry->setOnPressed([self, target] {
    if (!self) return;
    foundation::ProviderContainer& c = self->scope_.container();
    if (target == RetryTarget::documents) {
      c.invalidate(joinDocumentsPreviewProvider(self->watchedSlug_));
    } else {
      c.invalidate(workspaceInvitePreviewProvider(self->token_));
    }
  });
  column->addWidget(retry);
}

void WorkspaceInviteAcceptScreen::buildHeading(QVBoxLayout* column) {
  KitLabel* heading = inviteText(WorkspaceInvitesStrings::of(this).wsInviteHeading(workspaceName()),
                                 TextStyles::title, column->parentWidget());
  heading->setObjectName(u"ws-invite-heading"_s);
  column->addWidget(heading);
  column->addSpacing(8);
}

void WorkspaceInviteAcceptScreen::buildForm(QVBoxLayout* column) {
  QWidget* parent = column->parentWidget();
  formColumn_ = column;
  cardSlot_ = new QWidget(parent);
  auto* slotLayout = new QVBoxLayout(cardSlot_);
  slotLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(cardSlot_);
  banner_ = new ErrorBannerBox(parent);
  banner_->setObjectName(u"ws-invite-error-banner"_s);
  column->addWidget(banner_);
  acceptButton_ = new PrimaryButton(WorkspaceInvitesStrings::of(this).wsInviteJoin(), parent);
  acceptButton_->setObjectName(u"ws-invite-accept-button"_s);
  column->addWidget(acceptButton_);
}

bool WorkspaceInviteAcceptScreen::canAccept() const {
  return documents_ && !submitting_ && allRequiredJoinDocumentsAccepted(*documents_, accepted_);
}

void WorkspaceInviteAcceptScreen::updateForm() {
  if (!acceptButton_ || !documents_) return;
  const WorkspaceInvitesStrings s = WorkspaceInvitesStrings::of(this);
  QPointer<WorkspaceInviteAcceptScreen> self(this);
  // The card keeps no state: each change builds it anew from the ticks.
  if (card_) {
    card_->hide();
    card_->setParent(nullptr);
    card_->deleteLater();
    card_ = nullptr;
  }
  if (!documents_->isEmpty()) {
    QList<DocumentConsentItem> items;
    for (const JoinDocument& d : *documents_) {
      DocumentConsentItem item;
      item.title = d.title;
      item.consented = joinDocumentAccepted(d, accepted_);
      item.key = u"ws-invite-consent-"_s + d.kind;
      if (d.alreadySigned) item.note = s.wsInviteAlreadySigned();
      const QString kind = d.kind;
      if (submitting_ || d.alreadySigned) {
        item.onChanged = [](bool) {};
      } else {
        item.onChanged = [self, kind](bool value) {
          if (self) self->toggle(kind, value);
        };
      }
      const QString renderPath = d.renderPath;
      item.onTitleTap = [self, renderPath] {
        if (!self) return;
        const QString language = textsLocaleName(self);
        self->scope_.read(deepLinkExternalLinksProvider)
            ->openJoinDocument(legalLangCode(language), renderPath);
      };
      items.append(std::move(item));
    }
    card_ = new DocumentsCard(items, cardSlot_);
    cardSlot_->layout()->addWidget(card_);
  }
  banner_->setVisible(error_.has_value());
  if (error_) banner_->setText(workspaceInviteAcceptErrorText(*error_, this));
  acceptButton_->setLoading(submitting_);
  acceptButton_->setOnPressed(canAccept() ? std::function<void()>([self] {
    if (self) foundation::spawn(self->accept(), kInviteArea);
  })
                                          : std::function<void()>());
  updateTrailing();
}

void WorkspaceInviteAcceptScreen::updateTrailing() {
  const bool present = preview_ && preview_->status == WorkspaceInviteStatusView::active &&
                       scope_.read(authStateControllerProvider).kind() != AuthState::Kind::Unauthenticated &&
                       !preview_->alreadyMember.value_or(false) &&
                       !preview_->workspaceSlug.value_or(QString()).isEmpty() && documents_.has_value();
  if (!present) {
    if (check_) {
      topBar_->setTrailing(nullptr);
      check_ = nullptr;
    }
    return;
  }
  if (!check_) {
    check_ = new AuthTopBarCheckButton(WorkspaceInvitesStrings::of(this).wsInviteJoin());
    check_->setObjectName(u"ws-invite-accept-check"_s);
    topBar_->setTrailing(check_);
  }
  QPointer<WorkspaceInviteAcceptScreen> self(this);
  check_->setOnTap(canAccept() ? std::function<void()>([self] {
    if (self) foundation::spawn(self->accept(), kInviteArea);
  })
                               : std::function<void()>());
}

void WorkspaceInviteAcceptScreen::toggle(const QString& kind, bool value) {
  if (submitting_) return;
  error_.reset();
  if (value) {
    accepted_.insert(kind);
  } else {
    accepted_.remove(kind);
  }
  updateForm();
}

QCoro::Task<> WorkspaceInviteAcceptScreen::accept() {
  if (!preview_ || !canAccept()) co_return;
  const WorkspaceInvitePreview preview = *preview_;
  const QList<ConsentChoice> consents = acceptedConsentChoices(*documents_, accepted_);
  const QString churchName = workspaceName();
  auto alive = lifetime_.token();
  submitting_ = true;
  error_.reset();
  updateForm();
  foundation::ProviderContainer* container = &scope_.container();
  auto repo = container->read(workspaceInviteRepositoryProvider);
  bool accepted = false;
  WorkspaceInviteErrorReason reason = WorkspaceInviteErrorReason::unknown;
  try {
    co_await repo->accept(token_, consents);
    accepted = true;
  } catch (const WorkspaceInviteException& e) {
    reason = e.reason();
  } catch (...) {
    reason = WorkspaceInviteErrorReason::unknown;
  }
  if (accepted) {
    container->invalidate(homePendingInviteProvider);
    container->invalidate(pendingInvitesListProvider);
    // The new membership counts from here; a failure to resolve it again does not stop the flow.
    std::optional<AuthState> resolved;
    try {
      auto bootstrap = container->read(workspaceBootstrapServiceProvider);
      resolved = co_await bootstrap->resolve();
    } catch (...) {
    }
    if (resolved) container->read(authStateControllerProvider.notifier())->setState(*resolved);
    if (!alive) co_return;
    submitting_ = false;
    updateForm();
    container->read(appRouterProvider)
        ->go(u"/registration/outcome"_s,
             std::make_shared<const RegistrationOutcomeArgs>(
                 RegistrationOutcomeArgs{RegistrationOutcomeKind::joined, churchName,
                                         preview.workspaceSlug.value_or(QString()), false, std::nullopt}));
    co_return;
  }
  if (!alive) co_return;
  if (reason == WorkspaceInviteErrorReason::consentStale ||
      reason == WorkspaceInviteErrorReason::setIncomplete) {
    const QString slug = preview.workspaceSlug.value_or(QString());
    accepted_.clear();
    if (!slug.isEmpty()) container->invalidate(joinDocumentsPreviewProvider(slug));
  }
  error_ = reason;
  submitting_ = false;
  render();
  updateForm();
}

void WorkspaceInviteAcceptScreen::signIn() {
  scope_.read(pendingAuthReturnProvider.notifier())->setState(AppRoutes::workspaceInviteAcceptPath(token_));
  scope_.read(appRouterProvider)->go(u"/auth/phone"_s);
}

QCoro::Task<> WorkspaceInviteAcceptScreen::back() {
  auto router = scope_.read(appRouterProvider);
  if (router->canPop()) {
    router->pop();
    co_return;
  }
  switch (scope_.read(authStateControllerProvider).kind()) {
    case AuthState::Kind::Authenticated:
      router->go(u"/home"_s);
      break;
    case AuthState::Kind::Unauthenticated:
      router->go(u"/market"_s);
      break;
    default:
      router->go(u"/onboarding/path"_s);
      break;
  }
}

void WorkspaceInviteAcceptScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
