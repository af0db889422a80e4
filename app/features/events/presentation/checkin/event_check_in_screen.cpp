#include "app/features/events/presentation/checkin/event_check_in_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/centred_message.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/events/application/checkin/check_in_cues.h"
#include "app/features/events/application/checkin/check_in_desk.h"
#include "app/features/events/application/checkin/event_check_in_context_provider.h"
#include "app/features/events/application/checkin/event_check_in_controller.h"
#include "app/features/events/application/events_providers.h"
#include "app/features/events/application/schedule_clock.h"
#include "app/features/events/data/checkin/event_check_in_scope_store.h"
#include "app/features/events/domain/events_exception.h"
#include "app/features/events/presentation/checkin/check_in_failure_card.h"
#include "app/features/events/presentation/checkin/check_in_glyphs.h"
#include "app/features/events/presentation/checkin/check_in_hold_and_swipe.h"
#include "app/features/events/presentation/checkin/check_in_manual_search.h"
#include "app/features/events/presentation/checkin/check_in_scope_picker.h"
#include "app/features/events/presentation/checkin/check_in_target_choice_card.h"
#include "app/features/events/presentation/checkin/check_in_texts.h"
#include "app/features/events/presentation/checkin/check_in_verdict_card.h"
#include "app/l10n/events_checkin_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kScreenArea = u"[CheckInScreen]"_s;
constexpr int kPanelMaxWidth = 560;

QCoro::Task<> checkInScreenBack(foundation::ProviderContainer* container, QPointer<QWidget> context,
                                qint64 eventId) {
  if (!context) co_return;
  co_await BackNavigation::popOrGo(*container, context, AppRoutes::eventPagePath(eventId));
}

// Whether the failure is a not-found of the event.
bool checkInContextNotFound(const foundation::AsyncValue<EventCheckInContext>& value) {
  if (!value.hasError()) return false;
  try {
    std::rethrow_exception(value.error());
  } catch (const EventsException& e) {
    return e.reason() == EventsErrorReason::notFound;
  } catch (...) {
    return false;
  }
}

// What the desk says it cannot do: the glyph above the text, keyed "event-checkin-message" (+ "-text").
CentredMessage* checkInMessage(char32_t icon, const QString& text, bool fillsArea, QWidget* parent) {
  auto* message = new CentredMessage({.key = u"event-checkin-message-text"_s,
                                      .body = text,
                                      .icon = icon,
                                      .iconSize = CheckInGlyphs::messageSize,
                                      .fillsArea = fillsArea},
                                     parent);
  message->setObjectName(u"event-checkin-message"_s);
  return message;
}

}  // namespace

