#include "app/features/groups/presentation/detail/group_person_row.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/features/groups/presentation/detail/group_detail_glyphs.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr double kPersonSide = 16;
constexpr double kPersonAvatar = 40;
constexpr double kPersonGap = 12;
constexpr int kPersonRemove = 44;

}  // namespace

GroupPersonRow::GroupPersonRow(GroupPersonFace face, QWidget* parent)
    : TapTarget(parent), face_(std::move(face)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(face_.name);
  setAccessibleDescription(face_.subtitle);
  avatar_ = new HalvorenAvatar(face_.name, face_.userId, kPersonAvatar, this);
  avatar_->setAvatarUrl(face_.avatarUrl);
  avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
  relayout();
}

void GroupPersonRow::setOnRemove(std::function<void()> onRemove, const QString& removeLabel) {
  if (!onRemove) {
    delete remove_;
    remove_ = nullptr;
    setOnLongPress({});
    relayout();
    return;
  }
  if (!remove_) {
    remove_ = new GlassIconButton(GroupDetailGlyphs::removePerson, removeLabel, this);
    remove_->setSizes(kPersonRemove, 20);
    remove_->show();
  }
  remove_->setToolTip(removeLabel);
  remove_->setOnTap(onRemove);
  setOnLongPress(std::move(onRemove));
  relayout();
}

double GroupPersonRow::textRight() const { return width() - kPersonSide - (remove_ ? kPersonRemove + 4 : 0); }

void GroupPersonRow::relayout() {
  avatar_->setGeometry(int(kPersonSide), int((height() - kPersonAvatar) / 2), int(kPersonAvatar),
                       int(kPersonAvatar));
  if (remove_) {
    remove_->setGeometry(int(width() - kPersonSide / 2 - kPersonRemove), (height() - kPersonRemove) / 2,
                         kPersonRemove, kPersonRemove);
  }
  update();
}

void GroupPersonRow::resizeEvent(QResizeEvent*) { relayout(); }

void GroupPersonRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintInk(p, roundedRect(rect(), 0));
  const auto k = kitColors(this);
  const QFont nameFont = kitFont(this, TextStyles::body);
  const QFont subFont = kitFont(this, TextStyles::footnote);
  const double left = kPersonSide + kPersonAvatar + kPersonGap;
  const double w = std::max(20.0, textRight() - left);
  const double nameH = QFontMetricsF(nameFont).height();
  const double subH = face_.subtitle.isEmpty() ? 0 : QFontMetricsF(subFont).height();
  double y = (height() - nameH - subH - (subH > 0 ? 2 : 0)) / 2;
  drawText(p, QRectF(left, y, w, nameH + 1), face_.name, nameFont, k.labelPrimary,
           {.maxLines = 1, .wrap = false});
  if (subH > 0) {
    y += nameH + 2;
    drawText(p, QRectF(left, y, w, subH + 1), face_.subtitle, subFont, k.labelSecondary,
             {.maxLines = 1, .wrap = false});
  }
}

}  // namespace halvoren
