// ChatsScreen: the empty list's notice, for the view shown: nothing found, no chats (in this space), an empty
// folder with what it offers (add chats, look further), and the ring while a folder tops up. The list is in
// chats_screen.cpp.
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/tab/chats_screen.h"
#include "app/features/chat/presentation/tab/chats_screen_support.h"
#include "app/features/chat/presentation/tab/chats_tab_sources.h"
#include "app/l10n/chat_folders_strings.h"
#include "app/l10n/chat_tab_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

void ChatsScreen::rebuildEmpty() {
  if (shownEmpty_ == view_.empty && shownEmptyLayout_ == view_.layout) return;
  shownEmpty_ = view_.empty;
  shownEmptyLayout_ = view_.layout;
  while (QLayoutItem* item = emptyLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  emptyLayout_->addStretch(1);
  emptyLayout_->addWidget(buildEmptyNotice());
  emptyLayout_->addStretch(2);
}

QWidget* ChatsScreen::buildEmptyNotice() {
  const ChatTabStrings s = ChatTabStrings::of(this);
  QPointer<ChatsScreen> self(this);
  auto* notice = new QWidget(emptyPage_.built());
  auto* box = new QVBoxLayout(notice);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(8);
  const auto addText = [&](const QString& text, const TextStyle& style, bool secondary) {
    auto* label = new KitLabel(text, style, labelColor(secondary), notice);
    label->setMaxLines(0);
    label->setAlignment(Qt::AlignHCenter);
    box->addWidget(label);
  };
  const auto addButton = [&](const QString& label, std::function<void()> onPressed) {
    auto* button = new SecondaryButton(label, notice);
    button->setOnPressed(std::move(onPressed));
    box->addSpacing(8);
    box->addWidget(button, 0, Qt::AlignHCenter);
  };
  switch (view_.empty) {
    case ChatsTabEmpty::none:
    case ChatsTabEmpty::searchUnsettled:
      break;
    case ChatsTabEmpty::manualFolderEmpty: {
      notice->setObjectName(u"chats-folder-manual-empty"_s);
      addText(s.chatTabManualEmpty(), TextStyles::callout, true);
      const QString folderId = scope_.read(chatListViewSelectedFolderProvider).id;
      addButton(s.chatTabAddChats(), [self, folderId] {
        if (!self) return;
        QCoro::Task<std::any> pushed = self->scope_.container()
                                           .read(appRouterProvider)
                                           ->push(AppRoutes::settingsChatFolderEditPath(folderId));
        foundation::spawn(chatsTabAwaitPush(std::move(pushed)), kChatsTabArea);
      });
      break;
    }
    case ChatsTabEmpty::toppingUp:
      notice->setObjectName(u"chats-folder-topping-up"_s);
      box->addWidget(chatsTabSpinnerBox(20, s.chatTabLookingFurther(), notice));
      break;
    case ChatsTabEmpty::topUpCeiling: {
      notice->setObjectName(u"chats-folder-topup-ceiling"_s);
      const int loaded = static_cast<int>(scope_.read(chatListViewRowsProvider).valueOrNull()
                                              ? scope_.read(chatListViewRowsProvider).valueOrNull()->size()
                                              : 0);
      addText(ChatFoldersStrings::of(this).chatsFolderEmptyAmongFirst(loaded), TextStyles::callout, true);
      addButton(s.chatTabLookFurther(), [self] {
        if (self) foundation::spawn(self->scope_.read(chatsTabOpsProvider).searchFurther(), kChatsTabArea);
      });
      break;
    }
    case ChatsTabEmpty::nothingFound:
      notice->setObjectName(u"chats-nothing-found"_s);
      addText(s.chatTabNothingFound(), TextStyles::headline, false);
      break;
    case ChatsTabEmpty::noChatsInSpace:
      notice->setObjectName(u"chats-empty-in-space"_s);
      addText(s.chatTabNoChatsInSpace(), TextStyles::headline, false);
      addText(s.chatTabNoChatsInSpaceHint(), TextStyles::footnote, true);
      break;
    case ChatsTabEmpty::noChats:
      notice->setObjectName(u"chats-empty"_s);
      addText(s.chatTabNoChats(), TextStyles::headline, false);
      addText(s.chatTabNoChatsHint(), TextStyles::footnote, true);
      break;
    case ChatsTabEmpty::originUnsupported:
      notice->setObjectName(u"chats-folder-origin-unsupported"_s);
      addText(s.chatTabOriginUnsupported(), TextStyles::callout, true);
      break;
    case ChatsTabEmpty::folderEmpty:
      notice->setObjectName(u"chats-folder-empty"_s);
      addText(s.chatTabFolderEmpty(), TextStyles::callout, true);
      break;
  }
  return notice;
}

}  // namespace halvoren
