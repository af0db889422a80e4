#include "app/features/chat/presentation/forward/forward_target_sheet.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/forward/chat_target_contacts.h"
#include "app/features/chat/presentation/forward/chat_target_contacts_section.h"
#include "app/features/chat/presentation/list_rows/chat_list_rows_view.h"
#include "app/features/chat/presentation/open/chat_opening_ops.h"
#include "app/features/chat/presentation/open/chat_scope_sources.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/l10n/chat_tab_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/time/date_time.h"

#include <QtCore/QPointer>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kForwardArea = u"[Forward]"_s;
constexpr double kForwardSheetHeight = 0.92;
constexpr double kForwardOpeningOpacity = 0.4;
constexpr int kForwardContactsMaxHeight = 280;

KitLabel* forwardCentredText(const QString& text, QWidget* parent) {
  auto* label = new KitLabel(
      text, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  label->setAlignment(Qt::AlignHCenter);
  label->setMaxLines(0);
  return label;
}

}  // namespace

ForwardTargetSheet::ForwardTargetSheet(foundation::ProviderContainer& container, ForwardTargetSheetArgs args,
                                       QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      args_(std::move(args)),
      query_(new TextEditingController({}, this)) {
  setObjectName(u"forward-sheet"_s);
  const ChatTabStrings s = ChatTabStrings::of(this);
  QPointer<ForwardTargetSheet> self(this);
  onPicked_ = [self](const ChatListItem& row) {
    if (self) closeHalvorenSheet(self.data(), row);
  };

  auto* search = new HalvorenSearchField(query_, this);
  search->setObjectName(u"forward-search"_s);
  search->setHint(s.chatForwardSearch());

  listArea_ = new QWidget(this);
  auto* areaLayout = new QVBoxLayout(listArea_);
  areaLayout->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(listArea_);
  areaLayout->addWidget(stack_);

  loading_ = new QWidget(stack_);
  loading_->setObjectName(u"forward-loading"_s);
  auto* loadingLayout = new QVBoxLayout(loading_);
  auto* spinner = new Spinner(loading_);
  spinner->setFixedSize(24, 24);
  loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
  buildEmptyPage();
  buildListPage();
  stack_->addWidget(loading_);
  stack_->addWidget(empty_);
  stack_->addWidget(list_);

  openingSpinner_ = new Spinner(this);
  openingSpinner_->setObjectName(u"forward-opening"_s);
  openingSpinner_->setFixedSize(28, 28);
  openingSpinner_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 0, 16, 0);
  layout->setSpacing(8);
  layout->addWidget(search);
  layout->addWidget(listArea_, 1);

  connect(query_, &TextEditingController::changed, this, [self] {
    if (!self || self->query_->text() == self->lastQuery_) return;
    self->lastQuery_ = self->query_->text();
    self->rebuild();
  });
  const auto rebuildOnChange = [self](const auto&) {
    if (self) self->rebuild();
  };
  scope_.watch(chatListViewRowsProvider, rebuildOnChange);
  scope_.watch(chatTargetContactsProvider, rebuildOnChange);
  scope_.watch(isGuestInActiveWorkspaceProvider, rebuildOnChange);
  scope_.watch(chatsScopeFilterAvailableProvider, rebuildOnChange);
  scope_.watch(chatsScopeProvider, rebuildOnChange);
  rebuild();
}

// The empty list's text, with "Show all" while the list is narrowed to the active workspace.
void ForwardTargetSheet::buildEmptyPage() {
  const ChatTabStrings s = ChatTabStrings::of(this);
  QPointer<ForwardTargetSheet> self(this);
  empty_ = new QWidget(stack_);
  auto* emptyLayout = new QVBoxLayout(empty_);
  emptyLayout->setContentsMargins(16, 16, 16, 16);
  emptyLayout->addStretch(1);
  emptyText_ = forwardCentredText(QString(), empty_);
  emptyLayout->addWidget(emptyText_);
  auto* showAll = new KitTextButton(empty_);
  showAll->setObjectName(u"forward-scope-show-all"_s);
  showAll->setText(s.chatForwardShowAll());
  showAll->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  showAll->setOnTap([self] {
    if (self) foundation::spawn(self->scope_.read(chatsScopeChoiceProvider)(ListScope::all), kForwardArea);
  });
  showAll_ = showAll;
  emptyLayout->addWidget(showAll_, 0, Qt::AlignHCenter);
  emptyLayout->addStretch(2);
}

// The chats, and under them the contacts without a chat yet.
void ForwardTargetSheet::buildListPage() {
  QPointer<ForwardTargetSheet> self(this);
  list_ = new QWidget(stack_);
  auto* listLayout = new QVBoxLayout(list_);
  listLayout->setContentsMargins(0, 0, 0, 16);
  listLayout->setSpacing(0);
  chats_ = new ChatListRowsView(scope_.container(), list_);
  chats_->setOnTap([self](const ChatListItem& row) {
    if (self && !self->opening_) self->pick(row);
  });
  listLayout->addWidget(chats_, 1);
  contacts_ = new ChatTargetContactsSection(u"forward-contact-"_s, u"forward-contacts-header"_s,
                                            kForwardContactsMaxHeight, list_);
  contacts_->setOnTap([self](const Contact& contact) {
    if (self) foundation::spawn(self->openContact(contact), kForwardArea);
  });
  listLayout->addWidget(contacts_);
}

