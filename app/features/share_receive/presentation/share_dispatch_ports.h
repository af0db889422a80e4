// The chat and task parts of the share dispatcher, which belong to the chat and tasks features: the chat
// picker, opening a chat in place of the dispatcher, and the task create sheet. The app's wiring fills these
// providers; while one is empty the dispatcher does not offer the action that needs it.
//
//   ShareChatPicker pick = container.read(shareChatPickerProvider);
//   std::optional<ShareChatTarget> chat = co_await pick(&container, this, title);
//
// UI thread only; the container outlives every call.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

// A chat as the picker gives it: what opening it needs before its data has loaded.
struct ShareChatTarget {
  qint64 chatId = 0;
  bool isGroup = false;  // a group chat or a channel
  bool isChannel = false;
  bool isSaved = false;
  std::optional<QString> title;
  std::optional<QString> avatarUrl;
  std::optional<qint64> avatarSeedId;

  bool operator==(const ShareChatTarget&) const = default;
};

// Opening a chat with what was shared: the composer text and the files to attach (none for none); the unread
// count is always 0.
struct ShareChatOpening {
  ShareChatTarget chat;
  std::optional<QString> composerText;
  std::optional<QStringList> filePaths;

  bool operator==(const ShareChatOpening&) const = default;
};

// What the task create sheet starts with, and what it reports once the task is queued: the task's local key
// and its title. A create that queued nothing reports nothing (the sheet stays open for another try).
struct ShareTaskSheetRequest {
  QString title;
  std::optional<QString> description;
  std::optional<QString> infoNote;
  std::function<void(std::optional<QString> localKey, QString title)> onCreated;
};

using ShareChatPicker = std::function<QCoro::Task<std::optional<ShareChatTarget>>(
    foundation::ProviderContainer* container, QPointer<QWidget> context, QString title)>;
using ShareChatOpener = std::function<QCoro::Task<>(foundation::ProviderContainer* container,
                                                    QPointer<QWidget> context, ShareChatOpening opening)>;
// Completes when the sheet closes.
using ShareTaskSheetOpener = std::function<QCoro::Task<>(
    foundation::ProviderContainer* container, QPointer<QWidget> context, ShareTaskSheetRequest request)>;

extern const foundation::Provider<ShareChatPicker> shareChatPickerProvider;
extern const foundation::Provider<ShareChatOpener> shareChatOpenerProvider;
extern const foundation::Provider<ShareTaskSheetOpener> shareTaskSheetOpenerProvider;

}  // namespace halvoren
