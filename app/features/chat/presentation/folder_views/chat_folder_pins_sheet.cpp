#include "app/features/chat/presentation/folder_views/chat_folder_pins_sheet.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/features/chat/application/list/chat_list_sources.h"
#include "app/features/chat/domain/chat_list_search.h"
#include "app/features/chat/domain/chat_list_visibility.h"
#include "app/features/chat/presentation/folder_views/chat_folder_icon_views.h"
#include "app/features/chat/presentation/folder_views/chat_folder_row_views.h"
#include "app/features/chat/presentation/folder_views/chat_folder_sheet_frame.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/l10n/chat_folders_strings.h"
#include "app/l10n/chat_list_rows_strings.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

namespace {

const QString kPinsArea = QStringLiteral("[ChatFolders]");

QString pinnableChatName(const ChatListItem& chat, const ChatListRowsStrings& rows) {
  if (chat.savedSelf()) return rows.chatRowSavedMessages();
  if (chat.serviceChat()) return rows.chatRowServiceTitle();
  return chat.title();
}

KitLabel* pinsCentredText(const QString& text, const QString& key, QWidget* parent) {
  auto* label = new KitLabel(
      text, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  label->setObjectName(key);
  label->setAlignment(Qt::AlignCenter);
  label->setMaxLines(0);
  return label;
}

KitTextButton* pinsTextButton(const QString& text, const QString& key, QWidget* parent) {
  auto* button = new KitTextButton(parent);
  button->setObjectName(key);
  button->setText(text);
  button->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  return button;
}

}  // namespace

ChatFolderPinsBody::ChatFolderPinsBody(foundation::ProviderContainer& container, ChatFolderPinList list,
                                       const QList<qint64>& initialIds, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      list_(list),
      picks_(initialIds),
      search_(new TextEditingController({}, this)) {
  const ChatFoldersStrings s = ChatFoldersStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* field = new HalvorenSearchField(search_, this);
  field->setObjectName(QStringLiteral("chat-folder-pins-search"));
  field->setHint(s.chatFolderPinsSearchHint());
  auto* fieldBox = new QWidget(this);
  auto* fieldColumn = new QVBoxLayout(fieldBox);
  fieldColumn->setContentsMargins(16, 4, 16, 0);
  fieldColumn->addWidget(field);
  column->addWidget(fieldBox);
  counter_ = new ChatFolderCaption({}, ChatFolderCaptionTone::muted, this);
  counter_->setObjectName(QStringLiteral("chat-folder-pins-counter"));
  column->addWidget(counter_);
  hidden_ = new ChatFolderCaption({}, ChatFolderCaptionTone::muted, this);
  hidden_->setObjectName(QStringLiteral("chat-folder-pins-hidden"));
  column->addWidget(hidden_);
  column->addSpacing(8);
  scroll_ = new ScrollPageArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(
      Qt::ScrollBarAlwaysOff);  // the wheel and the keys scroll, as in the kit's pickers
  scroll_->viewport()->setAutoFillBackground(false);
  column->addWidget(scroll_, 1);
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &ChatFolderPinsBody::onScrolled);

  connect(search_, &TextEditingController::changed, this, [this] {
    if (search_->text() == query_) return;
    query_ = search_->text();
    render();
  });
  scope_.watch(chatListBlockedUserIdsProvider, [this](const QSet<qint64>& blocked) {
    blocked_ = blocked;
    render();
  });
  scope_.watch(chatListViewRowsProvider, [this](const foundation::AsyncValue<ChatRows>& value) {
    chats_ = value;
    render();
  });
}

bool ChatFolderPinsBody::hasMorePages() const { return scope_.read(chatListViewOpsProvider).hasMoreChats(); }

void ChatFolderPinsBody::renderCaptions() {
  const ChatFoldersStrings s = ChatFoldersStrings::of(this);
  if (picks_.atLimit()) {
    counter_->setText(s.chatFolderPinsAtLimit());
    counter_->setTone(ChatFolderCaptionTone::warning);
  } else {
    counter_->setText(s.chatFolderPinsSelected(picks_.ids().size(), ChatFolderPicks::kLimit));
    counter_->setTone(ChatFolderCaptionTone::muted);
  }
  const int hidden = picks_.hiddenCount(listable_);
  hidden_->setVisible(hidden > 0);
  if (hidden > 0) {
    hidden_->setText(list_ == ChatFolderPinList::always ? s.chatFolderPinsHiddenAlways(hidden)
                                                        : s.chatFolderPinsHiddenNever(hidden));
  }
}

void ChatFolderPinsBody::render() {
  const ChatFoldersStrings s = ChatFoldersStrings::of(this);
  const ChatListRowsStrings rowTexts = ChatListRowsStrings::of(this);
  listable_ = listableChats(chats_.value().value_or(ChatRows()), blocked_);
  matches_ = filterChats(listable_, query_, rowTexts.chatRowSavedMessages(), rowTexts.chatRowServiceTitle());
  renderCaptions();

  const int keptScroll = scroll_->verticalScrollBar()->value();
  auto* area = new QWidget;
  area->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(0);
  const bool more = hasMorePages();
  if (!chats_.hasValue() && chats_.hasError()) {
    column->addWidget(
        pinsCentredText(s.chatFolderPinsLoadFailed(), QStringLiteral("chat-folder-pins-message"), area), 1);
  } else if (!chats_.hasValue()) {
    auto* spinner = new Spinner(area);
    spinner->setObjectName(QStringLiteral("chat-folder-pins-loading"));
    spinner->setFixedSize(28, 28);
    column->addWidget(spinner, 1, Qt::AlignCenter);
  } else if (!matches_.isEmpty()) {
    for (int i = 0; i < matches_.size(); ++i) {
      const ChatListItem& chat = matches_[i];
      auto* row = new ChatFolderTickRow(QStringLiteral("chat-folder-pins-chat-") + QString::number(chat.id),
                                        i > 0, area);
      row->setChat(chat, pinnableChatName(chat, rowTexts), picks_.isPicked(chat.id),
                   QStringLiteral("chat-folder-pins-check-") + QString::number(chat.id));
      const qint64 id = chat.id;
      row->setOnTap([this, id] { toggle(id); });
      column->addWidget(row);
    }
    if (more) {
      if (loadingMore_) {
        auto* spinner = new Spinner(area);
        spinner->setObjectName(QStringLiteral("chat-folder-pins-load-more-busy"));
        spinner->setFixedSize(20, 20);
        column->addWidget(spinner, 0, Qt::AlignHCenter);
      } else {
        auto* button =
            pinsTextButton(s.chatFolderPinsShowMore(), QStringLiteral("chat-folder-pins-load-more"), area);
        button->setOnTap([this] { foundation::spawn(loadMoreByButton(), kPinsArea); });
        column->addWidget(button, 0, Qt::AlignHCenter);
      }
    }
    column->addStretch(1);
  } else {
    auto* empty = new QWidget(area);
    empty->setObjectName(QStringLiteral("chat-folder-pins-empty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(24, 24, 24, 24);
    emptyColumn->setSpacing(8);
    const bool searching = !query_.trimmed().isEmpty();
    emptyColumn->addWidget(
        pinsCentredText(searching ? s.chatFolderPinsNothingFound() : s.chatFolderPinsNoChats(),
                        QStringLiteral("chat-folder-pins-empty-text"), empty));
    if (more) {
      auto* door = pinsTextButton(searching ? s.chatFolderPinsSearchFurther() : s.chatFolderPinsShowMore(),
                                  QStringLiteral("chat-folder-pins-search-further"), empty);
      if (!loadingMore_) door->setOnTap([this] { foundation::spawn(loadMoreByButton(), kPinsArea); });
      emptyColumn->addWidget(door, 0, Qt::AlignHCenter);
    } else {
      auto* note = new KitLabel(
          s.chatFolderPinsEveryChat(), TextStyles::footnote,
          [](const QWidget* w) { return kitColors(w).labelTertiary; }, empty);
      note->setObjectName(QStringLiteral("chat-folder-pins-no-more"));
      note->setAlignment(Qt::AlignCenter);
      emptyColumn->addWidget(note);
    }
    column->addWidget(empty);
    column->addStretch(1);
  }
  // Show more builds the list again from inside its own tap: the old page goes later.
  replaceScrollPage(scroll_, area);
  scroll_->verticalScrollBar()->setValue(keptScroll);
}

void ChatFolderPinsBody::toggle(qint64 chatId) {
  if (!picks_.toggle(chatId)) return;
  const QString key = QStringLiteral("chat-folder-pins-chat-") + QString::number(chatId);
  if (auto* row = scroll_->widget()->findChild<ChatFolderTickRow*>(key)) {
    for (const ChatListItem& chat : std::as_const(matches_)) {
      if (chat.id != chatId) continue;
      row->setChat(chat, pinnableChatName(chat, ChatListRowsStrings::of(this)), picks_.isPicked(chatId),
                   QStringLiteral("chat-folder-pins-check-") + QString::number(chatId));
    }
  }
  renderCaptions();
}

void ChatFolderPinsBody::onScrolled(int value) {
  const QScrollBar* bar = scroll_->verticalScrollBar();
  if (bar->maximum() <= 0 || value < bar->maximum() - kScrollPagingDistance) return;
  const ChatListViewOps ops = scope_.read(chatListViewOpsProvider);
  foundation::spawn(ops.loadMoreChats(), kPinsArea);
}

QCoro::Task<> ChatFolderPinsBody::loadMoreByButton() {
  if (loadingMore_) co_return;
  auto alive = lifetime_.token();
  loadingMore_ = true;
  render();
  const ChatListViewOps ops = scope_.read(chatListViewOpsProvider);
  std::exception_ptr failure;
  try {
    auto loading = ops.loadMoreChats();
    co_await loading;
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive) {
    loadingMore_ = false;
    render();
  }
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<std::optional<QList<qint64>>> showChatFolderPinsSheet(foundation::ProviderContainer* container,
                                                                  QPointer<QWidget> context,
                                                                  ChatFolderPinList list,
                                                                  QList<qint64> initialIds) {
  if (!context) co_return std::nullopt;
  const ChatFoldersStrings s = ChatFoldersStrings::of(context);
  ChatFolderSheetArgs args;
  args.title =
      list == ChatFolderPinList::always ? s.chatFolderPinsAlwaysTitle() : s.chatFolderPinsNeverTitle();
  args.doneLabel = s.chatFolderSheetDone();
  args.doneKey = QStringLiteral("chat-folder-pins-done");
  args.cancelLabel = s.chatFolderDialogCancel();
  args.cancelKey = QStringLiteral("chat-folder-pins-cancel");
  args.sheetKey = QStringLiteral("chat-folder-pins-sheet");
  args.heightFactor = 0.92;
  ModalRoute* route =
      openChatFolderSheet(context, args, [container, list, initialIds](ChatFolderSheetFrame* frame) {
        auto* body = new ChatFolderPinsBody(*container, list, initialIds, frame);
        frame->setOnDone([frame, body] {
          if (auto* r = ModalRoute::of(frame)) r->close(std::any(body->picks().ids()));
        });
        return body;
      });
  if (!route) co_return std::nullopt;
  auto closed = route->result();
  const std::any value = co_await closed;
  if (const auto* ids = std::any_cast<QList<qint64>>(&value)) co_return *ids;
  co_return std::nullopt;
}

}  // namespace halvoren
