#include "app/features/chat/presentation/forward/chat_target_contact_row.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

namespace {

constexpr int kContactRowHeight = 60;
constexpr double kContactRowAvatar = 40;
constexpr double kContactRowInset = 16;

}  // namespace

ChatTargetContactRow::ChatTargetContactRow(Contact contact, bool separator, QWidget* parent)
    : TapTarget(parent), contact_(std::move(contact)), separator_(separator) {
  setMinimumHeight(kContactRowHeight);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(contact_.shownName());
  auto* avatar = new HalvorenAvatar(contact_.shownName(), contact_.userId.value_or(contact_.id),
                                    kContactRowAvatar, this);
  avatar->setAvatarUrl(contact_.avatarUrl);
  avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
  avatar_ = avatar;
}

QSize ChatTargetContactRow::sizeHint() const { return {320, kContactRowHeight}; }

void ChatTargetContactRow::resizeEvent(QResizeEvent* event) {
  TapTarget::resizeEvent(event);
  avatar_->setGeometry(int(kContactRowInset), int((height() - kContactRowAvatar) / 2), int(kContactRowAvatar),
                       int(kContactRowAvatar));
}

void ChatTargetContactRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto k = kitColors(this);
  QPainterPath shape;
  shape.addRect(rect());
  paintInk(p, shape);
  const double left = kContactRowInset + kContactRowAvatar + 12;
  if (separator_) p.fillRect(QRectF(left, 0, width() - left, 0.5), k.separator);
  drawText(p, QRectF(left, 0, std::max(0.0, width() - left - kContactRowInset), height()),
           contact_.shownName(), kitFont(this, TextStyles::body), k.labelPrimary,
           {.maxLines = 1, .alignment = Qt::AlignVCenter | Qt::AlignLeft, .wrap = false});
}

}  // namespace halvoren
