// GroupPersonRow: one person of a group page's people card (a district leader, a group leader): a 40 px
// avatar, the name and a smaller subtitle (each on one line, cut with an ellipsis) and, when a remove action
// is given, a compact remove button at the end (tooltip `removeLabel`). A tap opens the person; a long press
// (right click) removes when a remove action is given.
//
//   auto* row = new GroupPersonRow({.name = u"Anna Petrova"_s, .subtitle = u"Group leader"_s, .userId = 7});
//   row->setOnTap(personProfileOpener(container, row, ref));
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <functional>
#include <optional>

namespace halvoren {

class GlassIconButton;
class HalvorenAvatar;

struct GroupPersonFace {
  QString name;
  QString subtitle;
  qint64 userId = 0;
  std::optional<QString> avatarUrl;
};

class GroupPersonRow : public TapTarget {
  Q_OBJECT

 public:
  explicit GroupPersonRow(GroupPersonFace face, QWidget* parent = nullptr);

  const GroupPersonFace& face() const { return face_; }
  void setOnRemove(std::function<void()> onRemove, const QString& removeLabel);
  GlassIconButton* removeButton() const { return remove_; }

  QSize sizeHint() const override { return QSize(343, 60); }
  QSize minimumSizeHint() const override { return QSize(120, 60); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void relayout();
  double textRight() const;

  GroupPersonFace face_;
  HalvorenAvatar* avatar_;
  GlassIconButton* remove_ = nullptr;
};

}  // namespace halvoren
