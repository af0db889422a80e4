#include "app/features/chat/presentation/file_preview/file_preview_controller.h"

#include "app/features/chat/domain/file_launch_policy.h"
#include "app/features/chat/presentation/file_preview/file_preview_text.h"

#include "foundation/async/spawn.h"

#include <QtCore/QUrl>

namespace halvoren {

FilePreviewController::FilePreviewController(FilePreviewArgs args, FilePreviewFetch fetch,
                                             std::shared_ptr<FilePreviewSystem> system,
                                             std::shared_ptr<const ReceivedFileDoor> door,
                                             std::function<void()> onChanged)
    : args_(std::move(args)),
      fetch_(std::move(fetch)),
      system_(std::move(system)),
      door_(std::move(door)),
      onChanged_(std::move(onChanged)),
      kind_(filePreviewKindFor(args_.fileName, args_.mimeType)),
      executable_(isExecutableFile(args_.fileName, args_.mimeType)),
      openable_(!executable_ && ReceivedFileDoor::mayHandOver(receivedFile({}))) {
  // A program or script is shown as its card only: not even its text is rendered in the app.
  if (executable_) kind_ = FilePreviewKind::other;
}

FilePreviewController::~FilePreviewController() { ++generation_; }

bool FilePreviewController::offers(FilePreviewIntent intent) const {
  return openable_ || (intent != FilePreviewIntent::openExternally && intent != FilePreviewIntent::share);
}

bool FilePreviewController::canRender() const {
  // Audio plays through the client's voice player and video through the media viewer's video page; where the
  // platform has no video player, or the player refuses the file, the screen falls back to the card.
  return kind_ != FilePreviewKind::other;
}

void FilePreviewController::open() {
  if (canRender() && args_.sizeBytes <= kFilePreviewAutoDownloadLimit) {
    start(FilePreviewIntent::preview);
  } else {
    setStatus(FilePreviewStatus::card);
  }
}

void FilePreviewController::run(FilePreviewIntent intent) {
  if (!offers(intent)) return;
  if (!localFile_) {
    start(intent);
    return;
  }
  if (intent == FilePreviewIntent::preview) {
    setStatus(FilePreviewStatus::ready);
    return;
  }
  foundation::spawn(perform(intent), QStringLiteral("[FilePreview]"));
}

void FilePreviewController::start(FilePreviewIntent intent) {
  if (!offers(intent)) return;
  if (args_.url.isEmpty() || !args_.url.startsWith(QStringLiteral("http"))) {
    intent_ = intent;
    setStatus(FilePreviewStatus::error);
    return;
  }
  const quint64 generation = ++generation_;
  if (status_ != FilePreviewStatus::loading) {
    returnStatus_ = status_ == FilePreviewStatus::error ? FilePreviewStatus::card : status_;
  }
  intent_ = intent;
  received_ = 0;
  total_.reset();
  status_ = FilePreviewStatus::loading;
  changed();
  foundation::spawn(download(generation, intent), QStringLiteral("[FilePreview]"));
}

QCoro::Task<> FilePreviewController::download(quint64 generation, FilePreviewIntent intent) {
  auto alive = lifetime_.token();
  const QString key = args_.cacheKey.value_or(args_.url);
  const QString url = args_.url;
  auto onProgress = [this, alive, generation](qint64 received, std::optional<qint64> total) {
    if (!alive || generation != generation_) return;
    received_ = received;
    total_ = total;
    changed();
  };
  FilePreviewFetch fetch = fetch_;
  std::optional<QString> path;
  try {
    path = co_await fetch(url, key, onProgress);
  } catch (...) {
  }
  if (!alive || generation != generation_) co_return;
  if (!path) {
    setStatus(FilePreviewStatus::error);
    co_return;
  }
  fileReady(*path, intent);
}

void FilePreviewController::fileReady(const QString& path, FilePreviewIntent intent) {
  std::optional<QString> text;
  bool truncated = false;
  bool binary = false;
  if (kind_ == FilePreviewKind::text) {
    try {
      FilePreviewText read = readFilePreviewText(path);
      text = std::move(read.text);
      truncated = read.truncated;
      binary = read.binary;
    } catch (const FilePreviewReadError&) {
      setStatus(FilePreviewStatus::error);
      return;
    }
  }
  localFile_ = path;
  text_ = std::move(text);
  truncated_ = truncated;
  if (binary) previewFailed_ = true;
  const bool showPreview = intent == FilePreviewIntent::preview && isPreviewable() && !binary;
  setStatus(showPreview ? FilePreviewStatus::ready : returnStatus_);
  if (intent != FilePreviewIntent::preview)
    foundation::spawn(perform(intent), QStringLiteral("[FilePreview]"));
}

ReceivedFile FilePreviewController::receivedFile(const QString& local) const {
  return ReceivedFile{
      .path = local, .name = args_.fileName, .mimeType = args_.mimeType, .origin = QUrl(args_.url)};
}

QCoro::Task<> FilePreviewController::perform(FilePreviewIntent intent) {
  if (!localFile_) co_return;
  auto alive = lifetime_.token();
  const ReceivedFile file = receivedFile(*localFile_);
  std::shared_ptr<FilePreviewSystem> system = system_;
  std::shared_ptr<const ReceivedFileDoor> door = door_;
  std::function<void(FileActionOutcome)> report = onOutcome_;
  switch (intent) {
    case FilePreviewIntent::save: {
      bool failed = false;
      try {
        const std::optional<QString> where = co_await system->chooseSaveLocation(suggestedName());
        if (!where) co_return;
        ReceivedFileDoor::save(file, *where);
      } catch (...) {
        failed = true;
      }
      if (report && alive) report(failed ? FileActionOutcome::saveFailed : FileActionOutcome::saved);
      break;
    }
    case FilePreviewIntent::share: {
      if (!openable_ || !door) break;
      const std::optional<QRect> anchor = anchor_ ? anchor_() : std::nullopt;
      bool copied = false;
      try {
        const QString copy = co_await door->stage(file);
        const foundation::ShareOutcome outcome = co_await system->shareFile(copy, anchor);
        copied = outcome == foundation::ShareOutcome::copied;
      } catch (...) {
        // The share menu reports nothing of its own: a failure to open it leaves the preview as it was.
      }
      if (copied && report && alive) report(FileActionOutcome::sharedToClipboard);
      break;
    }
    case FilePreviewIntent::openExternally: {
      // The door judges the name again: whatever reached here, only a document or media file is ever handed
      // to the system, as a staged copy under the name it is judged by.
      bool opened = false;
      if (openable_ && door) {
        try {
          const QString copy = co_await door->stage(file);
          opened = system->openLocalFile(copy);
        } catch (...) {
          opened = false;
        }
      }
      if (!opened && report && alive) report(FileActionOutcome::openFailed);
      break;
    }
    case FilePreviewIntent::preview:
      break;
  }
}

void FilePreviewController::cancel() {
  if (status_ != FilePreviewStatus::loading) return;
  ++generation_;
  setStatus(returnStatus_);
}

void FilePreviewController::rendererFailed() {
  previewFailed_ = true;
  setStatus(FilePreviewStatus::card);
}

QString FilePreviewController::suggestedName() const {
  return ReceivedFileDoor::leavingName(receivedFile(localFile_.value_or(QString())));
}

void FilePreviewController::setStatus(FilePreviewStatus status) {
  status_ = status;
  changed();
}

void FilePreviewController::changed() {
  if (onChanged_) onChanged_();
}

}  // namespace halvoren
