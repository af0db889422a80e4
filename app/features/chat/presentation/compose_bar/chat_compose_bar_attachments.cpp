// ChatComposeBar: what attaches to the chat — the attach sheet and its results, the system pickers, pasted
// pictures and files, dropped and handed-over files — and the toasts of failed attachments.
#include "app/core/people/contact.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/uploads/upload_content_types.h"
#include "app/features/chat/application/outbox/attachment_send_kind.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/presentation/compose_bar/attachment_file_read.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_bar.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_dialogs.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_sink.h"
#include "app/features/chat/presentation/compose_bar/media_error_message.h"
#include "app/features/chat/presentation/message_menus/poll_composer_form.h"
#include "app/l10n/chat_compose_bar_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>

#include <any>

namespace halvoren {

namespace {

constexpr foundation::Duration kPickerSettleDelay{350};

QString attachmentLastSegment(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return path.mid(cut + 1);
}

// The text after the name's last dot, unless that dot opens the name (".profile" has none).
std::optional<QString> attachmentExtension(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot <= 0 || dot == name.size() - 1) return std::nullopt;
  return name.mid(dot + 1);
}

// The size on disk, refused over the upload limit before the file is read.
qint64 attachmentCheckedSize(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) throw Error(QStringLiteral("attached path is not a file"));
  if (info.size() > attachmentUploadLimitBytes()) {
    throw AttachmentTooLarge(QStringLiteral("attached file over the upload limit"));
  }
  return info.size();
}

std::optional<ChatContactCard> attachmentContactCard(const std::any& picked) {
  if (const auto* card = std::any_cast<ChatContactCard>(&picked)) return *card;
  if (const auto* contact = std::any_cast<Contact>(&picked)) {
    return ChatContactCard{.userId = contact->userId,
                           .firstName = contact->firstName,
                           .lastName = contact->lastName,
                           .username = std::nullopt,
                           .avatarUrl = contact->avatarUrl};
  }
  return std::nullopt;
}

}  // namespace

QCoro::Task<> ChatComposeBar::pasteFiles(QStringList paths) {
  auto alive = lifetime_.token();
  QList<PendingMedia> media;
  QStringList documents;
  for (const QString& path : paths) {
    switch (attachmentSendKindFor(path)) {
      case AttachmentSendKind::image:
        media.append({.isVideo = false, .path = path});
        break;
      case AttachmentSendKind::video:
        media.append({.isVideo = true, .path = path});
        break;
      case AttachmentSendKind::file:
        documents.append(path);
        break;
    }
  }
  QList<CaptionItem> items;
  try {
    for (const PendingMedia& m : media) {
      attachmentCheckedSize(m.path);
      if (m.isVideo) {
        items.append(CaptionVideoFileItem{});
      } else {
        items.append(CaptionImageFileItem{m.path});
      }
    }
    for (const QString& path : documents) {
      items.append(CaptionDocumentItem{attachmentLastSegment(path), attachmentCheckedSize(path)});
    }
  } catch (...) {
    handleMediaError(std::current_exception());
    co_return;
  }
  if (items.isEmpty() || !alive) co_return;
  std::optional<QString> caption = co_await askCaption(items);
  if (!caption || !alive) co_return;

  if (!media.isEmpty()) {
    try {
      for (PendingMedia& m : media) {
        if (!m.isVideo) m.bytes = readAttachmentFile(m.path);
      }
    } catch (...) {
      handleMediaError(std::current_exception());
      co_return;
    }
    co_await dispatchPendingMedia(media, *caption);
    if (!alive) co_return;
    caption = QString();
  }
  for (const QString& path : documents) {
    if (!alive) co_return;
    co_await sendPastedDocument(path, *caption);
    caption = QString();
  }
}

QCoro::Task<std::optional<QString>> ChatComposeBar::askCaption(QList<CaptionItem> items) {
  auto alive = lifetime_.token();
  const QString initial = text_->text().trimmed();
  auto asking = dialogs_->askCaption(this, initial, std::move(items));
  std::optional<QString> caption = co_await asking;
  if (caption && !initial.isEmpty() && alive) {
    text_->clear();
    clearDraft();
  }
  // Sent: the member goes on writing, as after a typed message. The system's file dialog before the sheet
  // took the window's keyboard away, so the sheet may have had nothing to give it back to.
  if (caption && alive && !QApplication::focusWidget()) focusComposer();
  co_return caption;
}

