#include "app/features/contacts/presentation/person_profile_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/glass/glass_action_tile.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/contacts/application/add_scanned_contact.h"
#include "app/features/contacts/application/contact_detail_chat_ops.h"
#include "app/features/contacts/application/contacts_providers.h"
#include "app/features/contacts/presentation/contact_detail_screen.h"
#include "app/features/contacts/presentation/scanned_user_texts.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/l10n/contacts_detail_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kProfileArea = u"[PersonProfile]"_s;
constexpr char32_t kProfileChatGlyph = 0xE15C;  // chat-circle
constexpr char32_t kUserPlusGlyph = 0xE4D4;     // user-plus
constexpr char32_t kUserCheckGlyph = 0xE4D2;    // user-check

QString profileTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// One centred line of the profile's head.
void addProfileLine(const ScrollPage& body, const QString& key, const QString& text, TextStyle style,
                    bool secondary, int lines) {
  auto* label = new KitLabel(text, style, labelColor(secondary), body.column);
  label->setObjectName(key);
  label->setAlignment(Qt::AlignHCenter);
  label->setMaxLines(lines);
  body.layout->addWidget(label);
}

}  // namespace

PersonProfileScreen::PersonProfileScreen(foundation::ProviderContainer& container, PersonRef person,
                                         QWidget* parent)
    : QWidget(parent), scope_(container, this), person_(std::move(person)) {
  setObjectName(u"person-profile"_s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  column->addWidget(stack_);
  QPointer<PersonProfileScreen> self(this);
  const auto rerender = [self](const auto&) {
    if (self) self->render();
  };
  scope_.watch(isGuestInActiveWorkspaceProvider, rerender);
  scope_.watch(peerCardProvider(person_.userId), rerender);
  scope_.watch(contactsListProvider, rerender);
  scope_.watch(addScannedContactProvider, rerender);
  render();
}

void PersonProfileScreen::render() {
  const foundation::AsyncValue<PeerCard> card = scope_.read(peerCardProvider(person_.userId));
  const PeerCard* loaded = card.valueOrNull();
  if (loaded && loaded->contact && (loaded->contact->isWorkspaceMember || loaded->contact->isGuest)) {
    if (detailOf_ == person_.userId) return;
    detailOf_ = person_.userId;
    auto* detail = new ContactDetailScreen(scope_.container(), *loaded->contact, {}, stack_);
    while (stack_->count() > 0) delete stack_->widget(0);
    stack_->addWidget(detail);
    return;
  }
  detailOf_.reset();
  std::optional<bool> canMessage;
  if (loaded) canMessage = loaded->contact ? loaded->contact->canMessage : std::optional<bool>(false);
  const foundation::AsyncValue<QList<Contact>> list = scope_.read(contactsListProvider);
  std::optional<QList<Contact>> entries;
  if (const QList<Contact>* value = list.valueOrNull()) entries = *value;
  const bool inBook = matchAddressBookEntry(entries, person_.userId, person_.username).has_value();
  QWidget* page = buildProfile(!scope_.read(isGuestInActiveWorkspaceProvider), inBook, canMessage);
  while (stack_->count() > 0) delete stack_->widget(0);
  stack_->addWidget(page);
}

QWidget* PersonProfileScreen::buildProfile(bool showUsername, bool inBook, std::optional<bool> canMessage) {
  const ContactsDetailStrings s = ContactsDetailStrings::of(this);
  QPointer<PersonProfileScreen> self(this);
  auto* page = new QWidget(stack_);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new HalvorenAppBar(page);
  bar->topBar()->setTitle(s.personProfileTitle());
  bar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kProfileArea);
  });
  column->addWidget(bar);
  ScrollPage body = makeScrollPage(page, {.maxWidth = 560, .margins = {16, 24, 16, 24}, .spacing = 0});
  column->addWidget(body.area, 1);

  addProfileHead(body, showUsername);
  body.layout->addSpacing(20);

  addActions(body, showUsername, inBook, canMessage);
  body.layout->addStretch(1);
  return page;
}

