#include "app/features/calendar/presentation/filter/calendar_filter_sheet.h"

#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/calendar/application/calendar_show_all_controller.h"
#include "app/features/calendar/application/calendars_controller.h"
#include "app/features/calendar/presentation/widgets/calendar_glyphs.h"
#include "app/l10n/calendar_module_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kArea = u"[Calendar]"_s;
constexpr double kFilterSheetHeight = 0.85;
constexpr int kRowHeight = 52;
constexpr char32_t kBellGlyph = 0xE0CE;  // bell

KitLabel::ColorOf primary() {
  return [](const QWidget* w) { return kitColors(w).labelPrimary; };
}
KitLabel::ColorOf secondary() {
  return [](const QWidget* w) { return kitColors(w).labelSecondary; };
}
KitLabel::ColorOf tertiary() {
  return [](const QWidget* w) { return kitColors(w).labelTertiary; };
}

// The calendar's colour circle: filled with a check while shown, an empty ring while hidden.
class CalendarSwatch : public QWidget {
 public:
  CalendarSwatch(QColor color, bool filled, int diameter, QWidget* parent)
      : QWidget(parent), color_(color), filled_(filled) {
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  bool filled() const { return filled_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (filled_) {
      p.setPen(Qt::NoPen);
      p.setBrush(color_);
      p.drawEllipse(box);
      paintIcon(p, box.adjusted(4, 4, -4, -4), Icons::check, box.width() - 8, Qt::white, IconStyle::bold);
    } else {
      p.setPen(QPen(color_, 2));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(box);
    }
  }

 private:
  QColor color_;
  bool filled_;
};

// The 44 px reminders toggle: a filled bell in the accent colour while on and shown, muted otherwise.
class BellToggle : public ToggleTarget {
 public:
  BellToggle(bool on, bool calendarEnabled, QString label, QWidget* parent)
      : ToggleTarget(ToggleKind::check, parent), calendarEnabled_(calendarEnabled) {
    setFixedSize(44, 44);
    setAccessibleName(label);
    setChecked(on);
  }
  bool isOn() const { return isChecked(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color =
        isChecked() && calendarEnabled_ ? colors(this).accent : kitColors(this).labelTertiary;
    paintIcon(p, QRectF(11, 11, 22, 22), kBellGlyph, 22, color,
              isChecked() ? IconStyle::fill : IconStyle::regular);
  }

 private:
  bool calendarEnabled_;
};

class CalendarRowView : public TapTarget {
 public:
  explicit CalendarRowView(QWidget* parent) : TapTarget(parent) {
    setMinimumHeight(kRowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QPainterPath shape;
    shape.addRect(QRectF(rect()));
    paintInk(p, shape);
  }
};

// A pill-shaped bulk action, 41 px high, on a tinted fill.
class BulkAction : public TapTarget {
 public:
  BulkAction(QString label, QWidget* parent) : TapTarget(parent) {
    setFixedHeight(41);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setLabel(std::move(label));
  }
  void setLabel(QString label) {
    label_ = std::move(label);
    setAccessibleName(label_);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.fillPath(shape, kitColors(this).fillTertiary);
    p.setFont(kitFont(this, TextStyles::footnoteMedium));
    p.setPen(kitColors(this).labelPrimary);
    p.drawText(rect(), Qt::AlignCenter, label_);
    paintInk(p, shape);
  }

 private:
  QString label_;
};

class SyncRow : public TapTarget {
 public:
  SyncRow(QString label, QWidget* parent) : TapTarget(parent), label_(std::move(label)) {
    setMinimumHeight(kRowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label_);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double mid = height() / 2.0;
    QPainterPath tile;
    const QRectF tileBox(16, mid - 15, 30, 30);
    tile.addRoundedRect(tileBox, 7, 7);
    p.fillPath(tile, kitColors(this).gray);
    paintIcon(p, tileBox.adjusted(6, 6, -6, -6), CalendarGlyphs::gear, 18, Qt::white);
    const QFont font = kitFont(this, TextStyles::callout);
    p.setFont(font);
    p.setPen(kitColors(this).labelPrimary);
    const QRectF text(58, 0, width() - 58 - 44, height());
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(font).elidedText(label_, Qt::ElideRight, int(text.width())));
    paintIcon(p, QRectF(width() - 36, mid - 10, 20, 20), Icons::caretRight, 20,
              kitColors(this).labelTertiary);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    paintInk(p, shape);
  }

