#include "app/features/ministries/presentation/widgets/ministry_person_row.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kRowActionIcon = 20;

// The row's end button: an icon in the muted colour over a round ink.
class PersonRowActionButton : public TapTarget {
 public:
  PersonRowActionButton(char32_t icon, QWidget* parent) : TapTarget(parent), icon_(icon) {
    setFixedSize(TeamPersonRow::kEndButton, TeamPersonRow::kEndButton);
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
    const double inset = (TeamPersonRow::kEndButton - kRowActionIcon) / 2.0;
    paintIcon(p, QRectF(inset, inset, kRowActionIcon, kRowActionIcon), icon_, kRowActionIcon,
              kitColors(this).labelSecondary);
  }

 private:
  char32_t icon_;
};

}  // namespace

MinistryPersonRow::MinistryPersonRow(MinistryPersonFace face, QWidget* parent)
    : TeamPersonRow(std::move(face), parent) {
  setFixedHeight(60);
}

void MinistryPersonRow::setAction(std::function<void()> onAction, std::optional<char32_t> actionIcon,
                                  const QString& actionTooltip) {
  if (!onAction || !actionIcon) {
    delete action_;
    action_ = nullptr;
    setOnLongPress({});
    setEndButton(nullptr, 0);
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
  setEndButton(action_, kEndButton);
}

}  // namespace halvoren
