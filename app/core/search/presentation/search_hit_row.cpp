#include "app/core/search/presentation/search_hit_row.h"

#include "app/core/search/presentation/search_glyph_tile.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/l10n/received_text.h"
#include "app/l10n/search_strings.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {
constexpr int kSearchHitRowSide = 16;
constexpr int kSearchHitRowVertical = 8;
constexpr int kLeading = 40;
constexpr int kSearchHitRowGap = 10;
constexpr int kLineGap = 2;
constexpr int kThumbSize = 96;
constexpr TextStyle kTitle{17, QFont::DemiBold};
constexpr TextStyle kSubtitle{13, QFont::Normal};
}  // namespace

SearchHitRow::SearchHitRow(SearchHit hit, std::function<void()> onTap, QWidget* parent)
    : TapTarget(parent), hit_(std::move(hit)) {
  setObjectName(u"search-hit-"_s + searchScopeName(hit_.scope) + u"-"_s + hit_.id);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  showsAvatar_ = hit_.avatarUrl && !hit_.avatarUrl->trimmed().isEmpty();
  if (showsAvatar_) {
    auto* avatar = new HalvorenAvatar(hit_.title, static_cast<qint64>(qHash(hit_)), kLeading, this);
    avatar->setAvatarUrl(hit_.avatarUrl);
    avatar->setThumbSize(kThumbSize);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    leading_ = avatar;
  } else {
    leading_ = new SearchGlyphTile(searchScopeIcon(hit_.scope), this);
    leading_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  setOnTap(std::move(onTap));
}

QString SearchHitRow::accessibleText() const {
  QStringList parts{searchScopeLabel(hit_.scope, SearchStrings::of(this)), shownTitle()};
  if (const auto subtitle = shownSubtitle()) parts.append(*subtitle);
  return parts.join(u", "_s);
}

QString SearchHitRow::shownTitle() const { return receivedRun(hit_.title); }

std::optional<QString> SearchHitRow::shownSubtitle() const {
  if (!hit_.subtitle) return std::nullopt;
  const QString trimmed = hit_.subtitle->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  if (!hit_.subtitleComposed) return receivedRun(trimmed);
  QString line = trimmed;  // one line: a message's line breaks read as spaces
  return line.replace(u'\n', u' ').replace(u'\r', u' ');
}

QSize SearchHitRow::sizeHint() const {
  const QFontMetrics title(kitFont(this, kTitle));
  int text = title.height();
  if (shownSubtitle()) text += kLineGap + QFontMetrics(kitFont(this, kSubtitle)).height();
  return {kSearchHitRowSide * 2 + kLeading + kSearchHitRowGap + 120,
          std::max(kLeading, text) + 2 * kSearchHitRowVertical};
}

void SearchHitRow::resizeEvent(QResizeEvent* event) {
  TapTarget::resizeEvent(event);
  leading_->setGeometry(kSearchHitRowSide, (height() - kLeading) / 2, kLeading, kLeading);
}

void SearchHitRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const KitPalette k = kitColors(this);
  const int left = kSearchHitRowSide + kLeading + kSearchHitRowGap;
  const int width = std::max(0, this->width() - left - kSearchHitRowSide);
  const QFont titleFont = kitFont(this, kTitle);
  const QFont subtitleFont = kitFont(this, kSubtitle);
  const QFontMetrics tm(titleFont);
  const QFontMetrics sm(subtitleFont);
  const auto subtitle = shownSubtitle();
  const int textHeight = tm.height() + (subtitle ? kLineGap + sm.height() : 0);
  int y = (height() - textHeight) / 2;
  p.setFont(titleFont);
  p.setPen(k.labelPrimary);
  p.drawText(QRect(left, y, width, tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
             tm.elidedText(shownTitle(), Qt::ElideRight, width));
  if (subtitle) {
    y += tm.height() + kLineGap;
    p.setFont(subtitleFont);
    p.setPen(k.labelSecondary);
    p.drawText(QRect(left, y, width, sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               sm.elidedText(*subtitle, Qt::ElideRight, width));
  }
  QPainterPath whole;
  whole.addRect(QRectF(rect()));
  paintInk(p, whole);
}

}  // namespace halvoren
