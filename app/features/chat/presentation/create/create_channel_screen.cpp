#include "app/features/chat/presentation/create/create_channel_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/chat/application/manage/create_channel_controller.h"
#include "app/features/chat/presentation/create/create_chat_avatar_sheet.h"
#include "app/features/chat/presentation/create/create_chat_form_header.h"
#include "app/features/chat/presentation/create/create_chat_option_row.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"
#include "app/l10n/chat_create_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kCreateChannelArea = u"[CreateChannel]"_s;
constexpr int kCreateChannelColumn = 480;

}  // namespace

CreateChannelScreen::CreateChannelScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"create-channel-screen"_s);
  const ChatCreateStrings s = ChatCreateStrings::of(this);
  QPointer<CreateChannelScreen> self(this);

  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.createChannelTitle());
  bar->topBar()->setOnBack([self] {
    if (self)
      foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kCreateChannelArea);
  });
  check_ = new AuthTopBarCheckButton(s.createChatCreate());
  check_->setObjectName(u"create-channel-submit"_s);
  bar->topBar()->setTrailing(check_);

  const ScrollPage page = makeScrollPage(this, {.maxWidth = kCreateChannelColumn, .spacing = 0});
  QScrollArea* scroll = page.area;
  QWidget* column = page.column;
  QVBoxLayout* body = page.layout;

  header_ = new CreateChatFormHeader(u"create-channel"_s, s.createChannelName(), column);
  body->addWidget(header_);
  body->addSpacing(16);
  auto* caption = new KitLabel(
      s.createChannelWhoCanSubscribe().toUpper(), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, column);
  auto* captionRow = new QHBoxLayout;
  captionRow->setContentsMargins(16, 0, 16, 6);
  captionRow->addWidget(caption);
  body->addLayout(captionRow);
  auto* notice =
      new CreateChatOptionRow(s.createChannelByInvite(), s.createChannelByInviteSubtitle(), column);
  notice->setObjectName(u"create-channel-visibility-notice"_s);
  body->addWidget(new HalvorenFormCard({notice}, column));
  body->addSpacing(16);
  auto* commentsRow =
      new CreateChatOptionRow(s.createChannelComments(), s.createChannelCommentsSubtitle(), column);
  commentsRow->setObjectName(u"create-channel-comments"_s);
  comments_ = new HalvorenSwitch(HalvorenSwitch::Size::compact);
  comments_->setObjectName(u"create-channel-comments-switch"_s);
  comments_->setAccessibleName(s.createChannelComments());
  commentsRow->setTrailing(comments_);
  body->addWidget(new HalvorenFormCard({commentsRow}, column));
  body->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(scroll, 1);

  header_->setOnNameChanged([self](const QString& text) {
    if (self) self->scope_.read(createChannelControllerProvider.notifier())->onNameChanged(text);
  });
  header_->setOnDescriptionChanged([self](const QString& text) {
    if (self) self->scope_.read(createChannelControllerProvider.notifier())->onDescriptionChanged(text);
  });
  comments_->setOnChanged([self](bool on) {
    if (self) self->scope_.read(createChannelControllerProvider.notifier())->onCommentsEnabledChanged(on);
  });
  scope_.watch(createChannelControllerProvider, [self](const CreateChannelState& state) {
    if (self) self->render(state);
  });
  state_ = scope_.read(createChannelControllerProvider);
  header_->fill(state_.name, state_.description);
  render(state_);
}

CreateChannelScreen::~CreateChannelScreen() { lifetime_.end(); }

bool CreateChannelScreen::canCreate(const CreateChannelState& state) {
  return !state.isSubmitting && !state.name.trimmed().isEmpty() &&
         state.avatarStatus != GroupAvatarStatus::uploading;
}

void CreateChannelScreen::render(const CreateChannelState& state) {
  state_ = state;
  QPointer<CreateChannelScreen> self(this);
  header_->showState(state, state.name, state.nameError, state.inlineError);
  header_->setOnAvatarTap(state.avatarStatus == GroupAvatarStatus::uploading
                              ? std::function<void()>()
                              : std::function<void()>([self] {
                                  if (self) foundation::spawn(self->openPhotoSheet(), kCreateChannelArea);
                                }));
  comments_->setOn(state.commentsEnabled);
  check_->setOnTap(canCreate(state) ? std::function<void()>([self] {
    if (self) foundation::spawn(self->submit(), kCreateChannelArea);
  })
                                    : std::function<void()>());
}

QCoro::Task<> CreateChannelScreen::openPhotoSheet() {
  auto alive = lifetime_.token();
  if (state_.avatarStatus == GroupAvatarStatus::uploading) co_return;
  const ChatCreateStrings s = ChatCreateStrings::of(this);
  const std::optional<CreateChatPhotoAction> action = co_await showCreateChatAvatarSheet(
      this, s.createChannelPhoto(), state_.pickedAvatarPreview.has_value());
  if (!alive || !action) co_return;
  auto form = scope_.read(createChannelControllerProvider.notifier());
  if (*action == CreateChatPhotoAction::remove) {
    form->clearAvatar();
  } else {
    co_await form->pickAvatar();
  }
}

QCoro::Task<> CreateChannelScreen::submit() {
  if (!canCreate(state_)) co_return;
  auto alive = lifetime_.token();
  const ChatCreateStrings s = ChatCreateStrings::of(this);
  AppOverlay* overlay = AppOverlay::of(this);
  QPointer<AppOverlay> guardedOverlay(overlay);
  foundation::ProviderContainer* container = &scope_.container();
  auto form = scope_.read(createChannelControllerProvider.notifier());
  auto submitting = form->submit(s.createChannelFailed(), s.createChannelForbidden(),
                                 s.createChannelNameRequired(), s.createChannelNoWorkspace());
  const CreateChannelResult result = co_await submitting;
  if (!alive || result.outcome != CreateChannelOutcome::success || !result.chatId) co_return;
  if (result.avatarFailed && guardedOverlay) {
    showAppToastVia(guardedOverlay, s.createChannelPhotoFailed(), {.kind = FeedbackKind::warning});
  }
  ChatArgs args;
  args.chatId = *result.chatId;
  args.isChannel = true;
  co_await openChatThread(container, this, std::move(args), ChatOpenMode::replace);
}

void CreateChannelScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