QCoro::Task<> ChatComposeBar::onAttach() {
  auto alive = lifetime_.token();
  focus_->unfocus();
  auto sheet = dialogs_->attachSheet(this);
  const std::optional<AttachResult> result = co_await sheet;
  if (!alive || !result) co_return;
  if (const auto* contact = std::get_if<AttachContactResult>(&*result)) {
    if (auto card = attachmentContactCard(contact->contact)) co_await sendContact(*card);
  } else if (const auto* poll = std::get_if<AttachPollResult>(&*result)) {
    if (const auto* draft = std::any_cast<PollDraft>(&poll->draft)) co_await sendPollDraft(*draft);
  } else if (std::holds_alternative<AttachFilePickResult>(*result)) {
    co_await attachFile();
  } else if (std::holds_alternative<AttachSystemGalleryResult>(*result)) {
    co_await attachImages();
  }
  // The in-sheet gallery (AttachMediaResult) does not exist on the desktop.
}

QCoro::Task<bool> ChatComposeBar::settleBeforePicker() {
  auto alive = lifetime_.token();
  std::shared_ptr<foundation::Clock> clock = clock_;
  co_await clock->delay(kPickerSettleDelay);
  co_return bool(alive);
}

QCoro::Task<> ChatComposeBar::attachFile() {
  auto alive = lifetime_.token();
  const bool settled = co_await settleBeforePicker();
  if (!settled) co_return;
  std::optional<QString> path;
  try {
    auto picking = dialogs_->pickFile(this);
    path = co_await picking;
  } catch (...) {
    path.reset();
    if (alive) showMediaError();
    co_return;
  }
  if (!path || !alive) co_return;
  // A picked video is sent as a document here: the kind test never answers video on this platform.
  QByteArray bytes;
  try {
    bytes = readAttachmentFile(*path);
  } catch (...) {
    handleMediaError(std::current_exception());
    co_return;
  }
  const QString name = attachmentLastSegment(*path);
  const qint64 size = bytes.size();
  QList<CaptionItem> items{CaptionDocumentItem{name, size}};
  std::optional<QString> caption = co_await askCaption(std::move(items));
  if (!caption || !alive) co_return;
  std::exception_ptr failure;
  try {
    auto sending =
        sink_->sendFile(std::move(bytes), *caption, name, contentTypeForExtension(attachmentExtension(name)));
    co_await sending;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && alive) handleMediaError(failure);
}

QCoro::Task<> ChatComposeBar::attachImages() {
  auto alive = lifetime_.token();
  const bool settled = co_await settleBeforePicker();
  if (!settled) co_return;
  QStringList picked;
  bool pickFailed = false;
  try {
    auto picking = dialogs_->pickImages(this);
    picked = co_await picking;
  } catch (...) {
    pickFailed = true;
  }
  if (!alive) co_return;
  if (pickFailed) {
    showMediaError();
    co_return;
  }
  if (picked.isEmpty()) co_return;
  QList<CaptionItem> items;
  for (const QString& path : picked) items.append(CaptionImageFileItem{path});
  std::optional<QString> caption = co_await askCaption(items);
  if (!caption || !alive) co_return;
  QList<PendingImage> images;
  try {
    for (const QString& path : picked) images.append(PendingImage{readAttachmentFile(path), path});
  } catch (...) {
    handleMediaError(std::current_exception());
    co_return;
  }
  co_await sendPendingImages(images, *caption);
}

QCoro::Task<> ChatComposeBar::onPasteMedia(ClipboardMedia media) {
  if (auto* image = std::get_if<ClipboardImageMedia>(&media)) {
    co_await pasteImageBytes(std::move(*image));
  } else if (auto* files = std::get_if<ClipboardFilesMedia>(&media)) {
    co_await pasteFiles(files->paths);
  }
}

QCoro::Task<> ChatComposeBar::pasteImageBytes(ClipboardImageMedia media) {
  auto alive = lifetime_.token();
  if (media.bytes.size() > attachmentUploadLimitBytes()) {
    handleMediaError(
        std::make_exception_ptr(AttachmentTooLarge(QStringLiteral("pasted image over the limit"))));
    co_return;
  }
  QString path;
  std::exception_ptr failure;
  try {
    std::shared_ptr<const ClipboardMediaAccess> clipboard = container_.read(clipboardMediaAccessProvider);
    auto writing = clipboard->writeClipboardImageToTempFile(media);
    path = co_await writing;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (alive) handleMediaError(failure);
    co_return;
  }
  if (!alive) {
    QFile::remove(path);
    co_return;
  }
  // The bubble shows the picture from this file until the server's copy arrives: it goes with the bar.
  tempFiles_.append(path);
  QList<CaptionItem> items{CaptionImageFileItem{path}};
  std::optional<QString> caption = co_await askCaption(std::move(items));
  if (!alive) co_return;
  if (!caption) {
    tempFiles_.removeAll(path);
    QFile::remove(path);
    co_return;
  }
  QList<PendingImage> images{PendingImage{media.bytes, path}};
  co_await sendPendingImages(std::move(images), *caption);
}