// The avatar, the name, and the username (when it may be shown) and subtitle under it.
void PersonProfileScreen::addProfileHead(const ScrollPage& body, bool showUsername) {
  auto* avatar = new HalvorenAvatar(person_.displayName, person_.userId, 96, body.column);
  avatar->setAvatarUrl(person_.avatarUrl);
  avatar->setThumbSize(240);
  avatar->setOpensViewer(person_.avatarUrl.has_value());
  body.layout->addWidget(avatar, 0, Qt::AlignHCenter);
  body.layout->addSpacing(12);
  addProfileLine(body, u"person-profile-name"_s, person_.displayName, TextStyle{22, QFont::Bold}, false, 2);
  if (const QString handle = profileTrimmed(person_.username); showUsername && !handle.isEmpty()) {
    body.layout->addSpacing(2);
    addProfileLine(body, u"person-profile-username"_s, u"@"_s + handle, TextStyles::callout, true, 1);
  }
  if (const QString subtitle = profileTrimmed(person_.subtitle); !subtitle.isEmpty()) {
    body.layout->addSpacing(2);
    addProfileLine(body, u"person-profile-subtitle"_s, subtitle, TextStyles::callout, true, 1);
  }
}

// Message and add to contacts, with the line that writing is not possible when it is not.
void PersonProfileScreen::addActions(const ScrollPage& body, bool showUsername, bool inBook,
                                     std::optional<bool> canMessage) {
  const ContactsDetailStrings s = ContactsDetailStrings::of(this);
  QPointer<PersonProfileScreen> self(this);
  const bool adding = scope_.read(addScannedContactProvider) == AddScannedContactPhase::loading;
  const bool canAdd = !inBook && !adding && !profileTrimmed(person_.username).isEmpty();
  const ContactDetailChatOps ops = scope_.read(contactDetailChatOpsProvider);
  const bool hasChat = ops.hasPersonalChat && ops.hasPersonalChat(person_.userId);
  const bool guest = !showUsername;
  const bool showMessage = hasChat || !guest || inBook || canMessage.has_value();
  const bool messageEnabled = canMessage.value_or(true);

  auto* tiles = new QWidget(body.column);
  auto* row = new QHBoxLayout(tiles);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  if (showMessage) {
    auto* message = new GlassActionTile(kProfileChatGlyph, s.personProfileMessage(), tiles);
    message->setObjectName(u"person-profile-message"_s);
    if (messageEnabled && ops.openPersonalChat) {
      message->setOnTap([self, open = ops.openPersonalChat] {
        if (self) open(self, self->person_.toContact());
      });
    }
    row->addWidget(message, 1);
  }
  auto* addTile =
      new GlassActionTile(inBook ? kUserCheckGlyph : kUserPlusGlyph,
                          inBook ? s.personProfileInContacts() : s.personProfileAddToContacts(), tiles);
  addTile->setObjectName(u"person-profile-add"_s);
  if (canAdd) {
    addTile->setOnTap([self] {
      if (self) self->add();
    });
  }
  row->addWidget(addTile, 1);
  body.layout->addWidget(tiles);
  if (showMessage && !messageEnabled) {
    body.layout->addSpacing(8);
    addProfileLine(body, u"person-profile-write-unavailable"_s, s.personProfileWriteUnavailable(),
                   TextStyles::footnote, true, 3);
  }
}

void PersonProfileScreen::add() {
  foundation::spawn(runAdd(this, &scope_.container(), person_), kProfileArea);
}

QCoro::Task<> PersonProfileScreen::runAdd(QPointer<PersonProfileScreen> self,
                                          foundation::ProviderContainer* container, PersonRef person) {
  auto adder = container->read(addScannedContactProvider.notifier());
  auto [first, last] = splitPersonName(person.displayName);
  auto adding = adder->addPersonal(first, last, u"MANUAL"_s, person.username);
  const AddScannedContactResult result = co_await adding;
  if (!self) co_return;
  const ScannedUserToast toast = scannedUserToast(self, result);
  showAppToast(self, toast.text, {.kind = toast.kind});
}

void PersonProfileScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
