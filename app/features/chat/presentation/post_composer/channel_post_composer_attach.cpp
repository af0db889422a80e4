#include "app/features/chat/presentation/post_composer/channel_post_composer_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/platform/clipboard_paste_shortcut.h"
#include "app/core/platform/image_workers.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/uploads/upload_content_types.h"
#include "app/features/chat/application/outbox/attachment_send_kind.h"
#include "app/features/chat/presentation/compose_bar/attachment_file_read.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_dialogs.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_sink.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"
#include "app/features/chat/presentation/post_composer/channel_post_preview_bubble.h"
#include "app/features/chat/presentation/post_composer/post_file_size.h"
#include "app/features/chat/presentation/post_composer/post_glyph.h"
#include "app/features/chat/presentation/post_composer/post_media_tile.h"
#include "app/features/chat/presentation/post_composer/post_poll_lines.h"
#include "app/l10n/chat_post_composer_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr foundation::Duration kPostPickerSettle{350};

QString postLastSegment(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return path.mid(cut + 1);
}

// The part after the last dot, unless that dot opens the name.
std::optional<QString> postExtension(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot <= 0 || dot == name.size() - 1) return std::nullopt;
  return name.mid(dot + 1);
}

ChannelPostFile postFileFromPath(const QString& path) {
  const QString name = postLastSegment(path);
  return ChannelPostFile{readAttachmentFile(path), contentTypeForExtension(postExtension(name)), name};
}

// A rounded card in the grouped background colour: the file chip and the poll card.
}  // namespace

QCoro::Task<> ChannelPostComposerScreen::attach() {
  auto alive = lifetime_.token();
  focus_.unfocus();
  std::shared_ptr<ChatComposeDialogs> dialogs = scope_.read(chatComposeDialogsProvider);
  auto sheet = dialogs->attachSheet(this, AttachSheetMode::channelPost);
  const std::optional<AttachResult> result = co_await sheet;
  if (!alive || !result) co_return;
  if (const auto* poll = std::get_if<AttachPollResult>(&*result)) {
    if (const auto* draft = std::any_cast<PollDraft>(&poll->draft)) choosePoll(*draft);
  } else if (std::holds_alternative<AttachFilePickResult>(*result)) {
    co_await pickFile();
  } else if (std::holds_alternative<AttachSystemGalleryResult>(*result)) {
    co_await pickImages();
  }
  // The in-sheet gallery (AttachMediaResult) does not exist on the desktop; a contact is no post payload.
}

QCoro::Task<bool> ChannelPostComposerScreen::settleBeforePicker() {
  auto alive = lifetime_.token();
  std::shared_ptr<foundation::Clock> clock = scope_.read(foundation::clockProvider);
  co_await clock->delay(kPostPickerSettle);
  co_return bool(alive);
}

QCoro::Task<> ChannelPostComposerScreen::pickFile() {
  auto alive = lifetime_.token();
  const bool settled = co_await settleBeforePicker();
  if (!settled) co_return;
  std::shared_ptr<ChatComposeDialogs> dialogs = scope_.read(chatComposeDialogsProvider);
  std::optional<QString> path;
  bool failed = false;
  try {
    auto picking = dialogs->pickFile(this);
    path = co_await picking;
  } catch (...) {
    failed = true;
  }
  if (!alive) co_return;
  if (failed) {
    showAttachError();
    co_return;
  }
  if (!path) co_return;
  // Any kind of file picked here is the post's file, a picture or a video too.
  try {
    attachFile(postFileFromPath(*path));
  } catch (...) {
    showAttachError();
  }
}

QCoro::Task<> ChannelPostComposerScreen::pickImages() {
  auto alive = lifetime_.token();
  const bool settled = co_await settleBeforePicker();
  if (!settled) co_return;
  std::shared_ptr<ChatComposeDialogs> dialogs = scope_.read(chatComposeDialogsProvider);
  QStringList picked;
  bool failed = false;
  try {
    auto picking = dialogs->pickImages(this);
    picked = co_await picking;
  } catch (...) {
    failed = true;
  }
  if (!alive) co_return;
  if (failed) {
    showAttachError();
    co_return;
  }
  picked = picked.mid(0, std::max(0, draft_.mediaRoom()));
  if (picked.isEmpty()) co_return;
  QList<PendingMedia> items;
  try {
    for (const QString& path : picked)
      items.append({.isVideo = false, .path = path, .bytes = readAttachmentFile(path)});
  } catch (...) {
    showAttachError();
    co_return;
  }
  addMedia(items);
}

QCoro::Task<> ChannelPostComposerScreen::paste(ClipboardMedia media) {
  auto alive = lifetime_.token();
  if (auto* image = std::get_if<ClipboardImageMedia>(&media)) {
    if (image->bytes.size() > attachmentUploadLimitBytes()) {
      showAttachError();
      co_return;
    }
    std::shared_ptr<const ClipboardMediaAccess> clip = scope_.read(clipboardMediaAccessProvider);
    QString path;
    bool failed = false;
    try {
      auto writing = clip->writeClipboardImageToTempFile(*image);
      path = co_await writing;
    } catch (...) {
      failed = true;
    }
    if (!alive) {
      if (!path.isEmpty()) QFile::remove(path);
      co_return;
    }
    if (failed) {
      showAttachError();
      co_return;
    }
    pastedFiles_.append(path);
    addMedia({PendingMedia{.isVideo = false, .path = path, .bytes = image->bytes}});
    co_return;
  }
  const auto& files = std::get<ClipboardFilesMedia>(media);
  QList<PendingMedia> photos;
  QStringList others;
  try {
    const int room = draft_.mediaRoom();
    for (const QString& path : files.paths) {
      if (photos.size() >= room) break;
      if (attachmentSendKindFor(path) == AttachmentSendKind::image) {
        photos.append({.isVideo = false, .path = path, .bytes = readAttachmentFile(path)});
      } else {
        others.append(path);
      }
    }
    if (!photos.isEmpty()) {
      addMedia(photos);
    } else if (!others.isEmpty()) {
      attachFile(postFileFromPath(others.first()));
    }
  } catch (...) {
    showAttachError();
  }
}

void ChannelPostComposerScreen::showAttachError() {
  showAppToast(this, ChatPostComposerStrings::of(this).postComposerAttachFailed(),
               {.kind = FeedbackKind::error});
}

}  // namespace halvoren
