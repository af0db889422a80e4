#include "app/features/calendar/presentation/filter/calendar_color_sheet.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/calendar/application/calendars_controller.h"
#include "app/features/calendar/domain/calendar_colors.h"
#include "app/l10n/calendar_module_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kColorSheetArea = u"[Calendar]"_s;
constexpr int kResetRowHeight = 52;

class AccentSwatch : public ToggleTarget {
 public:
  AccentSwatch(QColor color, bool selected, QWidget* parent)
      : ToggleTarget(ToggleKind::radio, parent), color_(color) {
    setChecked(selected);
    setFixedSize(32, 32);
    setAccessibleName(calendarColorToHex(color));
  }
  bool selected() const { return isChecked(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawEllipse(QRectF(rect()));
    if (isChecked()) paintIcon(p, QRectF(7, 7, 18, 18), Icons::check, 18, Qt::white, IconStyle::bold);
    QPainterPath shape;
    shape.addEllipse(QRectF(rect()));
    paintInk(p, shape);
  }

 private:
  QColor color_;
};

class ResetRow : public ToggleTarget {
 public:
  ResetRow(QString label, QColor color, bool selected, QWidget* parent)
      : ToggleTarget(ToggleKind::radio, parent), label_(std::move(label)), color_(color) {
    setChecked(selected);
    setMinimumHeight(kResetRowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label_);
  }
  bool selected() const { return isChecked(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double mid = height() / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawEllipse(QRectF(16, mid - 10, 20, 20));
    p.setFont(kitFont(this, TextStyles::callout));
    p.setPen(kitColors(this).labelPrimary);
    p.drawText(QRectF(48, 0, width() - 48 - 44, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
    if (isChecked())
      paintIcon(p, QRectF(width() - 36, mid - 10, 20, 20), Icons::check, 20, colors(this).accent,
                IconStyle::bold);
    QPainterPath shape;
    shape.addRect(QRectF(rect()));
    paintInk(p, shape);
  }

 private:
  QString label_;
  QColor color_;
};

}  // namespace

QList<QColor> calendarAccentPalette(bool dark) {
  const KitPalette& k = dark ? KitPalette::darkHighContrast() : KitPalette::lightHighContrast();
  return {k.red,  k.orange, k.yellow, k.green,  k.mint, k.teal,
          k.cyan, k.blue,   k.indigo, k.purple, k.pink, k.brown};
}

QString calendarColorToHex(const QColor& color) {
  return u"#"_s + QString::asprintf("%02X%02X%02X", color.red(), color.green(), color.blue());
}

void showCalendarColorSheet(foundation::ProviderContainer& container, QWidget* context, qint64 calendarId) {
  if (!context) return;
  foundation::ProviderContainer* c = &container;
  openHalvorenSheet(
      context,
      [c, calendarId](QWidget* sheet) -> QWidget* { return new CalendarColorBody(*c, calendarId, sheet); },
      CalendarModuleStrings::of(context).calendarColorTitle());
}

CalendarColorBody::CalendarColorBody(foundation::ProviderContainer& container, qint64 calendarId,
                                     QWidget* parent)
    : QWidget(parent), scope_(container, this), calendarId_(calendarId) {
  setObjectName(u"calendar-color-sheet"_s);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(16, 0, 16, 16);
  scope_.watch(calendarsControllerProvider, [this](const foundation::AsyncValue<QList<Calendar>>& value) {
    calendar_.reset();
    if (const QList<Calendar>* list = value.valueOrNull()) {
      for (const Calendar& c : *list) {
        if (c.id == calendarId_) {
          calendar_ = c;
          break;
        }
      }
    }
    render();
  });
}

void CalendarColorBody::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) render();
}

void CalendarColorBody::render() {
  // The swatches before go later (a swatch's own tap leads here); the keyboard on one stays on the new
  // swatch of the same colour, given once the new ones stand.
  RebuiltPart rebuilt({content_});
  auto* content = new QWidget(this);
  content_ = content;
  layout_->addWidget(content);
  content->show();
  markedSwatch_ = -1;
  defaultMarked_ = false;
  if (!calendar_) return;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  auto* name = new KitLabel(
      calendar_->name, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; },
      content);
  name->setMaxLines(1);
  column->addWidget(name);
  const std::optional<QColor> current = parseCalendarHexColor(calendar_->colorOverride);
  QPointer<CalendarColorBody> self(this);
  auto* swatches = new QWidget(content);
  auto* grid = new QGridLayout(swatches);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(12);
  const QList<QColor> palette = calendarAccentPalette(isDarkTheme(this));
  for (int i = 0; i < palette.size(); ++i) {
    const QColor color = palette[i];
    const bool marked = current && current->rgba() == color.rgba();
    if (marked) markedSwatch_ = i;
    auto* swatch = new AccentSwatch(color, marked, swatches);
    swatch->setObjectName(u"calendar-color-swatch-"_s + QString::number(i));
    const QString hex = calendarColorToHex(color);
    swatch->setOnTap([self, hex] {
      if (self) self->apply(hex);
    });
    grid->addWidget(swatch, i / 6, i % 6);
  }
  grid->setColumnStretch(6, 1);
  column->addWidget(swatches);
  auto* reset = new ResetRow(CalendarModuleStrings::of(this).calendarColorDefault(),
                             resolveCalendarColor(calendar_->baseColor, calendar_->id, std::nullopt),
                             !current, nullptr);
  reset->setObjectName(u"calendar-color-default"_s);
  defaultMarked_ = !current;
  reset->setOnTap([self] {
    if (self) self->apply(std::nullopt);
  });
  auto* card = new HalvorenFormCard({reset}, content);
  card->setOnSheet(true);
  column->addWidget(card);
  rebuilt.place(content);
  rebuilt.handBack(content);
  rebuilt.drop();
}

void CalendarColorBody::apply(std::optional<QString> color) {
  // The sheet is gone before the answer comes; a refusal is still told, in the window's toast slot.
  QPointer<AppOverlay> overlay(AppOverlay::of(this));
  const QString failed = CalendarModuleStrings::of(this).calendarFilterSaveFailed();
  auto controller = scope_.read(calendarsControllerProvider.notifier());
  const qint64 id = calendarId_;
  closeHalvorenSheet(this, true);
  foundation::spawn(
      [overlay, controller, id, color, failed]() -> QCoro::Task<> {
        const bool saved = co_await controller->setColorOverride(id, color);
        if (!saved && overlay) showAppToastVia(overlay, failed, {.kind = FeedbackKind::error});
      },
      kColorSheetArea);
}

}  // namespace halvoren
