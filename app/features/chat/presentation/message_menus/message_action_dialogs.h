// The choosers a message action asks before it acts; each only returns the answer, the caller acts.
//
//   if (co_await showDeleteMessageDialog(this)) co_await controller->deleteMessage(id);
//   std::optional<QString> reason = co_await showReportMessageSheet(this);        // "SPAM", …, "OTHER"
//   std::optional<PinScope> scope = co_await showPinScopeChoice(this, PinScopeAction::pin);
//
// Leaving a chooser without choosing gives its negative answer (false or none). Texts follow the language of
// the window they open in. UI thread only.
#pragma once

#include "app/features/chat/domain/pinned_message.h"
#include "app/l10n/chat_message_menus_strings.h"

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class ChoiceList;

enum class PinScopeAction { pin, unpin };

// The reason codes in display order: SPAM, ABUSE, VIOLENCE, ILLEGAL, PORNOGRAPHY, OTHER.
const QStringList& reportReasonCodes();
// The label of a code in the strings' language; a code outside the list is shown as it is.
QString reportReasonLabel(const ChatMessageMenusStrings& strings, const QString& code);

// The report sheet's body: one row per reason ("report-reason-" + code), then 8 px; a tap gives the code.
ChoiceList* makeReportReasonList(const ChatMessageMenusStrings& strings,
                                 std::function<void(QString)> onChosen);
// The pin scope card: for everyone ("pin-scope-all"), for me only ("pin-scope-self"), Cancel
// ("pin-scope-cancel"); the callback gets none for Cancel.
ChoiceList* makePinScopeChoice(const ChatMessageMenusStrings& strings, PinScopeAction action,
                               std::function<void(std::optional<PinScope>)> onChosen);

QCoro::Task<bool> showDeleteMessageDialog(QPointer<QWidget> context);
QCoro::Task<std::optional<QString>> showReportMessageSheet(QPointer<QWidget> context);
QCoro::Task<std::optional<PinScope>> showPinScopeChoice(QPointer<QWidget> context, PinScopeAction action);

}  // namespace halvoren
