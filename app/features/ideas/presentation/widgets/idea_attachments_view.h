// IdeaAttachmentsView: the pictures and videos of a submission or a board card, one tile per attachment in
// order, each as wide as the column with curved corners. A picture is read from its URL and shown across the
// full width; while it arrives a 1.6:1 placeholder with a small spinner stands in, and when it cannot be read
// a 1.6:1 tile with a picture symbol. A video is a 1.6:1 dark tile with a play symbol and "Open video" that
// opens the address outside the client — only an https address with a host (a server's data decides the
// link, so nothing else may leave the client); any other, or one the system cannot open, is ignored.
//
//   auto* tiles = new IdeaAttachmentsView(container, idea.attachments, this);
//
// The launcher comes from ideaVideoLauncherProvider (tests give a fake). Tiles are keyed
// "idea-attachment-<index>" with a state suffix in their accessible description. UI thread only.
#pragma once

#include "app/features/ideas/domain/idea_attachment_item.h"

#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/url_launcher.h"

#include <QtCore/QList>
#include <QtCore/QUrl>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

// Whether a video address may be opened outside the client: https with a host.
bool isOpenableVideoUrl(const QString& url);

extern const foundation::Provider<std::shared_ptr<foundation::UrlLauncher>> ideaVideoLauncherProvider;

class IdeaAttachmentsView : public QWidget {
  Q_OBJECT

 public:
  IdeaAttachmentsView(foundation::ProviderContainer& container, QList<IdeaAttachmentItem> items,
                      QWidget* parent = nullptr);

  const QList<IdeaAttachmentItem>& items() const { return items_; }

 private:
  QList<IdeaAttachmentItem> items_;
};

}  // namespace halvoren
