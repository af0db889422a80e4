#include "app/features/membership/presentation/registration_outcome_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/success_check_badge.h"
#include "app/l10n/registration_outcome_strings.h"
#include "app/splash/auth_layout/adaptive_auth_switch.h"

#include "foundation/router/router.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kBadgeSize = 96;
constexpr int kOutcomeColumnWidth = 460;
constexpr TextStyle kOutcomeTitleStyle{22, QFont::Bold};

// The failure badge: a circle in the error tint with a bold alert glyph.
class FailureBadge : public QWidget {
 public:
  explicit FailureBadge(QWidget* parent) : QWidget(parent) { setFixedSize(kBadgeSize, kBadgeSize); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(colors(this).error, 0.12));
    p.drawEllipse(QRectF(rect()));
    paintIcon(p, QRectF(rect()), Icons::warningCircle, 48, colors(this).error, IconStyle::bold);
  }
};

// One checklist glyph: a filled check circle when done, an outline circle when not.
class StepGlyph : public QWidget {
 public:
  StepGlyph(bool done, QWidget* parent) : QWidget(parent), done_(done) { setFixedSize(20, 20); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (done_) {
      paintIcon(p, QRectF(rect()), Icons::checkCircle, 20, colors(this).success, IconStyle::fill);
      return;
    }
    p.setPen(QPen(kitColors(this).labelSecondary, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
  }

 private:
  bool done_;
};

QWidget* checklistRow(bool done, const QString& text, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(done ? u"reg-outcome-step-done"_s : u"reg-outcome-step-pending"_s);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 6, 0, 6);
  layout->setSpacing(10);
  layout->addWidget(new StepGlyph(done, row), 0, Qt::AlignTop);
  auto* label = new KitLabel(
      text, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, row);
  label->setMaxLines(0);
  layout->addWidget(label, 1);
  return row;
}

}  // namespace

QString churchJoinFailureText(std::optional<ChurchJoinErrorReason> reason, const QWidget* context) {
  const RegistrationOutcomeStrings s = RegistrationOutcomeStrings::of(context);
  if (!reason) return s.churchJoinFailedOther();
  switch (*reason) {
    case ChurchJoinErrorReason::notPublic:
      return s.churchJoinNotPublic();
    case ChurchJoinErrorReason::notFound:
      return s.churchJoinNotFound();
    case ChurchJoinErrorReason::staleVersion:
      return s.churchJoinStaleVersion();
    case ChurchJoinErrorReason::setIncomplete:
      return s.churchJoinSetIncomplete();
    case ChurchJoinErrorReason::rateLimited:
      return s.churchJoinRateLimited();
    case ChurchJoinErrorReason::unauthorized:
    case ChurchJoinErrorReason::unknown:
      break;
  }
  return s.churchJoinFailedOther();
}

QString RegistrationOutcomeScreen::proceedLocation(const RegistrationOutcomeArgs& args) {
  if (args.kind == RegistrationOutcomeKind::joined) return u"/home"_s;
  return AppRoutes::churchVitrinePath(args.slug) + u"?join=1"_s;
}

RegistrationOutcomeScreen::RegistrationOutcomeScreen(foundation::ProviderContainer& container,
                                                     RegistrationOutcomeArgs args, QWidget* parent)
    : QWidget(parent), container_(&container), args_(std::move(args)) {
  setObjectName(u"reg-outcome-screen"_s);
  column_ = new QWidget(this);
  columnLayout_ = new QVBoxLayout(column_);
  columnLayout_->setContentsMargins(0, 0, 0, 0);
  columnLayout_->setSpacing(0);
  buildTexts();
  buildSteps();
  buildButtons();
  // Wide windows show the column in the sign-in layout, whose back arrow proceeds like the primary button;
  // narrow ones a third of the way down the plain page.
  const QString proceed = proceedLocation(args_);
  AdaptiveAuthSwitchOptions frame;
  frame.onBack = [this, proceed] { go(proceed); };
  frame.formMaxWidth = kOutcomeColumnWidth;
  frame.makePhoneFrame = [](QWidget* body, QWidget* parent) {
    return makeCentredColumnFrame(body, {.maxWidth = kOutcomeColumnWidth, .spacing = 0}, parent);
  };
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new AdaptiveAuthSwitch(column_, std::move(frame), this));
}