EventCheckInScreen::EventCheckInScreen(foundation::ProviderContainer& container, qint64 eventId,
                                       QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      eventId_(eventId),
      context_(foundation::AsyncValue<EventCheckInContext>::loading()) {
  setObjectName(u"event-checkin"_s);
  const EventsCheckinStrings t = EventsCheckinStrings::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new HalvorenAppBar(this);
  bar_->topBar()->setTitle(t.checkInTitle());
  QPointer<EventCheckInScreen> self(this);
  bar_->topBar()->setOnBack([self] {
    if (self) self->back();
  });
  column->addWidget(bar_);
  host_ = new QWidget(this);
  column->addWidget(host_, 1);

  now_ = container.read(foundation::clockProvider)->now();
  scope_.watch(checkInCuesProvider, [](const std::shared_ptr<CheckInCues>& cues) {
    if (cues) foundation::spawn(cues->warmUp(), kScreenArea);
  });
  // The controller first, so that the desk drives the same one the panels and the search use.
  scope_.watch(eventCheckInControllerProvider(eventId_),
               [self](const std::optional<CheckInAttempt>& attempt) {
                 if (!self) return;
                 self->attempt_ = attempt;
                 if (self->desk_) self->desk_->onAttemptChanged(attempt);
                 self->scheduleRender();
               });
  desk_ = std::make_unique<CheckInDesk>(
      eventId_, container.read(foundation::clockProvider),
      scope_.read(eventCheckInControllerProvider(eventId_).notifier()),
      container.read(eventCheckInScopeStoreProvider), scope_.read(checkInCuesProvider),
      CheckInDeskHooks{.changed =
                           [self] {
                             if (self) self->scheduleRender();
                           },
                       .notABadge =
                           [self] {
                             if (self) showAppToast(self, EventsCheckinStrings::of(self).checkInNotABadge());
                           }});
  scope_.watch(eventCheckInContextProvider(eventId_),
               [self](const foundation::AsyncValue<EventCheckInContext>& v) {
                 if (!self) return;
                 self->context_ = v;
                 self->scheduleRender();
               });
  scope_.watch(eventScheduleProvider(eventId_), [self](const foundation::AsyncValue<EventSchedule>& v) {
    if (!self) return;
    if (const EventSchedule* schedule = v.valueOrNull()) self->schedule_ = *schedule;
  });
  scope_.watch(scheduleClockProvider, [self](const foundation::DateTime& now) {
    if (!self) return;
    self->now_ = now;
    if (self->picker_) self->picker_->setNow(now);
  });
  scope_.listen(appLifecycleProvider,
                [self](const std::optional<AppLifecycleState>&, const AppLifecycleState& next) {
                  if (self && self->desk_) self->desk_->setAppActive(next == AppLifecycleState::resumed);
                });
  foundation::spawn(desk_->restoreTargets(), kScreenArea);
  render();
}

EventCheckInScreen::~EventCheckInScreen() {
  // The desk's timers and hooks end before the widgets they touch.
  desk_.reset();
}

void EventCheckInScreen::scheduleRender() {
  if (renderQueued_) return;
  renderQueued_ = true;
  QPointer<EventCheckInScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->renderQueued_ = false;
    self->render();
  });
}

void EventCheckInScreen::render() {
  const EventsCheckinStrings t = EventsCheckinStrings::of(this);
  const EventCheckInContext* context = context_.valueOrNull();
  if (!context) {
    if (context_.hasError() && !context_.isLoading()) {
      showMessage(CheckInGlyphs::warningCircle,
                  checkInContextNotFound(context_) ? t.checkInNotFound() : t.checkInLoadFailed());
    } else {
      showLoading();
    }
  } else if (!context->canScan()) {
    showMessage(CheckInGlyphs::info, context->volunteer ? t.checkInNotAssigned() : t.checkInNotVolunteer());
  } else if (!desk_->targetsRestored()) {
    showLoading();
  } else if (std::optional<QList<EventCheckInTarget>> kept = desk_->staleTargetsCut(*context)) {
    showLoading();
    if (!dropQueued_) {
      dropQueued_ = true;
      QPointer<EventCheckInScreen> self(this);
      QTimer::singleShot(0, this, [self, kept = *kept] {
        if (!self) return;
        self->dropQueued_ = false;
        self->desk_->dropStaleTargets(kept);
      });
    }
  } else if (desk_->targets().isEmpty()) {
    const QList<EventCheckInTarget> available = CheckInDesk::availableTargets(*context);
    if (available.size() == 1) {
      showLoading();
      if (!autoChoiceQueued_) {
        autoChoiceQueued_ = true;
        QPointer<EventCheckInScreen> self(this);
        QTimer::singleShot(0, this, [self, available] {
          if (!self) return;
          self->autoChoiceQueued_ = false;
          self->desk_->selectTargets(available);
        });
      }
    } else {
      showPicker(*context);
    }
  } else {
    showDesk(*context);
  }
  renderOverlay();
  renderPanel();
  layoutLayers();
}

