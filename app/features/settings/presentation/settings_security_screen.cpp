#include "app/features/settings/presentation/settings_security_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/auth/application/password_reset_providers.h"
#include "app/l10n/settings_password_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSecurityArea = u"[Security]"_s;
constexpr int kSecurityPageWidth = 480;
constexpr int kSecurityBadgeSide = 72;
constexpr double kSecurityBadgeRadius = 24;
constexpr int kSecurityBadgeGlyph = 36;
constexpr double kSecurityBadgeTint = 0.14;
constexpr int kSecurityBulletGlyph = 20;
constexpr int kSecuritySpinnerSide = 28;
constexpr double kSecuritySpinnerStroke = 2.5;
constexpr TextStyle kSecurityTitleStyle{28, QFont::Bold};
// The key glyph of the icon font.
constexpr char32_t kSecurityKeyGlyph = 0xE2D6;

// The square badge at the top of both bodies: a glyph on a faint tint of its own colour.
class SecurityKeyBadge : public QWidget {
 public:
  SecurityKeyBadge(char32_t glyph, IconStyle style, KitLabel::ColorOf color, QWidget* parent)
      : QWidget(parent), glyph_(glyph), style_(style), color_(std::move(color)) {
    setFixedSize(kSecurityBadgeSide, kSecurityBadgeSide);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = color_(this);
    QColor tint = color;
    tint.setAlphaF(kSecurityBadgeTint);
    painter.fillPath(roundedRect(QRectF(rect()), kSecurityBadgeRadius), tint);
    paintIcon(painter, QRectF(rect()), glyph_, kSecurityBadgeGlyph, color, style_);
  }

 private:
  char32_t glyph_;
  IconStyle style_;
  KitLabel::ColorOf color_;
};

class SecurityBulletGlyph : public QWidget {
 public:
  explicit SecurityBulletGlyph(QWidget* parent) : QWidget(parent) {
    setFixedSize(kSecurityBulletGlyph, kSecurityBulletGlyph);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintIcon(painter, QRectF(rect()), Icons::checkCircle, kSecurityBulletGlyph, colors(this).accent);
  }
};

KitLabel* securityCentredLabel(TextStyle style, KitLabel::ColorOf color, QWidget* parent) {
  auto* label = new KitLabel(QString(), style, std::move(color), parent);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setMaxLines(0);
  return label;
}

const KitLabel::ColorOf kSecurityPrimaryText = [](const QWidget* w) { return kitColors(w).labelPrimary; };
const KitLabel::ColorOf kSecuritySecondaryText = [](const QWidget* w) { return kitColors(w).labelSecondary; };

}  // namespace

SettingsSecurityScreen::SettingsSecurityScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"settings-security-screen"_s);
  QPointer<SettingsSecurityScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  topBar_ = bar->topBar();
  topBar_->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kSecurityArea);
  });

  pages_ = new QStackedWidget(this);
  loading_ = buildLoading();
  error_ = buildError();
  intro_ = buildIntro();
  manage_ = buildManage();
  for (QWidget* page : {loading_, error_, intro_, manage_}) pages_->addWidget(page);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(pages_, 1);

  renderTexts();
  scope_.watch(passwordSecurityControllerProvider,
               [self](const foundation::AsyncValue<PasswordStatus>& status) {
                 if (self) self->render(status);
               });
}

SettingsSecurityScreen::~SettingsSecurityScreen() { lifetime_.end(); }

QWidget* SettingsSecurityScreen::buildLoading() {
  auto* page = new QWidget;
  page->setObjectName(u"settings-security-loading"_s);
  auto* column = new QVBoxLayout(page);
  spinner_ = new Spinner(page);
  spinner_->setFixedSize(kSecuritySpinnerSide, kSecuritySpinnerSide);
  column->addWidget(spinner_, 0, Qt::AlignCenter);
  return page;
}

QWidget* SettingsSecurityScreen::buildError() {
  auto* page = new QWidget;
  page->setObjectName(u"settings-security-error"_s);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 0, 24, 0);
  column->setSpacing(0);
  column->addStretch(1);
  errorText_ = securityCentredLabel(TextStyles::body, kSecuritySecondaryText, page);
  column->addWidget(errorText_);
  column->addSpacing(16);
  retry_ = new PrimaryButton(QString(), page);
  retry_->setObjectName(u"settings-security-retry"_s);
  retry_->setMaximumWidth(kSecurityPageWidth);
  QPointer<SettingsSecurityScreen> self(this);
  retry_->setOnPressed([self] {
    if (self) self->refresh();
  });
  column->addWidget(retry_, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return page;
}

