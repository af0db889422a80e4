#include "app/core/ui/calendar/halvoren_date_picker_sheet.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/l10n/kit_strings.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace halvoren {

namespace {

constexpr double kTopRadius = 16;
constexpr int kWheelHeight = 216;
constexpr int kClearBottomGap = 8;
constexpr foundation::Duration kSlideIn{250};

QString defaultTitle(const QWidget* w, HalvorenDatePickerMode mode) {
  switch (mode) {
    case HalvorenDatePickerMode::dateAndTime:
      return KitStrings::of(w).kitDatePickerDateAndTime();
    case HalvorenDatePickerMode::time:
      return KitStrings::of(w).kitDatePickerTime();
    case HalvorenDatePickerMode::date:
      break;
  }
  return KitStrings::of(w).kitDatePickerDate();
}

KitTextButton* textButton(const QString& key, const QString& label, KitTextButton::ColorOf color,
                          QWidget* parent) {
  auto* button = new KitTextButton(parent);
  button->setObjectName(key);
  button->setText(label);
  button->setStyle(TextStyles::body, std::move(color));
  button->setMetrics(8, 44, 10);
  return button;
}

// A thin rule across the sheet under the header.
class Divider : public QWidget {
 public:
  explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kitColors(this).separatorOpaque); }
};

}  // namespace

HalvorenDatePickerSheet::HalvorenDatePickerSheet(HalvorenDatePickerMode mode, foundation::DateTime initial,
                                                 std::optional<foundation::DateTime> minimum,
                                                 std::optional<foundation::DateTime> maximum,
                                                 std::optional<QString> title,
                                                 std::optional<QString> clearActionLabel, QWidget* parent)
    : QWidget(parent), selected_(initialSelection(initial, minimum, maximum)) {
  setObjectName(QStringLiteral("halvoren-date-picker"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(16, 8, 16, 8);
  header->setSpacing(8);
  header->addWidget(textButton(
      QStringLiteral("halvoren-date-picker-cancel"), KitStrings::of(this).kitDatePickerCancel(),
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, this));
  auto* titleLabel = new KitLabel(
      title.value_or(defaultTitle(this, mode)), TextStyles::headline,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
  titleLabel->setObjectName(QStringLiteral("halvoren-date-picker-title"));
  titleLabel->setAlignment(Qt::AlignCenter);
  titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  header->addWidget(titleLabel, 1);
  header->addWidget(textButton(
      QStringLiteral("halvoren-date-picker-done"), KitStrings::of(this).kitDatePickerDone(),
      [](const QWidget* w) { return colors(w).accent; }, this));
  column->addLayout(header);
  column->addWidget(new Divider(this));

  wheels_ = new DateWheelPicker(mode, selected_, minimum, maximum, this);
  wheels_->setFixedHeight(kWheelHeight);
  wheels_->setOnChanged([this](const foundation::DateTime& value) { selected_ = value; });
  column->addWidget(wheels_);

  if (clearActionLabel) {
    auto* clear = textButton(
        QStringLiteral("halvoren-date-picker-clear"), *clearActionLabel,
        [](const QWidget* w) { return colors(w).error; }, this);
    clear->setOnTap([this] { finish(HalvorenDatePickerCleared{}); });
    column->addWidget(clear, 0, Qt::AlignHCenter);
    column->addSpacing(kClearBottomGap);
  }

  findChild<KitTextButton*>(QStringLiteral("halvoren-date-picker-cancel"))->setOnTap([this] {
    finish(std::nullopt);
  });
  findChild<KitTextButton*>(QStringLiteral("halvoren-date-picker-done"))->setOnTap([this] {
    finish(HalvorenDatePicked{selected_});
  });
}

foundation::DateTime HalvorenDatePickerSheet::initialSelection(
    const foundation::DateTime& initial, const std::optional<foundation::DateTime>& minimum,
    const std::optional<foundation::DateTime>& maximum) {
  foundation::DateTime selected = initial;
  if (minimum && selected.isBefore(*minimum)) selected = *minimum;
  if (maximum && selected.isAfter(*maximum)) selected = *maximum;
  return selected;
}

double HalvorenDatePickerSheet::slideProgress() const { return slide_ ? slide_->curvedValue() : 1.0; }

QSize HalvorenDatePickerSheet::sizeHint() const {
  return QSize(375, layout() ? layout()->sizeHint().height() : kWheelHeight);
}

void HalvorenDatePickerSheet::finish(std::optional<HalvorenDatePickerResult> result) {
  ModalRoute* route = ModalRoute::of(this);
  if (!route) return;
  route->close(result ? std::any(*result) : std::any());
}

void HalvorenDatePickerSheet::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  const QColor surface = colors(this).surface;
  QPainterPath top;
  top.addRoundedRect(QRectF(box.left(), box.top(), box.width(), 2 * kTopRadius), kTopRadius, kTopRadius);
  p.fillPath(top, surface);
  p.fillRect(box.adjusted(0, kTopRadius, 0, 0), surface);
}

QCoro::Task<std::optional<HalvorenDatePickerResult>> HalvorenDatePickerSheet::showClearable(
    QWidget* context, foundation::DateTime initial, HalvorenDatePickerMode mode, std::optional<QString> title,
    std::optional<QString> clearActionLabel, std::optional<foundation::DateTime> minimum,
    std::optional<foundation::DateTime> maximum) {
  AppOverlay* overlay = AppOverlay::of(context);
  if (!overlay) co_return std::nullopt;
  auto* sheet = new HalvorenDatePickerSheet(mode, initial, minimum, maximum, std::move(title),
                                            std::move(clearActionLabel), overlay->window());
  auto* route = new ModalRoute(sheet, [sheet](QWidget*, QSize area) {
    const int h = std::min(area.height(), sheet->sizeHint().height());
    const int hidden = static_cast<int>(std::lround((1.0 - sheet->slideProgress()) * h));
    sheet->setGeometry(0, area.height() - h + hidden, area.width(), h);
  });
  sheet->slide_ = std::make_unique<ClockAnimation>(clockOf(overlay->window()), kSlideIn);
  sheet->slide_->setCurves(easeOutCubic, easeOutCubic);
  sheet->slide_->setOnTick([route] { route->relayoutContent(); });
  route->open(overlay);
  sheet->slide_->forward();
  auto closed = route->result();
  const std::any value = co_await closed;
  if (const auto* result = std::any_cast<HalvorenDatePickerResult>(&value)) co_return *result;
  co_return std::nullopt;
}

QCoro::Task<std::optional<foundation::DateTime>> HalvorenDatePickerSheet::show(
    QWidget* context, foundation::DateTime initial, HalvorenDatePickerMode mode, std::optional<QString> title,
    std::optional<foundation::DateTime> minimum, std::optional<foundation::DateTime> maximum) {
  const auto result =
      co_await showClearable(context, initial, mode, std::move(title), std::nullopt, minimum, maximum);
  if (result) {
    if (const auto* picked = std::get_if<HalvorenDatePicked>(&*result)) co_return picked->value;
  }
  co_return std::nullopt;
}

}  // namespace halvoren
