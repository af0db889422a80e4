#include "app/features/calendar/presentation/form_sheets/repeat_panels.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/curves.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/calendar/domain/event_form_state.h"
#include "app/features/calendar/presentation/widgets/calendar_recurrence_texts.h"
#include "app/l10n/calendar_sheets_strings.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kPanelRadius = 16;
constexpr int kPanelPadding = 12;
constexpr int kPanelBottomGap = 8;
constexpr int kGridRowGap = 6;
constexpr int kChipGap = 6;
constexpr int kChipSidePadding = 14;

}  // namespace

QColor selectedCellGlyphColor(const QWidget* widget) {
  // The dark theme's accent is light enough to carry dark text; the light theme's needs white.
  return isDarkTheme(widget) ? kitColors(widget).bgPrimary : colors(widget).onAccent;
}

RepeatInsetPanel::RepeatInsetPanel(QWidget* child, bool indented, QWidget* parent) : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(indented ? kIndent : 0, 0, 0, kPanelBottomGap);
  outer->setSpacing(0);
  auto* inner = new QVBoxLayout;
  inner->setContentsMargins(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
  inner->setSpacing(0);
  child->setParent(this);
  inner->addWidget(child);
  outer->addLayout(inner);
}

void RepeatInsetPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QMargins m = layout()->contentsMargins();
  const QRectF box = QRectF(rect()).adjusted(m.left(), 0, 0, -m.bottom());
  p.fillPath(roundedRect(box, kPanelRadius), kitColors(this).fillQuaternary);
}

RepeatPanelCaption::RepeatPanelCaption(const QString& text, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 0, 0, 6);
  label_ = new KitLabel(
      locale().toUpper(text), TextStyles::caption,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  layout->addWidget(label_);
}

QString RepeatPanelCaption::shownText() const { return label_->text(); }

RepeatRoundCell::RepeatRoundCell(QString text, bool selected, ToggleKind kind, bool pill, QWidget* parent)
    : ToggleTarget(kind, parent), text_(std::move(text)), pill_(pill) {
  setChecked(selected);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(text_);
  setFixedSize(sizeHint());
}

QSize RepeatRoundCell::sizeHint() const {
  if (!pill_) return QSize(kDiameter, kDiameter);
  const double width = textWidth(text_, kitFont(this, TextStyles::footnoteMedium)) + 2 * kChipSidePadding;
  return QSize(std::max(kDiameter, int(std::ceil(width))), kDiameter);
}

void RepeatRoundCell::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect());
  QPainterPath shape = pillPath(box);
  const bool pressed = isPressedDown();
  if (pressed) {
    // A press grows the cell a little, as a selection feedback.
    p.translate(box.center());
    p.scale(1.08, 1.08);
    p.translate(-box.center());
  }
  p.fillPath(shape, isChecked() ? colors(this).accent : kitColors(this).fillSecondary);
  drawText(
      p,
      box.adjusted(2, (box.height() - QFontMetricsF(kitFont(this, TextStyles::footnoteMedium)).height()) / 2,
                   -2, 0),
      text_, kitFont(this, TextStyles::footnoteMedium),
      isChecked() ? selectedCellGlyphColor(this) : kitColors(this).labelPrimary,
      {.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop, .wrap = false});
}

RepeatWeekdayCells::RepeatWeekdayCells(const QSet<QString>& selected, const QString& localeName,
                                       std::function<void(const QString&)> onTap, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto shared = std::make_shared<std::function<void(const QString&)>>(std::move(onTap));
  const QStringList& codes = eventWeekdayCodes();
  for (int i = 0; i < codes.size(); ++i) {
    const QString code = codes[i];
    auto* cell = new RepeatRoundCell(repeatWeekdayShortName(code, localeName), selected.contains(code),
                                     ToggleKind::chip, false, this);
    cell->setObjectName(u"calendar-weekday-"_s + code);
    cell->setOnTap([shared, code] {
      if (*shared) (*shared)(code);
    });
    if (i > 0) row->addStretch(1);
    row->addWidget(cell);
    cells_.append(cell);
  }
}

RepeatMonthDayGrid::RepeatMonthDayGrid(std::optional<int> selectedDay, std::function<void(int)> onTap,
                                       QWidget* parent)
    : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(kGridRowGap);
  grid->setHorizontalSpacing(0);
  auto shared = std::make_shared<std::function<void(int)>>(std::move(onTap));
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 7; ++c) {
      const int day = 7 * r + c + 1;
      if (day > 31) {
        auto* gap = new QWidget(this);
        gap->setFixedSize(RepeatRoundCell::kDiameter, RepeatRoundCell::kDiameter);
        grid->addWidget(gap, r, c, Qt::AlignCenter);
        continue;
      }
      auto* cell =
          new RepeatRoundCell(QString::number(day), selectedDay == day, ToggleKind::radio, false, this);
      cell->setObjectName(u"calendar-monthday-"_s + QString::number(day));
      cell->setOnTap([shared, day] {
        if (*shared) (*shared)(day);
      });
      grid->addWidget(cell, r, c, Qt::AlignCenter);
      cells_.append(cell);
    }
  }
}

