// IdeaAttachmentsField: the idea form's attachments as square tiles of 84 pixels, in order, then an add tile
// when an add action is given. A photo shows its picked file, a video a placeholder with a video mark; an
// upload under way darkens the tile with its progress, a failed one covers it in the error colour; every tile
// has a small remove button at its corner.
//
//   auto* field = new IdeaAttachmentsField(this);
//   field->setAttachments(state.attachments, canAdd ? addAction : nullptr, [this](QString id) { remove(id); });
//
// Keys: "idea-submit-attachment-" + local id, "idea-submit-attachment-remove-" + local id,
// "idea-submit-add-attachment". UI thread only.
#pragma once

#include "app/features/ideas/domain/submit_idea_state.h"

#include <QtWidgets/QWidget>

#include <functional>

class QGridLayout;

namespace halvoren {

class IdeaAttachmentsField : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTile = 84;
  static constexpr int kGap = 8;

  explicit IdeaAttachmentsField(QWidget* parent = nullptr);

  void setAttachments(const QList<IdeaAttachmentDraft>& attachments, std::function<void()> onAdd,
                      std::function<void(const QString&)> onRemove);

 private:
  QGridLayout* grid_;
  QList<IdeaAttachmentDraft> shown_;
  bool addShown_ = false;
};

}  // namespace halvoren
