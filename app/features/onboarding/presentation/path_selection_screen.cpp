#include "app/features/onboarding/presentation/path_selection_screen.h"

#include "app/core/deeplink/pending_invite_discovery.h"
#include "app/core/navigation/app_router.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/cards/action_card.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/success_check_badge.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/features/onboarding/application/church_link_sheet.h"
#include "app/features/onboarding/application/onboarding_logout.h"
#include "app/features/onboarding/presentation/onboarding_frame.h"
#include "app/l10n/onboarding_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QEvent>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

const QString kPathSelectionScreenArea = QStringLiteral("[Onboarding]");
constexpr char32_t kLogoutIcon = 0xE42A;
constexpr char32_t kEnvelopeIcon = 0xE218;
constexpr char32_t kLinkIcon = 0xE2E2;
constexpr int kBadgeSize = 96;
constexpr int kPathSelectionScreenFormWidth = 460;
constexpr TextStyle kLargeHeading{22, QFont::Bold};
constexpr TextStyle kSmallHeading{17, QFont::DemiBold};
constexpr TextStyle kBodyText{17, QFont::Normal};
constexpr TextStyle kPathSelectionScreenLinkStyle{15, QFont::DemiBold};

QColor primaryText(const QWidget* w) { return colors(w).textPrimary; }
QColor pathSecondaryText(const QWidget* w) { return colors(w).textSecondary; }

KitLabel* centredLabel(const QString& key, TextStyle style, KitLabel::ColorOf color, QWidget* parent) {
  auto* label = new KitLabel(QString(), style, std::move(color), parent);
  label->setObjectName(key);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setMaxLines(6);
  return label;
}

}  // namespace

PathSelectionScreen::PathSelectionScreen(foundation::ProviderContainer& container, bool registered,
                                         QWidget* parent)
    : QWidget(parent), scope_(container, this), registered_(registered) {
  setObjectName(QStringLiteral("onboarding-path-screen"));
  OnboardingFrameOptions options;
  options.makeEndButton = [this] { return makeLogoutButton(); };
  options.formMaxWidth = kPathSelectionScreenFormWidth;
  frame_ = new OnboardingFrame(buildBody(), std::move(options), this);

  scope_.watch(pendingInvitesListProvider,
               [this](const foundation::AsyncValue<QList<api::MyWorkspaceInviteResponse>>& value) {
                 // Loading and failed requests count as no invitations: the card stays hidden.
                 const bool data = value.kind() ==
                                   foundation::AsyncValue<QList<api::MyWorkspaceInviteResponse>>::Kind::Data;
                 invitationCount_ = data && value.value() ? static_cast<int>(value.value()->size()) : 0;
                 rebuildCards();
               });
  retranslate();
}

PathSelectionScreen::~PathSelectionScreen() { lifetime_.end(); }

