// ChatUserFacepile: up to a few small overlapping faces of users (reaction pills, poll results): each face a
// circle in a 1.5 px ring of the given colour, face i placed i × 2/3 of a face to the right, the first user's
// face on top. Users beyond the maximum are not shown and not counted. A face without a picture shows the kit
// facepile's one letter (halvorenFirstCharacter). Painted rows, which have no widgets, draw it with
// paint(); the widget draws itself the same way.
//
//   ChatUserFacepile::paint(p, topLeft, reaction.reactors, pictures, pillFill, view);   // in a painted row
//   auto* faces = new ChatUserFacepile(users, colors(this).surface, 20, 3, this);       // as a widget
//
// 23 high and (n − 1) × 13.33 + 23 wide for n faces of 20; nothing at all without users. UI thread only.
#pragma once

#include "app/core/ui/avatar/row_pictures.h"
#include "app/features/chat/domain/chat_message_people.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

namespace halvoren {

// The size of a facepile of `count` faces of `faceSize`.
QSizeF chatFacepileSize(int count, double faceSize);

class ChatUserFacepile : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kRing = 1.5;
  static constexpr double kFaceSize = 20;
  static constexpr int kMaxFaces = 3;

  ChatUserFacepile(const QList<ChatUserPreview>& users, const QColor& ringColor, double faceSize = kFaceSize,
                   int maxFaces = kMaxFaces, QWidget* parent = nullptr);

  // The size of the facepile of `users` (at most `maxFaces` of them).
  static QSizeF sizeOf(const QList<ChatUserPreview>& users, double faceSize = kFaceSize,
                       int maxFaces = kMaxFaces);
  // Draws the facepile, its top-left corner at `topLeft`, each picture from `pictures` (the letter on the
  // user's colour until it is there), each face in a ring of `ringColor`.
  static void paint(QPainter& p, QPointF topLeft, const QList<ChatUserPreview>& users,
                    const RowPictures& pictures, const QColor& ringColor, const QWidget* view,
                    double faceSize = kFaceSize, int maxFaces = kMaxFaces);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<ChatUserPreview> users_;
  QColor ringColor_;
  double faceSize_;
  int maxFaces_;
  RowPictures pictures_;
};

}  // namespace halvoren