ForwardTargetSheet::~ForwardTargetSheet() { query_->disconnect(this); }

void ForwardTargetSheet::rebuild() {
  const ChatTabStrings s = ChatTabStrings::of(this);
  const foundation::AsyncValue<ChatRows> rows = scope_.read(chatListViewRowsProvider);
  if (!rows.hasValue()) {
    if (rows.hasError() && !rows.isLoading()) {
      showEmpty(s.chatForwardLoadFailed(), false);
    } else {
      stack_->setCurrentWidget(loading_);
    }
    return;
  }
  const foundation::AsyncValue<QList<Contact>> contacts = scope_.read(chatTargetContactsProvider);
  ForwardTargetInputs in;
  in.rows = *rows.valueOrNull();
  in.contacts = contacts.hasValue() ? *contacts.valueOrNull() : QList<Contact>();
  in.query = lastQuery_;
  in.excludeChatId = args_.excludeChatId;
  in.savedFirst = args_.savedFirst;
  in.guest = scope_.read(isGuestInActiveWorkspaceProvider);
  targets_ = forwardTargets(in);
  if (targets_.isEmpty()) {
    const bool scoped = scope_.read(chatsScopeFilterAvailableProvider) &&
                        scope_.read(chatsScopeProvider) == ListScope::activeWorkspace;
    const bool searching = !lastQuery_.trimmed().isEmpty();
    if (searching) {
      showEmpty(s.chatForwardNothingFound(), false);
    } else {
      showEmpty(scoped ? s.chatForwardNoChatsInSpace() : s.chatForwardNoChats(), scoped);
    }
    return;
  }
  chats_->setItems(targets_.chats, scope_.read(foundation::clockProvider)->now());
  chats_->setVisible(!targets_.chats.isEmpty());
  contacts_->setContacts(targets_.contacts, s.chatForwardContacts(), !targets_.chats.isEmpty());
  stack_->setCurrentWidget(list_);
}

void ForwardTargetSheet::showEmpty(const QString& text, bool offerAllChats) {
  emptyText_->setText(text);
  showAll_->setVisible(offerAllChats);
  stack_->setCurrentWidget(empty_);
}

void ForwardTargetSheet::pick(const ChatListItem& row) {
  if (onPicked_) onPicked_(row);
}

QCoro::Task<> ForwardTargetSheet::openContact(Contact contact) {
  if (!contact.userId || opening_) co_return;
  auto alive = lifetime_.token();
  opening_ = true;
  auto* dim = new QGraphicsOpacityEffect(listArea_);
  dim->setOpacity(kForwardOpeningOpacity);
  listArea_->setGraphicsEffect(dim);
  listArea_->setEnabled(false);
  openingSpinner_->move((width() - openingSpinner_->width()) / 2, (height() - openingSpinner_->height()) / 2);
  openingSpinner_->show();
  openingSpinner_->raise();
  const ChatTabStrings s = ChatTabStrings::of(this);
  QPointer<AppOverlay> overlay = AppOverlay::of(this);
  const ChatOpeningOps ops = scope_.read(chatOpeningOpsProvider);
  std::optional<ChatConversation> chat;
  std::optional<ChatErrorReason> refused;
  try {
    QCoro::Task<ChatConversation> opening = ops.openPersonalChat(*contact.userId);
    chat = co_await opening;
  } catch (const ChatException& e) {
    refused = e.reason();
  }
  if (!alive) co_return;
  if (refused) {
    opening_ = false;
    listArea_->setGraphicsEffect(nullptr);
    listArea_->setEnabled(true);
    openingSpinner_->hide();
    const QString text = *refused == ChatErrorReason::notVisible     ? s.chatForwardNotVisible()
                         : *refused == ChatErrorReason::unauthorized ? s.chatForwardSessionExpired()
                                                                     : s.chatForwardOpenFailed();
    showAppToastVia(overlay, text, {.kind = FeedbackKind::error});
    co_return;
  }
  pick(personalChatTarget(chat->id, contact));
}

QCoro::Task<std::optional<ChatListItem>> showForwardTargetSheet(QWidget* context,
                                                                foundation::ProviderContainer* container,
                                                                ForwardTargetSheetArgs args) {
  if (!context) co_return std::nullopt;
  const QString title = args.title.value_or(ChatTabStrings::of(context).chatForwardTitle());
  // The content speaks the language of the screen that opens it.
  const QLocale locale = context->locale();
  SheetContentBuilder content = [container, args, locale](QWidget* sheet) -> QWidget* {
    sheet->setLocale(locale);
    return new ForwardTargetSheet(*container, args, sheet);
  };
  QCoro::Task<std::optional<ChatListItem>> shown =
      showHalvorenSheet<ChatListItem>(context, std::move(content), title, kForwardSheetHeight);
  co_return co_await shown;
}

}  // namespace halvoren