QWidget* PathSelectionScreen::buildBody() {
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("onboarding-path-body"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const auto& l10n = OnboardingStrings::of(this);
  if (registered_) {
    column->addSpacing(8);
    auto* badge = new SuccessCheckBadge(kBadgeSize, body);
    badge->setObjectName(QStringLiteral("onboarding-registered-badge"));
    column->addWidget(badge, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(
        centredLabel(QStringLiteral("onboarding-registered-title"), kLargeHeading, primaryText, body));
    column->addSpacing(8);
    column->addWidget(
        centredLabel(QStringLiteral("onboarding-registered-body"), kBodyText, pathSecondaryText, body));
    column->addSpacing(24);
  }
  column->addWidget(centredLabel(QStringLiteral("onboarding-path-heading"),
                                 registered_ ? kSmallHeading : kLargeHeading,
                                 registered_ ? pathSecondaryText : primaryText, body));
  column->addSpacing(20);
  cardsBox_ = new QWidget(body);
  cards_ = new QVBoxLayout(cardsBox_);
  cards_->setContentsMargins(0, 0, 0, 0);
  cards_->setSpacing(0);
  column->addWidget(cardsBox_);
  column->addSpacing(20);
  auto* create = new KitTextButton(body);
  create->setObjectName(QStringLiteral("onboarding-path-create-link"));
  create->setStyle(kPathSelectionScreenLinkStyle, [](const QWidget* w) { return colors(w).accent; });
  create->setText(l10n.onboardingPathCreateLink());
  create->setOnTap([this] { push(QStringLiteral("/onboarding/create-space-info")); });
  column->addWidget(create, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return body;
}

void PathSelectionScreen::rebuildCards() {
  const auto& l10n = OnboardingStrings::of(this);
  // The cards come again with the invitations' count and the language, after the screen was built: they take
  // their place over the create link in the Tab order, and the keyboard on one stays on its namesake.
  RebuiltPart rebuilt({});
  rebuilt.addLaidOut(cards_);
  if (invitationCount_ > 0) {
    auto* invitations = new ActionCard(kEnvelopeIcon, l10n.onboardingPathInvitationsTitle(),
                                       l10n.onboardingPathInvitationsSubtitle(invitationCount_), cardsBox_);
    invitations->setObjectName(QStringLiteral("onboarding-path-invitations"));
    invitations->setOnTap([this] { push(QStringLiteral("/onboarding/invitations")); });
    cards_->addWidget(invitations);
    cards_->addSpacing(20);
  }
  auto* link = new ActionCard(kLinkIcon, l10n.onboardingPathChurchLinkTitle(),
                              l10n.onboardingPathChurchLinkSubtitle(), cardsBox_);
  link->setObjectName(QStringLiteral("onboarding-path-church-link"));
  if (scope_.read(churchLinkSheetProvider))
    link->setOnTap([this] { foundation::spawn(runChurchLinkSheet(), kPathSelectionScreenArea); });
  cards_->addWidget(link);
  // Shown now rather than on the layout's queued show, so the frame painted next already has the cards.
  rebuilt.placeLaidOut(cards_);
  rebuilt.handBack(cardsBox_);
}

AuthTopBarIconButton* PathSelectionScreen::makeLogoutButton() {
  auto* button = new AuthTopBarIconButton(kLogoutIcon, OnboardingStrings::of(this).onboardingPathLogout());
  button->setObjectName(QStringLiteral("onboarding-path-logout"));
  logout_ = button;
  refreshLogoutButton();
  return button;
}

void PathSelectionScreen::refreshLogoutButton() {
  if (!logout_) return;
  if (loggingOut_) {
    logout_->setOnTap({});
  } else {
    logout_->setOnTap([this] { confirmLogout(); });
  }
}

void PathSelectionScreen::confirmLogout() {
  if (loggingOut_) return;
  foundation::spawn(runLogout(), kPathSelectionScreenArea);
}

QCoro::Task<> PathSelectionScreen::runLogout() {
  auto alive = lifetime_.token();
  const auto& l10n = OnboardingStrings::of(this);
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions options;
  options.onPrimary = [confirmed](QWidget* dialog) {
    *confirmed = true;
    closeModal(dialog);
  };
  options.secondaryLabel = l10n.onboardingLogoutDialogCancel();
  co_await showHalvorenDialog(this, kLogoutIcon, l10n.onboardingLogoutDialogTitle(),
                              l10n.onboardingLogoutDialogMessage(), l10n.onboardingLogoutDialogConfirm(),
                              std::move(options));
  if (!alive || !*confirmed || loggingOut_) co_return;
  loggingOut_ = true;
  refreshLogoutButton();
  const OnboardingLogout logout = scope_.read(onboardingLogoutProvider);
  std::exception_ptr failure;
  try {
    co_await logout();
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive) {
    loggingOut_ = false;
    refreshLogoutButton();
  }
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> PathSelectionScreen::runChurchLinkSheet() {
  auto alive = lifetime_.token();
  const ChurchLinkSheetOpener open = scope_.read(churchLinkSheetProvider);
  if (!open) co_return;
  const std::optional<QString> location = co_await open(this);
  if (!alive || !location) co_return;
  push(*location);
}

void PathSelectionScreen::push(const QString& location) {
  auto router = scope_.read(appRouterProvider);
  foundation::spawn(router->push(location), kPathSelectionScreenArea);
}

void PathSelectionScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  frame_->setGeometry(rect());
}

void PathSelectionScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange && cards_) retranslate();
  QWidget::changeEvent(event);
}

void PathSelectionScreen::retranslate() {
  {
    const auto& l10n = OnboardingStrings::of(this);
    for (auto* label : findChildren<KitLabel*>()) {
      const QString key = label->objectName();
      if (key == QStringLiteral("onboarding-registered-title"))
        label->setText(l10n.onboardingRegisteredTitle());
      if (key == QStringLiteral("onboarding-registered-body"))
        label->setText(l10n.onboardingRegisteredBody());
      if (key == QStringLiteral("onboarding-path-heading")) label->setText(l10n.onboardingPathHeading());
    }
    if (auto* create = findChild<KitTextButton*>(QStringLiteral("onboarding-path-create-link"))) {
      create->setText(l10n.onboardingPathCreateLink());
    }
    rebuildCards();
  }
}

}  // namespace halvoren
