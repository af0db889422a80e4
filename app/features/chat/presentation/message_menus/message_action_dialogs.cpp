#include "app/features/chat/presentation/message_menus/message_action_dialogs.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/chat/presentation/message_menus/choice_row.h"
#include "app/features/chat/presentation/message_menus/floating_card_sheet.h"
#include "app/features/chat/presentation/message_menus/message_context_actions.h"

#include <any>
#include <memory>

namespace halvoren {

namespace {

constexpr int kReasonListBottomSpace = 8;

}  // namespace

const QStringList& reportReasonCodes() {
  static const QStringList codes{QStringLiteral("SPAM"),        QStringLiteral("ABUSE"),
                                 QStringLiteral("VIOLENCE"),    QStringLiteral("ILLEGAL"),
                                 QStringLiteral("PORNOGRAPHY"), QStringLiteral("OTHER")};
  return codes;
}

QString reportReasonLabel(const ChatMessageMenusStrings& s, const QString& code) {
  if (code == u"SPAM") return s.messageReportSpam();
  if (code == u"ABUSE") return s.messageReportAbuse();
  if (code == u"VIOLENCE") return s.messageReportViolence();
  if (code == u"ILLEGAL") return s.messageReportIllegal();
  if (code == u"PORNOGRAPHY") return s.messageReportPornography();
  if (code == u"OTHER") return s.messageReportOther();
  return code;
}

ChoiceList* makeReportReasonList(const ChatMessageMenusStrings& strings,
                                 std::function<void(QString)> onChosen) {
  QList<ChoiceRow*> rows;
  auto chosen = std::make_shared<std::function<void(QString)>>(std::move(onChosen));
  for (const QString& code : reportReasonCodes()) {
    auto* row = new ChoiceRow(reportReasonLabel(strings, code));
    row->setObjectName(QStringLiteral("report-reason-") + code);
    row->setIcon(MessageMenuGlyphs::report);
    row->setOnTap([chosen, code] { (*chosen)(code); });
    rows.append(row);
  }
  auto* list = new ChoiceList(rows, kReasonListBottomSpace);
  list->setObjectName(QStringLiteral("report-reasons"));
  return list;
}

ChoiceList* makePinScopeChoice(const ChatMessageMenusStrings& s, PinScopeAction action,
                               std::function<void(std::optional<PinScope>)> onChosen) {
  const bool pin = action == PinScopeAction::pin;
  auto chosen = std::make_shared<std::function<void(std::optional<PinScope>)>>(std::move(onChosen));
  auto* all = new ChoiceRow(pin ? s.messagePinForEveryone() : s.messageUnpinForEveryone(),
                            pin ? s.messagePinForEveryoneHint() : s.messageUnpinForEveryoneHint());
  all->setObjectName(QStringLiteral("pin-scope-all"));
  all->setOnTap([chosen] { (*chosen)(PinScope::all); });
  auto* self = new ChoiceRow(pin ? s.messagePinForMe() : s.messageUnpinForMe(), s.messagePinScopeSelfHint());
  self->setObjectName(QStringLiteral("pin-scope-self"));
  self->setOnTap([chosen] { (*chosen)(PinScope::self); });
  auto* cancel = new ChoiceRow(s.messageActionCancel());
  cancel->setObjectName(QStringLiteral("pin-scope-cancel"));
  cancel->setCentered(true);
  cancel->setTitleColor([](const QWidget* w) { return colors(w).accent; });
  cancel->setOnTap([chosen] { (*chosen)(std::nullopt); });
  auto* list = new ChoiceList({all, self, cancel});
  list->setObjectName(QStringLiteral("pin-scope-choice"));
  return list;
}

QCoro::Task<bool> showDeleteMessageDialog(QPointer<QWidget> context) {
  if (!context) co_return false;
  const ChatMessageMenusStrings s = ChatMessageMenusStrings::of(context);
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions options;
  options.onPrimary = [confirmed](QWidget* dialog) {
    *confirmed = true;
    closeModal(dialog);
  };
  options.secondaryLabel = s.messageActionCancel();
  co_await showHalvorenDialog(context, MessageMenuGlyphs::trash, s.messageDeleteTitle(),
                              s.messageDeleteBody(), s.messageMenuDelete(), std::move(options));
  co_return *confirmed;
}

QCoro::Task<std::optional<QString>> showReportMessageSheet(QPointer<QWidget> context) {
  if (!context) co_return std::nullopt;
  const ChatMessageMenusStrings s = ChatMessageMenusStrings::of(context);
  SheetContentBuilder build = [s](QWidget* sheet) -> QWidget* {
    ChoiceList* list = nullptr;
    list = makeReportReasonList(s, [sheet](QString code) { closeHalvorenSheet(sheet, std::move(code)); });
    return list;
  };
  std::optional<QString> code =
      co_await showHalvorenSheet<QString>(context, std::move(build), s.messageReportTitle());
  co_return code;
}

QCoro::Task<std::optional<PinScope>> showPinScopeChoice(QPointer<QWidget> context, PinScopeAction action) {
  if (!context) co_return std::nullopt;
  const ChatMessageMenusStrings s = ChatMessageMenusStrings::of(context);
  auto handle = std::make_shared<QPointer<QWidget>>();
  ChoiceList* card = makePinScopeChoice(s, action, [handle](std::optional<PinScope> scope) {
    if (!*handle) return;
    if (auto* route = ModalRoute::of(*handle)) route->close(scope ? std::any(*scope) : std::any());
  });
  *handle = card;
  ModalRoute* route = openFloatingCardSheet(context, card);
  if (!route) {
    delete card;
    co_return std::nullopt;
  }
  auto closed = route->result();
  const std::any value = co_await closed;
  if (const auto* scope = std::any_cast<PinScope>(&value)) co_return *scope;
  co_return std::nullopt;
}

}  // namespace halvoren
