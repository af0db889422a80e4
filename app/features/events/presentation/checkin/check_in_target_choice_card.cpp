#include "app/features/events/presentation/checkin/check_in_target_choice_card.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/l10n/events_checkin_strings.h"
#include "app/l10n/texts_locale.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kChoiceListMaxHeight = 280;

// One offered post: its name, its line, "Next up" when preferred, the selection ring. Read by its texts as
// the one choice of the card, chosen or not.
class CheckInChoiceRow : public ToggleTarget {
 public:
  CheckInChoiceRow(const EventCheckInTargetChoice& choice, const QString& deskLabel, QWidget* parent)
      : ToggleTarget(ToggleKind::radio, parent), choice_(choice) {
    const EventsCheckinStrings t = EventsCheckinStrings::of(parent);
    const QString locale = textsLocaleName(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new KitLabel(
        choice.scope == EventCheckInScope::event ? deskLabel : choice.title.value_or(QString()),
        TextStyles::calloutSemibold, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
    title->setMaxLines(2);
    texts->addWidget(title);
    const QString line = checkInTargetRowLine(choice, t, locale);
    if (!line.isEmpty()) {
      auto* sub = new KitLabel(
          line, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
      sub->setMaxLines(2);
      texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    if (choice.preferred) {
      auto* pill = new CheckInPill(
          t.checkInNextUp(), std::nullopt, [](const QWidget* w) { return colors(w).accent; }, this);
      pill->setObjectName(u"event-checkin-target-preferred"_s);
      row->addWidget(pill, 0, Qt::AlignVCenter);
    }
    row->addSpacing(28);
    setAttribute(Qt::WA_Hover);
  }

  const EventCheckInTargetChoice& choice() const { return choice_; }
  void setSelected(bool selected) { setChecked(selected); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!hasOnTap()) p.setOpacity(0.5);
    const QPainterPath shape = roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14);
    p.fillPath(shape, colors(this).background);
    p.setPen(QPen(isChecked() ? colors(this).accent : kitColors(this).separator, isChecked() ? 2 : 1));
    p.drawPath(shape);
    paintCheckInSelectionIndicator(p, QRectF(width() - 36, height() / 2.0 - 11, 22, 22), isChecked(), this);
  }

 private:
  EventCheckInTargetChoice choice_;
};

}  // namespace

CheckInTargetChoiceCard::CheckInTargetChoiceCard(CheckInTargetChoiceCardArgs args, QWidget* parent)
    : CheckInCardSurface(parent), args_(std::move(args)), selected_(args_.result.preferredTarget()) {
  setObjectName(u"event-checkin-target-choice"_s);
  const EventsCheckinStrings t = EventsCheckinStrings::of(parent ? parent : this);
  const EventCheckInResult& r = args_.result;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(12);
  if (args_.eventTitle) {
    auto* event = new KitLabel(
        *args_.eventTitle, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelTertiary; },
        this);
    event->setObjectName(u"event-checkin-verdict-event"_s);
    column->addWidget(event);
  }
  column->addWidget(makeCheckInPersonHeader(r.displayName, r.participantId, r.categoryName, r.avatarUrl, 62,
                                            u"event-checkin-verdict"_s, this));
  column->addWidget(new KitLabel(
      t.checkInChoiceQuestion(), TextStyles::headline,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, this));
  column->addWidget(new KitLabel(
      t.checkInChoiceLine(), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, this));
  auto* list = new QWidget;
  auto* listColumn = new QVBoxLayout(list);
  listColumn->setContentsMargins(0, 0, 0, 0);
  listColumn->setSpacing(8);
  QPointer<CheckInTargetChoiceCard> self(this);
  for (const EventCheckInTargetChoice& choice : r.targets) {
    auto* row = new CheckInChoiceRow(choice, args_.deskLabel, this);
    row->setParent(list);
    row->setObjectName(choice.scope == EventCheckInScope::event
                           ? u"event-checkin-target-desk"_s
                           : u"event-checkin-target-session-"_s +
                                 QString::number(choice.sessionId.value_or(0)));
    if (choice.selectable()) {
      row->setOnTap([self, choice] {
        if (self) self->select(choice);
      });
    }
    rows_.append(row);
    listColumn->addWidget(row);
  }
  auto* scroll = new ScrollPageArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setScrollPageWidget(scroll, list);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setMaximumHeight(std::min(kChoiceListMaxHeight, list->sizeHint().height() + 2));
  column->addWidget(scroll);
  confirm_ = new PrimaryButton(t.checkInConfirm(), this);
  confirm_->setObjectName(u"event-checkin-target-confirm"_s);
  column->addWidget(confirm_);
  auto* skip = new SecondaryButton(t.checkInSkip(), this);
  skip->setObjectName(u"event-checkin-target-skip"_s);
  skip->setOnPressed(args_.onSkip);
  column->addWidget(skip);
  refresh();
}

void CheckInTargetChoiceCard::select(const EventCheckInTargetChoice& choice) {
  selected_ = choice;
  refresh();
}

void CheckInTargetChoiceCard::refresh() {
  for (TapTarget* target : rows_) {
    auto* row = static_cast<CheckInChoiceRow*>(target);
    row->setSelected(selected_ && row->choice() == *selected_);
  }
  if (selected_) {
    QPointer<CheckInTargetChoiceCard> self(this);
    confirm_->setOnPressed([self] {
      if (self && self->selected_ && self->args_.onConfirm) self->args_.onConfirm(*self->selected_);
    });
  } else {
    confirm_->setOnPressed({});
  }
}

}  // namespace halvoren
