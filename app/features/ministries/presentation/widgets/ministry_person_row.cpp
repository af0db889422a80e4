#include "app/features/ministries/presentation/widgets/ministry_person_row.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kRowSide = 16;
constexpr double kRowAvatar = 40;
constexpr double kRowGap = 12;
constexpr int kRowAction = 44;
constexpr double kRowActionIcon = 20;

// The row's end button: an icon in the muted colour over a round ink.
class PersonRowActionButton : public TapTarget {
 public:
  PersonRowActionButton(char32_t icon, QWidget* parent) : TapTarget(parent), icon_(icon) {
    setFixedSize(kRowAction, kRowAction);
    setCursor(Qt::PointingHandCursor);
  }
  void setIcon(char32_t icon) {
    icon_ = icon;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    paintInk(p, circle);
    const double inset = (kRowAction - kRowActionIcon) / 2.0;
    paintIcon(p, QRectF(inset, inset, kRowActionIcon, kRowActionIcon), icon_, kRowActionIcon,
              kitColors(this).labelSecondary);
  }

 private:
  char32_t icon_;
};

}  // namespace

MinistryPersonRow::MinistryPersonRow(MinistryPersonFace face, QWidget* parent)
    : TapTarget(parent), face_(std::move(face)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(60);
  setAccessibleName(face_.name);
  setAccessibleDescription(face_.subtitle);
  avatar_ = new HalvorenAvatar(face_.name, face_.userId, kRowAvatar, this);
  avatar_->setAvatarUrl(face_.avatarUrl);
  avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
  relayout();
}

void MinistryPersonRow::setAction(std::function<void()> onAction, std::optional<char32_t> actionIcon,
                                  const QString& actionTooltip) {
  if (!onAction || !actionIcon) {
    delete action_;
    action_ = nullptr;
    setOnLongPress({});
    relayout();
    return;
  }
  if (!action_) {
    action_ = new PersonRowActionButton(*actionIcon, this);
    action_->show();
  } else {
    static_cast<PersonRowActionButton*>(action_)->setIcon(*actionIcon);
  }
  if (!objectName().isEmpty()) action_->setObjectName(objectName() + u"-action"_s);
  action_->setToolTip(actionTooltip);
  action_->setAccessibleName(actionTooltip);
  action_->setOnTap(onAction);
  setOnLongPress(std::move(onAction));
  relayout();
}

void MinistryPersonRow::relayout() {
  avatar_->setGeometry(int(kRowSide), int((height() - kRowAvatar) / 2), int(kRowAvatar), int(kRowAvatar));
  if (action_) {
    action_->setGeometry(int(width() - kRowSide / 2 - kRowAction), (height() - kRowAction) / 2, kRowAction,
                         kRowAction);
  }
  update();
}

void MinistryPersonRow::resizeEvent(QResizeEvent*) { relayout(); }

void MinistryPersonRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintInk(p, roundedRect(rect(), 0));
  const auto k = kitColors(this);
  const QFont nameFont = kitFont(this, TextStyles::body);
  const QFont subFont = kitFont(this, TextStyles::footnote);
  const double left = kRowSide + kRowAvatar + kRowGap;
  const double right = width() - kRowSide - (action_ ? kRowAction : 0);
  const double w = std::max(20.0, right - left);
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
