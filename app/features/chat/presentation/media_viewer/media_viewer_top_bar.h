// MediaViewerTopBar: the media viewer's top bar: the close button, the sender and date of the current item,
// the page counter, and the action buttons the viewer offers for it (forward, save, share, show in chat,
// delete, in that order, 4 px apart). White over a scrim that darkens from the top down, so that it reads
// over a bright picture.
//
//   bar->setState({.item = paging.currentItem(), .participants = snapshot.participants, .count = n,
//                  .index = i, .saving = saving_, .onClose = close, .onSave = save, .onShare = share});
//
// Buttons are keyed "media-viewer-close", "media-viewer-forward", "media-viewer-save", "media-viewer-share",
// "media-viewer-show-in-chat" and "media-viewer-delete". UI thread only.
#pragma once

#include "app/features/chat/presentation/media_viewer/media_item.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace halvoren {

class KitLabel;
class ViewerGlyphButton;

struct MediaViewerTopBarState {
  std::optional<MediaItem> item;
  QMap<qint64, ChatParticipantInfo> participants;
  int count = 0;
  int index = 0;
  bool saving = false;
  std::function<void()> onClose;
  std::function<void()> onSave;
  std::function<void()> onShare;
  std::function<void()> onDelete;      // none: not offered
  std::function<void()> onForward;     // none: not offered
  std::function<void()> onShowInChat;  // none: not offered
};

class MediaViewerTopBar : public QWidget {
  Q_OBJECT

 public:
  explicit MediaViewerTopBar(QWidget* parent = nullptr);

  void setState(MediaViewerTopBarState state);
  const MediaViewerTopBarState& state() const { return state_; }
  QString senderText() const;
  QString dateText() const;
  QString counterText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuildActions();
  ViewerGlyphButton* addAction(char32_t glyph, const QString& label, const QString& key);

  MediaViewerTopBarState state_;
  ViewerGlyphButton* close_;
  KitLabel* sender_;
  KitLabel* date_;
  KitLabel* counter_;
  QHBoxLayout* actions_;
  ViewerGlyphButton* forward_;
  ViewerGlyphButton* save_;
  ViewerGlyphButton* share_;
  ViewerGlyphButton* showInChat_;
  ViewerGlyphButton* delete_;
};

}  // namespace halvoren
