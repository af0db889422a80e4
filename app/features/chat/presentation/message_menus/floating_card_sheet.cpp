#include "app/features/chat/presentation/message_menus/floating_card_sheet.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/overlay/app_overlay.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

namespace {

constexpr int kCardInset = 8;
constexpr int kCardMaxWidth = 520;

class FloatingCard : public QWidget {
 public:
  FloatingCard(QWidget* content, double radius) : content_(content), radius_(radius) {
    setObjectName(QStringLiteral("floating-card-sheet"));
    content_->setParent(this);
  }

  int heightFor(int width) const {
    if (content_->hasHeightForWidth()) return content_->heightForWidth(width);
    return content_->sizeHint().height();
  }

 protected:
  void resizeEvent(QResizeEvent*) override { content_->setGeometry(rect()); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(roundedRect(QRectF(rect()), radius_), colors(this).surface);
  }

 private:
  QWidget* content_;
  double radius_;
};

}  // namespace

ModalRoute* openFloatingCardSheet(QWidget* context, QWidget* content, FloatingCardSheetOptions options) {
  AppOverlay* overlay = AppOverlay::of(context);
  if (!overlay) return nullptr;
  auto* card = new FloatingCard(content, options.cornerRadius);
  auto* route = new ModalRoute(card, [card, options](QWidget*, QSize area) {
    const int width = std::min(kCardMaxWidth, area.width() - 2 * kCardInset);
    const int limit = int(area.height() * options.maxHeightShare) - 2 * kCardInset;
    const int wanted =
        options.heightShare ? int(area.height() * *options.heightShare) : card->heightFor(width);
    const int height = std::max(0, std::min(wanted, limit));
    card->setGeometry((area.width() - width) / 2, area.height() - kCardInset - height, width, height);
  });
  route->open(overlay);
  return route;
}

}  // namespace halvoren
