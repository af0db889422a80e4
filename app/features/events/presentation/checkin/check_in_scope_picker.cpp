#include "app/features/events/presentation/checkin/check_in_scope_picker.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/events/domain/checkin/check_in_rules.h"
#include "app/features/events/presentation/checkin/check_in_card_parts.h"
#include "app/features/events/presentation/checkin/check_in_glyphs.h"
#include "app/features/events/presentation/checkin/check_in_texts.h"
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

constexpr int kPickerSearchFrom = 8;
constexpr int kPickerSide = 16;

// A post to tick: icon, title, line, the optional "Next up" pill and the selection ring; read by its texts as
// a check box.
class CheckInScopeTile : public ToggleTarget {
 public:
  CheckInScopeTile(const QString& title, const QString& subtitle, char32_t icon, bool selected,
                   const std::optional<QString>& badge, QWidget* parent)
      : ToggleTarget(ToggleKind::check, parent), icon_(icon) {
    setChecked(selected);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    iconBox_ = new QWidget(this);
    iconBox_->setFixedSize(24, 24);
    row->addWidget(iconBox_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    auto* titleLabel = new KitLabel(
        title, TextStyles::calloutSemibold, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
    titleLabel->setMaxLines(2);
    head->addWidget(titleLabel, 1);
    if (badge) {
      auto* pill = new CheckInPill(
          *badge, std::nullopt, [](const QWidget* w) { return colors(w).accent; }, this);
      pill->setObjectName(u"event-checkin-scope-nearest"_s);
      head->addWidget(pill, 0, Qt::AlignTop);
    }
    texts->addLayout(head);
    auto* sub = new KitLabel(
        subtitle, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
    sub->setMaxLines(2);
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    row->addSpacing(30);
  }

  bool selected() const { return isChecked(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16);
    p.fillPath(shape, colors(this).card);
    p.setPen(QPen(isChecked() ? colors(this).accent : kitColors(this).separator, isChecked() ? 2 : 1));
    p.drawPath(shape);
    paintIcon(p, QRectF(iconBox_->geometry()), icon_, 22, colors(this).accent);
    paintCheckInSelectionIndicator(p, QRectF(width() - 38, height() / 2.0 - 12, 24, 24), isChecked(), this);
  }

 private:
  char32_t icon_;
  QWidget* iconBox_;
};

bool checkInPickerMatches(const QString& label, const QString& query) {
  return query.isEmpty() || label.toLower().contains(query);
}

}  // namespace

CheckInScopePicker::CheckInScopePicker(CheckInScopePickerArgs args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
  setObjectName(u"event-checkin-context-picker"_s);
  const EventsCheckinStrings t = EventsCheckinStrings::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPickerSide, 16, kPickerSide, 16);
  column->setSpacing(12);

  auto* header = new QHBoxLayout;
  auto* headTexts = new QVBoxLayout;
  headTexts->setSpacing(4);
  title_ = new KitLabel(
      t.checkInPickerTitle(), TextStyles::title, [](const QWidget* w) { return kitColors(w).labelPrimary; },
      this);
  title_->setMaxLines(2);
  title_->setObjectName(u"event-checkin-scope-title"_s);
  headTexts->addWidget(title_);
  subtitle_ = new KitLabel(
      t.checkInPickerSubtitle(), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  subtitle_->setMaxLines(3);
  headTexts->addWidget(subtitle_);
  header->addLayout(headTexts, 1);
  if (args_.onCancel) {
    cancel_ = new KitTextButton(this);
    cancel_->setText(t.checkInCancel());
    cancel_->setObjectName(u"event-checkin-scope-cancel"_s);
    cancel_->setOnTap(args_.onCancel);
    header->addWidget(cancel_, 0, Qt::AlignTop);
  }
  column->addLayout(header);

  if (options().size() >= kPickerSearchFrom) {
    search_ = new TextEditingController(QString(), this);
    searchField_ = new HalvorenSearchField(search_, this);
    searchField_->setHint(t.checkInPickerSearchHint());
    searchField_->setObjectName(u"event-checkin-scope-search"_s);
    connect(search_, &TextEditingController::changed, this, [this] { setQuery(search_->text()); });
    column->addWidget(searchField_);
  }

  auto* scroll = new ScrollPageArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  listHost_ = new QWidget;
  listColumn_ = new QVBoxLayout(listHost_);
  listColumn_->setContentsMargins(0, 0, 0, 0);
  listColumn_->setSpacing(8);
  setScrollPageWidget(scroll, listHost_);
  scroll->viewport()->setAutoFillBackground(false);
  column->addWidget(scroll, 1);

  confirm_ = new PrimaryButton(t.checkInStartScanning(), this);
  confirm_->setObjectName(u"event-checkin-scope-confirm"_s);
  column->addWidget(confirm_);
  rebuildList();
}

CheckInScopePicker::~CheckInScopePicker() = default;

void CheckInScopePicker::setNow(const foundation::DateTime& now) {
  args_.now = now;
  rebuildList();
}

QList<EventCheckInTarget> CheckInScopePicker::options() const {
  QList<EventCheckInTarget> out;
  if (args_.context.offersDesk()) out.append(EventCheckInTarget::desk());
  for (const EventCheckInSessionInfo& s : checkInSessionsNearestFirst(args_.context.sessions, args_.now))
    out.append({.scope = EventCheckInScope::session, .sessionId = s.sessionId, .title = s.title});
  return out;
}

QList<EventCheckInTarget> CheckInScopePicker::ticked() const {
  QList<EventCheckInTarget> out;
  for (const EventCheckInTarget& option : options()) {
    if (selected_.contains(option)) out.append(option);
  }
  return out;
}

void CheckInScopePicker::toggle(const EventCheckInTarget& target) {
  if (selected_.contains(target)) {
    selected_.removeAll(target);
  } else {
    selected_.append(target);
  }
  rebuildList();
}

void CheckInScopePicker::confirm() {
  const QList<EventCheckInTarget> chosen = ticked();
  if (!chosen.isEmpty() && args_.onConfirm) args_.onConfirm(chosen);
}

void CheckInScopePicker::setQuery(const QString& text) {
  const QString query = text.trimmed().toLower();
  if (query == query_) return;
  query_ = query;
  rebuildList();
}

void CheckInScopePicker::rebuildList() {
  // The old tiles go later (a tile's own tap may have led here); the keyboard on one stays on the new tile
  // of the same place.
  RebuiltPart rebuilt({});
  while (QLayoutItem* item = listColumn_->takeAt(0)) {
    if (QWidget* w = item->widget()) rebuilt.add(w);
    delete item;
  }
  const EventsCheckinStrings t = EventsCheckinStrings::of(this);
  const QString locale = textsLocaleName(this);
  QPointer<CheckInScopePicker> self(this);
  bool any = false;
  if (args_.context.offersDesk() && checkInPickerMatches(t.checkInDeskLabel(), query_)) {
    const EventCheckInTarget desk = EventCheckInTarget::desk();
    auto* tile = new CheckInScopeTile(t.checkInDeskLabel(), t.checkInDeskSubtitle(), CheckInGlyphs::signIn,
                                      selected_.contains(desk), std::nullopt, listHost_);
    tile->setObjectName(u"event-checkin-scope-desk"_s);
    tile->setOnTap([self, desk] {
      if (self) self->toggle(desk);
    });
    listColumn_->addWidget(tile);
    any = true;
  }
  const std::optional<EventCheckInSessionInfo> nearest =
      nearestCheckInSession(args_.context.sessions, args_.now);
  for (const EventCheckInSessionInfo& s : checkInSessionsNearestFirst(args_.context.sessions, args_.now)) {
    if (!checkInPickerMatches(s.title, query_)) continue;
    const EventCheckInTarget target{
        .scope = EventCheckInScope::session, .sessionId = s.sessionId, .title = s.title};
    const QString line = checkInTime(s.startsAt, locale) + u'–' + checkInTime(s.endsAt, locale) + u" · "_s +
                         (s.requiresRegistration ? t.checkInRegisteredOnly() : t.checkInOpenToEveryone());
    const bool isNearest = nearest && nearest->sessionId == s.sessionId;
    auto* tile =
        new CheckInScopeTile(s.title, line, CheckInGlyphs::clock, selected_.contains(target),
                             isNearest ? std::optional<QString>(t.checkInNextUp()) : std::nullopt, listHost_);
    tile->setObjectName(u"event-checkin-scope-session-"_s + QString::number(s.sessionId));
    tile->setOnTap([self, target] {
      if (self) self->toggle(target);
    });
    listColumn_->addWidget(tile);
    any = true;
  }
  if (!any) {
    auto* note = new KitLabel(
        t.checkInPickerNoMatch(), TextStyles::callout,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, listHost_);
    note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    note->setObjectName(u"event-checkin-scope-no-match"_s);
    listColumn_->addWidget(note);
  }
  listColumn_->addStretch(1);
  for (int i = 0; i < listColumn_->count(); ++i)
    if (QWidget* part = listColumn_->itemAt(i)->widget()) rebuilt.place(part);
  rebuilt.handBack(listHost_);
  rebuilt.drop();
  if (selected_.isEmpty()) {
    confirm_->setOnPressed({});
  } else {
    confirm_->setOnPressed([self] {
      if (self) self->confirm();
    });
  }
}

void CheckInScopePicker::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LocaleChange) return;
  // Words only: the ticks, the filter and its text stay.
  const EventsCheckinStrings t = EventsCheckinStrings::of(this);
  title_->setText(t.checkInPickerTitle());
  subtitle_->setText(t.checkInPickerSubtitle());
  if (cancel_) cancel_->setText(t.checkInCancel());
  if (searchField_) searchField_->setHint(t.checkInPickerSearchHint());
  confirm_->setLabel(t.checkInStartScanning());
  rebuildList();
}

void CheckInScopePicker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
