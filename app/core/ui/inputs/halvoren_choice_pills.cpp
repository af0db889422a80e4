#include "app/core/ui/inputs/halvoren_choice_pills.h"

#include "app/core/motion/pressable.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/toggle_target.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {
constexpr double kMinPlateHeight = 32;
constexpr double kChoicePillPadX = 12;
constexpr double kChoicePillPadY = 6;
constexpr double kOuterY = 6;
constexpr int kSpacing = 8;
constexpr int kRunSpacing = 8;
constexpr double kSelectedFillAlpha = 0.12;
constexpr TextStyle kSelectedStyle{13, QFont::DemiBold, -0.08};
constexpr TextStyle kPlainStyle{13, QFont::Medium, -0.08};
}  // namespace

class ChoicePillButton : public ToggleTarget {
 public:
  ChoicePillButton(HalvorenChoicePills* owner, ChoicePill option, QWidget* parent)
      : ToggleTarget(ToggleKind::radio, parent),
        owner_(owner),
        option_(std::move(option)),
        press_(this, PressEffect::shrink, PressHaptic::selection) {
    setObjectName(option_.key.value_or(QStringLiteral("choice-pill-") + option_.value));
    setAccessibleName(option_.label);
  }

  void sync() {
    const bool any = owner_->onSelected_ || owner_->onToggled_;
    setOnTap(any ? std::function<void()>([this] { owner_->tapped(option_.value); })
                 : std::function<void()>());
    press_.setEnabled(any);
    // One choice reads as radio buttons, several as check boxes.
    setToggleKind(owner_->onToggled_ ? ToggleKind::chip : ToggleKind::radio);
    setChecked(selected());
  }

  bool selected() const { return owner_->isSelected(option_.value); }
  const ChoicePill& option() const { return option_; }

  QSize sizeHint() const override {
    const QFont font = kitFont(this, kSelectedStyle);
    const double plate = std::max(kMinPlateHeight, QFontMetricsF(font).height() + 2 * kChoicePillPadY);
    const double w = textWidth(option_.label, font) + 2 * kChoicePillPadX;
    return QSize(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(plate + 2 * kOuterY)));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    press_.applyScale(p, QRectF(rect()));
    if (!isEnabled()) p.setOpacity(0.4);
    const bool on = isChecked();
    const auto c = colors(this);
    const QRectF plate = QRectF(rect()).adjusted(0, kOuterY, 0, -kOuterY);
    const auto shape = pillPath(plate);
    p.fillPath(shape, on ? withOpacity(c.accent, kSelectedFillAlpha) : kitColors(this).fillSecondary);
    paintInk(p, shape);
    drawText(p, plate.adjusted(kChoicePillPadX, 0, -kChoicePillPadX, 0), option_.label,
             kitFont(this, on ? kSelectedStyle : kPlainStyle), on ? c.accent : kitColors(this).labelPrimary,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  }

 private:
  HalvorenChoicePills* owner_;
  ChoicePill option_;
  Pressable press_;
};

HalvorenChoicePills::HalvorenChoicePills(QList<ChoicePill> options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("halvoren-choice-pills"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  rebuild();
}

void HalvorenChoicePills::setOptions(QList<ChoicePill> options) {
  options_ = std::move(options);
  rebuild();
}

void HalvorenChoicePills::setSingleChoice(std::optional<QString> selected,
                                          std::function<void(const QString&)> onSelected) {
  selected_ = std::move(selected);
  onSelected_ = std::move(onSelected);
  selectedSet_.clear();
  onToggled_ = nullptr;
  for (auto* p : pills_) p->sync();
}

void HalvorenChoicePills::setMultipleChoice(QSet<QString> selectedSet,
                                            std::function<void(const QString&)> onToggled) {
  selectedSet_ = std::move(selectedSet);
  onToggled_ = std::move(onToggled);
  selected_.reset();
  onSelected_ = nullptr;
  for (auto* p : pills_) p->sync();
}

void HalvorenChoicePills::setMultipleChosen(QSet<QString> selectedSet) {
  selectedSet_ = std::move(selectedSet);
  for (auto* p : pills_) p->sync();
}

bool HalvorenChoicePills::isSelected(const QString& value) const {
  return (selected_ && *selected_ == value) || selectedSet_.contains(value);
}

QWidget* HalvorenChoicePills::pill(const QString& value) const {
  for (auto* p : pills_) {
    if (p->option().value == value) return p;
  }
  return nullptr;
}

void HalvorenChoicePills::tapped(const QString& value) {
  // Copies: the callback may replace the callbacks.
  if (onSelected_) {
    auto callback = onSelected_;
    callback(value);
  } else if (onToggled_) {
    auto callback = onToggled_;
    callback(value);
  }
}

void HalvorenChoicePills::rebuild() {
  qDeleteAll(pills_);
  pills_.clear();
  for (const auto& option : options_) {
    auto* p = new ChoicePillButton(this, option, this);
    p->sync();
    p->show();
    pills_.append(p);
  }
  updateGeometry();
  flow(width(), true);
}

int HalvorenChoicePills::flow(int width, bool apply) const {
  int x = 0;
  int y = 0;
  int lineHeight = 0;
  for (auto* p : pills_) {
    const QSize s = p->sizeHint();
    const int w = std::min(s.width(), std::max(1, width));
    if (x > 0 && x + w > width) {
      x = 0;
      y += lineHeight + kRunSpacing;
      lineHeight = 0;
    }
    if (apply) p->setGeometry(x, y, w, s.height());
    x += w + kSpacing;
    lineHeight = std::max(lineHeight, s.height());
  }
  return y + lineHeight;
}

int HalvorenChoicePills::heightForWidth(int width) const { return flow(width, false); }

QSize HalvorenChoicePills::sizeHint() const {
  int w = 0;
  for (auto* p : pills_) w += p->sizeHint().width() + kSpacing;
  w = std::max(0, w - kSpacing);
  return QSize(w, heightForWidth(std::max(w, 1)));
}

QSize HalvorenChoicePills::minimumSizeHint() const {
  int w = 0;
  for (auto* p : pills_) w = std::max(w, p->sizeHint().width());
  return QSize(w, heightForWidth(std::max(w, 1)));
}

void HalvorenChoicePills::resizeEvent(QResizeEvent*) { flow(width(), true); }

}  // namespace halvoren
