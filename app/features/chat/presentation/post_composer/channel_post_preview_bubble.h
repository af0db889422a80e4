// ChannelPostPreviewBubble: a channel post as subscribers will see it — an incoming bubble at most 320 wide
// with the channel's title, then the poll alone, or the photos and videos (one large, several as a wrapped
// grid of 130 tiles) or the file, and the trimmed text under them.
//
//   auto* bubble = new ChannelPostPreviewBubble(draft, channelTitle, container.read(imageWorkersProvider), this);
//
// Keys: "post-preview-bubble", "post-preview-title", "post-preview-text", "post-preview-poll",
// "post-preview-file", "post-preview-media-<index>". Built once from a draft; pictures decode on `workers`, and
// a single photo of unknown size takes its height when its picture arrives. UI thread only.
#pragma once

#include "app/features/chat/presentation/post_composer/channel_post_draft.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class WorkerPool;
}  // namespace foundation

class ChannelPostPreviewBubble : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 320;
  static constexpr int kPadding = 10;

  ChannelPostPreviewBubble(const ChannelPostDraft& draft, const std::optional<QString>& title,
                           std::shared_ptr<foundation::WorkerPool> workers, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void addContent(const ChannelPostDraft& draft, const std::shared_ptr<foundation::WorkerPool>& workers);
  void fitHeight();
};

}  // namespace halvoren
