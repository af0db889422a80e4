#include "app/features/contacts/presentation/contact_detail_screen.h"

#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/deeplink/halvoren_link.h"
#include "app/core/motion/hero_flight.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_info_row.h"
#include "app/core/ui/glass/glass_action_tile.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/share/share_app_text.h"
#include "app/core/ui/sheets/action_sheet.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/ui/toolbars/top_bar_text_pill.h"
#include "app/features/contacts/application/contact_detail_chat_ops.h"
#include "app/features/contacts/application/contacts_providers.h"
#include "app/features/contacts/data/contacts_exception.h"
#include "app/features/contacts/domain/contact_detail_rules.h"
#include "app/features/contacts/presentation/contact_avatar.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/l10n/contacts_detail_strings.h"
#include "app/l10n/contacts_strings.h"
#include "app/l10n/skeleton_date_format.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kDetailArea = u"[ContactDetail]"_s;
constexpr char32_t kDetailChatGlyph = 0xE15C;  // chat-circle
constexpr char32_t kPhoneGlyph = 0xE3B8;       // phone
constexpr char32_t kBellGlyph = 0xE0CE;        // bell
constexpr char32_t kBellSlashGlyph = 0xE0D4;   // bell-slash
constexpr char32_t kMoreGlyph = 0xE1FE;        // dots-three
constexpr char32_t kShareGlyph = 0xE406;       // share-network
constexpr char32_t kTrashGlyph = 0xE4A6;       // trash

enum class ContactMoreAction { toggleFavorite, remove };

KitLabel* detailCentred(const QString& text, TextStyle style, KitLabel::ColorOf color, int lines,
                        QWidget* parent) {
  auto* label = new KitLabel(text, style, std::move(color), parent);
  label->setAlignment(Qt::AlignHCenter);
  label->setMaxLines(lines);
  return label;
}

QString detailTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

std::optional<QString> detailBirthday(const Contact& contact, const QString& localeName) {
  if (contact.birthDate) return SkeletonDateFormat(u"yMMMMd"_s, localeName).format(contact.birthDate->date());
  if (contact.birthday) {
    if (const std::optional<QDate> day = parseMonthDay(*contact.birthday))
      return SkeletonDateFormat(u"MMMMd"_s, localeName).format(*day);
  }
  return std::nullopt;
}

void showDetailActionFailed(QPointer<AppOverlay> overlay, const QString& text) {
  showAppToastVia(overlay.data(), text, {.kind = FeedbackKind::error});
}

}  // namespace

