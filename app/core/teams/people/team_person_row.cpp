#include "app/core/teams/people/team_person_row.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>

namespace halvoren {

namespace {

constexpr double kPersonSide = 16;
constexpr double kPersonAvatar = 40;
constexpr double kPersonGap = 12;

}  // namespace

TeamPersonRow::TeamPersonRow(TeamPersonFace face, QWidget* parent)
    : TapTarget(parent), face_(std::move(face)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(face_.name);
  setAccessibleDescription(face_.subtitle);
  avatar_ = new HalvorenAvatar(face_.name, face_.userId, kPersonAvatar, this);
  avatar_->setAvatarUrl(face_.avatarUrl);
  avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
  relayout();
}

void TeamPersonRow::setEndButton(QWidget* button, double textRoom) {
  end_ = button;
  endRoom_ = button ? textRoom : 0;
  relayout();
}

void TeamPersonRow::relayout() {
  avatar_->setGeometry(int(kPersonSide), int((height() - kPersonAvatar) / 2), int(kPersonAvatar),
                       int(kPersonAvatar));
  if (end_) {
    end_->setGeometry(int(width() - kPersonSide / 2 - kEndButton), (height() - kEndButton) / 2, kEndButton,
                      kEndButton);
  }
  update();
}

void TeamPersonRow::resizeEvent(QResizeEvent*) { relayout(); }

void TeamPersonRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintInk(p, roundedRect(rect(), 0));
  const auto k = kitColors(this);
  const QFont nameFont = kitFont(this, TextStyles::body);
  const QFont subFont = kitFont(this, TextStyles::footnote);
  const double left = kPersonSide + kPersonAvatar + kPersonGap;
  const double w = std::max(20.0, width() - kPersonSide - endRoom_ - left);
  const double nameH = QFontMetricsF(nameFont).height();
  const double subH = face_.subtitle.isEmpty() ? 0 : QFontMetricsF(subFont).height();
  double y = (height() - nameH - subH - (subH > 0 ? 2 : 0)) / 2;
  drawReceivedText(p, QRectF(left, y, w, nameH + 1), face_.name, nameFont, k.labelPrimary,
                   {.maxLines = 1, .wrap = false});
  if (subH > 0) {
    y += nameH + 2;
    drawText(p, QRectF(left, y, w, subH + 1), face_.subtitle, subFont, k.labelSecondary,
             {.maxLines = 1, .wrap = false});
  }
}

}  // namespace halvoren