// The badge, the title and the message.
void RegistrationOutcomeScreen::buildTexts() {
  const RegistrationOutcomeStrings s = RegistrationOutcomeStrings::of(this);
  const bool joined = args_.kind == RegistrationOutcomeKind::joined;
  const QString& name = args_.churchName;
  QWidget* box = column_;
  QVBoxLayout* column = columnLayout_;
  if (args_.kind == RegistrationOutcomeKind::joinFailed) {
    column->addWidget(new FailureBadge(box), 0, Qt::AlignHCenter);
  } else {
    column->addWidget(new SuccessCheckBadge(kBadgeSize, box), 0, Qt::AlignHCenter);
  }
  column->addSpacing(20);
  column->addWidget(centredColumnText(kOutcomeTitleStyle, false, u"reg-outcome-title"_s,
                                      joined ? s.regOutcomeWelcome(name) : s.regOutcomeAccountCreated(),
                                      box));
  column->addSpacing(12);
  QString message;
  switch (args_.kind) {
    case RegistrationOutcomeKind::joined:
      message = s.regOutcomeJoinedMessage();
      break;
    case RegistrationOutcomeKind::joinPending:
      message = s.regOutcomePendingMessage(name);
      break;
    case RegistrationOutcomeKind::joinFailed:
      message = churchJoinFailureText(args_.failureReason, this);
      break;
  }
  column->addWidget(centredColumnText(TextStyles::body, true, u"reg-outcome-message"_s, message, box));
  column->addSpacing(24);
}

// What is done and what is not yet.
void RegistrationOutcomeScreen::buildSteps() {
  const RegistrationOutcomeStrings s = RegistrationOutcomeStrings::of(this);
  const bool joined = args_.kind == RegistrationOutcomeKind::joined;
  const bool failed = args_.kind == RegistrationOutcomeKind::joinFailed;
  QWidget* box = column_;
  QVBoxLayout* column = columnLayout_;
  if (args_.accountCreated) column->addWidget(checklistRow(true, s.regOutcomeAccountCreated(), box));
  if (failed || joined) column->addWidget(checklistRow(true, s.regOutcomeConsentsSigned(), box));
  if (!joined) column->addWidget(checklistRow(false, s.regOutcomeJoiningStep(args_.churchName), box));
  column->addSpacing(24);
}

void RegistrationOutcomeScreen::buildButtons() {
  const RegistrationOutcomeStrings s = RegistrationOutcomeStrings::of(this);
  const bool joined = args_.kind == RegistrationOutcomeKind::joined;
  const bool failed = args_.kind == RegistrationOutcomeKind::joinFailed;
  QWidget* box = column_;
  QVBoxLayout* column = columnLayout_;
  QString primaryLabel = s.regOutcomeOpenSpace();
  if (failed) primaryLabel = s.regOutcomeTryAgain();
  if (args_.kind == RegistrationOutcomeKind::joinPending) primaryLabel = s.regOutcomeJoinAsGuest();
  auto* primary = new PrimaryButton(primaryLabel, box);
  primary->setObjectName(u"reg-outcome-primary"_s);
  const QString proceed = proceedLocation(args_);
  primary->setOnPressed([this, proceed] { go(proceed); });
  column->addWidget(primary);
  if (joined) return;
  column->addSpacing(8);
  auto* secondary = new KitTextButton(box);
  secondary->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  if (failed) {
    secondary->setText(s.regOutcomeLater());
    secondary->setObjectName(u"reg-outcome-skip"_s);
    secondary->setOnTap([this] { go(u"/onboarding/path"_s); });
  } else {
    secondary->setText(s.regOutcomeBackToPage());
    secondary->setObjectName(u"reg-outcome-back-to-vitrine"_s);
    const QString vitrine = AppRoutes::churchVitrinePath(args_.slug);
    secondary->setOnTap([this, vitrine] { go(vitrine); });
  }
  column->addWidget(secondary, 0, Qt::AlignHCenter);
}

void RegistrationOutcomeScreen::go(const QString& location) {
  container_->read(appRouterProvider)->go(location);
}

}  // namespace halvoren
