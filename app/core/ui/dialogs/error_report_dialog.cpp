#include "app/core/ui/dialogs/error_report_dialog.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/l10n/kit_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {

constexpr int kMargin = 24;
constexpr int kMaxWidth = 360;
constexpr int kWindowClearance = 24;
constexpr double kRadius = 24;
constexpr double kPlate = 64;
constexpr double kPlateRadius = 16;
constexpr double kPlateIcon = 36;
constexpr double kGap = 12;
constexpr int kChipH = 36;
constexpr int kSendH = 52;
constexpr int kCloseH = 44;

// The tappable details chip: the details cut to one line and a copy icon.
class DetailsChip : public TapTarget {
 public:
  DetailsChip(QString details, QWidget* parent) : TapTarget(parent), details_(std::move(details)) {
    setObjectName(QStringLiteral("error-report-copy"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto k = kitColors(this);
    const auto shape = roundedRect(rect(), 10);
    p.fillPath(shape, k.bgSecondary);
    paintInk(p, shape);
    constexpr double pad = 12;
    constexpr double icon = 16;
    drawText(p, QRectF(pad, 0, width() - 3 * pad - icon, height()), details_,
             kitFont(this, TextStyles::caption), k.labelSecondary,
             {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
    paintIcon(p, QRectF(width() - pad - icon, (height() - icon) / 2, icon, icon), Icons::copy, icon,
              k.labelSecondary);
  }

 private:
  QString details_;
};

}  // namespace

QString errorTechnicalDetails(const ErrorReportDetails& error) {
  QStringList parts;
  if (error.code) parts << *error.code;
  if (error.requestId) parts << *error.requestId;
  return parts.join(QStringLiteral(" · "));
}

QString errorDetailsForClipboard(const ErrorReportDetails& error) {
  QStringList lines;
  if (error.code) lines << QStringLiteral("code: ") + *error.code;
  if (error.requestId) lines << QStringLiteral("requestId: ") + *error.requestId;
  if (error.message) lines << QStringLiteral("message: ") + *error.message;
  return lines.join(QLatin1Char('\n'));
}

ErrorReportDialog::ErrorReportDialog(ErrorReportDetails error, ReportCallback report,
                                     std::shared_ptr<foundation::Clipboard> clipboard, QWidget* parent)
    : QWidget(parent),
      error_(std::move(error)),
      report_(std::move(report)),
      clipboard_(std::move(clipboard)),
      send_(new PrimaryButton({}, this)),
      close_(new KitTextButton(this)) {
  setObjectName(QStringLiteral("error-report-dialog"));
  if (!errorTechnicalDetails(error_).isEmpty()) {
    chip_ = new DetailsChip(errorTechnicalDetails(error_), this);
    chip_->setOnTap([this] { foundation::spawn(copyDetails(), QStringLiteral("[ErrorReportDialog]")); });
  }
  send_->setObjectName(QStringLiteral("error-report-send"));
  close_->setObjectName(QStringLiteral("error-report-close"));
  close_->setStyle(TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; });
  close_->setMetrics(12, kCloseH, 10);
  setSending(false);
  retranslate();
}

void ErrorReportDialog::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::ParentChange) retranslate();
}

void ErrorReportDialog::retranslate() {
  send_->setLabel(KitStrings::of(this).kitErrorReportSend());
  close_->setText(KitStrings::of(this).kitClose());
  // Its route reads it as a dialog: the painted title and message are its name and description.
  setAccessibleName(KitStrings::of(this).kitErrorReportTitle());
  setAccessibleDescription(messageText());
  if (chip_) {
    chip_->setAccessibleName(KitStrings::of(this).kitErrorReportCopy());
  }
  updateGeometry();
  update();
}

QString ErrorReportDialog::messageText() const {
  if (error_.message) return *error_.message;
  return KitStrings::of(this).kitErrorReportMessage();
}

void ErrorReportDialog::setSending(bool sending) {
  sending_ = sending;
  send_->setLoading(sending);
  // While sending neither button has a callback, so neither reacts.
  send_->setOnPressed(sending ? std::function<void()>() : [this] {
    foundation::spawn(report(), QStringLiteral("[ErrorReportDialog]"));
  });
  close_->setOnTap(sending ? std::function<void()>() : [this] { closeDialog(); });
}

void ErrorReportDialog::closeDialog() {
  if (auto* route = ModalRoute::of(this)) route->close();
}