RepeatMonthWeekChips::RepeatMonthWeekChips(std::optional<int> selectedWeek, std::function<void(int)> onTap,
                                           QWidget* parent)
    : QWidget(parent) {
  const CalendarSheetsStrings s = CalendarSheetsStrings::of(parent);
  const std::pair<int, QString> weeks[] = {{1, s.calendarSheetsWeek1()},
                                           {2, s.calendarSheetsWeek2()},
                                           {3, s.calendarSheetsWeek3()},
                                           {4, s.calendarSheetsWeek4()},
                                           {-1, s.calendarSheetsWeekLast()}};
  auto shared = std::make_shared<std::function<void(int)>>(std::move(onTap));
  for (const auto& [week, label] : weeks) {
    auto* chip = new RepeatRoundCell(label, selectedWeek == week, ToggleKind::radio, /*pill=*/true, this);
    chip->setObjectName(u"calendar-monthweek-"_s + (week < 0 ? u"last"_s : QString::number(week)));
    chip->setOnTap([shared, week] {
      if (*shared) (*shared)(week);
    });
    chips_.append(chip);
  }
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int RepeatMonthWeekChips::place(int width, bool apply) const {
  int x = 0;
  int y = 0;
  for (RepeatRoundCell* chip : chips_) {
    const QSize size = chip->sizeHint();
    if (x > 0 && x + size.width() > width) {
      x = 0;
      y += RepeatRoundCell::kDiameter + kChipGap;
    }
    if (apply) chip->setGeometry(x, y, size.width(), size.height());
    x += size.width() + kChipGap;
  }
  return y + RepeatRoundCell::kDiameter;
}

int RepeatMonthWeekChips::heightForWidth(int width) const { return place(width, false); }

QSize RepeatMonthWeekChips::sizeHint() const {
  int width = 0;
  for (RepeatRoundCell* chip : chips_) width += chip->sizeHint().width() + kChipGap;
  return QSize(width, RepeatRoundCell::kDiameter);
}

QSize RepeatMonthWeekChips::minimumSizeHint() const {
  return QSize(RepeatRoundCell::kDiameter * 3, RepeatRoundCell::kDiameter);
}

void RepeatMonthWeekChips::resizeEvent(QResizeEvent*) { place(width(), true); }

RepeatPanelReveal::RepeatPanelReveal(QWidget* clockScope, QWidget* parent)
    : QWidget(parent), clockScope_(clockScope) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

RepeatPanelReveal::~RepeatPanelReveal() = default;

void RepeatPanelReveal::setContent(QWidget* content, bool animate) {
  const int shown = shownHeight(width());
  if (content_ && content_ != content) {
    content_->hide();
    content_->deleteLater();
  }
  content_ = content;
  if (content_) {
    content_->setParent(this);
    placeContent();
    content_->show();
  }
  if (animate && shown != contentHeight(width())) {
    // Made on first use: by then the scope sits in the window whose clock it runs on.
    if (!animation_) {
      animation_ =
          std::make_unique<ClockAnimation>(clockOf(clockScope_ ? clockScope_.data() : this), kDuration);
      animation_->setCurves(easeOutCubic, easeOutCubic);
      animation_->setOnTick([this] { heightChanged(); });
    }
    from_ = shown;
    animation_->setValue(0);
    animation_->forward();
    return;
  }
  if (animation_) animation_->setValue(1);
  heightChanged();
}

bool RepeatPanelReveal::isAnimating() const { return animation_ && animation_->isAnimating(); }

int RepeatPanelReveal::contentHeight(int width) const {
  if (!content_) return 0;
  return content_->hasHeightForWidth() ? content_->heightForWidth(width) : content_->sizeHint().height();
}

int RepeatPanelReveal::shownHeight(int width) const {
  const int to = contentHeight(width);
  if (!animation_) return to;
  return qRound(from_ + (to - from_) * animation_->curvedValue());
}

QSize RepeatPanelReveal::sizeHint() const {
  const int w = content_ ? content_->sizeHint().width() : 0;
  return QSize(w, shownHeight(width() > 0 ? width() : w));
}

QSize RepeatPanelReveal::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

bool RepeatPanelReveal::event(QEvent* event) {
  // The content is placed by hand, not by a layout: its own changes of size reach here as a request.
  if (event->type() == QEvent::LayoutRequest) {
    placeContent();
    heightChanged();
  }
  return QWidget::event(event);
}

void RepeatPanelReveal::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeContent();
}

void RepeatPanelReveal::placeContent() {
  // Full height from the top: the reveal's own height clips it while it opens or closes.
  if (content_) content_->setGeometry(0, 0, width(), contentHeight(width()));
}

void RepeatPanelReveal::heightChanged() {
  updateGeometry();
  if (onHeightChanged_) onHeightChanged_();
}

}  // namespace halvoren
