#include "app/features/home/presentation/home_nav_rail_destination.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/common/accessible_announcer.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/l10n/home_strings.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtWidgets/QScrollArea>

#include <cmath>
#include <utility>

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
// The label keeps clear of the item's sides by this much, and its lines are this far apart: lines set at the
// font's own height touch, ascenders on descenders, in a type this small.
constexpr double kLabelInset = 4;
constexpr double kLabelLineGap = 2;
// How far a label's type may shrink so that its widest word fits the item.
constexpr double kLabelSmallestScale = 0.6;
constexpr TextStyle kLabelStyle{10, QFont::Medium};
constexpr TextStyle kLabelSelectedStyle{10, QFont::Bold};
constexpr TextStyle kBadgeStyle{11, QFont::DemiBold};

double widestWord(const QString& text, const QFont& font) {
  const QFontMetricsF metrics(font);
  double widest = 0;
  for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
    widest = std::max(widest, metrics.horizontalAdvance(word));
  return widest;
}

// `font`, its size brought down until the widest word of `text` fits `width` (a label breaks only between
// words: "Мероприятия" at a large text scale or "Announcements" would otherwise be cut at both sides), but
// not below kLabelSmallestScale of it.
QFont fittedFont(const QString& text, QFont font, double width) {
  const int smallest = std::max(1, static_cast<int>(std::ceil(font.pixelSize() * kLabelSmallestScale)));
  while (font.pixelSize() > smallest && widestWord(text, font) > width)
    font.setPixelSize(font.pixelSize() - 1);
  return font;
}

// Lines of `text` broken between words to `width`, at most `maxLines`, the last cut with an ellipsis, as is a
// word that does not fit even in the smallest type.
QStringList wrapLines(const QString& text, const QFont& font, double width, int maxLines) {
  QStringList lines;
  const QFontMetricsF metrics(font);
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    const bool last = lines.size() == maxLines - 1;
    const QString shown = last ? text.mid(line.textStart()).simplified()
                               : text.mid(line.textStart(), line.textLength()).trimmed();
    lines << metrics.elidedText(shown, Qt::ElideRight, width);
    if (last) break;
  }
  layout.endLayout();
  return lines;
}

// Whether two items paint alike. A custom icon painter cannot be compared, so an item with one is taken as
// changed.
bool paintsAlike(const HomeNavRailItem& a, const HomeNavRailItem& b) {
  return a.key == b.key && a.icon == b.icon && a.selectedIcon == b.selectedIcon && !a.iconPainter &&
         !b.iconPainter && a.label == b.label && a.selected == b.selected && a.count == b.count &&
         a.countColor == b.countColor && a.tag == b.tag && a.enabled == b.enabled && a.dimmed == b.dimmed;
}

}  // namespace

HomeNavRailDestination::HomeNavRailDestination(HomeNavRailItem item, QWidget* parent)
    : TapTarget(parent), item_(std::move(item)) {
  setObjectName(item_.key);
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
  return std::ceil(QFontMetricsF(font).height() * 2 + kLabelLineGap);
}

const HomeNavRailDestination::WrappedLabel& HomeNavRailDestination::wrappedLabel(const QFont& font,
                                                                                 double width) const {
  if (!wrapped_ || wrapped_->label != item_.label || wrapped_->width != width || wrapped_->font != font) {
    const QFont shown = fittedFont(item_.label, font, width);
    wrapped_ =
        WrappedLabel{item_.label, font, width, shown, wrapLines(item_.label, shown, width, kLabelMaxLines)};
  }
  return *wrapped_;
}

QSize HomeNavRailDestination::sizeHint() const {
  const QFont font = kitFont(this, item_.selected ? kLabelSelectedStyle : kLabelStyle);
  const WrappedLabel& label = wrappedLabel(font, kItemWidth - 2 * kLabelInset);
  const double lineHeight = QFontMetricsF(label.shownFont).height();
  const auto lines = static_cast<double>(label.lines.size());
  const double labelHeight =
      std::max(labelBlockHeight(), lineHeight * lines + kLabelLineGap * std::max(0.0, lines - 1));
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
  const double room = box.width() - 2 * kLabelInset;
  const WrappedLabel& label = wrappedLabel(font, room);
  const double lineHeight = QFontMetricsF(label.shownFont).height();
  painter.setFont(label.shownFont);
  painter.setPen(color);
  double y = iconBox.bottom() + kIconLabelGap;
  for (const QString& line : label.lines) {
    painter.drawText(QRectF(kLabelInset, y, room, lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, line);
    y += lineHeight + kLabelLineGap;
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

void HomeNavRailDestination::setItem(HomeNavRailItem item) {
  const bool resized = item.label != item_.label || item.selected != item_.selected;
  const bool renamed =
      item.label != item_.label || item.count != item_.count || item.countIsUnread != item_.countIsUnread;
  // The rail is set anew whenever any of its inputs changes (a badge count at each message): an item that
  // looks the same is not painted again.
  const bool repaint = !paintsAlike(item, item_);
  // Return on the item opens its section and leaves the keyboard on it: the reader hears which one opened.
  const bool openedHere = item.selected && !item_.selected && hasFocus();
  item_ = std::move(item);
  setObjectName(item_.key);
  setOnTap(item_.enabled ? (item_.onTap ? item_.onTap : [] {}) : std::function<void()>());
  if (resized) updateGeometry();
  if (repaint) {
    update();
    notifyAccessibleState(this);
  }
  if (renamed) notifyAccessibleName(this);
  if (openedHere) announceAccessibly(this, item_.label);
}

QString HomeNavRailDestination::accessibleText() const {
  if (item_.count < 1) return item_.label;
  return item_.label + QStringLiteral(", ") +
         (item_.countIsUnread ? HomeStrings::of(this).homeNavRailUnreadCount(item_.count)
                              : QString::number(item_.count));
}

void HomeNavRailDestination::keyPressEvent(QKeyEvent* event) {
  const bool down = event->key() == Qt::Key_Down;
  if ((!down && event->key() != Qt::Key_Up) || event->modifiers() != Qt::NoModifier || !parentWidget())
    return TapTarget::keyPressEvent(event);
  // The items are made in the rail's order; hidden and disabled ones are passed over.
  const QList<HomeNavRailDestination*> items =
      parentWidget()->findChildren<HomeNavRailDestination*>(Qt::FindDirectChildrenOnly);
  const qsizetype at = items.indexOf(this);
  for (qsizetype i = at + (down ? 1 : -1); at >= 0 && i >= 0 && i < items.size(); i += down ? 1 : -1) {
    HomeNavRailDestination* next = items[i];
    if (next->isVisible() && next->item().enabled) {
      // The item moved to becomes the rail's one Tab stop.
      next->setFocusPolicy(Qt::TabFocus);
      setFocusPolicy(Qt::NoFocus);
      next->setFocus(down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
          scroll->ensureWidgetVisible(next, 0, 0);  // an item reached below the fold comes into view
          break;
        }
      }
      break;
    }
  }
  event->accept();  // at either end the rail stays where it is rather than scrolling
}

}  // namespace halvoren