 private:
  QString label_;
};

QString ownerSection(const Calendar& calendar) {
  if (calendar.ownerType == u"MINISTRY"_s) return u"ministries"_s;
  if (calendar.ownerType == u"GROUP"_s) return u"groups"_s;
  return u"shared"_s;
}

}  // namespace

QList<Calendar> calendarsMatching(const QList<Calendar>& calendars, const QString& query) {
  const QString needle = query.trimmed().toLower();
  QList<Calendar> matching;
  for (const Calendar& calendar : calendars) {
    if (calendar.isArchived) continue;
    if (needle.isEmpty() || calendar.name.toLower().contains(needle)) matching.append(calendar);
  }
  return matching;
}

void showCalendarFilterSheet(foundation::ProviderContainer& container, QWidget* context) {
  if (!context) return;
  QPointer<QWidget> opener(context);
  foundation::ProviderContainer* c = &container;
  openHalvorenSheet(
      context,
      [c, opener](QWidget* sheet) -> QWidget* {
        QPointer<QWidget> inside(sheet);
        // Closing first; the sync screen opens only while the screen that opened the sheet is still there.
        auto openSync = [c, opener, inside] {
          if (inside) closeHalvorenSheet(inside.data(), true);
          if (opener) foundation::spawn(adaptivePush(*c, opener, u"/calendar/sync"_s), kArea);
        };
        return new CalendarFilterBody(*c, openSync, sheet);
      },
      CalendarModuleStrings::of(context).calendarModuleFilterAction(), kFilterSheetHeight);
}

CalendarFilterBody::CalendarFilterBody(foundation::ProviderContainer& container,
                                       std::function<void()> onOpenSync, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      onOpenSync_(std::move(onOpenSync)),
      search_(std::make_unique<TextEditingController>()) {
  setObjectName(u"calendar-filter-sheet"_s);
  const CalendarModuleStrings s = CalendarModuleStrings::of(this);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(16, 0, 16, 8);
  layout_->setSpacing(12);
  searchField_ = new HalvorenSearchField(search_.get(), this);
  searchField_->setObjectName(u"calendar-filter-search"_s);
  searchField_->setHint(s.calendarFilterSearch());
  searchField_->hide();
  layout_->addWidget(searchField_);
  auto* bulk = new QWidget(this);
  auto* bulkRow = new QHBoxLayout(bulk);
  bulkRow->setContentsMargins(0, 0, 0, 0);
  bulkRow->setSpacing(8);
  auto* showAll = new BulkAction(s.calendarFilterShowAll(), bulk);
  showAllButton_ = showAll;
  showAll->setObjectName(u"calendar-show-all"_s);
  showAll->setOnTap([this] { setAll(true); });
  auto* hideAll = new BulkAction(s.calendarFilterHideAll(), bulk);
  hideAllButton_ = hideAll;
  hideAll->setObjectName(u"calendar-hide-all"_s);
  hideAll->setOnTap([this] { setAll(false); });
  bulkRow->addWidget(showAll, 1);
  bulkRow->addWidget(hideAll, 1);
  layout_->addWidget(bulk);
  connect(search_.get(), &TextEditingController::changed, this, [this] { render(); });

  scope_.watch(calendarsControllerProvider, [this](const foundation::AsyncValue<QList<Calendar>>& value) {
    calendars_ = value;
    render();
  });
  scope_.watch(calendarShowAllControllerProvider, [this](bool showAll) {
    showAll_ = showAll;
    render();
  });
  scope_.watch(canManageCalendarsProvider, [this](bool canManage) {
    canManage_ = canManage;
    render();
  });
  ready_ = true;
  render();
}

CalendarFilterBody::~CalendarFilterBody() = default;

void CalendarFilterBody::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The sheet's content is made before the sheet joins the window; it takes the window's language then.
  if (event->type() != QEvent::LocaleChange || !ready_) return;
  const CalendarModuleStrings s = CalendarModuleStrings::of(this);
  searchField_->setHint(s.calendarFilterSearch());
  static_cast<BulkAction*>(showAllButton_)->setLabel(s.calendarFilterShowAll());
  static_cast<BulkAction*>(hideAllButton_)->setLabel(s.calendarFilterHideAll());
  render();
}

void CalendarFilterBody::render() {
  if (!ready_) return;
  // The list before goes later (its own row's tap may have led here); the keyboard on a row stays on the
  // new list's row of the same calendar.
  RebuiltPart rebuilt({list_});
  const CalendarModuleStrings s = CalendarModuleStrings::of(this);
  const QList<Calendar>* all = calendars_.valueOrNull();
  const QList<Calendar> calendars = all ? *all : QList<Calendar>{};
  // The field's presence depends on the list before the search, so it stays while the user types.
  const int live = int(calendarsMatching(calendars, QString()).size());
  searchField_->setVisible(live > kCalendarFilterSearchThreshold);
  const QList<Calendar> matching =
      calendarsMatching(calendars, live > kCalendarFilterSearchThreshold ? search_->text() : QString());

  QScrollArea* area = makeTransparentScrollArea(this);
  area->setObjectName(u"calendar-filter-list"_s);
  ScrollPage page = makeScrollColumn({.margins = {0, 0, 0, 16}, .spacing = 8});
  if (matching.isEmpty()) {
    auto* nothing =
        new KitLabel(s.calendarFilterNothingFound(), TextStyles::callout, secondary(), page.column);
    nothing->setObjectName(u"calendar-filter-nothing-found"_s);
    nothing->setAlignment(Qt::AlignHCenter);
    page.layout->addSpacing(16);
    page.layout->addWidget(nothing);
    page.layout->addSpacing(16);
  }
  addSections(page, matching);
  if (canManage_) addAllCalendarsToggle(page);
  if (!matching.isEmpty()) {
    auto* hint =
        new KitLabel(s.calendarFilterRightClickHint(), TextStyles::footnote, tertiary(), page.column);
    hint->setObjectName(u"calendar-filter-hint"_s);
    hint->setAlignment(Qt::AlignHCenter);
    hint->setMaxLines(3);
    page.layout->addWidget(hint);
  }
  auto* sync = new SyncRow(s.calendarFilterSync(), nullptr);
  sync->setObjectName(u"calendar-sync-row"_s);
  QPointer<CalendarFilterBody> self(this);
  sync->setOnTap([self] {
    if (self && self->onOpenSync_) self->onOpenSync_();
  });
  auto* syncCard = new HalvorenFormCard({sync}, page.column);
  syncCard->setOnSheet(true);
  page.layout->addWidget(syncCard);
  page.layout->addStretch(1);
  setScrollPageWidget(area, page.page);

  list_ = area;
  layout_->addWidget(area, 1);
  rebuilt.place(area);
  rebuilt.handBack(area);
  rebuilt.drop();
}

// The matching calendars under their owners' captions: shared, ministries, groups.
void CalendarFilterBody::addSections(const ScrollPage& page, const QList<Calendar>& matching) {
  const CalendarModuleStrings s = CalendarModuleStrings::of(this);
  const std::pair<QString, QString> sections[] = {{u"shared"_s, s.calendarFilterShared()},
                                                  {u"ministries"_s, s.calendarFilterMinistries()},
                                                  {u"groups"_s, s.calendarFilterGroups()}};
  for (const auto& [section, title] : sections) {
    QList<QWidget*> rows;
    for (const Calendar& calendar : matching) {
      if (ownerSection(calendar) == section) rows.append(buildRow(calendar, nullptr));
    }
    if (rows.isEmpty()) continue;
    auto* caption = new KitLabel(title.toUpper(), TextStyles::footnote, secondary(), page.column);
    caption->setObjectName(u"calendar-filter-section-"_s + section);
    caption->setContentsMargins(16, 8, 16, 0);
    page.layout->addWidget(caption);
    auto* card = new HalvorenFormCard(rows, page.column);
    card->setOnSheet(true);
    card->setDividerIndent(16 + 24 + 12, 0);
    page.layout->addWidget(card);
  }
}

// A calendar manager's switch between the calendars they follow and every calendar of the organization.
void CalendarFilterBody::addAllCalendarsToggle(const ScrollPage& page) {
  const CalendarModuleStrings s = CalendarModuleStrings::of(this);
  auto* scope = new QWidget;
  auto* row = new QHBoxLayout(scope);
  row->setContentsMargins(16, 8, 16, 8);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(new KitLabel(s.calendarFilterAllCalendars(), TextStyles::callout, primary(), scope));
  auto* caption = new KitLabel(s.calendarFilterAllCalendarsHint(), TextStyles::footnote, tertiary(), scope);
  caption->setMaxLines(3);
  texts->addWidget(caption);
  row->addLayout(texts, 1);
  auto* toggle = new HalvorenSwitch(scope);
  toggle->setObjectName(u"calendar-scope-all"_s);
  toggle->setOn(showAll_);
  foundation::ProviderContainer* container = &scope_.container();
  toggle->setOnChanged(
      [container](bool on) { container->read(calendarShowAllControllerProvider.notifier())->set(on); });
  row->addWidget(toggle, 0, Qt::AlignVCenter);
  auto* card = new HalvorenFormCard({scope}, page.column);
  card->setOnSheet(true);
  page.layout->addSpacing(8);
  page.layout->addWidget(card);
}

QWidget* CalendarFilterBody::buildRow(const Calendar& calendar, QWidget* parent) {
  const CalendarModuleStrings s = CalendarModuleStrings::of(this);
  auto* row = new CalendarRowView(parent);
  row->setObjectName(u"calendar-row-"_s + QString::number(calendar.id));
  row->setAccessibleName(calendar.name);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(16, 0, 4, 0);
  layout->setSpacing(12);
  auto* swatch = new CalendarSwatch(calendar.color(), calendar.enabled, 24, row);
  swatch->setObjectName(u"calendar-swatch-"_s + QString::number(calendar.id));
  layout->addWidget(swatch);
  auto* name =
      new KitLabel(calendar.name, TextStyles::callout, calendar.enabled ? primary() : secondary(), row);
  name->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout->addWidget(name, 1);
  auto* bell =
      new BellToggle(calendar.notificationsEnabled, calendar.enabled, s.calendarFilterReminders(), row);
  bell->setObjectName(u"calendar-bell-"_s + QString::number(calendar.id));
  QPointer<CalendarFilterBody> self(this);
  if (calendar.enabled) {
    bell->setOnTap([self, calendar] {
      if (self) self->toggleNotifications(calendar);
    });
  }
  layout->addWidget(bell);
  const qint64 id = calendar.id;
  row->setOnTap([self, calendar] {
    if (self) self->toggleEnabled(calendar);
  });
  row->setOnLongPress([self, id] {
    if (self) self->openColorSheet(id);
  });
  return row;
}

void CalendarFilterBody::toastError() {
  showAppToast(this, CalendarModuleStrings::of(this).calendarFilterSaveFailed(),
               {.kind = FeedbackKind::error});
}

void CalendarFilterBody::toggleEnabled(const Calendar& calendar) {
  QPointer<CalendarFilterBody> self(this);
  auto controller = scope_.read(calendarsControllerProvider.notifier());
  const qint64 id = calendar.id;
  const bool next = !calendar.enabled;
  foundation::spawn(
      [self, controller, id, next]() -> QCoro::Task<> {
        const bool saved = co_await controller->setEnabled(id, next);
        if (!saved && self) self->toastError();
      },
      kArea);
}

void CalendarFilterBody::toggleNotifications(const Calendar& calendar) {
  QPointer<CalendarFilterBody> self(this);
  auto controller = scope_.read(calendarsControllerProvider.notifier());
  const qint64 id = calendar.id;
  const bool next = !calendar.notificationsEnabled;
  foundation::spawn(
      [self, controller, id, next]() -> QCoro::Task<> {
        const bool saved = co_await controller->setNotifications(id, next);
        if (!saved && self) self->toastError();
      },
      kArea);
}

void CalendarFilterBody::setAll(bool enabled) {
  QPointer<CalendarFilterBody> self(this);
  auto controller = scope_.read(calendarsControllerProvider.notifier());
  foundation::spawn(
      [self, controller, enabled]() -> QCoro::Task<> {
        const bool saved = co_await controller->setAllEnabled(enabled);
        if (!saved && self) self->toastError();
      },
      kArea);
}

void CalendarFilterBody::openColorSheet(qint64 calendarId) {
  showCalendarColorSheet(scope_.container(), this, calendarId);
}

}  // namespace halvoren
