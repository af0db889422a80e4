// MinistryPersonRow: one person of a ministry's people card or members list: a 40 px avatar, the name and the
// muted subtitle under it (each one line, cut with an ellipsis) and, when both an action and its icon are
// given, a compact icon button at the end (20 px icon, at least 44 × 44, tooltip the action's label). A tap
// opens the person; a long press (right click on the desktop) runs the action.
//
//   auto* row = new MinistryPersonRow({.name = u"Anna Petrova"_s, .subtitle = u"Ministry leader"_s, .userId = 7});
//   row->setOnTap([=] { openPerson(7); });
//   row->setAction([=] { confirmRemove(7); }, Icons::minusCircle, u"Remove"_s);
//
// The action button carries the row's object name + "-action". UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <functional>
#include <optional>

namespace halvoren {

class HalvorenAvatar;

struct MinistryPersonFace {
  QString name;
  QString subtitle;
  qint64 userId = 0;
  std::optional<QString> avatarUrl;
};

class MinistryPersonRow : public TapTarget {
  Q_OBJECT

 public:
  explicit MinistryPersonRow(MinistryPersonFace face, QWidget* parent = nullptr);

  const MinistryPersonFace& face() const { return face_; }
  // Shows the end button and binds the long press; an empty action (or no icon) takes both away.
  void setAction(std::function<void()> onAction, std::optional<char32_t> actionIcon,
                 const QString& actionTooltip);
  TapTarget* actionButton() const { return action_; }

  QSize sizeHint() const override { return QSize(343, 60); }
  QSize minimumSizeHint() const override { return QSize(120, 60); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void relayout();

  MinistryPersonFace face_;
  HalvorenAvatar* avatar_;
  TapTarget* action_ = nullptr;
};

}  // namespace halvoren