QWidget* SettingsSecurityScreen::buildIntro() {
  QPointer<SettingsSecurityScreen> self(this);
  ScrollPage body =
      makeScrollPage(nullptr, {.maxWidth = kSecurityPageWidth, .margins = {24, 24, 24, 24}, .spacing = 0});
  body.area->setObjectName(u"settings-security-intro"_s);
  body.layout->addWidget(new SecurityKeyBadge(
                             kSecurityKeyGlyph, IconStyle::regular,
                             [](const QWidget* w) { return kitColors(w).blue; }, body.column),
                         0, Qt::AlignHCenter);
  body.layout->addSpacing(20);
  introTitle_ = securityCentredLabel(kSecurityTitleStyle, kSecurityPrimaryText, body.column);
  body.layout->addWidget(introTitle_);
  body.layout->addSpacing(12);
  introText_ = securityCentredLabel(TextStyles::callout, kSecuritySecondaryText, body.column);
  body.layout->addWidget(introText_);
  body.layout->addSpacing(24);
  for (int i = 0; i < 3; ++i) {
    auto* line = new QWidget(body.column);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new SecurityBulletGlyph(line), 0, Qt::AlignTop);
    auto* text = new KitLabel(QString(), TextStyles::callout, kSecurityPrimaryText, line);
    text->setMaxLines(0);
    row->addWidget(text, 1);
    bullets_.append(text);
    body.layout->addWidget(line);
    body.layout->addSpacing(12);
  }
  body.layout->addSpacing(16);
  create_ = new PrimaryButton(QString(), body.column);
  create_->setObjectName(u"settings-security-create"_s);
  create_->setOnPressed([self] {
    if (self) foundation::spawn(self->openWizard(PasswordWizardMode::create), kSecurityArea);
  });
  body.layout->addWidget(create_);
  body.layout->addStretch(1);
  return body.area;
}

QWidget* SettingsSecurityScreen::buildManage() {
  QPointer<SettingsSecurityScreen> self(this);
  ScrollPage body =
      makeScrollPage(nullptr, {.maxWidth = kSecurityPageWidth, .margins = {16, 24, 16, 24}, .spacing = 0});
  body.area->setObjectName(u"settings-security-manage"_s);
  body.layout->addWidget(new SecurityKeyBadge(
                             Icons::checkCircle, IconStyle::fill,
                             [](const QWidget* w) { return kitColors(w).green; }, body.column),
                         0, Qt::AlignHCenter);
  body.layout->addSpacing(20);
  manageTitle_ = securityCentredLabel(kSecurityTitleStyle, kSecurityPrimaryText, body.column);
  body.layout->addWidget(manageTitle_);
  body.layout->addSpacing(12);
  manageText_ = securityCentredLabel(TextStyles::callout, kSecuritySecondaryText, body.column);
  body.layout->addWidget(manageText_);
  body.layout->addSpacing(24);

  change_ = new HalvorenFormRow(QString());
  change_->setObjectName(u"settings-security-change"_s);
  change_->setChevron(true);
  change_->setOnTap([self] {
    if (self) foundation::spawn(self->openWizard(PasswordWizardMode::change), kSecurityArea);
  });
  body.layout->addWidget(new HalvorenFormCard({change_}, body.column));
  body.layout->addSpacing(16);

  delete_ = new HalvorenFormRow(QString());
  delete_->setObjectName(u"settings-security-delete"_s);
  deleteTitle_ = new KitLabel(QString(), TextStyles::body, [](const QWidget* w) { return colors(w).error; });
  delete_->setTitleWidget(deleteTitle_);
  delete_->setOnTap([self] {
    if (self) foundation::spawn(self->openWizard(PasswordWizardMode::remove), kSecurityArea);
  });
  body.layout->addWidget(new HalvorenFormCard({delete_}, body.column));
  body.layout->addSpacing(24);

  notMe_ = new KitTextButton(body.column);
  notMe_->setObjectName(u"settings-security-not-me"_s);
  notMe_->setStyle(TextStyles::footnoteMedium, [](const QWidget* w) { return colors(w).accent; });
  notMe_->setOnTap([self] {
    if (self) foundation::spawn(self->cancelReset(), kSecurityArea);
  });
  body.layout->addWidget(notMe_, 0, Qt::AlignHCenter);
  body.layout->addStretch(1);
  return body.area;
}

