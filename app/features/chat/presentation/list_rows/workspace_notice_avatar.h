// The avatar of an organisation's notices chat: the workspace's logo (corner radius 20) when the user belongs
// to the workspace and it has one, else the plate — an accent square with the notifications glyph, whose size
// follows the avatar's (24 at 52).
//
//   auto* avatar = new WorkspaceNoticeAvatar(40, this);     // 52 in the chats list, 40 in the chat header
//   avatar->setWorkspace(workspace);                        // none: not one of the user's workspaces
//   paintNoticeAvatarPlate(p, box, 20, view);               // the plate inside a painted row
//
// UI thread only.
#pragma once

#include "app/features/chat/presentation/list_rows/workspace_notice_records.h"

#include <QtWidgets/QWidget>

#include <optional>

class QPainter;

namespace halvoren {

class HalvorenAvatar;

void paintNoticeAvatarPlate(QPainter& painter, const QRectF& box, double radius, const QWidget* view);

// The plate alone.
class NoticeAvatarPlate : public QWidget {
  Q_OBJECT

 public:
  NoticeAvatarPlate(double size, double radius = 20, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double size_;
  double radius_;
};

class WorkspaceNoticeAvatar : public QWidget {
  Q_OBJECT

 public:
  explicit WorkspaceNoticeAvatar(double size, double radius = 20, QWidget* parent = nullptr);

  void setWorkspace(std::optional<NoticeWorkspace> workspace);
  // Whether the workspace's logo is shown (else the plate).
  bool showsLogo() const;
  QSize sizeHint() const override;

 private:
  double size_;
  double radius_;
  NoticeAvatarPlate* plate_;
  HalvorenAvatar* logo_ = nullptr;
};

}  // namespace halvoren
