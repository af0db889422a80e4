#include "app/core/ui/form/halvoren_form_row.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/halvoren_status_chip.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/shown_label_texts.h"
#include "app/core/ui/common/toggle_target.h"

#include <QtCore/QStringList>
#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr double kLeadingGap = 10;
constexpr double kValueGap = 8;

int naturalWidthOf(const QWidget* widget) {
  if (auto* label = qobject_cast<const KitLabel*>(widget)) return label->naturalWidth();
  return widget->sizeHint().width();
}

int heightOf(const QWidget* widget, int width) {
  return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}
}  // namespace

FormRowWidths formRowWidths(double available, bool hasValue, bool flexibleValue, double titleNatural,
                            double valueNatural) {
  const double w = std::max(0.0, available - kValueGap);
  if (!hasValue) return {available, 0};
  if (flexibleValue) {
    const double title = std::min(titleNatural, 0.6 * w);
    return {title, w - title};
  }
  const double value = std::min(valueNatural, 0.85 * w);
  return {w - value, value};
}

HalvorenFormRow::HalvorenFormRow(const QString& title, QWidget* parent) : TapTarget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  setTitle(title);
}

void HalvorenFormRow::replace(QWidget*& slot, QWidget* widget) {
  if (slot) slot->deleteLater();
  slot = widget;
  if (slot) {
    slot->setParent(this);
    slot->show();
  }
  relayout();
  updateGeometry();
}

void HalvorenFormRow::setTitle(const QString& title) {
  titleText_ = title;
  syncAccessibleName();
  auto* label =
      new KitLabel(title, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; });
  // A longer title (Russian ones often are) takes a second line rather than losing its end.
  label->setMaxLines(kTitleLines);
  replace(title_, label);
}

void HalvorenFormRow::setTitleWidget(QWidget* title) {
  titleText_.clear();  // read from the view as it shows then
  replace(title_, title);
  syncAccessibleName();
}

void HalvorenFormRow::setChoice(std::optional<bool> chosen) {
  if (chosen == chosen_ && !ofSeveral_) return;
  chosen_ = chosen;
  ofSeveral_ = false;
  notifyAccessibleState(this);
}

void HalvorenFormRow::setCheck(std::optional<bool> checked) {
  if (checked == chosen_ && ofSeveral_) return;
  chosen_ = checked;
  ofSeveral_ = true;
  notifyAccessibleState(this);
}

void HalvorenFormRow::setValue(const QString& value) {
  valueText_ = value;
  namesValue_ = false;
  setValueIsToggle(false);
  syncAccessibleName();
  auto* label =
      new KitLabel(value, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; });
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  replace(value_, label);
}

void HalvorenFormRow::setValueWidget(QWidget* value) {
  valueText_.clear();
  // A toggle without a name of its own (the switch that ends a settings row) is read by the row's title.
  setValueIsToggle(qobject_cast<ToggleTarget*>(value) != nullptr);
  namesValue_ = valueIsToggle_ && value->accessibleName().isEmpty();
  replace(value_, value);
  syncAccessibleName();
}

void HalvorenFormRow::setValueIsToggle(bool toggle) {
  if (toggle == valueIsToggle_) return;
  valueIsToggle_ = toggle;
  // A row ended by a switch is one Tab stop, the switch: a second stop for the row would say the same title
  // again and flip the same switch. A click on the row still flips it.
  setFocusPolicy(valueIsToggle_ ? Qt::NoFocus : Qt::TabFocus);
}

void HalvorenFormRow::syncAccessibleName() {
  // The value is half of what the row says ("Language, English"): a reader hears both, as one sees them. A
  // row whose title is a view of its own is read by the texts it shows (accessibleText).
  QStringList parts;
  if (!titleText_.trimmed().isEmpty()) {
    parts.append(titleText_);
    if (!valueText_.trimmed().isEmpty()) parts.append(valueText_);
  }
  // A value given as a view (a picked date in a label of its own) is read live, as the view shows it: the
  // row takes no fixed name then.
  const bool valueView = value_ && valueText_.isEmpty() && !namesValue_;
  setAccessibleName(valueView ? QString() : parts.join(QStringLiteral(", ")));
  if (namesValue_ && value_) {
    value_->setAccessibleName(titleText_.trimmed().isEmpty()
                                  ? shownLabelTexts(title_, this).join(QStringLiteral(", "))
                                  : titleText_);
  }
}

