#include "app/features/chat/presentation/group_info/group_info_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/glass/glass_action_tile.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/ui/toolbars/top_bar_text_pill.h"
#include "app/features/chat/application/manage/group_info_controller.h"
#include "app/features/chat/domain/chat_capabilities.h"
#include "app/features/chat/domain/chat_rows.h"
#include "app/features/chat/presentation/content_tabs/chat_content_tab_views.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/group_info/chat_info_avatar.h"
#include "app/features/chat/presentation/group_info/chat_info_tab_openers.h"
#include "app/features/chat/presentation/group_info/chat_info_widgets.h"
#include "app/features/chat/presentation/group_info/group_info_actions.h"
#include "app/features/chat/presentation/group_info/group_participant_row.h"
#include "app/features/chat/presentation/group_info/invite_link_sheet.h"
#include "app/l10n/chat_group_info_strings.h"
#include "app/l10n/chat_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kGroupInfoArea = u"[GroupInfo]"_s;
constexpr char32_t kGroupMoreGlyph = 0xE1FE;    // dots-three
constexpr char32_t kGroupAddGlyph = 0xE4D0;     // user-plus
constexpr char32_t kGroupInviteGlyph = 0xE2E2;  // link
constexpr char32_t kGroupSoundGlyph = 0xE0CE;   // bell
constexpr char32_t kGroupMutedGlyph = 0xE0D4;   // bell-slash
constexpr char32_t kGroupPeopleGlyph = 0xE68E;  // users-three

QCoro::Task<> setGroupMutedFromTile(ChatListViewOps ops, QPointer<QWidget> context, qint64 chatId,
                                    bool muted) {
  const QPointer<AppOverlay> overlay = AppOverlay::of(context);
  const QString failed = ChatGroupInfoStrings::of(context).groupInfoMuteFailed();
  ChatMembershipOutcome outcome = ChatMembershipOutcome::failure;
  try {
    auto running = ops.setMuted(chatId, muted);
    outcome = co_await running;
  } catch (const std::exception&) {
    outcome = ChatMembershipOutcome::failure;
  }
  if (outcome != ChatMembershipOutcome::success) {
    showAppToastVia(overlay.data(), failed, {.kind = FeedbackKind::error});
  }
}

}  // namespace

namespace {

ChatInfoFrameOptions groupFrameOptions() {
  return {.keyPrefix = u"group-info"_s,
          .texts =
              [](const QWidget* frame) {
                const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(frame);
                return ChatInfoFrameTexts{s.groupInfoTitle(),
                                          s.groupInfoLoadFailed(),
                                          {{.label = s.groupInfoTabParticipants(),
                                            .icon = kGroupPeopleGlyph,
                                            .key = u"group-info-tab-participants"_s}}};
              },
          .errorKey = u"group-info-load-error"_s,
          .area = kGroupInfoArea,
          .scrollableTabs = true,
          .leadingPane = true};
}

}  // namespace

GroupInfoScreen::GroupInfoScreen(foundation::ProviderContainer& container, qint64 chatId, QWidget* parent)
    : ChatInfoFrame(container, chatId, groupFrameOptions(), parent) {
  QPointer<GroupInfoScreen> self(this);
  const auto renderOnChange = [self](const auto&) {
    if (self) self->render();
  };
  scope_.watch(groupInfoControllerProvider(chatId_), renderOnChange);
  scope_.watch(chatListViewRowsProvider, renderOnChange);
}

GroupInfoContext GroupInfoScreen::actionContext() { return {&scope_.container(), chatId_, this}; }

bool GroupInfoScreen::isMuted() const {
  const foundation::AsyncValue<ChatRows> rows = scope_.read(chatListViewRowsProvider);
  if (const auto* list = rows.valueOrNull()) {
    for (const ChatListItem& row : *list) {
      if (row.id == chatId_) return row.muted();
    }
  }
  return false;
}

void GroupInfoScreen::toggleMuted() {
  foundation::spawn(setGroupMutedFromTile(scope_.read(chatListViewOpsProvider), this, chatId_, !isMuted()),
                    kGroupInfoArea);
}

void GroupInfoScreen::retryLoad() {
  auto controller = scope_.container().read(groupInfoControllerProvider(chatId_).notifier());
  foundation::spawn(controller->refresh(), kGroupInfoArea);
}