// In the bar, where no card or panel laid over the body can cover them: the search by name is the only way
// to check someone in on this client.
void EventCheckInScreen::showBarActions(bool canSwitch) {
  const EventsCheckinStrings t = EventsCheckinStrings::of(this);
  QPointer<EventCheckInScreen> self(this);
  auto* search = new AuthTopBarIconButton(CheckInGlyphs::magnifyingGlass, t.checkInSearchBySurname());
  search->setObjectName(u"event-checkin-manual-open"_s);
  search->setToolTip(t.checkInSearchBySurname());
  search->setOnTap([self] {
    if (self) self->desk_->openManual();
  });
  bar_->topBar()->setEndIconButton(search);
  AuthTopBarIconButton* change = nullptr;
  if (canSwitch) {
    change = new AuthTopBarIconButton(CheckInGlyphs::mapPin, t.checkInSwitchPost());
    change->setObjectName(u"event-checkin-scope-switch"_s);
    change->setToolTip(t.checkInSwitchPost());
    change->setOnTap([self] {
      if (self) self->desk_->openScopeSwitch();
    });
  }
  bar_->topBar()->setTrailing(change);
  barActions_ = true;
}

void EventCheckInScreen::hideBarActions() {
  if (!barActions_) return;
  barActions_ = false;
  // The bar lets each button go as the kit builds a part again: nameless at once, the keyboard on it homed.
  bar_->topBar()->setEndIconButton(nullptr);
  bar_->topBar()->setTrailing(nullptr);
}

void EventCheckInScreen::clearContent() {
  picker_ = nullptr;
  hideBarActions();
  // The content before stays, nameless, until the next one stands, so that the keyboard on it goes straight
  // to the new content's control of the same name (the picker's Start, a message's button).
  leavingContent_.reset();
  if (content_) leavingContent_.emplace({content_});
  content_ = nullptr;
}

void EventCheckInScreen::showContent() {
  RebuiltPart& rebuilt =
      leavingContent_ ? *leavingContent_ : leavingContent_.emplace(std::initializer_list<QWidget*>{});
  rebuilt.place(content_);
  rebuilt.handBack(content_);
  leavingContent_.reset();
}

void EventCheckInScreen::showLoading() {
  if (mode_ == Mode::loading) return;
  clearContent();
  mode_ = Mode::loading;
  content_ = new QWidget(host_);
  auto* column = new QVBoxLayout(content_);
  auto* spinner = new Spinner(content_);
  spinner->setObjectName(u"event-checkin-loading"_s);
  column->addWidget(spinner, 0, Qt::AlignCenter);
  showContent();
}

void EventCheckInScreen::showMessage(char32_t icon, const QString& text) {
  if (mode_ == Mode::message && modeKey_ == text) return;
  clearContent();
  mode_ = Mode::message;
  modeKey_ = text;
  content_ = checkInMessage(icon, text, /*fillsArea=*/true, host_);
  showContent();
}

void EventCheckInScreen::showPicker(const EventCheckInContext& context) {
  const QString key = context.toString();
  if (mode_ == Mode::picker && modeKey_ == key) return;
  clearContent();
  mode_ = Mode::picker;
  modeKey_ = key;
  QPointer<EventCheckInScreen> self(this);
  picker_ = new CheckInScopePicker({.context = context,
                                    .now = now_,
                                    .onConfirm =
                                        [self](QList<EventCheckInTarget> targets) {
                                          if (self) self->desk_->selectTargets(std::move(targets));
                                        }},
                                   host_);
  content_ = picker_;
  showContent();
}

void EventCheckInScreen::showDesk(const EventCheckInContext& context) {
  const EventsCheckinStrings t = EventsCheckinStrings::of(this);
  const bool canSwitch = CheckInDesk::availableTargets(context).size() > 1;
  const QString banner = checkInScopeBannerText(desk_->targets(), t);
  const QString key = banner + (canSwitch ? u"|switch"_s : u"|"_s);
  if (mode_ == Mode::desk && modeKey_ == key) return;
  clearContent();
  showBarActions(canSwitch);
  mode_ = Mode::desk;
  modeKey_ = key;
  content_ = new QWidget(host_);
  auto* column = new QVBoxLayout(content_);
  // Near the top: the attempt's card rises from the bottom and should leave the post and the note readable.
  column->setContentsMargins(24, 40, 24, 24);
  column->setSpacing(16);
  auto* post = new KitLabel(
      banner, TextStyles::calloutSemibold, [](const QWidget* w) { return kitColors(w).labelSecondary; },
      content_);
  post->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  post->setMaxLines(2);
  post->setObjectName(u"event-checkin-scope-banner"_s);
  column->addWidget(post);
  column->addWidget(
      checkInMessage(CheckInGlyphs::deviceMobile, t.checkInUseMobileApp(), /*fillsArea=*/false, content_));
  column->addStretch(1);
  showContent();
}

