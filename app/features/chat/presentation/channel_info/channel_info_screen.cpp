#include "app/features/chat/presentation/channel_info/channel_info_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/ui/toolbars/top_bar_text_pill.h"
#include "app/features/chat/application/manage/channel_info_controller.h"
#include "app/features/chat/presentation/content_tabs/chat_content_tab_views.h"
#include "app/features/chat/presentation/folder_views/chat_action_sheet.h"
#include "app/features/chat/presentation/group_info/chat_info_avatar.h"
#include "app/features/chat/presentation/group_info/chat_info_sheets.h"
#include "app/features/chat/presentation/group_info/chat_info_tab_openers.h"
#include "app/features/chat/presentation/group_info/chat_info_widgets.h"
#include "app/features/chat/presentation/group_info/chat_invite_sheet.h"
#include "app/features/chat/presentation/group_info/invite_link_sheet.h"
#include "app/features/chat/presentation/list_rows/chat_notifications_toggle_card.h"
#include "app/l10n/chat_channel_info_strings.h"
#include "app/l10n/chat_group_info_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kChannelInfoArea = u"[ChannelInfo]"_s;
constexpr char32_t kChannelMoreGlyph = 0xE1FE;  // dots-three

}  // namespace

QCoro::Task<> showChannelInviteSheet(QWidget* context, foundation::ProviderContainer* container,
                                     qint64 chatId) {
  return showChatInviteSheet(context, container, &channelInfoControllerProvider, chatId,
                             InviteSheetKind::channel);
}

namespace {

ChatInfoFrameOptions channelFrameOptions() {
  return {.keyPrefix = u"channel-info"_s,
          .texts =
              [](const QWidget* frame) {
                const ChatChannelInfoStrings s = ChatChannelInfoStrings::of(frame);
                return ChatInfoFrameTexts{s.channelInfoTitle(), s.channelInfoLoadFailed()};
              },
          .errorKey = u"channel-info-error"_s,
          .area = kChannelInfoArea};
}

}  // namespace

ChannelInfoScreen::ChannelInfoScreen(foundation::ProviderContainer& container, qint64 chatId, QWidget* parent)
    : ChatInfoFrame(container, chatId, channelFrameOptions(), parent) {
  QPointer<ChannelInfoScreen> self(this);
  scope_.watch(channelInfoControllerProvider(chatId_), [self](const ChannelInfoState&) {
    if (self) self->render();
  });
}

void ChannelInfoScreen::retryLoad() {
  auto controller = scope_.container().read(channelInfoControllerProvider(chatId_).notifier());
  foundation::spawn(controller->refresh(), kChannelInfoArea);
}

void ChannelInfoScreen::render() {
  const ChannelInfoState state = scope_.read(channelInfoControllerProvider(chatId_));
  renderBar(state);
  if (!state.conversation) {
    state.isLoading ? showLoading() : showError();
    return;
  }
  replaceDynamic(buildDynamic(state));
  QHash<qint64, QString> names;
  if (state.canManage) {
    for (const ChatParticipantInfo& p : state.conversation->participants) names.insert(p.id, p.displayName());
  }
  ensureTabViews(state.canManage, names);
  showPage();
}

void ChannelInfoScreen::renderBar(const ChannelInfoState& state) {
  if (!state.conversation || (!state.canEdit() && state.isOwner())) {
    bar_->setTrailing(nullptr);
    return;
  }
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  QPointer<ChannelInfoScreen> self(this);
  auto* end = new QWidget(bar_);
  auto* row = new QHBoxLayout(end);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  if (state.canEdit()) {
    auto* edit = new TopBarTextPill(s.chatInfoEdit(), end);
    edit->setObjectName(u"channel-info-edit"_s);
    edit->setOnTap([self] {
      if (self) foundation::spawn(self->editDetails(), kChannelInfoArea);
    });
    row->addWidget(edit);
  }
  if (!state.isOwner()) {
    auto* more = new GlassIconButton(kChannelMoreGlyph, s.chatInfoMore(), end);
    more->setObjectName(u"channel-info-overflow"_s);
    more->setToolTip(s.chatInfoMore());
    more->setOnTap([self] {
      if (self) foundation::spawn(self->openOverflowMenu(), kChannelInfoArea);
    });
    row->addWidget(more);
  }
  bar_->setTrailing(end);
}

