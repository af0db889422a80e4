// GroupParticipantRow: one participant of a group chat or channel roster: a 40 px avatar, the display name
// on one line and, when asked, a pill with the role label. Tappable (with ink) only when given a tap action;
// an optional hairline above it. The group information and channel subscribers screens key each row
// "group-participant-" + user id.
//
//   auto* row = new GroupParticipantRow(participant, chatRoleLabel(participant.role, strings), true,
//                                       [this, id] { openActions(id); }, false, card);
//
// chatRoleLabel names a role ("Owner", "Admin", "Member", "Guest"). UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/features/chat/domain/chat_participant_info.h"
#include "app/features/chat/domain/chat_role.h"

#include <QtCore/QString>

#include <functional>

namespace halvoren {

class ChatGroupInfoStrings;
class HalvorenAvatar;

QString chatRoleLabel(GroupRole role, const ChatGroupInfoStrings& strings);

class GroupParticipantRow : public TapTarget {
  Q_OBJECT

 public:
  GroupParticipantRow(const ChatParticipantInfo& participant, QString roleLabel, bool showBadge,
                      std::function<void()> onTap, bool topDivider, QWidget* parent = nullptr);

  const QString& roleLabel() const { return roleLabel_; }
  bool showsBadge() const { return showBadge_; }
  QString displayName() const { return name_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return QSize(120, 52); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRectF badgeBox() const;

  QString name_;
  QString roleLabel_;
  bool showBadge_;
  bool topDivider_;
  HalvorenAvatar* avatar_;
};

}  // namespace halvoren