QCoro::Task<> ErrorReportDialog::report() {
  if (sending_) co_return;
  setSending(true);
  auto alive = lifetime_.token();
  QPointer<ModalRoute> route = ModalRoute::of(this);
  auto callback = report_;
  std::exception_ptr failure;
  try {
    if (callback) co_await callback();
  } catch (...) {
    failure = std::current_exception();
  }
  // Closed from outside meanwhile: the finished report changes nothing in the dialog.
  const bool stillShown = alive && (!route || !route->isClosed());
  if (stillShown) {
    setSending(false);
    closeDialog();
  }
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> ErrorReportDialog::copyDetails() {
  if (!clipboard_) co_return;
  // Everything the toast needs is taken now: the dialog may be gone when the clipboard answers.
  const QPointer<AppOverlay> overlay = AppOverlay::of(this);
  const QString copied = KitStrings::of(this).kitErrorReportCopied();
  const auto clipboard = clipboard_;
  co_await clipboard->writeText(errorDetailsForClipboard(error_));
  showAppToastVia(overlay.data(), copied, {.kind = FeedbackKind::success});
}

int ErrorReportDialog::widthFor(int windowWidth) const {
  return std::max(0, std::min(kMaxWidth, windowWidth - 2 * kWindowClearance));
}

ErrorReportDialog::Layout ErrorReportDialog::layoutFor(double width) const {
  Layout l;
  const double content = std::max(0.0, width - 2 * kMargin);
  const TextOptions centred{.maxLines = 0, .alignment = Qt::AlignHCenter};
  double y = kMargin;
  l.plate = QRectF((width - kPlate) / 2, y, kPlate, kPlate);
  y += kPlate + kGap;
  const QString title = KitStrings::of(this).kitErrorReportTitle();
  const double titleH = textHeight(title, kitFont(this, TextStyles::headline), content, centred);
  l.title = QRectF(kMargin, y, content, titleH);
  y += titleH + kGap / 2;
  const double messageH = textHeight(messageText(), kitFont(this, TextStyles::callout), content, centred);
  l.message = QRectF(kMargin, y, content, messageH);
  y += messageH + kGap;
  if (chip_) {
    l.chip = QRect(kMargin, static_cast<int>(y), static_cast<int>(content), kChipH);
    y += kChipH + kGap;
  }
  l.send = QRect(kMargin, static_cast<int>(y), static_cast<int>(content), kSendH);
  y += kSendH + kGap / 2;
  l.close = QRect(kMargin, static_cast<int>(y), static_cast<int>(content), kCloseH);
  y += kCloseH;
  l.height = y + kMargin;
  return l;
}

int ErrorReportDialog::heightForWidth(int width) const {
  return static_cast<int>(std::ceil(layoutFor(width).height));
}

void ErrorReportDialog::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const Layout l = layoutFor(width());
  if (chip_) chip_->setGeometry(l.chip);
  send_->setGeometry(l.send);
  close_->setGeometry(l.close);
}

void ErrorReportDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(this);
  const auto k = kitColors(this);
  p.fillPath(roundedRect(rect(), kRadius), k.bgPrimary);
  const Layout l = layoutFor(width());
  p.fillPath(roundedRect(l.plate, kPlateRadius), c.errorSurface);
  paintIcon(p, l.plate, Icons::warningCircle, kPlateIcon, c.error);
  const TextOptions centred{.maxLines = 0, .alignment = Qt::AlignHCenter};
  drawText(p, l.title, KitStrings::of(this).kitErrorReportTitle(), kitFont(this, TextStyles::headline),
           k.labelPrimary, centred);
  drawText(p, l.message, messageText(), kitFont(this, TextStyles::callout), k.labelSecondary, centred);
}

QCoro::Task<> presentErrorReportDialog(QWidget* context, ErrorReportDetails error,
                                       ErrorReportDialog::ReportCallback report,
                                       std::shared_ptr<foundation::Clipboard> clipboard) {
  AppOverlay* overlay = AppOverlay::of(context);
  if (!overlay) co_return;
  auto* dialog = new ErrorReportDialog(std::move(error), std::move(report), std::move(clipboard));
  auto* route = new ModalRoute(dialog, [dialog](QWidget*, QSize area) {
    const int w = dialog->widthFor(area.width());
    const int h = dialog->heightForWidth(w);
    dialog->setGeometry((area.width() - w) / 2, (area.height() - h) / 2, w, h);
  });
  route->open(overlay);
  auto closed = route->result();
  co_await closed;
}

}  // namespace halvoren