void GroupInfoScreen::render() {
  const GroupInfoState state = scope_.read(groupInfoControllerProvider(chatId_));
  renderBar(state);
  if (!state.conversation) {
    state.loadError && !state.isLoading ? showError() : showLoading();
    return;
  }
  // Rebuild what the state drives (header, tiles and settings; the participants); the tab views keep their
  // own state.
  auto* fresh = new QWidget(page());
  auto* column = new QVBoxLayout(fresh);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(buildHeader(state, fresh));
  column->addWidget(buildTiles(state, fresh));
  if (state.canManageInfo() && state.isGroup()) column->addWidget(buildSettings(state, fresh));
  replaceDynamic(fresh);
  replaceLeadingPane(buildParticipants(state, page()));
  const std::optional<GroupRole> role = state.myRole();
  QHash<qint64, QString> names;
  for (const ChatParticipantInfo& p : state.conversation->participants) names.insert(p.id, p.displayName());
  ensureTabViews(role == GroupRole::owner || role == GroupRole::admin, names);
  showPage();
}

void GroupInfoScreen::renderBar(const GroupInfoState& state) {
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  const QString name =
      state.conversation ? state.conversation->name.value_or(QString()).trimmed() : QString();
  bar_->setTitle(name.isEmpty() ? s.groupInfoTitle() : name);
  if (!state.conversation) {
    bar_->setSubtitle(std::nullopt);
    bar_->setTrailing(nullptr);
    return;
  }
  bar_->setSubtitle(
      ChatStrings::of(this).chatGroupParticipantsCount(state.conversation->participants.size()));
  const bool canDelete = state.isOwner() && !state.conversation->orgOwned;
  const bool showOverflow = !state.conversation->taskId || canDelete;
  if (!state.canManageInfo() && !showOverflow) {
    bar_->setTrailing(nullptr);
    return;
  }
  QPointer<GroupInfoScreen> self(this);
  auto* end = new QWidget(bar_);
  auto* row = new QHBoxLayout(end);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  if (state.canManageInfo()) {
    auto* edit = new TopBarTextPill(s.chatInfoEdit(), end);
    edit->setObjectName(u"group-info-edit"_s);
    edit->setOnTap([self] {
      if (self) foundation::spawn(editGroupDetails(self->actionContext()), kGroupInfoArea);
    });
    row->addWidget(edit);
  }
  if (showOverflow) {
    auto* more = new GlassIconButton(kGroupMoreGlyph, s.chatInfoMore(), end);
    more->setObjectName(u"group-info-overflow"_s);
    more->setToolTip(s.chatInfoMore());
    more->setOnTap([self] {
      if (self) {
        foundation::spawn(openGroupOverflowMenu(self->actionContext()), kGroupInfoArea);
      }
    });
    row->addWidget(more);
  }
  bar_->setTrailing(end);
}

QWidget* GroupInfoScreen::buildHeader(const GroupInfoState& state, QWidget* parent) {
  const ChatConversation& chat = *state.conversation;
  QPointer<GroupInfoScreen> self(this);
  auto* header = new QWidget(parent);
  auto* column = new QVBoxLayout(header);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(12);
  auto* avatar = new ChatInfoAvatar(chat.name.value_or(QString()), chat.id, chat.avatarUrl,
                                    u"group-info-avatar-busy"_s, header);
  avatar->setObjectName(u"group-info-avatar"_s);
  avatar->setBusy(state.isAvatarBusy);
  if (state.canManageInfo()) {
    avatar->setOnTap([self] {
      if (self) foundation::spawn(openGroupPhotoSheet(self->actionContext()), kGroupInfoArea);
    });
  }
  column->addWidget(avatar, 0, Qt::AlignHCenter);
  const QString description = chat.description.value_or(QString()).trimmed();
  if (!description.isEmpty()) {
    auto* text = new KitLabel(
        description, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; },
        header);
    text->setObjectName(u"group-info-description"_s);
    text->setMaxLines(0);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(text);
  }
  return header;
}

