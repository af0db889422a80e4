#include "app/core/ui/dialogs/halvoren_dialog.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_shadow.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {
constexpr int kContentMax = 280;
constexpr int kSideMargin = 20;
constexpr int kTopMargin = 28;
constexpr int kBottomMargin = 16;
constexpr int kDialogWindowClearance = 30;
constexpr double kDialogRadius = 20;
constexpr double kDialogGap = 14;
constexpr double kDialogPlate = 64;
constexpr double kDialogPlateRadius = 16;
constexpr double kDialogPlateIcon = 36;
constexpr double kChip = 28;
constexpr double kChipIcon = 16;
constexpr double kChipOut = 4;
constexpr double kMessageGap = 6;
constexpr int kPrimaryH = 52;
constexpr int kSecondaryGap = 4;
constexpr int kSecondaryH = 44;
}  // namespace

HalvorenDialog::HalvorenDialog(char32_t icon, QString title, QString message, QString primaryLabel,
                               std::function<void()> onPrimary, HalvorenDialogOptions options,
                               std::function<void()> onSecondary, QWidget* parent)
    : QWidget(parent),
      icon_(icon),
      title_(std::move(title)),
      message_(std::move(message)),
      options_(std::move(options)),
      primary_(new PrimaryButton(primaryLabel, this)) {
  setObjectName(QStringLiteral("halvoren-dialog"));
  setAccessibleName(title_);
  setAccessibleDescription(message_);
  primary_->setObjectName(options_.primaryKey.value_or(QStringLiteral("halvoren-dialog-primary")));
  primary_->setDestructive(options_.destructivePrimary);
  primary_->setOnPressed(std::move(onPrimary));
  if (options_.secondaryLabel) {
    secondary_ = new KitTextButton(this);
    secondary_->setObjectName(QStringLiteral("halvoren-dialog-secondary"));
    secondary_->setText(*options_.secondaryLabel);
    secondary_->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
    secondary_->setMetrics(12, kSecondaryH, 10);
    secondary_->setOnTap(std::move(onSecondary));
  }
  // Black at 22 %, 12 px down, blur 16.
  setKitShadow(this, KitShadow{QColor(0, 0, 0, 56), {0, 12}, 16});
}

int HalvorenDialog::widthFor(int windowWidth) const {
  return std::max(0, std::min(kContentMax + 2 * kSideMargin, windowWidth - 2 * kDialogWindowClearance));
}

HalvorenDialog::Layout HalvorenDialog::layoutFor(double width) const {
  Layout l;
  const double content = std::max(0.0, width - 2 * kSideMargin);
  double y = kTopMargin;
  l.plate = QRectF((width - kDialogPlate) / 2, y, kDialogPlate, kDialogPlate);
  l.chip = QRectF(l.plate.right() + kChipOut - kChip, l.plate.top() - kChipOut, kChip, kChip);
  y += kDialogPlate + kDialogGap;
  const TextOptions centred{.maxLines = 0, .alignment = Qt::AlignHCenter};
  const double titleH = textHeight(title_, kitFont(this, TextStyles::headline), content, centred);
  l.title = QRectF(kSideMargin, y, content, titleH);
  y += titleH + kMessageGap;
  const double messageH = textHeight(message_, kitFont(this, TextStyles::footnote), content, centred);
  l.message = QRectF(kSideMargin, y, content, messageH);
  y += messageH + kDialogGap;
  l.primary = QRect(kSideMargin, static_cast<int>(y), static_cast<int>(content), kPrimaryH);
  y += kPrimaryH;
  if (secondary_) {
    y += kSecondaryGap;
    l.secondary = QRect(kSideMargin, static_cast<int>(y), static_cast<int>(content), kSecondaryH);
    y += kSecondaryH;
  }
  l.height = y + kBottomMargin;
  return l;
}

int HalvorenDialog::heightForWidth(int width) const {
  return static_cast<int>(std::ceil(layoutFor(width).height));
}

void HalvorenDialog::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const Layout l = layoutFor(width());
  primary_->setGeometry(l.primary);
  if (secondary_) secondary_->setGeometry(l.secondary);
}

void HalvorenDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto k = kitColors(this);
  const auto surface = roundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), kDialogRadius);
  p.fillPath(surface, k.bgPrimaryElevated);
  p.setPen(QPen(k.separator, 0.5));
  p.drawPath(surface);

  const Layout l = layoutFor(width());
  p.save();
  p.setOpacity(0.6);
  p.fillPath(roundedRect(l.plate, kDialogPlateRadius), k.fillMuted);
  paintIcon(p, l.plate, icon_, kDialogPlateIcon, k.labelPrimary);
  p.restore();
  if (options_.chipIcon) {
    p.setPen(Qt::NoPen);
    p.setBrush(options_.chipColor.value_or(k.labelPrimary));
    p.drawEllipse(l.chip);
    paintIcon(p, l.chip, *options_.chipIcon, kChipIcon, options_.chipForeground.value_or(k.onColor));
  }
  const TextOptions centred{.maxLines = 0, .alignment = Qt::AlignHCenter};
  drawText(p, l.title, title_, kitFont(this, TextStyles::headline), k.labelPrimary, centred);
  drawText(p, l.message, message_, kitFont(this, TextStyles::footnote), k.labelSecondary, centred);
}

void closeModal(QWidget* inside) {
  if (auto* route = ModalRoute::of(inside)) route->close();
}

QCoro::Task<> showHalvorenDialog(QWidget* context, char32_t icon, QString title, QString message,
                                 QString primaryLabel, HalvorenDialogOptions options) {
  AppOverlay* overlay = AppOverlay::of(context);
  if (!overlay) co_return;
  // The callbacks are made before the dialog exists; they reach it through a shared guarded handle.
  auto handle = std::make_shared<QPointer<QWidget>>();
  auto close = [handle] {
    if (*handle) closeModal(*handle);
  };
  std::function<void()> primary = close;
  if (options.onPrimary) {
    // A confirming button (its callback acts for the opener) closes for that action: the keyboard goes back
    // to the opener only once the opener has acted, and only if the opener is still there.
    primary = [onPrimary = options.onPrimary, handle] {
      if (!*handle) return;
      QPointer<ModalRoute> route = ModalRoute::of(*handle);
      if (route) route->setClosesForAction(true);
      onPrimary(*handle);
      if (route) route->setClosesForAction(false);
    };
  }
  auto* dialog = new HalvorenDialog(icon, std::move(title), std::move(message), std::move(primaryLabel),
                                    std::move(primary), std::move(options), close);
  *handle = dialog;
  auto* route = new ModalRoute(dialog, [dialog](QWidget*, QSize area) {
    const int w = dialog->widthFor(area.width());
    const int h = dialog->heightForWidth(w);
    dialog->setGeometry((area.width() - w) / 2, (area.height() - h) / 2, w, h);
  });
  route->setDefaultButton(dialog->primaryButton());
  route->open(overlay);
  auto closed = route->result();
  co_await closed;
}

}  // namespace halvoren