void EventCheckInScreen::renderOverlay() {
  const bool manual = desk_->manualOpen() && mode_ == Mode::desk;
  const bool change = desk_->switchOpen() && mode_ == Mode::desk;
  const QString want = manual ? u"event-checkin-manual"_s : change ? u"event-checkin-switch"_s : QString();
  const QString have = overlay_ ? overlay_->property("checkInOverlay").toString() : QString();
  if (want == have) return;
  if (overlay_) {
    overlay_->hide();
    overlay_->deleteLater();
    overlay_ = nullptr;
  }
  if (want.isEmpty()) return;
  QPointer<EventCheckInScreen> self(this);
  const QList<EventCheckInTarget>& targets = desk_->targets();
  if (manual) {
    const EventCheckInContext* context = context_.valueOrNull();
    overlay_ = new CheckInManualSearch(scope_.container(),
                                       {.eventId = eventId_,
                                        .posts = targets,
                                        .post = context ? desk_->manualPost(*context, now_) : std::nullopt,
                                        .onClose =
                                            [self] {
                                              if (self) self->desk_->closeManual();
                                            },
                                        .onCheckedIn =
                                            [self] {
                                              if (self) self->desk_->manualCheckedIn();
                                            },
                                        .onPostChosen =
                                            [self](const EventCheckInTarget& post) {
                                              if (self) self->desk_->chooseManualPost(post);
                                            }},
                                       host_);
  } else {
    const EventCheckInContext* context = context_.valueOrNull();
    overlay_ = new CheckInScopePicker({.context = context ? *context : EventCheckInContext{},
                                       .now = now_,
                                       .onConfirm =
                                           [self](QList<EventCheckInTarget> chosen) {
                                             if (self) self->desk_->switchTargets(std::move(chosen));
                                           },
                                       .onCancel =
                                           [self] {
                                             if (self) self->desk_->closeScopeSwitch();
                                           }},
                                      host_);
  }
  overlay_->setProperty("checkInOverlay", want);
  overlay_->show();
  overlay_->raise();
}

void EventCheckInScreen::renderPanel() {
  const bool show = attempt_ && mode_ == Mode::desk && !desk_->manualOpen() && !desk_->switchOpen();
  if (show == panelShown_ && (!show || panelOf_ == attempt_)) return;
  // The old card goes later (its own button may have led here); the keyboard on it goes to the new card's
  // control of the same name, or to its home when no card comes, before the old one hides.
  RebuiltPart rebuilt({panel_});
  panel_ = nullptr;
  panelShown_ = show;
  panelOf_ = attempt_;
  if (!show) return;
  const EventsCheckinStrings t = EventsCheckinStrings::of(this);
  QPointer<EventCheckInScreen> self(this);
  const auto resume = [self] {
    if (self) self->desk_->resume();
  };
  const CheckInAttempt& attempt = *attempt_;
  if (std::holds_alternative<CheckInPending>(attempt)) {
    auto* strip = new CheckInCardSurface(host_);
    strip->setObjectName(u"event-checkin-attempt-pending"_s);
    auto* column = new QVBoxLayout(strip);
    column->setContentsMargins(0, 24, 0, 24);
    column->addWidget(new Spinner(strip), 0, Qt::AlignCenter);
    panel_ = strip;
  } else if (const auto* verdict = std::get_if<CheckInVerdictReceived>(&attempt)) {
    panel_ = buildVerdictPanel(verdict->result);
  } else if (const auto* revoked = std::get_if<CheckInRevoked>(&attempt)) {
    panel_ = new CheckInRevokedCard(revoked->displayName, resume, host_);
  } else if (const auto* failed = std::get_if<CheckInFailed>(&attempt)) {
    std::optional<std::chrono::milliseconds> wait;
    if (failed->retryAfter) wait = std::chrono::duration_cast<std::chrono::milliseconds>(*failed->retryAfter);
    panel_ = new CheckInFailureCard(checkInFailureText(*failed, t), resume, wait,
                                    scope_.read(foundation::clockProvider), host_);
  }
  if (panel_) {
    rebuilt.place(panel_);
    panel_->raise();
    rebuilt.handBack(panel_);
  }
}

