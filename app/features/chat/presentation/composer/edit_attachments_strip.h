// EditAttachmentsStrip: while a message with media is edited, the row of its removable attachments (pictures,
// videos and files with an upload id); a click marks one for removal (dimmed, with a restore badge) or takes
// the mark back. The chat screen keeps the marks and passes them in.
//
//   if (hasRemovableAttachments(message.attachments)) {
//     auto* strip = new EditAttachmentsStrip(this);
//     strip->setImages(images, proxy);
//     strip->setAttachments(message.attachments, removedIds, [this](qint64 id) { toggleRemoved(id); });
//   }
//
// UI thread only.
#pragma once

#include "app/features/chat/domain/chat_media_proxy.h"
#include "app/features/chat/domain/chat_message_attachment.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class BubbleImageSource;

bool isRemovableAttachment(const ChatAttachment& attachment);
bool hasRemovableAttachments(const QList<ChatAttachment>& attachments);
QList<ChatAttachment> removableAttachments(const QList<ChatAttachment>& attachments);
// The poster of a video: the one its posterMediaUploadId names, else the only poster; none otherwise.
std::optional<ChatAttachment> posterFor(const ChatAttachment& video,
                                        const QList<ChatAttachment>& attachments);

class EditAttachmentsStrip : public QWidget {
  Q_OBJECT

 public:
  explicit EditAttachmentsStrip(QWidget* parent = nullptr);

  void setImages(std::shared_ptr<BubbleImageSource> images, std::optional<ChatMediaProxy> proxy);
  void setAttachments(QList<ChatAttachment> attachments, QSet<qint64> removedIds,
                      std::function<void(qint64)> onToggle);
  void setLabels(const QString& removeLabel, const QString& restoreLabel);

  // Tile k's accessible text ("Remove attachment 2").
  QString tileLabel(int k) const;
  int tileCount() const { return static_cast<int>(tiles_.size()); }
  bool isRemoved(int k) const;
  void tapTile(int k);
  // The preview source of tile k (the poster for a video), none for the glyph tile.
  std::optional<ChatAttachment> previewSource(int k) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QRectF tileBox(int k) const;

  QList<ChatAttachment> all_;
  QList<ChatAttachment> tiles_;
  QSet<qint64> removed_;
  std::function<void(qint64)> onToggle_;
  std::shared_ptr<BubbleImageSource> images_;
  std::optional<ChatMediaProxy> proxy_;
  QString removeLabel_;
  QString restoreLabel_;
};

}  // namespace halvoren
