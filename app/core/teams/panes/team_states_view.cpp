#include "app/core/teams/panes/team_states_view.h"

#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

TeamStatesView::TeamStatesView(QWidget* parent, bool paintsBackground)
    : QWidget(parent), paintsBackground_(paintsBackground) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

int TeamStatesView::shownState() const {
  if (standIn_ && content_) return static_cast<const TeamStatesView*>(content_.data())->shownState();
  return state_;
}

QWidget* TeamStatesView::shownContent() const {
  if (standIn_ && content_) return static_cast<const TeamStatesView*>(content_.data())->shownContent();
  return content_;
}

void TeamStatesView::showStandIn(TeamStatesView* standIn) {
  showState(state_, standIn);
  standIn_ = true;
}

void TeamStatesView::showState(int state, QWidget* content, int stretch) {
  standIn_ = false;
  if (content_ && content_ != content) {
    content_->hide();
    content_->deleteLater();
  }
  content_ = content;
  state_ = state;
  content->setParent(this);
  static_cast<QVBoxLayout*>(layout())->addWidget(content, stretch);
  content->show();
}

void TeamStatesView::paintEvent(QPaintEvent*) {
  if (!paintsBackground_) return;
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