QWidget* GroupInfoScreen::buildTiles(const GroupInfoState& state, QWidget* parent) {
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  QPointer<GroupInfoScreen> self(this);
  auto* tiles = new QWidget(parent);
  auto* row = new QHBoxLayout(tiles);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  auto* add = new GlassActionTile(kGroupAddGlyph, s.groupInfoAdd(), tiles);
  add->setObjectName(u"group-info-add-participants"_s);
  if (state.canManageParticipants()) {
    add->setOnTap([self] {
      if (self) {
        foundation::spawn(
            adaptivePush(self->scope_.container(), self, AppRoutes::addParticipantsPath(self->chatId_)),
            kGroupInfoArea);
      }
    });
  }
  auto* invite = new GlassActionTile(kGroupInviteGlyph, s.groupInfoInvite(), tiles);
  invite->setObjectName(u"group-info-invite-link"_s);
  if (state.canInvite()) {
    invite->setOnTap([self] {
      if (!self) return;
      foundation::ProviderContainer* c = &self->scope_.container();
      foundation::spawn(c->read(groupInfoControllerProvider(self->chatId_).notifier())->loadInvites(),
                        kGroupInfoArea);
      foundation::spawn(showGroupInviteSheet(self, c, self->chatId_), kGroupInfoArea);
    });
  }
  auto* sound =
      new GlassActionTile(isMuted() ? kGroupMutedGlyph : kGroupSoundGlyph, s.groupInfoSound(), tiles);
  sound->setObjectName(u"group-info-mute"_s);
  sound->setAccessibleDescription(isMuted() ? u"muted"_s : u"not muted"_s);
  sound->setOnTap([self] {
    if (self) self->toggleMuted();
  });
  for (QWidget* tile :
       {static_cast<QWidget*>(add), static_cast<QWidget*>(invite), static_cast<QWidget*>(sound)}) {
    tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->addWidget(tile, 1);
  }
  return tiles;
}

QWidget* GroupInfoScreen::buildSettings(const GroupInfoState& state, QWidget* parent) {
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  QPointer<GroupInfoScreen> self(this);
  auto* history = new HalvorenFormRow(s.groupInfoHistory(), parent);
  history->setObjectName(u"group-info-history-visibility"_s);
  history->setValue(state.conversation->historyVisibleToNewMembers ? s.groupInfoHistoryVisibleValue()
                                                                   : s.groupInfoHistoryHiddenValue());
  history->setChevron(true);
  history->setOnTap([self] {
    if (self) {
      foundation::spawn(editGroupHistoryVisibility(self->actionContext()), kGroupInfoArea);
    }
  });
  const bool canPin = state.conversation->membersCanPin();
  auto* pin = new HalvorenFormRow(s.groupInfoMembersCanPin(), parent);
  pin->setObjectName(u"group-info-members-can-pin"_s);
  auto* toggle = new HalvorenSwitch(HalvorenSwitch::Size::compact, pin);
  toggle->setObjectName(u"group-info-members-can-pin-switch"_s);
  toggle->setAccessibleName(s.groupInfoMembersCanPin());
  toggle->setOn(canPin);
  const auto flip = [self, canPin] {
    if (self) {
      foundation::spawn(setGroupMembersCanPin(self->actionContext(), !canPin), kGroupInfoArea);
    }
  };
  toggle->setOnChanged([flip](bool) { flip(); });
  pin->setOnTap(flip);
  pin->setValueWidget(toggle);
  return new HalvorenFormCard({history, pin}, parent);
}

QWidget* GroupInfoScreen::buildParticipants(const GroupInfoState& state, QWidget* parent) {
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  QPointer<GroupInfoScreen> self(this);
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(infoCaption(s.groupInfoTabParticipants(), box, true));
  const bool manages = state.canManageParticipants() || state.canManageRoles();
  QList<QWidget*> rows;
  for (const ChatParticipantInfo& p : state.sortedParticipants()) {
    std::function<void()> onTap;
    if (!state.currentUserId || p.id != *state.currentUserId) {
      if (manages) {
        onTap = [self, p] {
          if (self) foundation::spawn(openParticipantActions(self->actionContext(), p), kGroupInfoArea);
        };
      } else {
        onTap = [self, p] {
          if (self) openParticipantProfile(self->actionContext(), p);
        };
      }
    }
    const bool badge = p.role == GroupRole::owner || p.role == GroupRole::admin;
    auto* row = new GroupParticipantRow(p, chatRoleLabel(p.role, s), badge, std::move(onTap), false, box);
    row->setObjectName(u"group-participant-"_s + QString::number(p.id));
    rows.append(row);
  }
  auto* card = new HalvorenFormCard(rows, box);
  card->setDividerIndent(66, 16);
  column->addWidget(card);
  return box;
}

}  // namespace halvoren