void SettingsSecurityScreen::renderTexts() {
  const auto& texts = SettingsPasswordStrings::of(this);
  topBar_->setTitle(texts.settingsSecurityTitle());
  errorText_->setText(texts.settingsSecurityLoadFailed());
  retry_->setLabel(texts.settingsSecurityRetry());
  introTitle_->setText(texts.settingsSecurityIntroTitle());
  introText_->setText(texts.settingsSecurityIntroText());
  const QStringList bullets = {texts.settingsSecurityBulletDevices(), texts.settingsSecurityBulletSignIn(),
                               texts.settingsSecurityBulletReset()};
  for (qsizetype i = 0; i < bullets_.size(); ++i) bullets_[i]->setText(bullets.value(i));
  create_->setLabel(texts.settingsSecurityCreate());
  manageTitle_->setText(texts.settingsSecurityManageTitle());
  manageText_->setText(texts.settingsSecurityManageText());
  change_->setTitle(texts.settingsSecurityChange());
  deleteTitle_->setText(texts.settingsSecurityDelete());
  notMe_->setText(texts.settingsSecurityNotMe());
}

QString SettingsSecurityScreen::pageName() const {
  QWidget* page = pages_->currentWidget();
  if (page == loading_) return u"loading"_s;
  if (page == error_) return u"error"_s;
  if (page == intro_) return u"intro"_s;
  return u"manage"_s;
}

void SettingsSecurityScreen::render(const foundation::AsyncValue<PasswordStatus>& status) {
  if (status.isLoading()) {
    spinner_->setStyle(colors(this).accent, kSecuritySpinnerStroke);
    pages_->setCurrentWidget(loading_);
  } else if (status.hasError()) {
    pages_->setCurrentWidget(error_);
  } else {
    pages_->setCurrentWidget(status.requireValue().enabled ? manage_ : intro_);
  }
}

void SettingsSecurityScreen::refresh() {
  foundation::spawn(scope_.read(passwordSecurityControllerProvider.notifier())->refresh(), kSecurityArea);
}

QCoro::Task<> SettingsSecurityScreen::openWizard(PasswordWizardMode mode) {
  auto alive = lifetime_.token();
  co_await adaptivePush(scope_.container(), this, kWizardPath, mode);
  if (!alive) co_return;
  refresh();
}

QCoro::Task<> SettingsSecurityScreen::cancelReset() {
  const auto& texts = SettingsPasswordStrings::of(this);
  auto alive = lifetime_.token();
  // Captured by reference: the frame outlives the dialog's answer.
  bool confirmed = false;
  HalvorenDialogOptions options{.onPrimary =
                                    [&confirmed](QWidget* dialog) {
                                      confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = texts.settingsSecurityCancelResetItWasMe()};
  co_await showHalvorenDialog(this, Icons::warningCircle, texts.settingsSecurityCancelResetTitle(),
                              texts.settingsSecurityCancelResetMessage(),
                              texts.settingsSecurityCancelResetConfirm(), std::move(options));
  if (!alive || !confirmed) co_return;
  QPointer<AppOverlay> overlay = AppOverlay::of(this);
  const QString failedText = texts.settingsSecurityCancelFailed();
  const QString doneText = texts.settingsSecurityCancelled();
  auto repository = scope_.read(passwordResetRepositoryProvider);
  bool failed = false;
  try {
    co_await repository->cancel();
  } catch (...) {
    failed = true;
  }
  if (failed) {
    showAppToastVia(overlay, failedText, {.kind = FeedbackKind::error});
    co_return;
  }
  showAppToastVia(overlay, doneText, {.kind = FeedbackKind::success});
  if (!alive) co_return;
  co_await recommendChange();
}

QCoro::Task<> SettingsSecurityScreen::recommendChange() {
  const auto& texts = SettingsPasswordStrings::of(this);
  auto alive = lifetime_.token();
  bool confirmed = false;
  HalvorenDialogOptions options{.onPrimary =
                                    [&confirmed](QWidget* dialog) {
                                      confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = texts.settingsSecurityRecommendLater()};
  co_await showHalvorenDialog(this, kSecurityKeyGlyph, texts.settingsSecurityRecommendTitle(),
                              texts.settingsSecurityRecommendMessage(),
                              texts.settingsSecurityRecommendChange(), std::move(options));
  if (!alive || !confirmed) co_return;
  co_await openWizard(PasswordWizardMode::change);
}

void SettingsSecurityScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) renderTexts();
}

}  // namespace halvoren
