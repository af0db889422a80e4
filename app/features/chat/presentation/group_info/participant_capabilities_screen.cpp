#include "app/features/chat/presentation/group_info/participant_capabilities_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/chat/domain/chat_capabilities.h"
#include "app/features/chat/presentation/group_info/chat_info_widgets.h"
#include "app/l10n/chat_group_info_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kCapabilitiesArea = u"[ParticipantCapabilities]"_s;

}  // namespace

QString capabilityLabel(const QString& capability, const ChatGroupInfoStrings& s) {
  if (capability == ChatCapability::sendMessage) return s.capabilitySendMessage();
  if (capability == ChatCapability::sendMedia) return s.capabilitySendMedia();
  if (capability == ChatCapability::react) return s.capabilityReact();
  if (capability == ChatCapability::createPoll) return s.capabilityCreatePoll();
  if (capability == ChatCapability::manageParticipants) return s.capabilityManageParticipants();
  if (capability == ChatCapability::pinMessage) return s.capabilityPinMessage();
  if (capability == ChatCapability::manageInfo) return s.capabilityManageInfo();
  return capability;
}

ParticipantCapabilitiesScreen::ParticipantCapabilitiesScreen(foundation::ProviderContainer& container,
                                                             qint64 chatId, qint64 userId, QWidget* parent)
    : QWidget(parent), scope_(container, this), key_{chatId, userId} {
  setObjectName(u"participant-capabilities"_s);
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  QPointer<ParticipantCapabilitiesScreen> self(this);

  auto* appBar = new HalvorenAppBar(this);
  bar_ = appBar->topBar();
  bar_->setTitle(s.capabilitiesTitle());
  bar_->setOnBack([self, chatId] {
    if (self) {
      foundation::spawn(BackNavigation::popOrGo(self->scope_.container(), self, AppRoutes::chatPath(chatId)),
                        kCapabilitiesArea);
    }
  });

  stack_ = new QStackedWidget(this);
  loading_ = infoSpinner(u"capabilities-loading"_s, stack_);
  error_ = infoMessage(
      s.capabilitiesLoadFailed(), u"capabilities-error"_s, s.chatInfoRetry(),
      [self] {
        if (self) {
          const ParticipantKey key = self->key_;
          foundation::spawn(
              self->scope_.read(participantCapabilitiesControllerProvider(key).notifier())->refresh(),
              kCapabilitiesArea);
        }
      },
      stack_);
  list_ = makeTransparentScrollArea(stack_);
  stack_->addWidget(loading_);
  stack_->addWidget(error_);
  stack_->addWidget(list_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar);
  layout->addWidget(stack_, 1);

  scope_.watch(participantCapabilitiesControllerProvider(key_),
               [self](const ParticipantCapabilitiesState& state) {
                 if (self) self->render(state);
               });
}

void ParticipantCapabilitiesScreen::render(const ParticipantCapabilitiesState& state) {
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  bar_->setTitle(state.participant ? state.participant->displayName() : s.capabilitiesTitle());
  if (!state.participant) {
    stack_->setCurrentWidget(state.isLoading ? loading_ : error_);
    return;
  }
  renderList(state);
  stack_->setCurrentWidget(list_);
}

void ParticipantCapabilitiesScreen::renderList(const ParticipantCapabilitiesState& state) {
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  const bool owner = state.participant->role == GroupRole::owner;
  const bool editable = !owner && !state.isBusy;
  QPointer<ParticipantCapabilitiesScreen> self(this);

  const int scroll = list_->verticalScrollBar() ? list_->verticalScrollBar()->value() : 0;
  const ScrollPage body = makeScrollColumn({.maxWidth = 640, .margins = {16, 12, 16, 24}, .spacing = 8});
  QWidget* inner = body.column;
  QVBoxLayout* innerColumn = body.layout;
  innerColumn->addWidget(
      infoCaption(owner ? s.capabilitiesOwnerCaption() : s.capabilitiesMemberCaption(), inner, true));
  QList<QWidget*> rows;
  for (const QString& capability : ChatCapability::all) {
    auto* row = new HalvorenFormRow(capabilityLabel(capability, s), inner);
    row->setObjectName(u"capability-"_s + capability);
    auto* toggle = new HalvorenSwitch(HalvorenSwitch::Size::compact, row);
    toggle->setObjectName(u"capability-"_s + capability + u"-switch"_s);
    toggle->setAccessibleName(capabilityLabel(capability, s));
    toggle->setOn(state.working.contains(capability));
    if (editable) {
      // The row takes taps too: a row without an action is disabled, and so would be its switch.
      const auto flip = [self, capability] {
        if (self) foundation::spawn(self->toggle(capability), kCapabilitiesArea);
      };
      toggle->setOnChanged([flip](bool) { flip(); });
      row->setOnTap(flip);
    } else {
      toggle->setEnabled(false);
    }
    row->setValueWidget(toggle);
    rows.append(row);
  }
  innerColumn->addWidget(new HalvorenFormCard(rows, inner));
  if (state.participant->capabilityOverride && !owner) {
    innerColumn->addSpacing(8);
    auto* resetRow = new HalvorenFormRow(s.capabilitiesReset(), inner);
    resetRow->setObjectName(u"capabilities-reset"_s);
    if (!state.isBusy) {
      resetRow->setOnTap([self] {
        if (self) foundation::spawn(self->reset(), kCapabilitiesArea);
      });
    }
    innerColumn->addWidget(new HalvorenFormCard({resetRow}, inner));
  }
  innerColumn->addStretch(1);
  // A switch flipped by keyboard builds the list again from inside its handler: the keyboard stays on it.
  replaceScrollPage(list_, body.page);
  if (list_->verticalScrollBar()) list_->verticalScrollBar()->setValue(scroll);
}

QCoro::Task<> ParticipantCapabilitiesScreen::toggle(QString capability) {
  const QPointer<AppOverlay> overlay = AppOverlay::of(this);
  const QString failed = ChatGroupInfoStrings::of(this).capabilitiesChangeFailed();
  auto running = scope_.read(participantCapabilitiesControllerProvider(key_).notifier())->toggle(capability);
  const bool saved = co_await running;
  if (!saved) showAppToastVia(overlay.data(), failed, {.kind = FeedbackKind::error});
}

QCoro::Task<> ParticipantCapabilitiesScreen::reset() {
  const QPointer<AppOverlay> overlay = AppOverlay::of(this);
  const QString failed = ChatGroupInfoStrings::of(this).capabilitiesChangeFailed();
  auto running = scope_.read(participantCapabilitiesControllerProvider(key_).notifier())->resetToDefault();
  const bool saved = co_await running;
  if (!saved) showAppToastVia(overlay.data(), failed, {.kind = FeedbackKind::error});
}

void ParticipantCapabilitiesScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
