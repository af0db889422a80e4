// FilePreviewController: the file preview's state: whether it shows the file card, the download, the file
// itself or the error, what the running download is for, and the actions that save, share or open the file
// (each downloads it first when it is not on disk yet).
//
//   FilePreviewController preview(args, fetcher, system, door, [this] { render(); });
//   preview.open();                       // a renderable file of at most 25 MiB downloads at once
//   preview.run(FilePreviewIntent::save); // downloads when needed, then asks where to save it
//   preview.setOnOutcome([this](FileActionOutcome o) { toast(o); });
//
// Every action goes through the chat's door (ReceivedFileDoor): only a document or media file is ever opened
// in or shared with another application, as a staged copy; anything else can only be saved. A downloaded program or script (isExecutableFile) is not even
// previewed: it shows the card, where it can be saved. The controller holds no user-visible text; the screen
// turns outcomes into toasts. UI thread only; work still running when it goes away changes nothing.
#pragma once

#include "app/features/chat/application/received_files/received_file_door.h"
#include "app/features/chat/presentation/file_preview/file_preview_args.h"
#include "app/features/chat/presentation/file_preview/file_preview_system.h"
#include "app/features/chat/presentation/file_preview_kind.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"

#include <QtCore/QRect>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

inline constexpr qint64 kFilePreviewAutoDownloadLimit = 26214400;  // 25 MiB

enum class FilePreviewStatus { card, loading, ready, error };
enum class FilePreviewIntent { preview, save, share, openExternally };
// sharedToClipboard: a share that went to the clipboard for want of a share menu (nothing else shows it).
enum class FileActionOutcome { saved, saveFailed, openFailed, sharedToClipboard };

// Downloads a file into the media cache; reports (received, total when known). Throws on failure.
using FilePreviewFetch = std::function<QCoro::Task<QString>(
    QString url, QString cacheKey,
    std::function<void(qint64 received, std::optional<qint64> total)> onProgress)>;

class FilePreviewController {
 public:
  FilePreviewController(FilePreviewArgs args, FilePreviewFetch fetch,
                        std::shared_ptr<FilePreviewSystem> system,
                        std::shared_ptr<const ReceivedFileDoor> door, std::function<void()> onChanged);
  ~FilePreviewController();

  void setOnOutcome(std::function<void(FileActionOutcome)> onOutcome) { onOutcome_ = std::move(onOutcome); }
  // The share sheet's origin, in global coordinates.
  void setAnchor(std::function<std::optional<QRect>()> anchor) { anchor_ = std::move(anchor); }

  void open();
  void run(FilePreviewIntent intent);
  void start(FilePreviewIntent intent);
  void cancel();
  void retry() { start(intent_); }
  // The in-app renderer could not show the file: the card instead, marked as without a preview.
  void rendererFailed();

  const FilePreviewArgs& args() const { return args_; }
  FilePreviewKind kind() const { return kind_; }
  FilePreviewStatus status() const { return status_; }
  FilePreviewIntent intent() const { return intent_; }
  bool isExecutable() const { return executable_; }
  bool canRender() const;
  bool isPreviewable() const { return canRender() && !previewFailed_; }
  // Open in another application and share are offered only for documents and media: a shared copy lands in
  // another application or folder under its own name, one double click away from being opened.
  bool offersOpenExternally() const { return openable_; }
  bool offersShare() const { return openable_; }
  const std::optional<QString>& localFile() const { return localFile_; }
  const std::optional<QString>& text() const { return text_; }
  bool isTruncated() const { return truncated_; }
  bool previewFailed() const { return previewFailed_; }
  qint64 received() const { return received_; }
  std::optional<qint64> total() const { return total_; }
  // The name the save dialog proposes: the name the file leaves under (ReceivedFileDoor::leavingName), never
  // the media cache's own name, whose suffix comes from the server's address.
  QString suggestedName() const;

 private:
  ReceivedFile receivedFile(const QString& local) const;
  bool offers(FilePreviewIntent intent) const;
  QCoro::Task<> download(quint64 generation, FilePreviewIntent intent);
  void fileReady(const QString& path, FilePreviewIntent intent);
  QCoro::Task<> perform(FilePreviewIntent intent);
  void setStatus(FilePreviewStatus status);
  void changed();

  FilePreviewArgs args_;
  FilePreviewFetch fetch_;
  std::shared_ptr<FilePreviewSystem> system_;
  std::shared_ptr<const ReceivedFileDoor> door_;
  std::function<void()> onChanged_;
  std::function<void(FileActionOutcome)> onOutcome_;
  std::function<std::optional<QRect>()> anchor_;
  FilePreviewKind kind_;
  bool executable_ = false;
  bool openable_ = false;
  FilePreviewStatus status_ = FilePreviewStatus::card;
  FilePreviewStatus returnStatus_ = FilePreviewStatus::card;
  std::optional<QString> localFile_;
  std::optional<QString> text_;
  bool truncated_ = false;
  bool previewFailed_ = false;
  FilePreviewIntent intent_ = FilePreviewIntent::preview;
  qint64 received_ = 0;
  std::optional<qint64> total_;
  quint64 generation_ = 0;  // of the running download; a cancelled one's result is dropped
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
