// BubbleBody: the content of one bubble below its headers — a text, a file, a link card, a voice message, a
// shared contact, a poll, a picture mosaic, a deleted-attachment note or the unsupported-content note —
// laid out once per width, painted at an offset and hit-tested in its own coordinates.
//
//   auto body = makeBubbleBody(inputs);        // chosen by the content kind
//   const QSizeF size = body->layOut(maxWidth, view);
//   body->paint(painter, topLeft, {view, fill, outgoing, selection});
//   body->partAt(pos);                         // "file", "link:https://…", "poll-option:3", "media:1", …
//
// UI thread only.
#pragma once

#include "app/core/ui/common/kept_text.h"
#include "app/features/chat/domain/chat_message.h"
#include "app/features/chat/presentation/bubble_ink.h"
#include "app/features/chat/presentation/chat_list_labels.h"

#include <QtCore/QHash>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QSizeF>
#include <QtGui/QColor>

#include <memory>
#include <optional>
#include <utility>

class QPainter;
class QWidget;

namespace halvoren {

class BubbleImageSource;
class ChatMediaProxy;
class RowPictures;

struct BubblePaint {
  const QWidget* view = nullptr;
  QColor fill;
  bool outgoing = false;
  std::optional<std::pair<int, int>> selection;  // in the body's selectableText
  const BubbleInk* ink = nullptr;                // the theme read for this paint; none: read from the view
};

class BubbleBody {
 public:
  virtual ~BubbleBody() = default;
  virtual QSizeF layOut(double maxWidth, const QWidget* view) = 0;
  virtual void paint(QPainter& painter, QPointF topLeft, const BubblePaint& paint) const = 0;
  virtual QString partAt(QPointF) const { return {}; }
  virtual QString selectableText() const { return {}; }
  virtual int positionAt(QPointF) const { return 0; }
  // Pictures and videos span the bubble's whole width, without padding.
  virtual bool isEdgeMedia() const { return false; }
};

struct BubbleBodyInputs {
  ChatMessage message;
  std::shared_ptr<const ChatListLabels> labels;
  QHash<QString, QString> mentionNames;
  double mediaHeight = 480;  // the height limit of pictures
  std::shared_ptr<BubbleImageSource> images;
  std::shared_ptr<const ChatMediaProxy> proxy;
};

// The body of every content kind but text and system notices (the bubble lays text out itself).
std::unique_ptr<BubbleBody> makeBubbleBody(const BubbleBodyInputs& inputs);
std::unique_ptr<BubbleBody> makePollBody(const PollContent& poll, const ChatListLabels& labels);
// The percentage a poll result row shows: the option's share of the votes cast, halves rounded up.
int pollPercent(qint64 votes, qint64 totalVotes);
std::unique_ptr<BubbleBody> makeMediaBody(const BubbleBodyInputs& inputs);
// A question from a church's page; its "Answer the author" button is the part "question-answer" when
// `answerable` (the question has a server id and the message has been sent).
std::unique_ptr<BubbleBody> makeQuestionBody(const QuestionContent& question, bool answerable);

// A circle of the seed's hue with the name's initials: the avatar of a painted row.
void paintRowAvatar(QPainter& painter, const QRectF& box, const QString& name, qint64 seed,
                    const QWidget* view);

// The pictures a painted row shows (faces of its people): made at the first paint that needs one; the view the
// row was last painted in repaints when a picture comes.
class BubblePictures {
 public:
  BubblePictures();
  ~BubblePictures();
  BubblePictures(const BubblePictures&) = delete;
  BubblePictures& operator=(const BubblePictures&) = delete;

  const RowPictures& in(const QWidget* view);

 private:
  std::unique_ptr<RowPictures> pictures_;
  QPointer<QWidget> view_;
};

// The same avatar held by a row: the person's photo when `photo` (an avatar key) is given and the window has
// its avatar images, else the initials laid out once for the name and size (the initials of a name are found
// once for all rows, up to 512 names). The photo's thumbnail is asked for once; `view` repaints when it comes,
// and the initials show until then and after a failure.
class BubbleAvatar {
 public:
  BubbleAvatar();
  ~BubbleAvatar();
  BubbleAvatar(const BubbleAvatar&) = delete;
  BubbleAvatar& operator=(const BubbleAvatar&) = delete;

  void paint(QPainter& painter, const QRectF& box, const QString& name, qint64 seed, const BubbleInk& ink,
             const std::optional<QString>& photo = std::nullopt, const QWidget* view = nullptr);

 private:
  QString name_;
  QString initials_;
  KeptText text_;
  BubblePictures pictures_;
};

}  // namespace halvoren