QWidget* ChannelInfoScreen::buildDynamic(const ChannelInfoState& state) {
  const ChatChannelInfoStrings s = ChatChannelInfoStrings::of(this);
  const ChatConversation& chat = *state.conversation;
  QPointer<ChannelInfoScreen> self(this);
  auto* box = new QWidget(page());
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(16);
  column->addWidget(buildHeader(state, box));
  const QString count =
      ChatChannelInfoStrings::of(this).chatChannelSubscribersCount(chat.subscriberCount.value_or(0));
  auto* subscribers = new HalvorenFormRow(s.channelInfoSubscribers(), box);
  subscribers->setObjectName(u"channel-info-subscribers"_s);
  subscribers->setValue(count);
  QList<QWidget*> rows{subscribers};
  if (state.canManage) {
    subscribers->setChevron(true);
    subscribers->setOnTap([self] {
      if (self) {
        foundation::spawn(
            adaptivePush(self->scope_.container(), self, AppRoutes::channelSubscribersPath(self->chatId_)),
            kChannelInfoArea);
      }
    });
  } else {
    // Shown at full strength although it does nothing.
    subscribers->setEnabled(true);
  }
  if (chat.channelVisibility) {
    auto* visibility = new HalvorenFormRow(s.channelInfoVisibility(), box);
    visibility->setObjectName(u"channel-info-visibility"_s);
    visibility->setValue(*chat.channelVisibility == api::ChannelVisibility::BY_INVITE
                             ? s.channelInfoByInvite()
                             : s.channelInfoWorkspaceOnly());
    visibility->setEnabled(true);
    rows.append(visibility);
  }
  column->addWidget(new HalvorenFormCard(rows, box));
  column->addWidget(new ChatNotificationsToggleCard(scope_.container(), chatId_, box));
  if (state.canManage) {
    auto* share = new HalvorenFormRow(s.channelInfoShare(), box);
    share->setObjectName(u"channel-info-share"_s);
    share->setChevron(true);
    share->setOnTap([self] {
      if (self) self->openInviteSheet();
    });
    column->addWidget(new HalvorenFormCard({share}, box));
  }
  return box;
}

// The photo, the name, the subscriber count and the description.
QWidget* ChannelInfoScreen::buildHeader(const ChannelInfoState& state, QWidget* parent) {
  const ChatConversation& chat = *state.conversation;
  QPointer<ChannelInfoScreen> self(this);
  auto* header = new QWidget(parent);
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(0, 0, 0, 0);
  headerColumn->setSpacing(6);
  const QString title = chat.name.value_or(QString());
  auto* avatar = new ChatInfoAvatar(title, chat.id, chat.avatarUrl, u"channel-info-avatar-busy"_s, header);
  avatar->setObjectName(u"channel-info-avatar"_s);
  avatar->setBusy(state.isAvatarBusy);
  if (state.canEdit()) {
    avatar->setOnTap([self] {
      if (self) foundation::spawn(self->openPhotoSheet(), kChannelInfoArea);
    });
  }
  headerColumn->addWidget(avatar, 0, Qt::AlignHCenter);
  headerColumn->addSpacing(6);
  auto* titleLabel = new KitLabel(
      title, TextStyles::title, [](const QWidget* w) { return kitColors(w).labelPrimary; }, header);
  titleLabel->setObjectName(u"channel-info-name"_s);
  titleLabel->setMaxLines(2);
  titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  headerColumn->addWidget(titleLabel);
  const QString count =
      ChatChannelInfoStrings::of(this).chatChannelSubscribersCount(chat.subscriberCount.value_or(0));
  auto* countLabel = new KitLabel(
      count, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, header);
  countLabel->setObjectName(u"channel-info-count"_s);
  countLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  headerColumn->addWidget(countLabel);
  const QString description = chat.description.value_or(QString()).trimmed();
  if (!description.isEmpty()) {
    auto* text = new KitLabel(
        description, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelPrimary; }, header);
    text->setObjectName(u"channel-info-description"_s);
    text->setMaxLines(0);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    headerColumn->addSpacing(6);
    headerColumn->addWidget(text);
  }
  return header;
}

void ChannelInfoScreen::openInviteSheet() {
  foundation::ProviderContainer* c = &scope_.container();
  foundation::spawn(c->read(channelInfoControllerProvider(chatId_).notifier())->loadInvites(),
                    kChannelInfoArea);
  foundation::spawn(showChannelInviteSheet(this, c, chatId_), kChannelInfoArea);
}

QCoro::Task<> ChannelInfoScreen::openOverflowMenu() {
  const ChatChannelInfoStrings s = ChatChannelInfoStrings::of(this);
  QPointer<ChannelInfoScreen> self(this);
  auto opened =
      showChatActionSheet(this, QString(), {{s.channelInfoLeaveChannel(), u"channel-info-leave"_s, true}},
                          ChatGroupInfoStrings::of(this).chatInfoCancel(), u"channel-info-overflow-cancel"_s,
                          u"channel-info-overflow-menu"_s);
  const std::optional<int> choice = co_await opened;
  if (!self || choice != 0) co_return;
  if (self->scope_.read(channelInfoControllerProvider(self->chatId_)).isBusy) co_return;
  auto leaving = self->leave();
  co_await leaving;
}

