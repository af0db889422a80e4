// TeamPersonRow: one person of a team page's people card or members list (a small group, a ministry): a
// 40 px avatar, the name and a smaller muted subtitle (each one line, cut with an ellipsis) and, when the
// feature gives one, a 44 px button at the end. A tap opens the person; the feature binds the long press.
//
//   class GroupPersonRow : public TeamPersonRow { ... setEndButton(remove_, 48); ... };
//   auto* row = new GroupPersonRow({.name = u"Anna Petrova"_s, .subtitle = u"Group leader"_s, .userId = 7});
//
// UI thread only; the end button is the row's child.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <optional>

namespace halvoren {

class HalvorenAvatar;

struct TeamPersonFace {
  QString name;
  QString subtitle;
  qint64 userId = 0;
  std::optional<QString> avatarUrl;
};

class TeamPersonRow : public TapTarget {
  Q_OBJECT

 public:
  explicit TeamPersonRow(TeamPersonFace face, QWidget* parent = nullptr);

  const TeamPersonFace& face() const { return face_; }

  QSize sizeHint() const override { return QSize(343, 60); }
  QSize minimumSizeHint() const override { return QSize(120, 60); }

  // The side of the end button.
  static constexpr int kEndButton = 44;

 protected:
  // Places `button` (a child of the row, or none) at the end, the text keeping `textRoom` px clear of the
  // row's end padding for it.
  void setEndButton(QWidget* button, double textRoom);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void relayout();

  TeamPersonFace face_;
  HalvorenAvatar* avatar_;
  QWidget* end_ = nullptr;
  double endRoom_ = 0;
};

}  // namespace halvoren
