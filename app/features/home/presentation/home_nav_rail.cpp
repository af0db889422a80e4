#include "app/features/home/presentation/home_nav_rail.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/home/presentation/home_module_visuals.h"

#include <QtCore/QPointer>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace halvoren {

namespace {

constexpr double kIconSize = 26;
constexpr double kItemWidth = 76;
constexpr double kItemTopPad = 6;
constexpr double kIconLabelGap = 4;
constexpr double kItemBottomPad = 6;
constexpr double kPlateRadius = 16;
constexpr double kPlateAlpha = 0.16;
constexpr double kBadgeHeight = 18;
constexpr double kBadgeOffset = 6;
constexpr double kTagOffsetX = 16;
constexpr double kTagOffsetY = 6;
constexpr int kLabelMaxLines = 3;
constexpr TextStyle kLabelStyle{10, QFont::Medium};
constexpr TextStyle kLabelSelectedStyle{10, QFont::Bold};
constexpr TextStyle kBadgeStyle{11, QFont::DemiBold};
constexpr TextStyle kCaptionStyle{11, QFont::DemiBold};
constexpr double kSearchButtonSize = 44;

// Lines of `text` broken to `width`, at most `maxLines`, the last cut with an ellipsis.
QStringList wrapLines(const QString& text, const QFont& font, double width, int maxLines) {
  QStringList lines;
  QTextLayout layout(text, font);
  layout.beginLayout();
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    if (lines.size() == maxLines - 1) {
      const QString rest = text.mid(line.textStart());
      lines << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
      break;
    }
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

// A caption row: a thin divider, then the caption icon and text centred.
class RailCaption : public QWidget {
 public:
  RailCaption(QString text, std::optional<char32_t> icon, QWidget* parent)
      : QWidget(parent), text_(std::move(text)), icon_(icon) {
    setObjectName(QStringLiteral("home-rail-caption"));
    setFixedHeight(12 + 18);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto k = kitColors(this);
    painter.fillRect(QRectF(16, 6, width() - 32, 0.5), k.separator);
    const QFont font = kitFont(this, kCaptionStyle);
    const QFontMetricsF metrics(font);
    const double iconWidth = icon_ ? 12 + 3 : 0;
    const double available = width() - 8 - iconWidth;
    const QString text = metrics.elidedText(text_, Qt::ElideRight, available);
    const double total = iconWidth + metrics.horizontalAdvance(text);
    double x = (width() - total) / 2;
    const QRectF row(0, 12, width(), 18);
    if (icon_) {
      paintIcon(painter, QRectF(x, row.center().y() - 6, 12, 12), *icon_, 12, k.labelSecondary);
      x += iconWidth;
    }
    painter.setFont(font);
    painter.setPen(k.labelSecondary);
    painter.drawText(QRectF(x, row.top(), total, row.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
  }

 private:
  QString text_;
  std::optional<char32_t> icon_;
};

class RailSearchButton : public TapTarget {
 public:
  explicit RailSearchButton(QWidget* parent) : TapTarget(parent) {
    setObjectName(QStringLiteral("home-rail-search"));
    setFixedSize(static_cast<int>(kSearchButtonSize), static_cast<int>(kSearchButtonSize));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Search"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto k = kitColors(this);
    const QPainterPath shape = roundedRect(QRectF(rect()), kSearchButtonSize / 2);
    painter.fillPath(shape, k.fillTertiary);
    paintIcon(painter, QRectF(rect()), HomeGlyphs::search, 22, k.labelPrimary);
    paintInk(painter, shape);
  }
};

}  // namespace

HomeNavRailDestination::HomeNavRailDestination(HomeNavRailItem item, QWidget* parent)
    : TapTarget(parent), item_(std::move(item)) {
  setObjectName(item_.key);
  setAccessibleName(item_.label);
  setCursor(Qt::PointingHandCursor);
  if (item_.enabled) setOnTap(item_.onTap ? item_.onTap : [] {});
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor HomeNavRailDestination::contentColor() const {
  if (item_.dimmed) return kitColors(this).labelTertiary;
  if (item_.selected) return colors(this).accent;
  return kitColors(this).labelSecondary;
}

double HomeNavRailDestination::labelBlockHeight() const {
  const QFont font = kitFont(this, kLabelStyle);
  return std::ceil(QFontMetricsF(font).height() * 2);
}

QSize HomeNavRailDestination::sizeHint() const {
  const QFont font = kitFont(this, item_.selected ? kLabelSelectedStyle : kLabelStyle);
  const double lineHeight = QFontMetricsF(font).height();
  const int lines = static_cast<int>(wrapLines(item_.label, font, kItemWidth - 8, kLabelMaxLines).size());
  const double labelHeight = std::max(labelBlockHeight(), lineHeight * lines);
  return QSize(
      static_cast<int>(kItemWidth),
      static_cast<int>(std::ceil(kItemTopPad + kIconSize + kIconLabelGap + labelHeight + kItemBottomPad)));
}

void HomeNavRailDestination::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  const QColor color = contentColor();
  const QPainterPath plate = roundedRect(box.adjusted(2, 2, -2, -2), kPlateRadius);
  if (item_.selected) {
    QColor fill = colors(this).accent;
    fill.setAlphaF(kPlateAlpha);
    painter.fillPath(plate, fill);
  }
  const QRectF iconBox((box.width() - kIconSize) / 2, kItemTopPad, kIconSize, kIconSize);
  if (item_.iconPainter) {
    item_.iconPainter(painter, iconBox, kIconSize, color, item_.selected);
  } else {
    const char32_t glyph = item_.selected && item_.selectedIcon ? item_.selectedIcon : item_.icon;
    paintIcon(painter, iconBox, glyph, kIconSize, color,
              item_.selected ? IconStyle::fill : IconStyle::regular);
  }

  const QFont font = kitFont(this, item_.selected ? kLabelSelectedStyle : kLabelStyle);
  const double lineHeight = QFontMetricsF(font).height();
  painter.setFont(font);
  painter.setPen(color);
  double y = iconBox.bottom() + kIconLabelGap;
  for (const QString& line : wrapLines(item_.label, font, box.width() - 8, kLabelMaxLines)) {
    painter.drawText(QRectF(4, y, box.width() - 8, lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, line);
    y += lineHeight;
  }

  if (item_.tag != ModuleTileBadge::none) {
    const QSizeF tag = moduleTagSize(this, item_.tag);
    const double left = std::max(0.0, iconBox.left() - kTagOffsetX);
    paintModuleTag(
        painter, this, item_.tag,
        QPointF(std::min(left, box.width() - tag.width()), std::max(0.0, iconBox.top() - kTagOffsetY)));
  }
  if (item_.count >= 1) {
    const QFont badgeFont = kitFont(this, kBadgeStyle);
    const QString text = countBadgeText(item_.count);
    const double width = std::max(kBadgeHeight, QFontMetricsF(badgeFont).horizontalAdvance(text) + 10);
    const QRectF badge(std::min(iconBox.right() + kBadgeOffset - width / 2, box.width() - width),
                       std::max(0.0, iconBox.top() - kBadgeOffset), width, kBadgeHeight);
    painter.fillPath(roundedRect(badge, kBadgeHeight / 2), item_.countColor.value_or(kitColors(this).red));
    painter.setFont(badgeFont);
    painter.setPen(colors(this).onAccent);
    painter.drawText(badge, Qt::AlignCenter, text);
  }
  paintInk(painter, plate);
}

HomeNavRail::HomeNavRail(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("home-rail"));
  setFixedWidth(kWidth);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 1, 16);
  outer->setSpacing(8);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The rail is too narrow for a scroll bar: the wheel and the selected item's auto-scroll move it.
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  scroll_->viewport()->setAutoFillBackground(false);
  content_ = new QWidget(scroll_);
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(0, 8, 0, 8);
  column_->setSpacing(2);
  scroll_->setWidget(content_);
  content_->setAutoFillBackground(false);  // setWidget turns it on; the rail paints its own background
  outer->addWidget(scroll_, 1);
  search_ = new RailSearchButton(this);
  outer->addWidget(search_, 0, Qt::AlignHCenter);
}

void HomeNavRail::setSections(QList<HomeNavRailSection> sections) {
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  HomeNavRailDestination* selected = nullptr;
  for (HomeNavRailSection& section : sections) {
    if (section.caption) column_->addWidget(new RailCaption(*section.caption, section.captionIcon, content_));
    for (HomeNavRailItem& item : section.items) {
      auto* destination = new HomeNavRailDestination(std::move(item), content_);
      column_->addWidget(destination, 0, Qt::AlignHCenter);
      if (destination->item().selected) selected = destination;
    }
  }
  column_->addStretch(1);
  if (selected) {
    QPointer<HomeNavRailDestination> target(selected);
    QMetaObject::invokeMethod(
        this,
        [this, target] {
          if (target) scroll_->ensureWidgetVisible(target, 0, 8);
        },
        Qt::QueuedConnection);
  }
}

void HomeNavRail::setOnSearch(std::function<void()> onSearch, const QString& tooltip) {
  search_->setOnTap(std::move(onSearch));
  search_->setToolTip(tooltip);
  search_->setAccessibleName(tooltip);
}

HomeNavRailDestination* HomeNavRail::destination(const QString& key) const {
  for (auto* d : content_->findChildren<HomeNavRailDestination*>(key)) {
    if (!d->isHidden()) return d;
  }
  return nullptr;
}

void HomeNavRail::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto k = kitColors(this);
  painter.fillRect(rect(), k.bgSecondary);
  painter.fillRect(QRectF(width() - 0.5, 0, 0.5, height()), k.separator);
}

}  // namespace halvoren
