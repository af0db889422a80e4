#include "app/features/auth/presentation/reset/password_reset_wait_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/auth/presentation/reset/password_reset_start.h"
#include "app/features/auth/presentation/reset/recovery_date_format.h"
#include "app/features/auth/presentation/reset/recovery_form_page.h"
#include "app/l10n/auth_recovery_strings.h"
#include "app/l10n/texts_locale.h"
#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

constexpr int kBadgeSide = 72;
constexpr double kBadgeRadius = 24;
constexpr int kBadgeIcon = 36;
constexpr double kBadgeTint = 0.14;
constexpr TextStyle kPasswordResetWaitScreenTitleStyle{22, QFont::Bold};

class StatusBadge : public QWidget {
 public:
  explicit StatusBadge(QWidget* parent) : QWidget(parent) { setFixedSize(kBadgeSide, kBadgeSide); }
  void setGlyph(char32_t glyph) {
    if (glyph_ == glyph) return;
    glyph_ = glyph;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = colors(this).accent;
    tint.setAlphaF(kBadgeTint);
    painter.fillPath(roundedRect(QRectF(rect()), kBadgeRadius), tint);
    paintIcon(painter, QRectF(rect()), glyph_, kBadgeIcon, colors(this).accent);
  }

 private:
  char32_t glyph_ = Icons::lock;
};

KitLabel* centredLabel(const QString& key, TextStyle style, KitLabel::ColorOf color, QWidget* parent) {
  auto* label = new KitLabel(QString(), style, std::move(color), parent);
  label->setObjectName(key);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setMaxLines(8);
  return label;
}

KitTextButton* textButton(const QString& key, QWidget* parent) {
  auto* button = new KitTextButton(parent);
  button->setObjectName(key);
  button->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  return button;
}

}  // namespace

PasswordResetWaitScreen::PasswordResetWaitScreen(foundation::ProviderContainer& container, ResetWaitArgs args,
                                                 QWidget* parent)
    : QWidget(parent), scope_(container, this), args_(std::move(args)) {
  setObjectName(u"password-reset-wait-screen"_s);
  clock_ = scope_.read(foundation::clockProvider);
  now_ = clock_->now();

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  page_ = new RecoveryFormPage(480, this);
  outer->addWidget(page_);
  page_->appBar()->topBar()->setOnBack([this] { abandon(); });

  QWidget* host = page_->body()->parentWidget();
  auto* body = page_->body();
  body->addStretch(1);
  badge_ = new StatusBadge(host);
  body->addWidget(badge_, 0, Qt::AlignHCenter);
  body->addSpacing(20);
  const auto primaryText = [](const QWidget* w) { return colors(w).textPrimary; };
  const auto secondaryText = [](const QWidget* w) { return colors(w).textSecondary; };
  title_ = centredLabel(u"reset-wait-title"_s, kPasswordResetWaitScreenTitleStyle, primaryText, host);
  body->addWidget(title_);
  body->addSpacing(12);
  available_ = centredLabel(u"reset-wait-available"_s, TextStyles::callout, primaryText, host);
  body->addWidget(available_);
  left_ = centredLabel(
      u"reset-wait-left"_s, TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; },
      host);
  body->addWidget(left_);
  body->addSpacing(12);
  message_ = centredLabel(u"reset-wait-message"_s, TextStyles::callout, secondaryText, host);
  body->addWidget(message_);
  offline_ = centredLabel(
      u"reset-wait-offline"_s, TextStyles::footnote, [](const QWidget* w) { return colors(w).warning; },
      host);
  body->addSpacing(8);
  body->addWidget(offline_);
  body->addSpacing(24);
  getCode_ = new PrimaryButton(QString(), host);
  getCode_->setObjectName(u"reset-wait-get-code"_s);
  body->addWidget(getCode_);
  primary_ = new PrimaryButton(QString(), host);
  primary_->setObjectName(u"reset-wait-primary"_s);
  body->addWidget(primary_);
  body->addSpacing(8);
  remembered_ = textButton(u"reset-wait-remembered"_s, host);
  remembered_->setOnTap([this] { abandon(); });
  body->addWidget(remembered_, 0, Qt::AlignHCenter);
  secondary_ = textButton(u"reset-wait-secondary"_s, host);
  body->addWidget(secondary_, 0, Qt::AlignHCenter);
  body->addStretch(1);

  scope_.watch(passwordResetWaitControllerProvider(args_.resetToken),
               [this](const PasswordResetWaitState& state) {
                 state_ = state;
                 render();
               });
  scope_.listen(appLifecycleProvider,
                [this](const std::optional<AppLifecycleState>& previous, const AppLifecycleState& next) {
                  if (next == AppLifecycleState::resumed && previous != next) {
                    scope_.read(passwordResetWaitControllerProvider(args_.resetToken).notifier())->fetch();
                  }
                });
  ticker_ = clock_->periodic(std::chrono::seconds(1), [this] { tick(); });
}