QCoro::Task<> ChatComposeBar::sendPastedDocument(QString path, QString caption) {
  auto alive = lifetime_.token();
  const QString name = attachmentLastSegment(path);
  std::exception_ptr failure;
  try {
    QByteArray bytes = readAttachmentFile(path);
    auto sending =
        sink_->sendFile(std::move(bytes), caption, name, contentTypeForExtension(attachmentExtension(name)));
    co_await sending;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && alive) handleMediaError(failure);
}

QCoro::Task<> ChatComposeBar::dispatchPendingMedia(QList<PendingMedia> items, QString caption) {
  auto alive = lifetime_.token();
  std::exception_ptr failure;
  try {
    switch (mediaSendRouteFor(items)) {
      case MediaSendRoute::image: {
        QList<PendingImage> pictures;
        for (const PendingMedia& m : items) {
          pictures.append(PendingImage{m.bytes.value_or(QByteArray()), m.path, m.width, m.height});
        }
        co_await sendPendingImages(pictures, caption);
        co_return;
      }
      case MediaSendRoute::video: {
        const PendingMedia& video = items.first();
        // No probe or poster on this platform: the video goes with zero duration and its own sizes.
        auto sending = sink_->sendVideo(caption, 0, video.height.value_or(0), std::nullopt, video.path,
                                        video.width.value_or(0));
        co_await sending;
        break;
      }
      case MediaSendRoute::album: {
        auto sending = sink_->sendAlbum(caption, items);
        co_await sending;
        break;
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && alive) handleMediaError(failure);
}

QCoro::Task<> ChatComposeBar::sendPendingImages(QList<PendingImage> images, QString caption) {
  auto alive = lifetime_.token();
  std::exception_ptr failure;
  try {
    auto sending = sink_->sendImage(caption, std::move(images));
    co_await sending;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && alive) handleMediaError(failure);
}

QCoro::Task<> ChatComposeBar::sendContact(ChatContactCard contact) {
  auto alive = lifetime_.token();
  if (!contact.userId) co_return;
  std::optional<ChatErrorReason> refused;
  try {
    auto sending = sink_->sendSharedContact(contact);
    co_await sending;
  } catch (const ChatException& e) {
    refused = e.reason();
  } catch (const std::exception& e) {
    foundation::debugPrint(QStringLiteral("[ChatComposeBar] contact share failed: ") +
                           QString::fromUtf8(e.what()));
  }
  if (!refused || !alive) co_return;
  const ChatComposeBarStrings strings = ChatComposeBarStrings::of(this);
  showError(*refused == ChatErrorReason::contactShareForbidden ? strings.composeBarContactForbidden()
                                                               : strings.composeBarMediaFailed());
}

QCoro::Task<> ChatComposeBar::sendPollDraft(PollDraft draft) {
  auto alive = lifetime_.token();
  bool failed = false;
  try {
    auto sending = sink_->sendPoll(draft.question, draft.options, draft.multiChoice, draft.anonymous);
    co_await sending;
  } catch (...) {
    failed = true;
  }
  if (failed && alive) showError(ChatComposeBarStrings::of(this).composeBarPollFailed());
}

void ChatComposeBar::handleMediaError(std::exception_ptr error) {
  QString described = QStringLiteral("unknown error");
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    described = QString::fromUtf8(e.what());
  } catch (...) {
  }
  foundation::debugPrint(QStringLiteral("[chat] media send failed: ") + described);
  showError(mediaErrorMessage(error, ChatComposeBarStrings::of(this)));
}

void ChatComposeBar::showMediaError() { showError(ChatComposeBarStrings::of(this).composeBarMediaFailed()); }

void ChatComposeBar::showError(const QString& text) {
  showAppToast(this, text, {.kind = FeedbackKind::error});
}

}  // namespace halvoren
