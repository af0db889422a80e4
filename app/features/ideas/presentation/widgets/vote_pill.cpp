#include "app/features/ideas/presentation/widgets/vote_pill.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/ideas/presentation/widgets/ideas_glyphs.h"
#include "app/l10n/ideas_board_strings.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

constexpr double kPillTouch = 44;
constexpr double kPillHeight = 30;
constexpr double kPillPadH = 10;
constexpr double kPillIcon = 16;
constexpr double kPillGap = 5;

QFont countFont(const QWidget* w) { return kitFont(w, TextStyles::footnoteMedium); }

}  // namespace

VotePill::VotePill(qint64 count, bool voted, bool enabled, std::function<void()> onTap, QWidget* parent)
    : TapTarget(parent),
      count_(count),
      voted_(voted),
      enabled_(enabled),
      hasTap_(static_cast<bool>(onTap)),
      onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("vote-pill"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  applyTap();
}

void VotePill::setState(qint64 count, bool voted, bool enabled) {
  const bool enablementChanged = enabled != enabled_;
  count_ = count;
  voted_ = voted;
  enabled_ = enabled;
  if (enablementChanged) applyTap();
  setAccessibleName(IdeasBoardStrings::of(this).ideasBoardVoteAccessible(count_));
  updateGeometry();
  update();
}

void VotePill::applyTap() {
  if (enabled_ && onTap_) {
    setOnTap([this] { onTap_(); });
  } else {
    setOnTap({});
  }
  setCursor(acceptsTaps() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setAccessibleName(IdeasBoardStrings::of(this).ideasBoardVoteAccessible(count_));
}

QSize VotePill::sizeHint() const { return targetSizeFor(count_, this).toSize(); }

QSizeF VotePill::targetSizeFor(qint64 count, const QWidget* view) {
  const double text = textWidth(QString::number(count), countFont(view));
  const double pill = kPillPadH + kPillIcon + kPillGap + text + kPillPadH;
  return QSizeF(std::ceil(std::max(kPillTouch, pill)), kPillTouch);
}

QPainterPath VotePill::paintPill(QPainter& p, const QRectF& box, qint64 count, bool voted, bool enabled,
                                 const QWidget* view) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(view);
  const auto k = kitColors(view);
  const QFont font = countFont(view);
  const QString text = QString::number(count);
  const double textW = std::ceil(textWidth(text, font));
  const double pillW = kPillPadH + kPillIcon + kPillGap + textW + kPillPadH;
  const QRectF pill(box.left() + (box.width() - pillW) / 2, box.top() + (box.height() - kPillHeight) / 2,
                    pillW, kPillHeight);
  const QPainterPath shape = pillPath(pill);
  const bool lit = voted && enabled;
  p.fillPath(shape, lit ? c.accent : k.fillTertiary);
  const QColor ink = lit ? c.onAccent : (enabled ? c.textPrimary : c.textTertiary);
  paintIcon(p, QRectF(pill.left() + kPillPadH, pill.center().y() - kPillIcon / 2, kPillIcon, kPillIcon),
            IdeasGlyphs::arrowFatUp, kPillIcon, ink, voted ? IconStyle::fill : IconStyle::regular);
  const double textH = QFontMetricsF(font).height();
  drawText(p,
           QRectF(pill.left() + kPillPadH + kPillIcon + kPillGap, pill.center().y() - textH / 2, textW + 1,
                  textH + 1),
           text, font, ink, {.maxLines = 1, .wrap = false});
  p.restore();
  return shape;
}

void VotePill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPainterPath shape = paintPill(p, QRectF(rect()), count_, voted_, enabled_, this);
  if (acceptsTaps()) paintInk(p, shape);
}

}  // namespace halvoren