PasswordResetWaitScreen::~PasswordResetWaitScreen() { ticker_.cancel(); }

QString PasswordResetWaitScreen::formatRemaining(foundation::Duration remaining,
                                                 const AuthRecoveryStrings& texts) {
  const qint64 totalMinutes = std::chrono::duration_cast<std::chrono::minutes>(remaining).count();
  const qint64 hours = totalMinutes / 60;
  const qint64 minutes = totalMinutes - 60 * hours;
  return hours < 1 ? texts.authResetWaitMinutes(minutes) : texts.authResetWaitHoursMinutes(hours, minutes);
}

bool PasswordResetWaitScreen::available() const {
  return !args_.executeAfter || !now_.isBefore(*args_.executeAfter);
}

void PasswordResetWaitScreen::tick() {
  now_ = clock_->now();
  render();
}

void PasswordResetWaitScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) render();
  QWidget::changeEvent(event);
}

void PasswordResetWaitScreen::render() {
  const auto& texts = AuthRecoveryStrings::of(this);
  const bool cancelled = state_.status == u"CANCELLED"_s;
  const bool expired = state_.status == u"EXPIRED"_s;
  const bool waiting = !cancelled && !expired;
  page_->appBar()->topBar()->setTitle(texts.authResetWaitTitle());

  getCode_->setVisible(waiting);
  remembered_->setVisible(waiting);
  primary_->setVisible(!waiting);
  secondary_->setVisible(!waiting);
  if (!waiting) {
    auto* badge = static_cast<StatusBadge*>(badge_);
    badge->setGlyph(cancelled ? Icons::xCircle : Icons::warningCircle);
    title_->setText(cancelled ? texts.authResetCancelledTitle() : texts.authResetExpiredTitle());
    message_->setText(cancelled ? texts.authResetCancelledMessage() : texts.authResetExpiredMessage());
    available_->setVisible(false);
    left_->setVisible(false);
    offline_->setVisible(false);
    primary_->setLabel(cancelled ? texts.authResetEnterPassword() : texts.authResetRequestAgain());
    secondary_->setText(cancelled ? texts.authResetRequestResetAgain() : texts.authResetEnterPassword());
    if (cancelled) {
      primary_->setOnPressed([this] { abandon(); });
      secondary_->setOnTap([this] { requestAgain(); });
    } else {
      primary_->setOnPressed([this] { requestAgain(); });
      secondary_->setOnTap([this] { abandon(); });
    }
    return;
  }

  static_cast<StatusBadge*>(badge_)->setGlyph(Icons::lock);
  title_->setText(texts.authResetWaitTitle());
  message_->setText(texts.authResetWaitNotice());
  const bool ready = available() || state_.status == u"READY"_s;
  available_->setVisible(args_.executeAfter.has_value());
  if (args_.executeAfter) {
    available_->setText(
        texts.authResetWaitAvailable(mediumDateAndTime(*args_.executeAfter, textsLocaleName(this))));
  }
  const auto remaining =
      args_.executeAfter ? *args_.executeAfter - now_ : foundation::DateTime::Microseconds(0);
  const bool showLeft = !ready && remaining.count() > 0;
  left_->setVisible(showLeft);
  if (showLeft) {
    left_->setText(texts.authResetWaitLeft(
        formatRemaining(std::chrono::duration_cast<foundation::Duration>(remaining), texts)));
  }
  offline_->setVisible(state_.offline);
  offline_->setText(texts.authResetWaitOffline());
  getCode_->setLabel(texts.authResetWaitGetCode());
  if (ready) {
    getCode_->setOnPressed([this] { getCode(); });
  } else {
    getCode_->setOnPressed({});
  }
  remembered_->setText(texts.authResetWaitRemembered());
}

void PasswordResetWaitScreen::abandon() {
  auto router = scope_.read(appRouterProvider);
  if (router->canPop()) {
    router->pop();
  } else {
    router->go(u"/auth/phone"_s);
  }
}

void PasswordResetWaitScreen::getCode() {
  scope_.read(appRouterProvider)
      ->replace(PasswordResetStart::kConfirmPath, std::make_shared<const ResetConfirmArgs>(
                                                      ResetConfirmArgs{args_.phoneE164, args_.resetToken}));
}

void PasswordResetWaitScreen::requestAgain() {
  foundation::spawn(
      PasswordResetStart::run(this, &scope_.container(), args_.phoneE164, ResetStartNavigation::replace),
      u"[PasswordReset]"_s);
}

}  // namespace halvoren
