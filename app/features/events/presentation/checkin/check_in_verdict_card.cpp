#include "app/features/events/presentation/checkin/check_in_verdict_card.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/events/presentation/checkin/check_in_glyphs.h"
#include "app/l10n/events_checkin_strings.h"
#include "app/l10n/texts_locale.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kVerdictPadding = 20;

// The place icon beside the post's line.
class CheckInTargetRowLabel : public QWidget {
 public:
  CheckInTargetRowLabel(const QString& text, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    icon_ = new QWidget(this);
    icon_->setFixedSize(18, 18);
    row->addWidget(icon_, 0, Qt::AlignTop);
    auto* label = new KitLabel(
        text, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
    label->setMaxLines(3);
    row->addWidget(label, 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(icon_->geometry()), CheckInGlyphs::mapPin, 16, kitColors(this).labelTertiary);
  }

 private:
  QWidget* icon_;
};

QVBoxLayout* checkInCardColumn(QWidget* card) {
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(kVerdictPadding, kVerdictPadding, kVerdictPadding, kVerdictPadding);
  column->setSpacing(12);
  return column;
}

}  // namespace

CheckInVerdictCard::CheckInVerdictCard(CheckInVerdictCardArgs args, QWidget* parent)
    : CheckInCardSurface(parent), args_(std::move(args)) {
  setObjectName(u"event-checkin-verdict"_s);
  const EventsCheckinStrings t = EventsCheckinStrings::of(parent ? parent : this);
  const QString locale = textsLocaleName(parent ? parent : this);
  const EventCheckInResult& r = args_.result;
  auto* column = checkInCardColumn(this);
  if (args_.details.eventTitle) {
    auto* event = new KitLabel(
        *args_.details.eventTitle, TextStyles::footnote,
        [](const QWidget* w) { return kitColors(w).labelTertiary; }, this);
    event->setObjectName(u"event-checkin-verdict-event"_s);
    column->addWidget(event);
  }
  column->addWidget(makeCheckInPersonHeader(r.displayName, r.participantId, r.categoryName, r.avatarUrl, 62,
                                            u"event-checkin-verdict"_s, this));
  const CheckInPaymentLabel payment = checkInPaymentLabel(r.paymentStatus, t);
  auto* tag = new CheckInPill(
      payment.label, CheckInGlyphs::money,
      [tone = payment.tone](const QWidget* w) { return checkInToneColor(w, tone); }, this);
  tag->setObjectName(u"event-checkin-verdict-payment"_s);
  column->addWidget(tag, 0, Qt::AlignLeft);
  const CheckInVerdictTone tone = checkInVerdictTone(r, t, locale);
  auto* toneBanner = new CheckInBanner(tone.tone, tone.icon, tone.title, tone.subtitle, this);
  toneBanner->setObjectName(u"event-checkin-verdict-tone"_s);
  column->addWidget(toneBanner);
  if (r.paymentPending() && !r.isUnpaid()) {
    auto* pending = new CheckInBanner(CheckInTone::warning, CheckInGlyphs::money, t.checkInPaymentPending(),
                                      t.checkInCheckedInAnyway(), this);
    pending->setObjectName(u"event-checkin-verdict-payment-pending"_s);
    column->addWidget(pending);
  }
  if (r.overCapacity) {
    auto* over = new CheckInBanner(CheckInTone::warning, CheckInGlyphs::usersThree, t.checkInOverCapacity(),
                                   t.checkInOverCapacityLine(), this);
    over->setObjectName(u"event-checkin-verdict-over-capacity"_s);
    column->addWidget(over);
  }
  const QString line = checkInTargetLine(args_.details, locale);
  if (!line.isEmpty()) {
    auto* target = new CheckInTargetRowLabel(line, this);
    target->setObjectName(u"event-checkin-verdict-target"_s);
    column->addWidget(target);
  }
  if (r.attendanceMarked) {
    auto* attended = new KitLabel(
        t.checkInAttendanceRecorded(), TextStyles::footnote,
        [](const QWidget* w) { return kitColors(w).labelTertiary; }, this);
    attended->setObjectName(u"event-checkin-verdict-attendance"_s);
    column->addWidget(attended);
  }
  if (args_.onRegister) {
    auto* reg = new PrimaryButton(t.checkInRegisterAndCheckIn(), this);
    reg->setObjectName(u"event-checkin-verdict-register"_s);
    reg->setOnPressed(args_.onRegister);
    column->addWidget(reg);
    auto* go = new SecondaryButton(t.checkInContinue(), this);
    go->setObjectName(u"event-checkin-verdict-continue"_s);
    go->setOnPressed(args_.onContinue);
    column->addWidget(go);
  } else {
    auto* go = new PrimaryButton(t.checkInContinue(), this);
    go->setObjectName(u"event-checkin-verdict-continue"_s);
    go->setOnPressed(args_.onContinue);
    column->addWidget(go);
  }
  if (args_.onRevoke) {
    auto* undo = new SecondaryButton(t.checkInUndo(), this);
    undo->setObjectName(u"event-checkin-verdict-revoke"_s);
    undo->setDestructive(true);
    undo->setOnPressed(args_.onRevoke);
    column->addWidget(undo);
  }
}

CheckInRevokedCard::CheckInRevokedCard(const std::optional<QString>& displayName,
                                       std::function<void()> onContinue, QWidget* parent)
    : CheckInCardSurface(parent) {
  setObjectName(u"event-checkin-revoked"_s);
  const EventsCheckinStrings t = EventsCheckinStrings::of(parent ? parent : this);
  auto* column = checkInCardColumn(this);
  auto* name = new KitLabel(
      displayName.value_or(t.checkInNoName()), TextStyles::title,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
  name->setObjectName(u"event-checkin-revoked-name"_s);
  column->addWidget(name);
  column->addWidget(new KitLabel(
      t.checkInRemoved(), TextStyles::headline, [](const QWidget* w) { return colors(w).destructive; },
      this));
  auto* line = new KitLabel(
      t.checkInRemovedLine(), TextStyles::callout,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  line->setMaxLines(3);
  column->addWidget(line);
  auto* go = new PrimaryButton(t.checkInContinue(), this);
  go->setObjectName(u"event-checkin-revoked-continue"_s);
  go->setOnPressed(std::move(onContinue));
  column->addWidget(go);
}

}  // namespace halvoren
