#include "app/features/calendar/presentation/detail/event_detail_delete.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/calendar/application/calendar_invalidation.h"
#include "app/features/calendar/application/calendar_providers.h"
#include "app/features/calendar/data/calendar_repository.h"
#include "app/features/calendar/domain/calendar_exception.h"
#include "app/features/calendar/domain/event_delete_scope.h"
#include "app/features/calendar/presentation/detail/event_detail_pieces.h"
#include "app/features/calendar/presentation/widgets/calendar_glyphs.h"
#include "app/l10n/calendar_detail_strings.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kCalendarLocation = u"/calendar"_s;

using event_detail::GlyphView;
using event_detail::label;
using event_detail::secondaryText;

QCoro::Task<> runDelete(EventDetailContext context, std::optional<foundation::DateTime> recurrenceId,
                        EventDeleteScope scope) {
  // The toasts go to the window's overlay, taken now: the screen may be gone when the request ends.
  QPointer<AppOverlay> overlay(AppOverlay::of(context.screen));
  const CalendarDetailStrings s = CalendarDetailStrings::of(context.screen);
  const QString fallback = s.calendarDetailDeleteFailed();
  const QString done = scope == EventDeleteScope::thisAndFuture ? s.calendarDetailDeletedThisAndFuture()
                                                                : s.calendarDetailDeleted();
  std::shared_ptr<CalendarRepository> repository = context.container->read(calendarRepositoryProvider);
  std::optional<QString> failure;
  try {
    auto request = repository->deleteEvent(context.eventId, recurrenceId, scope);
    co_await request;
  } catch (const CalendarException& e) {
    const QString message = e.message().value_or(QString()).trimmed();
    failure = message.isEmpty() ? fallback : message;
  }
  if (failure) {
    showAppToastVia(overlay, *failure, {.kind = FeedbackKind::error});
    co_return;
  }
  invalidateCalendarsAfterEventChange(*context.container, {context.eventId});
  showAppToastVia(overlay, done, {.kind = FeedbackKind::success});
  auto away = leaveEventDetail(context);
  co_await away;
}

}  // namespace

QCoro::Task<> leaveEventDetail(EventDetailContext context) {
  if (!context.screen) co_return;
  if (context.onClose) {
    context.onClose();
    co_return;
  }
  auto back = BackNavigation::popOrGo(*context.container, context.screen, kCalendarLocation);
  co_await back;
}

QCoro::Task<> confirmAndDeleteEvent(EventDetailContext context) {
  if (!context.screen) co_return;
  const CalendarDetailStrings s = CalendarDetailStrings::of(context.screen);
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions options{.chipIcon = CalendarGlyphs::warning,
                                .chipColor = kitColors(context.screen).red,
                                .chipForeground = kitColors(context.screen).onColor,
                                .onPrimary =
                                    [confirmed](QWidget* dialog) {
                                      *confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = s.calendarDetailCancel(),
                                .primaryKey = u"event-delete-confirm"_s};
  auto dialog =
      showHalvorenDialog(context.screen, CalendarGlyphs::trash, s.calendarDetailConfirmTitle(),
                         s.calendarDetailConfirmMessage(), s.calendarDetailConfirmDelete(), options);
  co_await dialog;
  if (!*confirmed || !context.screen) co_return;
  auto deleting = runDelete(context, std::nullopt, EventDeleteScope::series);
  co_await deleting;
}

QCoro::Task<> pickScopeAndDeleteEvent(EventDetailContext context,
                                      std::optional<foundation::DateTime> recurrenceId) {
  if (!context.screen) co_return;
  const CalendarDetailStrings s = CalendarDetailStrings::of(context.screen);
  const QString onlyThis = s.calendarDetailScopeOnlyThis();
  const QString thisAndFuture = s.calendarDetailScopeThisAndFuture();
  const QString note = s.calendarDetailScopeNote();
  SheetContentBuilder content = [onlyThis, thisAndFuture, note](QWidget* sheet) -> QWidget* {
    auto* body = new QWidget(sheet);
    body->setObjectName(u"event-delete-scope-sheet"_s);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 4, 16, 24);
    column->setSpacing(12);
    const auto red = [](const QWidget* w) { return kitColors(w).red; };
    QPointer<QWidget> guarded(body);
    auto* only = new HalvorenFormRow();
    only->setObjectName(u"event-delete-only-this"_s);
    only->setLeading(new GlyphView(CalendarGlyphs::trash, 20, red));
    only->setTitleWidget(label(onlyThis, TextStyles::body, red));
    only->setOnTap([guarded] {
      if (guarded) closeHalvorenSheet(guarded.data(), EventDeleteScope::occurrence);
    });
    auto* following = new HalvorenFormRow();
    following->setObjectName(u"event-delete-this-and-future"_s);
    following->setLeading(new GlyphView(CalendarGlyphs::forward, 20, red));
    following->setTitleWidget(label(thisAndFuture, TextStyles::body, red));
    following->setOnTap([guarded] {
      if (guarded) closeHalvorenSheet(guarded.data(), EventDeleteScope::thisAndFuture);
    });
    auto* card = new HalvorenFormCard({only, following}, body);
    card->setOnSheet(true);
    column->addWidget(card);
    auto* hint = label(note, TextStyles::footnote, secondaryText(), 0);
    hint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(hint);
    return body;
  };
  auto sheet =
      showHalvorenSheet<EventDeleteScope>(context.screen, std::move(content), s.calendarDetailScopeTitle());
  const std::optional<EventDeleteScope> scope = co_await sheet;
  if (!scope || !context.screen) co_return;
  auto deleting = runDelete(context, recurrenceId, *scope);
  co_await deleting;
}

}  // namespace halvoren