// The verdict on a scan: the choice of what to check in to, or the verdict's card (register, revoke, continue)
// that a hold keeps and a swipe dismisses.
QWidget* EventCheckInScreen::buildVerdictPanel(const EventCheckInResult& result) {
  const EventsCheckinStrings t = EventsCheckinStrings::of(this);
  QPointer<EventCheckInScreen> self(this);
  const auto resume = [self] {
    if (self) self->desk_->resume();
  };
  if (result.needsTargetChoice()) {
    return new CheckInTargetChoiceCard(
        {.result = result,
         .deskLabel = t.checkInDeskLabel(),
         .onConfirm =
             [self, result](const EventCheckInTargetChoice& choice) {
               if (self) self->desk_->confirmTarget(result, choice.target());
             },
         .onSkip = resume,
         .eventTitle = schedule_ ? std::optional<QString>(schedule_->event.title) : std::nullopt},
        host_);
  } else {
    CheckInVerdictCardArgs args{
        .result = result,
        .details = resolveCheckInCardDetails(t.checkInDeskLabel(), desk_->singleSessionTitle(), result,
                                             schedule_ ? &*schedule_ : nullptr),
        .onContinue = resume};
    if (result.isNotRegistered() && result.sessionId) {
      args.onRegister = [self, result] {
        if (self) self->desk_->registerAndCheckIn(result);
      };
    }
    if (CheckInDesk::canRevoke(result)) {
      args.onRevoke = [self, result] {
        if (self) self->desk_->revoke(result);
      };
    }
    auto* card = new CheckInVerdictCard(std::move(args), host_);
    auto* wrapper = new CheckInHoldAndSwipe({.onHold =
                                                 [self] {
                                                   if (self) self->desk_->holdVerdict();
                                                 },
                                             .onRelease =
                                                 [self] {
                                                   if (self) self->desk_->armVerdictDwell();
                                                 },
                                             .onDismiss = resume},
                                            card, host_);
    wrapper->setObjectName(u"verdict-"_s + QString::number(result.participantId) + u'-' + result.verdict);
    return wrapper;
  }
}

void EventCheckInScreen::layoutLayers() {
  const QRect area = host_->rect();
  if (content_) content_->setGeometry(area);
  if (overlay_) {
    overlay_->setGeometry(area);
    overlay_->raise();
  }
  if (panel_) {
    const int width = std::min(area.width(), kPanelMaxWidth);
    panel_->setFixedWidth(width);
    const int height = std::min(
        panel_->heightForWidth(width) > 0 ? panel_->heightForWidth(width) : panel_->sizeHint().height(),
        area.height());
    panel_->setGeometry(area.left() + (area.width() - width) / 2, area.bottom() + 1 - height, width, height);
    panel_->raise();
  }
}

void EventCheckInScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutLayers();
  QPointer<EventCheckInScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->layoutLayers();
  });
}

void EventCheckInScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

void EventCheckInScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    bar_->topBar()->setTitle(EventsCheckinStrings::of(this).checkInTitle());
    // The picker and the open search or post switch put their own words in the new language, keeping what
    // was ticked and typed; the rest is built again.
    if (mode_ != Mode::picker) mode_ = Mode::none;
    panelShown_ = false;
    scheduleRender();
  }
}

void EventCheckInScreen::back() {
  foundation::spawn(checkInScreenBack(&scope_.container(), QPointer<QWidget>(this), eventId_), kScreenArea);
}

}  // namespace halvoren
