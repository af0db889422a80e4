#include "app/core/ui/sheets/halvoren_sheet.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/sheets/halvoren_sheet_drag_handle.h"
#include "app/core/ui/sheets/halvoren_sheet_header.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

namespace {

constexpr double kTopRadius = 24;

// The sheet's surface: the app palette's surface with the two top corners rounded.
class SheetPanel : public QWidget {
 public:
  SheetPanel(const QString& title, const SheetContentBuilder& build, std::optional<double> heightFactor)
      : heightFactor_(heightFactor) {
    setObjectName(QStringLiteral("halvoren-sheet"));
    // Its route reads it as a dialog under this name.
    setAccessibleName(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new HalvorenSheetDragHandle(this));
    column->addWidget(new HalvorenSheetHeader(title, nullptr, this));
    content_ = build(this);
    column->addWidget(content_, 1);
  }

  QWidget* content() const { return content_; }

  // The panel's height in a window area of `area`. Content that wraps is measured at the width it gets, not
  // at the width its size hint assumes.
  int heightFor(QSize area) const {
    const int available = area.height();
    if (heightFactor_) {
      const int chrome = 20 + 56;  // drag handle and header
      return std::min(available, chrome + static_cast<int>(sheetContentHeight(available, 0, *heightFactor_)));
    }
    const int content = hasHeightForWidth() ? heightForWidth(area.width()) : sizeHint().height();
    return std::min(available, content);
  }

 protected:
  // A sheet as tall as its content follows it when it grows or shrinks (an error line, a panel opening).
  bool event(QEvent* event) override {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest && !heightFactor_) {
      if (auto* route = ModalRoute::of(this)) route->relayoutContent();
    }
    return handled;
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const QColor surface = colors(this).surface;
    QPainterPath top;
    top.addRoundedRect(QRectF(box.left(), box.top(), box.width(), 2 * kTopRadius), kTopRadius, kTopRadius);
    p.fillPath(top, surface);
    // Square bottom corners: everything below the rounded top is a plain rectangle.
    p.fillRect(box.adjusted(0, kTopRadius, 0, 0), surface);
  }

 private:
  std::optional<double> heightFactor_;
  QWidget* content_ = nullptr;
};

}  // namespace

double sheetContentHeight(double available, double keyboard, double factor) {
  return std::clamp(available - keyboard, 0.0, available) * factor;
}

ModalRoute* openHalvorenSheet(QWidget* context, SheetContentBuilder content, QString title,
                              std::optional<double> heightFactor) {
  AppOverlay* overlay = AppOverlay::of(context);
  if (!overlay) return nullptr;
  auto* panel = new SheetPanel(title, content, heightFactor);
  auto* route = new ModalRoute(panel, [panel](QWidget*, QSize area) {
    const int h = panel->heightFor(area);
    panel->setGeometry(0, area.height() - h, area.width(), h);
  });
  // The keyboard starts on what the sheet is about, not on the header's Close above it.
  route->setInitialFocusArea(panel->content());
  route->open(overlay);
  return route;
}

}  // namespace halvoren
