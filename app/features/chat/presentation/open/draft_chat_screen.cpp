#include "app/features/chat/presentation/open/draft_chat_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/panes/pane_item_drafts.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/inputs/desktop_autofocus.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/presentation/chat_background.h"
#include "app/features/chat/presentation/composer/chat_app_bar.h"
#include "app/features/chat/presentation/composer/chat_composer.h"
#include "app/features/chat/presentation/composer/chat_empty_state.h"
#include "app/features/chat/presentation/open/chat_opening_ops.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"
#include "app/l10n/chat_composer_strings.h"
#include "app/l10n/chat_tab_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kDraftArea = u"[DraftChat]"_s;

QString draftKeyOf(const Contact& contact) {
  return u"chat-draft:"_s + QString::number(contact.userId.value_or(0));
}

}  // namespace

DraftChatScreen::DraftChatScreen(foundation::ProviderContainer& container, Contact contact,
                                 std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      container_(&container),
      contact_(std::move(contact)),
      onBack_(std::move(onBack)),
      text_(new TextEditingController(QString(), this)),
      focus_(new FocusNode(this)) {
  setObjectName(u"chat-draft-"_s + (contact_.userId ? QString::number(*contact_.userId) : QString()));
  const ChatTabStrings s = ChatTabStrings::of(this);
  const ChatComposerStrings cs = ChatComposerStrings::of(this);

  auto* background = new ChatBackground(container, ChatWallpaperSurface::conversation, this);
  auto* column = new QWidget(background);
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(0, 0, 0, 16);
  columnLayout->setSpacing(0);

  auto* bar = new ChatAppBar(column);
  bar->setObjectName(u"chat-draft-app-bar"_s);
  bar->setTitle(contact_.shownName());
  QPointer<DraftChatScreen> self(this);
  bar->setOnBack(
      [self] {
        if (self) self->back();
      },
      cs.chatAppBarBack());
  columnLayout->addWidget(bar);

  auto* empty = new ChatEmptyState(s.chatDraftEmptyTitle(), s.chatDraftEmptyText(), column);
  empty->setObjectName(u"chat-draft-empty"_s);
  columnLayout->addWidget(empty, 1);

  composer_ = new ChatComposer(container, text_, focus_, column);
  composer_->setObjectName(u"chat-draft-composer"_s);
  columnLayout->addWidget(composer_);
  background->setContent(column);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(background);

  // Another draft screen of this contact (the pane's, or the page's before the window crossed the two-pane
  // width) held typed text: this one goes on from it.
  drafts_ = container.read(paneItemDraftsProvider);
  QPointer<TextEditingController> text(text_);
  draftHandle_ = drafts_->attach(draftKeyOf(contact_), [text]() -> std::any {
    if (!text || text->text().isEmpty()) return {};
    return text->text();
  });
  const std::any typed = drafts_->draftOf(draftKeyOf(contact_), draftHandle_);
  if (const auto* typedText = std::any_cast<QString>(&typed)) text_->setText(*typedText);
  updateComposer();

  requestDesktopAutofocus(focus_, [self] { return self && self->isVisible(); });
  foundation::spawn(lookUpExisting(), kDraftArea);
}

DraftChatScreen::~DraftChatScreen() {
  // What is typed waits for the next draft screen of this contact, unless it went into the chat.
  drafts_->detach(draftHandle_, !handedOver_);
}

void DraftChatScreen::updateComposer() {
  const ChatComposerStrings cs = ChatComposerStrings::of(this);
  ChatComposerInputs in;
  in.hintText = cs.composerMessageHint();
  in.sendLabel = cs.composerSend();
  QPointer<DraftChatScreen> self(this);
  in.onSend = [self] {
    if (self) foundation::spawn(self->send(), kDraftArea);
  };
  composer_->setInputs(std::move(in));
}

QCoro::Task<> DraftChatScreen::lookUpExisting() {
  if (!contact_.userId) co_return;
  auto alive = lifetime_.token();
  const ChatOpeningOps ops = container_->read(chatOpeningOpsProvider);
  std::optional<ChatConversation> found;
  try {
    QCoro::Task<std::optional<ChatConversation>> lookup = ops.findPersonalChat(*contact_.userId);
    found = co_await lookup;
  } catch (const ChatException&) {
    co_return;  // the draft simply stays
  }
  if (!alive || !found || sending_ || handedOver_) co_return;
  handedOver_ = true;
  drafts_->drop(draftKeyOf(contact_));  // the text goes on in the chat's own composer
  ChatArgs args;
  args.chatId = found->id;
  args.peer = contact_;
  if (!text_->text().trimmed().isEmpty()) args.composerText = text_->text();
  co_await openChatThread(container_, this, std::move(args), ChatOpenMode::replace);
}

QCoro::Task<> DraftChatScreen::send() {
  const QString text = text_->text().trimmed();
  if (text.isEmpty() || sending_ || handedOver_ || !contact_.userId) co_return;
  auto alive = lifetime_.token();
  sending_ = true;
  updateComposer();
  const ChatTabStrings s = ChatTabStrings::of(this);
  QPointer<AppOverlay> overlay = AppOverlay::of(this);
  const ChatOpeningOps ops = container_->read(chatOpeningOpsProvider);
  std::optional<ChatConversation> chat;
  std::optional<ChatErrorReason> refused;
  try {
    QCoro::Task<ChatConversation> opening = ops.openPersonalChat(*contact_.userId);
    chat = co_await opening;
  } catch (const ChatException& e) {
    refused = e.reason();
  }
  if (!alive) co_return;
  if (refused) {
    sending_ = false;
    updateComposer();
    showAppToastVia(
        overlay, *refused == ChatErrorReason::notVisible ? s.chatDraftNotVisible() : s.chatDraftOpenFailed(),
        {.kind = FeedbackKind::error});
    co_return;
  }
  handedOver_ = true;
  drafts_->drop(draftKeyOf(contact_));  // sent as the chat's first message
  ChatArgs args;
  args.chatId = chat->id;
  args.peer = contact_;
  args.initialMessage = text;
  co_await openChatThread(container_, this, std::move(args), ChatOpenMode::replace);
}

void DraftChatScreen::back() {
  focus_->unfocus();
  if (onBack_) {
    onBack_();
    return;
  }
  auto router = container_->read(appRouterProvider);
  if (router->canPop()) {
    router->pop();
  } else {
    router->go(u"/home"_s);
  }
}

}  // namespace halvoren
