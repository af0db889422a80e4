// SharePreviewCard: the card at the top of the share dispatcher that shows what is being shared — with files,
// the text in up to 2 lines, then a strip of up to 3 thumbnails of the images and videos (the last one
// carrying "+N" for the files not shown) and the summary, or a row for the files that are neither; a lone
// link as its host and the whole link; otherwise the text in up to 3 lines.
//
//   auto* card = new SharePreviewCard(payload, container.read(localImageDecoderProvider), this);
//
// The thumbnails of images are decoded by `decoder`, off the UI thread, at twice their size; each shows its
// placeholder until then. Keys: "share-preview", "share-preview-thumb-<i>", "share-preview-summary". UI thread
// only.
#pragma once

#include "app/features/share_receive/domain/shared_payload.h"

#include "app/core/storage/media_cache/local_image_decoder.h"
#include "app/core/utils/byte_size_text.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class ShareStrings;

inline constexpr int kSharePreviewThumbs = 3;

// The summary's first line: a count of photos, of videos, or of attachments when the kinds are mixed.
QString sharePreviewCountText(const QList<SharedFile>& files, const ShareStrings& strings);
// The size units of the share screens.
ByteSizeUnits shareByteSizeUnits(const ShareStrings& strings);

class SharePreviewCard : public QWidget {
  Q_OBJECT

 public:
  SharePreviewCard(const SharedPayload& payload, const LocalImageDecoder& decoder, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace halvoren
