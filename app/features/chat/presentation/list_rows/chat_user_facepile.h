// ChatUserFacepile: up to a few small overlapping faces (reaction pills, poll results): each face a circle in
// a 1.5 px ring of the given colour, face i placed i × 2/3 of a face to the right, the first user's face on
// top. Users beyond the maximum are not shown and not counted. Each face shows the kit facepile's one letter
// (LeaderFacepile::initialsOf).
//
//   auto* faces = new ChatUserFacepile(reaction.reactors, pillFill, 20, 3, this);
//   faces->setObjectName(u"reaction-pill-facepile"_s);
//
// 23 high and (n − 1) × 13.33 + 23 wide for n faces of 20; nothing at all without users. UI thread only.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

namespace halvoren {

class HalvorenAvatar;
struct ChatUserPreview;

// The size of a facepile of `count` faces of `faceSize`.
QSizeF chatFacepileSize(int count, double faceSize);

class ChatUserFacepile : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kRing = 1.5;

  ChatUserFacepile(const QList<ChatUserPreview>& users, const QColor& ringColor, double faceSize = 20,
                   int maxFaces = 3, QWidget* parent = nullptr);

  const QList<HalvorenAvatar*>& faces() const { return faces_; }
  QSize sizeHint() const override;

 private:
  QSizeF size_;
  QList<HalvorenAvatar*> faces_;
};

}  // namespace halvoren