QCoro::Task<> ChannelInfoScreen::leave() {
  const ChatChannelInfoStrings s = ChatChannelInfoStrings::of(this);
  const ChatGroupInfoStrings g = ChatGroupInfoStrings::of(this);
  QPointer<ChannelInfoScreen> self(this);
  foundation::ProviderContainer* container = &scope_.container();
  const qint64 chatId = chatId_;
  auto asked = confirmChatAction(this, s.channelInfoLeaveTitle(), s.channelInfoLeaveMessage(),
                                 g.groupInfoLeaveConfirm(), true);
  const bool confirmed = co_await asked;
  if (!confirmed || !self) co_return;
  const QPointer<AppOverlay> overlay = AppOverlay::of(self);
  std::shared_ptr<ChannelInfoController> controller =
      container->read(channelInfoControllerProvider(chatId).notifier());
  auto leaving = controller->leave();
  controller.reset();
  const ChannelActionOutcome outcome = co_await leaving;
  switch (outcome) {
    case ChannelActionOutcome::leftChannel:
      container->read(appRouterProvider)->go(u"/home"_s);
      break;
    case ChannelActionOutcome::lastOwner:
      showAppToastVia(overlay.data(), g.chatInfoLastOwner(), {.kind = FeedbackKind::error});
      break;
    case ChannelActionOutcome::success:
      break;
    case ChannelActionOutcome::failure:
      showAppToastVia(overlay.data(), g.chatInfoSomethingWrong(), {.kind = FeedbackKind::error});
      break;
  }
}

QCoro::Task<> ChannelInfoScreen::editDetails() {
  const ChannelInfoState state = scope_.read(channelInfoControllerProvider(chatId_));
  if (!state.conversation) co_return;
  const ChatChannelInfoStrings s = ChatChannelInfoStrings::of(this);
  const QString failed = ChatGroupInfoStrings::of(this).chatInfoSomethingWrong();
  QPointer<ChannelInfoScreen> self(this);
  foundation::ProviderContainer* container = &scope_.container();
  const qint64 chatId = chatId_;
  auto shown =
      showChatDetailsEditSheet(this, {.nameLabel = s.channelInfoNameField(),
                                      .keyPrefix = u"channel-info"_s,
                                      .name = state.conversation->name.value_or(QString()),
                                      .description = state.conversation->description.value_or(QString())});
  const std::optional<ChatDetailsEdit> edit = co_await shown;
  if (!edit || !self) co_return;
  const QPointer<AppOverlay> overlay = AppOverlay::of(self);
  std::shared_ptr<ChannelInfoController> controller =
      container->read(channelInfoControllerProvider(chatId).notifier());
  auto updating = controller->updateDetails(edit->name, edit->description);
  controller.reset();
  const ChannelActionOutcome outcome = co_await updating;
  if (outcome != ChannelActionOutcome::success) {
    showAppToastVia(overlay.data(), failed, {.kind = FeedbackKind::error});
  }
}

QCoro::Task<> ChannelInfoScreen::openPhotoSheet() {
  const ChannelInfoState state = scope_.read(channelInfoControllerProvider(chatId_));
  if (state.isAvatarBusy) co_return;
  const ChatChannelInfoStrings s = ChatChannelInfoStrings::of(this);
  const ChatGroupInfoStrings g = ChatGroupInfoStrings::of(this);
  QPointer<ChannelInfoScreen> self(this);
  foundation::ProviderContainer* container = &scope_.container();
  const qint64 chatId = chatId_;
  const bool hasPhoto = state.conversation && state.conversation->avatarUrl &&
                        !state.conversation->avatarUrl->trimmed().isEmpty();
  QList<ChatSheetAction> rows{{g.chatInfoChooseFromGallery(), u"channel-info-photo-gallery"_s, false}};
  if (hasPhoto) rows.append({g.chatInfoRemovePhoto(), u"channel-info-photo-remove"_s, true});
  auto opened = showChatActionSheet(this, s.channelInfoPhotoTitle(), rows, g.chatInfoCancel(),
                                    u"channel-info-photo-cancel"_s, u"channel-info-photo-sheet"_s);
  const std::optional<int> choice = co_await opened;
  if (!self || !choice || *choice < 0 || *choice >= rows.size()) co_return;
  const QPointer<AppOverlay> overlay = AppOverlay::of(self);
  std::shared_ptr<ChannelInfoController> controller =
      container->read(channelInfoControllerProvider(chatId).notifier());
  if (*choice == 0) {
    auto changing = controller->changeAvatar();
    controller.reset();
    const ChannelActionOutcome outcome = co_await changing;
    if (outcome == ChannelActionOutcome::failure) {
      showAppToastVia(overlay.data(), s.channelInfoPhotoUploadFailed(), {.kind = FeedbackKind::warning});
    }
    co_return;
  }
  auto removing = controller->removeAvatar();
  controller.reset();
  const ChannelActionOutcome outcome = co_await removing;
  if (outcome != ChannelActionOutcome::success) {
    showAppToastVia(overlay.data(), g.chatInfoSomethingWrong(), {.kind = FeedbackKind::error});
  }
}

}  // namespace halvoren