QString HalvorenFormRow::accessibleText() const {
  QStringList parts = shownLabelTexts(title_, this);
  // A status chip beside the title ("Only a few seats left") paints its own text: it is read by its name.
  if (title_) {
    for (const HalvorenStatusChip* chip : title_->findChildren<const HalvorenStatusChip*>()) {
      if (chip->isVisibleTo(this) && !chip->accessibleName().trimmed().isEmpty())
        parts.append(chip->accessibleName());
    }
  }
  QStringList value = shownLabelTexts(value_, this);
  // A value view that paints its own text (a status chip: "Not marked yet") is read by its name.
  if (value.isEmpty() && value_ && !valueIsToggle_ && value_->isVisibleTo(this) &&
      !value_->accessibleName().trimmed().isEmpty())
    value.append(value_->accessibleName());
  parts.append(value);
  return parts.join(QStringLiteral(", "));
}

void HalvorenFormRow::setLeading(QWidget* leading) { replace(leading_, leading); }

void HalvorenFormRow::setChevron(bool chevron) {
  chevron_ = chevron;
  relayout();
  update();
}

void HalvorenFormRow::setFlexibleValue(bool flexible) {
  flexibleValue_ = flexible;
  relayout();
}

QSize HalvorenFormRow::sizeHint() const {
  int content = title_ ? heightOf(title_, 200) : 0;
  if (value_) content = std::max(content, heightOf(value_, 120));
  if (leading_) content = std::max(content, leading_->sizeHint().height());
  return QSize(343, static_cast<int>(std::max(kMinHeight, content + 2 * kPadV)));
}

HalvorenFormRow::Placement HalvorenFormRow::placementFor(int width) const {
  Placement placement;
  placement.titleX = kPadH;
  placement.right = width - kPadH;
  if (leading_) placement.titleX += leading_->sizeHint().width() + kLeadingGap;
  if (chevron_) placement.right -= kChevron;
  const double available = std::max(0.0, placement.right - placement.titleX);
  placement.widths = formRowWidths(available, value_ != nullptr, flexibleValue_,
                                   title_ ? naturalWidthOf(title_) : 0, value_ ? naturalWidthOf(value_) : 0);
  return placement;
}

int HalvorenFormRow::heightForWidth(int width) const {
  const Placement placement = placementFor(width);
  int content = title_ ? heightOf(title_, static_cast<int>(placement.widths.title)) : 0;
  if (value_) content = std::max(content, heightOf(value_, static_cast<int>(placement.widths.value)));
  if (leading_) content = std::max(content, leading_->sizeHint().height());
  return static_cast<int>(std::max(kMinHeight, content + 2 * kPadV));
}

void HalvorenFormRow::relayout() {
  const Placement placement = placementFor(width());
  if (leading_) {
    const QSize hint = leading_->sizeHint();
    leading_->setGeometry(static_cast<int>(kPadH), (height() - hint.height()) / 2, hint.width(),
                          hint.height());
  }
  const FormRowWidths& widths = placement.widths;
  if (title_) {
    const int h = std::min(heightOf(title_, static_cast<int>(widths.title)), height());
    title_->setGeometry(static_cast<int>(placement.titleX), (height() - h) / 2,
                        static_cast<int>(widths.title), h);
  }
  if (value_) {
    const int h = std::min(heightOf(value_, static_cast<int>(widths.value)), height());
    value_->setGeometry(static_cast<int>(placement.right - widths.value), (height() - h) / 2,
                        static_cast<int>(widths.value), h);
  }
}

void HalvorenFormRow::resizeEvent(QResizeEvent* event) {
  TapTarget::resizeEvent(event);
  relayout();
}

void HalvorenFormRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRect(rect());
  paintInk(p, shape);
  if (chevron_) {
    paintIcon(p, QRectF(width() - kPadH - kChevron, (height() - kChevron) / 2, kChevron, kChevron),
              Icons::caretRight, kChevron, kitColors(this).labelTertiary);
  }
}

}  // namespace halvoren
