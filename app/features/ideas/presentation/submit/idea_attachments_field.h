// IdeaAttachmentsField: the idea form's attachments as square tiles of 84 pixels, in order, then an add tile
// when an add action is given. A photo shows its picked file, a video a placeholder with a video mark; an
// upload under way darkens the tile with its progress, a failed one covers it in the error colour; every tile
// has a small remove button at its corner.
//
//   auto* field = new IdeaAttachmentsField(container.read(localImageDecoderProvider), this);
//   field->setAttachments(state.attachments, canAdd ? addAction : nullptr, [this](QString id) { remove(id); });
//
// Each attachment keeps its one tile for as long as it is in the list: setAttachments (called on every change
// of the form: each key typed, each progress report) adds tiles for new attachments, drops those of removed
// ones and only repaints a tile whose status or progress changed. A photo is decoded once, at the tile's size,
// by the decoder off the UI thread; its tile stays bare until then, and shows the video placeholder when the
// file cannot be shown.
//
// Keys: "idea-submit-attachment-" + local id, "idea-submit-attachment-remove-" + local id,
// "idea-submit-add-attachment". UI thread only.
#pragma once

#include "app/core/storage/media_cache/local_image_decoder.h"
#include "app/features/ideas/domain/submit_idea_state.h"

#include <QtCore/QHash>
#include <QtWidgets/QWidget>

#include <functional>

class QGridLayout;

namespace halvoren {

class IdeaAttachmentsField : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTile = 84;
  static constexpr int kGap = 8;

  explicit IdeaAttachmentsField(LocalImageDecoder decoder, QWidget* parent = nullptr);

  void setAttachments(const QList<IdeaAttachmentDraft>& attachments, std::function<void()> onAdd,
                      std::function<void(const QString&)> onRemove);

 private:
  class Tile;
  void place(const QList<IdeaAttachmentDraft>& attachments);

  LocalImageDecoder decoder_;
  QGridLayout* grid_;
  QHash<QString, Tile*> tiles_;
  QStringList order_;
  QWidget* add_ = nullptr;
  std::function<void()> onAdd_;
  std::function<void(const QString&)> onRemove_;
};

}  // namespace halvoren
