#include "app/features/chat/presentation/folder_views/chat_add_to_folder_sheet.h"

#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/features/chat/presentation/folder_views/chat_folder_icon_views.h"
#include "app/features/chat/presentation/folder_views/chat_folder_membership.h"
#include "app/features/chat/presentation/folder_views/chat_folder_menu.h"
#include "app/features/chat/presentation/folder_views/chat_folder_names.h"
#include "app/features/chat/presentation/folder_views/chat_folder_row_views.h"
#include "app/features/chat/presentation/folder_views/chat_folder_sheet_frame.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/folder_views/mutate_chat_folders.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

const QString kAddToFolderArea = QStringLiteral("[ChatFolders]");

QCoro::Task<> saveToggledFolder(foundation::ProviderContainer* container, QPointer<QWidget> context,
                                ChatFolderDef folder) {
  if (!context) co_return;
  const ChatListViewOps ops = container->read(chatListViewOpsProvider);
  ChatFoldersChange change = [ops, folder] { return ops.saveFolder(folder); };
  auto saving = mutateChatFolders(context, change);
  co_await saving;
}

QCoro::Task<> createFolderFromSheet(foundation::ProviderContainer* container, QPointer<QWidget> context) {
  if (!context) co_return;
  auto pushed = adaptivePush(*container, context, kChatFolderNewPath);
  co_await pushed;
}

}  // namespace

ChatAddToFolderBody::ChatAddToFolderBody(foundation::ProviderContainer& container, qint64 chatId,
                                         QString chatTitle, QWidget* parent)
    : QWidget(parent), scope_(container, this), chatId_(chatId), chatTitle_(std::move(chatTitle)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(0);
  column->addWidget(new ChatFolderCaption(chatTitle_, ChatFolderCaptionTone::muted, this));
  column->addSpacing(12);
  scope_.watch(chatListViewFoldersProvider,
               [this](const foundation::AsyncValue<QList<ChatFolderDef>>& value) {
                 const QList<ChatFolderDef> all = value.value().value_or(QList<ChatFolderDef>());
                 anyLoaded_ = !all.isEmpty();
                 folders_.clear();
                 for (const ChatFolderDef& folder : all) {
                   if (folder.kind == ChatFolderKind::custom) folders_.append(folder);
                 }
                 render();
               });
}

void ChatAddToFolderBody::render() {
  delete content_;
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const ChatFoldersStrings s = ChatFoldersStrings::of(this);
  if (folders_.isEmpty()) {
    auto* empty = new QWidget(content_);
    empty->setObjectName(QStringLiteral("chat-add-to-folder-empty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(24, 12, 24, 12);
    emptyColumn->setSpacing(8);
    auto* text = new KitLabel(
        anyLoaded_ ? s.chatAddToFolderNoOwnFolders() : s.chatAddToFolderNotLoaded(), TextStyles::callout,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, empty);
    text->setAlignment(Qt::AlignHCenter);
    text->setMaxLines(0);
    emptyColumn->addWidget(text);
    if (anyLoaded_) {
      auto* create = new KitTextButton(empty);
      create->setObjectName(QStringLiteral("chat-add-to-folder-create"));
      create->setText(s.chatFolderMenuCreate());
      create->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
      create->setOnTap([this] {
        foundation::ProviderContainer* container = &scope_.container();
        QPointer<QWidget> context = window();
        closeModal(this);
        foundation::spawn(createFolderFromSheet(container, context), kAddToFolderArea);
      });
      emptyColumn->addWidget(create, 0, Qt::AlignHCenter);
    }
    column->addWidget(empty);
  } else {
    for (int i = 0; i < folders_.size(); ++i) {
      const ChatFolderDef& folder = folders_[i];
      auto* row =
          new ChatFolderTickRow(QStringLiteral("chat-add-to-folder-row-") + folder.id, i > 0, content_);
      row->setFolder(folder, folder.alwaysChatIds.contains(chatId_),
                     QStringLiteral("chat-add-to-folder-check-") + folder.id);
      row->setOnTap([this, folder] { toggle(folder); });
      column->addWidget(row);
    }
    column->addWidget(new ChatFolderCaption(s.chatAddToFolderHint(), ChatFolderCaptionTone::muted, content_));
  }
  static_cast<QVBoxLayout*>(layout())->addWidget(content_);
  if (auto* route = ModalRoute::of(this)) route->relayoutContent();
}

void ChatAddToFolderBody::toggle(const ChatFolderDef& folder) {
  const ChatFolderToggle change = chatFolderWithToggledChat(folder, chatId_);
  if (change.brokenLimit) {
    showAppToast(this, chatFolderLimitText(*change.brokenLimit, ChatFoldersStrings::of(this)),
                 {.kind = FeedbackKind::error});
    return;
  }
  foundation::spawn(saveToggledFolder(&scope_.container(), this, change.folder), kAddToFolderArea);
}

QCoro::Task<> showChatAddToFolderSheet(foundation::ProviderContainer* container, QPointer<QWidget> context,
                                       qint64 chatId, QString chatTitle) {
  if (!context) co_return;
  const ChatFoldersStrings s = ChatFoldersStrings::of(context);
  ChatFolderSheetArgs args;
  args.title = s.chatAddToFolderTitle();
  args.doneLabel = s.chatFolderSheetDone();
  args.doneKey = QStringLiteral("chat-add-to-folder-done");
  args.sheetKey = QStringLiteral("chat-add-to-folder-sheet");
  args.maxFactor = 0.7;
  ModalRoute* route =
      openChatFolderSheet(context, args, [container, chatId, chatTitle](ChatFolderSheetFrame* frame) {
        return new ChatAddToFolderBody(*container, chatId, chatTitle, frame);
      });
  if (!route) co_return;
  auto closed = route->result();
  co_await closed;
}

}  // namespace halvoren
