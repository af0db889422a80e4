// FilePreviewScreen: the screen that opens a file attachment. It downloads the file through the media cache
// with a progress bar and shows images, PDF documents and text in the app, plays audio through the client's
// voice player (AudioPreviewBody) and video through the host the services give (VideoPreviewBody; a video the
// host cannot play shows the card); any other file shows its card with the name, size and type. Save, share and "open in another app" sit in the top bar (and save and share
// on the card); each downloads the file first when it is not on disk. A program or script is never opened:
// its card offers save and share only.
//
//   auto* screen = new FilePreviewScreen(container, args, {.fetch = fetch, .system = system});
//
// Keys: "file-preview", "file-preview-save", "file-preview-share", "file-preview-open" (top bar),
// "file-preview-card", "file-preview-card-save", "file-preview-card-share", "file-preview-show",
// "file-preview-loading", "file-preview-cancel", "file-preview-error", "file-preview-retry",
// "file-preview-image", "file-preview-pdf", "file-preview-text", "file-preview-truncated", "audio-preview",
// "video-preview".
// What it shares or opens is a staged copy (ReceivedFileDoor), kept for the clipboard until the quit or the
// sign-out removes it. UI thread only.
#pragma once

#include "app/features/chat/presentation/file_preview/file_preview_controller.h"

#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace halvoren {

class AuthTopBarIconButton;
class VideoPreviewHost;
class HalvorenAppBar;
class KitLabel;

struct FilePreviewServices {
  FilePreviewFetch fetch;                        // none: the media cache's single-file fetch
  std::shared_ptr<FilePreviewSystem> system;     // none: the desktop's
  std::shared_ptr<const ReceivedFileDoor> door;  // none: the container's clipboard folder
  std::function<void()> onBack;                  // none: pop the route, or go home
  // A new host for each video body; none: a video shows its card.
  std::function<std::shared_ptr<VideoPreviewHost>()> videoHost;
};

class FilePreviewScreen : public QWidget {
  Q_OBJECT

 public:
  FilePreviewScreen(foundation::ProviderContainer& container, FilePreviewArgs args,
                    FilePreviewServices services, QWidget* parent = nullptr);
  ~FilePreviewScreen() override;

  FilePreviewController& controller() { return *controller_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Escape, Alt+Left and the mouse's back button go back as the bar's back button does.
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void goBack();
  void render();
  QWidget* makeCard();
  QWidget* makeLoading();
  QWidget* makeError();
  QWidget* makeReady();
  QString sizeText(qint64 bytes) const;
  void showOutcome(FileActionOutcome outcome);
  void placeBody();

  foundation::ProviderContainer& container_;
  FilePreviewServices services_;
  std::unique_ptr<FilePreviewController> controller_;
  HalvorenAppBar* appBar_;
  AuthTopBarIconButton* save_;
  AuthTopBarIconButton* share_;
  AuthTopBarIconButton* open_;
  QWidget* body_ = nullptr;
  std::optional<FilePreviewStatus> shownStatus_;
  bool rendering_ = false;
};

// The fetch of a file through a media cache manager (none: fails).
FilePreviewFetch filePreviewFetchOver(std::shared_ptr<class CacheManager> cache);

}  // namespace halvoren
