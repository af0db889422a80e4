#include "app/features/chat/presentation/tab/compose_message_sheet.h"

#include "app/core/navigation/app_router.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/chat/presentation/tab/chats_tab_entry_row.h"
#include "app/features/contacts/application/contact_picker_providers.h"
#include "app/l10n/chat_tab_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kComposeSheetHeight = 0.92;
constexpr char32_t kComposeSavedGlyph = 0xE0EA;    // bookmark-simple
constexpr char32_t kComposeGroupGlyph = 0xE68E;    // users-three
constexpr char32_t kComposeContactGlyph = 0xE4D0;  // user-plus
constexpr char32_t kComposeChannelGlyph = 0xE324;  // megaphone
constexpr char32_t kComposeChurchGlyph = 0xECEA;   // church

QCoro::Task<> composeAwaitPush(QCoro::Task<std::any> pushed) { co_await pushed; }

}  // namespace

ComposeMessageSheet::ComposeMessageSheet(foundation::ProviderContainer& container,
                                         std::function<void()> onSaved, QWidget* parent)
    : QWidget(parent), scope_(container, this), onSaved_(std::move(onSaved)) {
  setObjectName(u"compose-sheet"_s);
  const ChatTabStrings s = ChatTabStrings::of(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 0, 16, 0);
  layout->setSpacing(0);
  const QList<QWidget*> actions = buildActionRows();
  // The address book's picker lists the contacts, with the action rows above them while nothing is typed.
  const ContactPickerBuilder buildPicker = scope_.read(contactPickerBuilderProvider);
  if (!buildPicker) {
    for (QWidget* row : actions) layout->addWidget(row);
    layout->addStretch(1);
    return;
  }
  QPointer<ComposeMessageSheet> self(this);
  ContactPickerOptions options;
  options.onPick = [self](const Contact& contact) {
    if (self) closeHalvorenSheet(self.data(), contact);
  };
  options.searchHint = s.chatComposeSearch();
  options.emptyText = s.chatComposeEmpty();
  options.errorText = s.chatComposeLoadFailed();
  options.showUnlinked = true;
  options.leading = actions;
  picker_ = buildPicker(container, std::move(options), this);
  layout->addWidget(picker_.widget, 1);
}

QList<QWidget*> ComposeMessageSheet::buildActionRows() {
  const ChatTabStrings s = ChatTabStrings::of(this);
  QPointer<ComposeMessageSheet> self(this);
  struct ComposeAction {
    char32_t glyph;
    QString label;
    QString key;
    QString location;  // empty: the saved-messages chat
  };
  const QList<ComposeAction> actions = {
      {kComposeSavedGlyph, s.chatComposeSaved(), u"compose-saved"_s, QString()},
      {kComposeGroupGlyph, s.chatComposeCreateGroup(), u"compose-create-group"_s, u"/group/create"_s},
      {kComposeContactGlyph, s.chatComposeCreateContact(), u"compose-create-contact"_s,
       u"/contacts/create"_s},
      {kComposeChannelGlyph, s.chatComposeCreateChannel(), u"compose-create-channel"_s, u"/channel/create"_s},
      {kComposeChurchGlyph, s.chatComposeChurchChannels(), u"compose-church-channels"_s,
       u"/channels/available"_s},
  };
  QList<QWidget*> rows;
  for (const ComposeAction& action : actions) {
    auto* row = new ChatsTabEntryRow(action.glyph, action.label, this);
    row->setObjectName(action.key);
    const QString location = action.location;
    row->setOnTap([self, location] {
      if (!self) return;
      if (!location.isEmpty()) {
        self->closeThenPush(location);
        return;
      }
      std::function<void()> onSaved = self->onSaved_;
      if (auto* route = ModalRoute::of(self)) route->close();
      if (onSaved) onSaved();
    });
    rows.append(row);
  }
  return rows;
}

void ComposeMessageSheet::closeThenPush(const QString& location) {
  // The router is taken before the sheet goes; the new screen opens over the home screen.
  std::shared_ptr<foundation::Router> router = scope_.container().read(appRouterProvider);
  if (auto* route = ModalRoute::of(this)) route->close();
  foundation::spawn(composeAwaitPush(router->push(location)), u"[Compose]"_s);
}

QCoro::Task<std::optional<Contact>> showComposeMessageSheet(QWidget* context,
                                                            foundation::ProviderContainer* container,
                                                            std::function<void()> onSaved) {
  if (!context) co_return std::nullopt;
  const QString title = ChatTabStrings::of(context).chatComposeTitle();
  // The content speaks the language of the screen that opens it.
  const QLocale locale = context->locale();
  SheetContentBuilder content = [container, onSaved, locale](QWidget* sheet) -> QWidget* {
    sheet->setLocale(locale);
    return new ComposeMessageSheet(*container, onSaved, sheet);
  };
  QCoro::Task<std::optional<Contact>> shown =
      showHalvorenSheet<Contact>(context, std::move(content), title, kComposeSheetHeight);
  co_return co_await shown;
}

}  // namespace halvoren