ContactDetailScreen::ContactDetailScreen(foundation::ProviderContainer& container, Contact contact,
                                         std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), scope_(container, this), contact_(std::move(contact)), onClose_(std::move(onClose)) {
  setObjectName(u"contact-detail"_s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new HalvorenAppBar(this);
  QPointer<ContactDetailScreen> self(this);
  bar_->topBar()->setOnBack([self] {
    if (self) self->back();
  });
  column->addWidget(bar_);
  area_ = makeTransparentScrollArea(this);
  column->addWidget(area_, 1);
  const auto rerender = [self](const auto&) {
    if (self) self->render();
  };
  scope_.watch(contactsListProvider, rerender);
  scope_.watch(isGuestInActiveWorkspaceProvider, rerender);
  render();
}

Contact ContactDetailScreen::shownContact() const {
  const foundation::AsyncValue<QList<Contact>> list = scope_.read(contactsListProvider);
  std::optional<QList<Contact>> entries;
  if (const QList<Contact>* value = list.valueOrNull()) entries = *value;
  return liveContact(entries, contact_);
}

bool ContactDetailScreen::shownFavorite() const {
  if (wantedFavorite_) return *wantedFavorite_;
  return shownContact().isFavorite;
}

bool ContactDetailScreen::showUsername() const { return !scope_.read(isGuestInActiveWorkspaceProvider); }

void ContactDetailScreen::back() {
  if (onClose_) {
    onClose_();
    return;
  }
  foundation::spawn(BackNavigation::popOrHome(scope_.container(), this), kDetailArea);
}

void ContactDetailScreen::render() {
  const Contact contact = shownContact();
  if (wantedFavorite_ && contact.isFavorite == *wantedFavorite_) wantedFavorite_.reset();
  const bool handles = showUsername();
  renderTrailing(contact, handles);
  ScrollPage page = makeScrollColumn({.maxWidth = 720, .margins = {16, 16, 16, 24}, .spacing = 16});
  page.layout->addWidget(buildHeader(contact, page.column));
  QWidget* tiles = buildTiles(contact, page.column);
  entrance_.add(tiles, ContactEntrancePart::tiles);
  page.layout->addWidget(tiles);
  // The card draws its shadow through an effect of its own: it enters in a wrapper.
  if (QWidget* info = buildInfo(contact, handles, page.column))
    page.layout->addWidget(entrance_.wrap(info, ContactEntrancePart::info));
  // The chat tabs are built once: a tab keeps what it loaded while the contact's details change.
  if (!chatTabs_) {
    const ContactDetailChatOps ops = scope_.read(contactDetailChatOpsProvider);
    if (ops.buildChatTabs) chatTabs_ = ops.buildChatTabs(scope_.container(), contact, page.column);
  }
  if (chatTabs_) {
    chatTabs_->setParent(page.column);
    page.layout->addWidget(chatTabs_);
    // Of the chat area's tabs only the groups in common enter; the bar and the chat tabs stand still.
    if (QWidget* groups = chatTabs_->findChild<QWidget*>(u"contact-common-groups"_s))
      entrance_.add(chatTabs_, ContactEntrancePart::commonGroups, groups);
  }
  page.layout->addStretch(1);
  const int scrolled = area_->widget() ? area_->verticalScrollBar()->value() : 0;
  setScrollPageWidget(area_, page.page);
  area_->verticalScrollBar()->setValue(scrolled);
}

void ContactDetailScreen::renderTrailing(const Contact& contact, bool showUsername) {
  const ContactsDetailStrings s = ContactsDetailStrings::of(this);
  QPointer<ContactDetailScreen> self(this);
  if (contact.serverId()) {
    auto* edit = new TopBarTextPill(s.contactDetailEdit(), bar_);
    edit->setObjectName(u"contact-detail-edit"_s);
    edit->setOnTap([self] {
      if (!self) return;
      foundation::spawn(adaptivePush(self->scope_.container(), self, u"/contacts/edit"_s,
                                     std::make_shared<const Contact>(self->shownContact())),
                        kDetailArea);
    });
    bar_->topBar()->setTrailing(edit);
    return;
  }
  auto* shareButton = new GlassIconButton(kShareGlyph, s.contactDetailShare(), bar_);
  shareButton->setObjectName(u"contact-detail-share"_s);
  shareButton->setSizes(44, 24);
  shareButton->setToolTip(s.contactDetailShare());
  const bool hasHandle = showUsername && !detailTrimmed(contact.username).isEmpty();
  if (hasHandle || !detailTrimmed(contact.phone).isEmpty()) {
    shareButton->setOnTap([self] {
      if (self) self->share();
    });
  }
  bar_->topBar()->setTrailing(shareButton);
}

QWidget* ContactDetailScreen::buildHeader(const Contact& contact, QWidget* parent) {
  const ContactsDetailStrings s = ContactsDetailStrings::of(this);
  auto* header = new QWidget(parent);
  header->setObjectName(u"contact-detail-header"_s);
  auto* column = new QVBoxLayout(header);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* avatar = new ContactAvatar(contact, 104, header);
  avatar->setObjectName(u"contact-detail-avatar"_s);
  avatar->setThumbSize(512);
  avatar->setOpensViewer(true);
  column->addWidget(avatar, 0, Qt::AlignHCenter);
  column->addSpacing(12);
  // The texts enter under the avatar, which stands still.
  auto* texts = new QWidget(header);
  texts->setObjectName(u"contact-detail-header-texts"_s);
  auto* lines = new QVBoxLayout(texts);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(0);
  column->addWidget(texts);
  entrance_.add(header, ContactEntrancePart::headerTexts, texts);
  auto* name = detailCentred(
      contact.shownName(), TextStyle{26, QFont::Bold},
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, 2, texts);
  name->setObjectName(u"contact-detail-name"_s);
  lines->addWidget(name);
  QString subtitle;
  switch (contactSubtitleKind(contact)) {
    case ContactSubtitleKind::title:
      subtitle = detailTrimmed(contact.title);
      break;
    case ContactSubtitleKind::guest:
      subtitle = s.contactDetailGuest();
      break;
    case ContactSubtitleKind::churchMember:
      subtitle = s.contactDetailChurchMember();
      break;
    case ContactSubtitleKind::none:
      break;
  }
  const auto secondary = [](const QWidget* w) { return kitColors(w).labelSecondary; };
  if (!subtitle.isEmpty()) {
    lines->addSpacing(4);
    auto* line = detailCentred(subtitle, TextStyles::callout, secondary, 1, texts);
    line->setObjectName(u"contact-detail-subtitle"_s);
    lines->addWidget(line);
  }
  if (const QString bio = detailTrimmed(contact.bio); !bio.isEmpty()) {
    lines->addSpacing(6);
    auto* text = detailCentred(bio, TextStyles::callout, secondary, 3, texts);
    text->setObjectName(u"contact-detail-bio"_s);
    lines->addWidget(text);
  }
  return header;
}

QWidget* ContactDetailScreen::buildTiles(const Contact& contact, QWidget* parent) {
  const ContactsDetailStrings s = ContactsDetailStrings::of(this);
  auto* row = new QWidget(parent);
  row->setObjectName(u"contact-detail-tiles"_s);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(8);
  QPointer<ContactDetailScreen> self(this);
  const auto tile = [&](const QString& key, char32_t glyph, const QString& label,
                        std::function<void()> onTap) {
    auto* t = new GlassActionTile(glyph, label, row);
    t->setObjectName(u"contact-detail-"_s + key);
    if (onTap) t->setOnTap(std::move(onTap));
    line->addWidget(t, 1);
  };
  const ContactDetailChatOps ops = scope_.read(contactDetailChatOpsProvider);
  std::function<void()> message;
  if (contact.userId && contact.canMessage != false && ops.openPersonalChat) {
    message = [self, open = ops.openPersonalChat] {
      if (self) open(self, self->shownContact());
    };
  }
  tile(u"message"_s, kDetailChatGlyph, s.contactDetailMessage(), std::move(message));
  std::function<void()> dial;
  if (const QString phone = detailTrimmed(contact.phone); !phone.isEmpty()) {
    dial = [self, phone] {
      if (self) self->call(phone);
    };
  }
  tile(u"call"_s, kPhoneGlyph, s.contactDetailCall(), std::move(dial));
  // The mute tile belongs to the chat area; it stays across renders so that a running change keeps its state.
  if (!muteTile_ && ops.buildMuteTile) muteTile_ = ops.buildMuteTile(scope_.container(), contact, row);
  if (muteTile_) {
    muteTile_->setParent(row);
    line->addWidget(muteTile_, 1);
  } else {
    tile(u"mute"_s, kBellGlyph, s.contactDetailMute(), {});
  }
  std::function<void()> more;
  if (contact.serverId()) {
    more = [self] {
      if (self) self->openMore();
    };
  }
  tile(u"more"_s, kMoreGlyph, s.contactDetailMore(), std::move(more));
  Q_UNUSED(kBellSlashGlyph);
  return row;
}

QWidget* ContactDetailScreen::buildInfo(const Contact& contact, bool showUsername, QWidget* parent) {
  const ContactsDetailStrings s = ContactsDetailStrings::of(this);
  QPointer<ContactDetailScreen> self(this);
  QList<QWidget*> rows;
  const auto copier = [self](QString text) {
    return [self, text] {
      if (self) self->copy(text);
    };
  };
  if (const QString phone = detailTrimmed(contact.phone); !phone.isEmpty()) {
    auto* row = new HalvorenInfoRow(s.contactDetailPhone(), phone);
    row->setObjectName(u"contact-detail-phone"_s);
    row->setOnTap(copier(phone));
    rows.append(row);
  }
  if (const QString handle = detailTrimmed(contact.username); showUsername && !handle.isEmpty()) {
    const QString at = u"@"_s + handle;
    auto* row = new HalvorenInfoRow(s.contactDetailUsername(), at);
    row->setObjectName(u"contact-detail-username"_s);
    row->setOnTap(copier(at));
    auto* copyButton = new GlassIconButton(Icons::copy, s.contactDetailCopy(), row);
    copyButton->setObjectName(u"contact-detail-username-copy"_s);
    copyButton->setToolTip(s.contactDetailCopy());
    copyButton->setSizes(36, 18);
    copyButton->setOnTap(copier(at));
    row->setTrailing(copyButton);
    rows.append(row);
  }
  if (const std::optional<QString> day = detailBirthday(contact, textsLocaleName(this))) {
    auto* row = new HalvorenInfoRow(s.contactDetailBirthday(), *day);
    row->setObjectName(u"contact-detail-birthday"_s);
    rows.append(row);
  }
  if (const QString title = detailTrimmed(contact.title); !title.isEmpty()) {
    auto* row = new HalvorenInfoRow(s.contactDetailMinistry(), title);
    row->setObjectName(u"contact-detail-ministry"_s);
    rows.append(row);
  }
  if (rows.isEmpty()) return nullptr;
  auto* card = new HalvorenFormCard(rows, parent);
  card->setObjectName(u"contact-detail-info"_s);
  return card;
}

void ContactDetailScreen::copy(const QString& text) {
  foundation::spawn(scope_.read(clipboardProvider)->writeText(text), kDetailArea);
  showAppToast(this, ContactsDetailStrings::of(this).contactDetailCopied(), {.kind = FeedbackKind::success});
}

void ContactDetailScreen::call(const QString& phone) {
  QUrl uri;
  uri.setScheme(u"tel"_s);
  uri.setPath(phone);
  if (!uri.isValid()) return;
  try {
    scope_.read(deepLinkExternalLinksProvider)->openExternalLink(uri);
  } catch (const std::exception&) {
    // Calling is best effort: a system without a dialler simply does nothing.
  }
}

void ContactDetailScreen::share() {
  const Contact contact = shownContact();
  const QString handle = showUsername() ? detailTrimmed(contact.username) : QString();
  std::optional<QString> url;
  if (!handle.isEmpty()) url = buildUserShareUrl(handle);
  const ContactsStrings strings = ContactsStrings::of(this);
  const QString text = buildContactShareText(
      contact.shownName(), contact.phone,
      [&strings](const QString& link) { return strings.contactShareProfileLine(link); }, url);
  foundation::spawn(shareAppText(QPointer<QWidget>(this), scope_.read(shareSheetProvider), text),
                    kDetailArea);
}

void ContactDetailScreen::openMore() {
  QPointer<ContactDetailScreen> self(this);
  auto sheet = showContactMoreSheet(
      this, shownFavorite(),
      [self] {
        if (self) self->deleteContact();
      },
      [self] {
        if (self) self->toggleFavorite();
      });
  foundation::spawn(std::move(sheet), kDetailArea);
}

void ContactDetailScreen::toggleFavorite() {
  const std::optional<qint64> id = contact_.serverId();
  if (!id) return;
  // The target is the opposite of what the user sees now, a tap the list has not shown yet included: two
  // quick taps end where the last one aimed, and the repository sends one request at a time.
  const bool target = !shownFavorite();
  wantedFavorite_ = target;
  foundation::spawn(runFavorite(this, &scope_.container(), *id, target), kDetailArea);
}

QCoro::Task<> ContactDetailScreen::runFavorite(QPointer<ContactDetailScreen> self,
                                               foundation::ProviderContainer* container, qint64 contactId,
                                               bool target) {
  const QPointer<AppOverlay> overlay = AppOverlay::of(self);
  const QString failed = ContactsDetailStrings::of(self).contactDetailActionFailed();
  auto repository = container->read(contactsRepositoryProvider);
  bool refused = false;
  try {
    co_await repository->toggleFavorite(contactId, target);
  } catch (const ContactsException&) {
    refused = true;
  }
  if (!refused) co_return;
  if (self && self->wantedFavorite_ == target) {
    self->wantedFavorite_.reset();
    self->render();
  }
  showDetailActionFailed(overlay, failed);
}

void ContactDetailScreen::deleteContact() {
  const std::optional<qint64> id = contact_.serverId();
  if (!id) return;
  foundation::spawn(runDelete(this, &scope_.container(), *id), kDetailArea);
}

QCoro::Task<> ContactDetailScreen::runDelete(QPointer<ContactDetailScreen> self,
                                             foundation::ProviderContainer* container, qint64 contactId) {
  if (!self) co_return;
  const QPointer<AppOverlay> overlay = AppOverlay::of(self);
  const ContactsDetailStrings s = ContactsDetailStrings::of(self);
  auto confirmed = std::make_shared<bool>(false);
  auto asked = showHalvorenDialog(self, kTrashGlyph, s.contactDetailDeleteTitle(),
                                  s.contactDetailDeleteMessage(), s.contactDetailDeleteConfirm(),
                                  {.destructivePrimary = true,
                                   .onPrimary =
                                       [confirmed](QWidget* dialog) {
                                         *confirmed = true;
                                         closeModal(dialog);
                                       },
                                   .secondaryLabel = s.contactDetailCancel(),
                                   .primaryKey = u"contact-delete-confirm"_s});
  co_await asked;
  if (!*confirmed || !self) co_return;
  auto repository = container->read(contactsRepositoryProvider);
  bool refused = false;
  try {
    co_await repository->deletePersonal(contactId);
  } catch (const ContactsException&) {
    refused = true;
  }
  if (refused) {
    showDetailActionFailed(overlay, s.contactDetailActionFailed());
    co_return;
  }
  if (self) self->back();
}

QCoro::Task<> showContactMoreSheet(QWidget* context, bool isFavorite, std::function<void()> onDelete,
                                   std::function<void()> onToggleFavorite) {
  const ContactsDetailStrings s = ContactsDetailStrings::of(context);
  QList<ContactMoreAction> actions;
  actions << ContactMoreAction::toggleFavorite << ContactMoreAction::remove;
  ActionSheet sheet{.title = s.contactDetailMore(),
                    .message = std::nullopt,
                    .actions = {},
                    .cancelLabel = s.contactDetailCancel(),
                    .cancelKey = u"contact-more-cancel"_s,
                    .sheetKey = {}};
  sheet.actions.append({isFavorite ? s.contactDetailRemoveFavorite() : s.contactDetailAddFavorite(),
                        u"contact-more-favorite"_s, ActionSheetTone::plain});
  sheet.actions.append({s.contactDetailDelete(), u"contact-more-delete"_s, ActionSheetTone::destructive});
  const std::optional<int> chosen = co_await showActionSheet(context, std::move(sheet));
  const std::optional<ContactMoreAction> picked =
      chosen ? std::optional<ContactMoreAction>(actions.value(*chosen)) : std::nullopt;
  if (!picked) co_return;
  if (*picked == ContactMoreAction::toggleFavorite) {
    if (onToggleFavorite) onToggleFavorite();
  } else if (onDelete) {
    onDelete();
  }
}

void ContactDetailScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

void ContactDetailScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Once, when it first shows: by then the screen sits in the window whose clock the entrance runs on, and
  // where the avatar flight from the list's row waits; it lands 200 ms in, while the sections still enter.
  HeroFlight::land(findChild<HalvorenAvatar*>(u"contact-detail-avatar"_s), shownContact().heroTag());
  entrance_.start(this);
}

}  // namespace halvoren
