#include "app/features/onboarding/presentation/invitation_inbox_screen.h"

#include "app/core/deeplink/after_next_frame.h"
#include "app/core/deeplink/pending_invite_discovery.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/cards/action_card.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/spinner.h"
#include "app/features/onboarding/presentation/onboarding_frame.h"
#include "app/l10n/onboarding_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QEvent>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

const QString kInvitationInboxScreenArea = QStringLiteral("[Onboarding]");
constexpr char32_t kBuildingIcon = 0xE102;
constexpr int kSpinnerSize = 28;
constexpr TextStyle kInvitationInboxScreenIntroStyle{15, QFont::Normal};
constexpr TextStyle kEmptyStyle{17, QFont::Normal};
constexpr TextStyle kInvitationInboxScreenLinkStyle{15, QFont::DemiBold};

using Kind = foundation::AsyncValue<InvitationInboxScreen::Invites>::Kind;

QVBoxLayout* columnOf(QWidget* widget) {
  auto* column = new QVBoxLayout(widget);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  return column;
}

}  // namespace

InvitationInboxScreen::InvitationInboxScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(QStringLiteral("invitation-inbox-screen"));
  clock_ = scope_.read(foundation::clockProvider);
  body_ = new QWidget;
  body_->setObjectName(QStringLiteral("invitation-inbox-body"));
  columnOf(body_);
  OnboardingFrameOptions options;
  options.adaptive = false;
  options.title = [this] { return OnboardingStrings::of(this).invitationInboxTitle(); };
  frame_ = new OnboardingFrame(body_, std::move(options), this);
  scope_.watch(pendingInvitesListProvider, [this](const foundation::AsyncValue<Invites>& value) {
    invites_ = value;
    render();
  });
}

InvitationInboxScreen::~InvitationInboxScreen() { autoRoute_.cancel(); }

void InvitationInboxScreen::render() {
  QWidget* next = nullptr;
  if (invites_.kind() == Kind::Loading) {
    next = buildProgress(QStringLiteral("invitation-inbox-loading"));
  } else if (invites_.kind() == Kind::Error || !invites_.value() || invites_.value()->isEmpty()) {
    next = buildEmpty();
  } else if (invites_.value()->size() == 1 && !autoRouted_) {
    autoRouted_ = true;
    autoRoute(invites_.value()->first().token);
    next = buildProgress(QStringLiteral("invitation-inbox-auto-routing"));
  } else {
    next = buildList(*invites_.value());
  }
  if (content_) {
    body_->layout()->removeWidget(content_);
    content_->hide();
    content_->deleteLater();
  }
  content_ = next;
  body_->layout()->addWidget(content_);
  content_->show();
}

void InvitationInboxScreen::autoRoute(const QString& token) {
  // After the frame that shows the progress: the router must not change pages inside this screen's build.
  autoRoute_ = afterNextFrame(*clock_, [this, token] {
    scope_.read(appRouterProvider)->go(AppRoutes::workspaceInviteAcceptPath(token));
  });
}

QWidget* InvitationInboxScreen::buildProgress(const QString& key) {
  auto* box = new QWidget(body_);
  auto* column = columnOf(box);
  column->addStretch(1);
  auto* spinner = new Spinner(box);
  spinner->setObjectName(key);
  spinner->setFixedSize(kSpinnerSize, kSpinnerSize);
  spinner->setStyle(colors(this).accent, 2.5);
  column->addWidget(spinner, 0, Qt::AlignHCenter);
  column->addStretch(1);
  box->setMinimumHeight(200);
  return box;
}

QWidget* InvitationInboxScreen::continueLink(QWidget* parent) {
  auto* link = new KitTextButton(parent);
  link->setObjectName(QStringLiteral("invitation-inbox-continue"));
  link->setStyle(kInvitationInboxScreenLinkStyle, [](const QWidget* w) { return colors(w).accent; });
  link->setText(OnboardingStrings::of(this).invitationInboxContinue());
  link->setOnTap([this] { scope_.read(appRouterProvider)->go(QStringLiteral("/onboarding/path")); });
  return link;
}

QWidget* InvitationInboxScreen::buildEmpty() {
  auto* box = new QWidget(body_);
  box->setObjectName(QStringLiteral("invitation-inbox-empty"));
  auto* column = columnOf(box);
  column->addStretch(1);
  auto* text = new KitLabel(
      OnboardingStrings::of(this).invitationInboxEmpty(), kEmptyStyle,
      [](const QWidget* w) { return colors(w).textSecondary; }, box);
  text->setObjectName(QStringLiteral("invitation-inbox-empty-text"));
  text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  text->setMaxLines(3);
  column->addWidget(text);
  column->addSpacing(20);
  column->addWidget(continueLink(box), 0, Qt::AlignHCenter);
  column->addStretch(1);
  box->setMinimumHeight(240);
  return box;
}

QWidget* InvitationInboxScreen::buildList(const Invites& invites) {
  const auto& l10n = OnboardingStrings::of(this);
  auto* box = new QWidget(body_);
  box->setObjectName(QStringLiteral("invitation-inbox-list"));
  auto* column = columnOf(box);
  auto* intro = new KitLabel(
      l10n.invitationInboxIntro(), kInvitationInboxScreenIntroStyle,
      [](const QWidget* w) { return colors(w).textSecondary; }, box);
  intro->setMaxLines(8);
  column->addWidget(intro);
  column->addSpacing(20);
  for (const auto& invite : invites) {
    const bool guest = invite.enrollAs == api::MyWorkspaceInviteResponseEnrollAsEnum::GUEST;
    auto* card = new ActionCard(kBuildingIcon, invite.workspaceName,
                                guest ? l10n.invitationInboxAsGuest() : l10n.invitationInboxAsMember(), box);
    card->setObjectName(QStringLiteral("invitation-inbox-item-") + QString::number(invite.workspaceId));
    card->setOnTap([this, token = invite.token] {
      foundation::spawn(scope_.read(appRouterProvider)->push(AppRoutes::workspaceInviteAcceptPath(token)),
                        kInvitationInboxScreenArea);
    });
    column->addWidget(card);
    column->addSpacing(12);
  }
  column->addSpacing(8);
  column->addWidget(continueLink(box), 0, Qt::AlignHCenter);
  column->addStretch(1);
  return box;
}

void InvitationInboxScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  frame_->setGeometry(rect());
}

void InvitationInboxScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange && content_) render();
  QWidget::changeEvent(event);
}

}  // namespace halvoren
