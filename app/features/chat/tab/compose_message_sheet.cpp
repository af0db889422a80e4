#include "app/features/chat/tab/compose_message_sheet.h"

#include "app/core/navigation/app_router.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/chat/forward/chat_target_contact_row.h"
#include "app/features/chat/forward/chat_target_contacts.h"
#include "app/features/chat/tab/chats_tab_entry_row.h"
#include "app/l10n/chat_tab_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QScrollArea>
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
    : QWidget(parent),
      scope_(container, this),
      onSaved_(std::move(onSaved)),
      query_(new TextEditingController({}, this)) {
  setObjectName(u"compose-sheet"_s);
  auto* search = new HalvorenSearchField(query_, this);
  search->setObjectName(u"compose-search"_s);
  search->setHint(ChatTabStrings::of(this).chatComposeSearch());

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* holder = new QWidget;
  rowsLayout_ = new QVBoxLayout(holder);
  rowsLayout_->setContentsMargins(0, 0, 0, 16);
  rowsLayout_->setSpacing(0);
  scroll->setWidget(holder);
  scroll->viewport()->setAutoFillBackground(false);
  holder->setAutoFillBackground(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 0, 16, 0);
  layout->setSpacing(8);
  layout->addWidget(search);
  layout->addWidget(scroll, 1);

  QPointer<ComposeMessageSheet> self(this);
  connect(query_, &TextEditingController::changed, this, [self] {
    if (self) self->rebuild();
  });
  scope_.watch(chatTargetContactsProvider, [self](const auto&) {
    if (self) self->rebuild();
  });
}

void ComposeMessageSheet::closeThenPush(const QString& location) {
  // The router is taken before the sheet goes; the new screen opens over the home screen.
  std::shared_ptr<foundation::Router> router = scope_.container().read(appRouterProvider);
  if (auto* route = ModalRoute::of(this)) route->close();
  foundation::spawn(composeAwaitPush(router->push(location)), u"[Compose]"_s);
}

void ComposeMessageSheet::rebuild() {
  while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  const ChatTabStrings s = ChatTabStrings::of(this);
  QPointer<ComposeMessageSheet> self(this);
  QWidget* holder = rowsLayout_->parentWidget();
  if (query_->text().trimmed().isEmpty()) {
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
        {kComposeChannelGlyph, s.chatComposeCreateChannel(), u"compose-create-channel"_s,
         u"/channel/create"_s},
        {kComposeChurchGlyph, s.chatComposeChurchChannels(), u"compose-church-channels"_s,
         u"/channels/available"_s},
    };
    for (const ComposeAction& action : actions) {
      auto* row = new ChatsTabEntryRow(action.glyph, action.label, holder);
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
      rowsLayout_->addWidget(row);
    }
  }
  const foundation::AsyncValue<QList<Contact>> contacts = scope_.read(chatTargetContactsProvider);
  if (contacts.hasError() && !contacts.hasValue()) {
    auto* failed = new KitLabel(
        s.chatComposeLoadFailed(), TextStyles::callout,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, holder);
    failed->setAlignment(Qt::AlignHCenter);
    rowsLayout_->addSpacing(16);
    rowsLayout_->addWidget(failed);
  } else if (contacts.hasValue()) {
    const QString needle = query_->text().trimmed().toCaseFolded();
    int shown = 0;
    for (const Contact& contact : *contacts.valueOrNull()) {
      if (!needle.isEmpty() && !contact.shownName().toCaseFolded().contains(needle)) continue;
      auto* row = new ChatTargetContactRow(contact, shown > 0, holder);
      row->setObjectName(u"compose-contact-"_s + QString::number(contact.userId.value_or(contact.id)));
      row->setOnTap([self, contact] {
        if (self) closeHalvorenSheet(self.data(), contact);
      });
      rowsLayout_->addWidget(row);
      ++shown;
    }
    if (shown == 0 && !needle.isEmpty()) {
      auto* none = new KitLabel(
          s.chatComposeEmpty(), TextStyles::callout,
          [](const QWidget* w) { return kitColors(w).labelSecondary; }, holder);
      none->setObjectName(u"compose-empty"_s);
      none->setAlignment(Qt::AlignHCenter);
      rowsLayout_->addSpacing(16);
      rowsLayout_->addWidget(none);
    }
  }
  rowsLayout_->addStretch(1);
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
