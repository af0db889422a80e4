#include "app/features/contacts/presentation/contact_list_rows.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/list/pane_selection_tint.h"
#include "app/features/contacts/presentation/contacts_glyphs.h"
#include "app/l10n/contacts_strings.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kAvatarGap = ContactRow::kAvatarGap;
constexpr double kTrailingPad = ContactRow::kTrailingPad;
constexpr double kMarkSize = 14;
constexpr double kActionIconSize = 22;

const QString kOtherSpacesKey = u"contacts-other-workspaces"_s;
const QString kInviteKey = u"contacts-invite"_s;
const QString kHiddenKey = u"contacts-scope-hidden"_s;

QRectF avatarBox(const QRectF& row) { return ContactRow::avatarBox(row); }

// One line of an action row: an icon in the avatar's square, then the label.
void paintActionRow(QPainter& p, const QRectF& box, char32_t glyph, const QString& label, const QColor& tone,
                    const QWidget* view) {
  const QRectF square = avatarBox(box);
  paintIcon(p,
            QRectF(square.center().x() - kActionIconSize / 2, square.center().y() - kActionIconSize / 2,
                   kActionIconSize, kActionIconSize),
            glyph, kActionIconSize, tone);
  const double left = square.right() + kAvatarGap;
  drawText(p, QRectF(left, box.top(), box.right() - kTrailingPad - left, box.height()), label,
           kitFont(view, TextStyles::bodyMedium), tone,
           {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
}

}  // namespace

QString ContactListRows::keyOf(const Contact& contact) {
  if (contact.serverId()) return u"contact-row-p"_s + QString::number(*contact.serverId());
  return u"contact-row-w"_s + QString::number(contact.userId.value_or(0));
}

ContactListRows::ContactListRows(QObject* parent)
    : ListRowModel(parent),
      pictures_(ContactRow::kThumbSize, [this] { emit repaintRequested(); }),
      tint_([this](const QString& key) { emit rowRepaintRequested(key); }) {}

void ContactListRows::setView(const ContactsView& view) {
  // Keys are made once per contact of a book; a new book starts them again.
  if (!contacts_.isSharedWith(view.source) || keys_.size() != view.source.size()) {
    keys_ = QStringList(view.source.size(), QString());
  }
  contacts_ = view.source;
  rows_.clear();
  indexByKey_.clear();
  indexBuilt_ = false;
  hiddenCount_ = view.hiddenCount;
  ++version_;
  if (view.visibleIndex.isEmpty()) {
    emit modelReset();
    return;
  }
  rows_.reserve(view.visibleIndex.size() + 3);
  if (view.otherSpacesRow) rows_.append(Row{Kind::otherSpaces, -1, version_});
  if (view.inviteRow) rows_.append(Row{Kind::invite, -1, version_});
  for (int i : view.visibleIndex) rows_.append(Row{Kind::contact, i, version_});
  if (view.hiddenScopeRow) rows_.append(Row{Kind::hiddenScope, -1, version_});
  tint_.select(selectedKey());
  emit modelReset();
}

void ContactListRows::setSelectedId(std::optional<qint64> id) {
  if (selected_ == id) return;
  selected_ = id;
  tint_.select(selectedKey());
}

std::optional<QString> ContactListRows::selectedKey() const {
  if (!selected_) return std::nullopt;
  for (const Contact& contact : contacts_) {
    if (contactSelectionId(contact) == selected_) return keyOf(contact);
  }
  return std::nullopt;
}

void ContactListRows::setOnlineUsers(QSet<qint64> userIds) {
  if (online_ == userIds) return;
  online_ = std::move(userIds);
  emit repaintRequested();
}

const Contact* ContactListRows::contactOfKey(const QString& key) const {
  const auto index = indexOfKey(key);
  if (!index || rows_[*index].kind != Kind::contact) return nullptr;
  return &contacts_[rows_[*index].contact];
}

QString ContactListRows::rowKey(int index) const {
  switch (rows_[index].kind) {
    case Kind::otherSpaces:
      return kOtherSpacesKey;
    case Kind::invite:
      return kInviteKey;
    case Kind::hiddenScope:
      return kHiddenKey;
    case Kind::contact:
      break;
  }
  QString& key = keys_[rows_[index].contact];
  if (key.isEmpty()) key = keyOf(contacts_[rows_[index].contact]);
  return key;
}

std::optional<int> ContactListRows::indexOfKey(const QString& key) const {
  if (!indexBuilt_) {
    indexByKey_.reserve(rows_.size());
    for (int i = 0; i < int(rows_.size()); ++i) indexByKey_.insert(rowKey(i), i);
    indexBuilt_ = true;
  }
  const auto it = indexByKey_.constFind(key);
  if (it == indexByKey_.cend()) return std::nullopt;
  return *it;
}

QString ContactListRows::selectableText(int index) const {
  if (rows_[index].kind != Kind::contact) return {};
  return contacts_[rows_[index].contact].shownName();
}

QString ContactListRows::accessibleText(int index, double, const QWidget* view) const {
  const ContactsStrings s = ContactsStrings::of(view);
  switch (rows_[index].kind) {
    case Kind::otherSpaces:
      return s.contactsOtherSpaces();
    case Kind::invite:
      return s.contactsInviteFriends();
    case Kind::hiddenScope:
      return spokenRow({s.contactsHiddenCount(QString::number(hiddenCount_)), s.contactsShowAll()});
    case Kind::contact:
      break;
  }
  const Contact& contact = contacts_[rows_[index].contact];
  // The dot on the picture is painted, never read: the row says it.
  const bool online = contact.userId && online_.contains(*contact.userId);
  return spokenRow({contact.shownName(), online ? s.contactsRowOnline() : QString(),
                    contact.isFavorite ? s.contactsRowFavorite() : QString(),
                    detailOf(contact).value_or(QString())});
}

void ContactListRows::paint(int index, QPainter& p, const ListRowPaint& row) const {
  const QWidget* view = row.view;
  const ContactsStrings s = ContactsStrings::of(view);
  const auto accent = colors(view).accent;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  switch (rows_[index].kind) {
    case Kind::otherSpaces:
      paintActionRow(p, row.rect, ContactsGlyphs::usersThree, s.contactsOtherSpaces(), accent, view);
      break;
    case Kind::invite:
      paintActionRow(p, row.rect, ContactsGlyphs::userPlus, s.contactsInviteFriends(), accent, view);
      break;
    case Kind::hiddenScope: {
      const QRectF square = avatarBox(row.rect);
      const auto k = kitColors(view);
      paintIcon(p,
                QRectF(square.center().x() - kMarkSize / 2, square.center().y() - kMarkSize / 2, kMarkSize,
                       kMarkSize),
                ContactsGlyphs::funnel, kMarkSize, k.labelSecondary);
      const QFont font = kitFont(view, TextStyles::footnote);
      const QFont action = kitFont(view, TextStyles::calloutSemibold);
      const QString showAll = s.contactsShowAll();
      const double actionWidth = QFontMetricsF(action).horizontalAdvance(showAll);
      const double right = row.rect.right() - kTrailingPad;
      const double left = square.right() + kAvatarGap;
      const Qt::Alignment middle = Qt::AlignLeft | Qt::AlignVCenter;
      drawText(p, QRectF(left, row.rect.top(), right - actionWidth - 8 - left, row.rect.height()),
               s.contactsHiddenCount(QString::number(hiddenCount_)), font, k.labelSecondary,
               {.maxLines = 1, .alignment = middle, .wrap = false});
      drawText(p, QRectF(right - actionWidth, row.rect.top(), actionWidth + 1, row.rect.height()), showAll,
               action, accent, {.maxLines = 1, .alignment = middle, .wrap = false});
      break;
    }
    case Kind::contact:
      paintContact(p, row.rect, index, contacts_[rows_[index].contact], view);
      break;
  }
  p.restore();
}

void ContactListRows::paintContact(QPainter& p, const QRectF& box, int index, const Contact& contact,
                                   const QWidget* view) const {
  paintPaneSelection(p, box, tint_.strength(rowKey(index), view), view);
  const ContactRowFace face{.name = contact.shownName(),
                            .initials = contact.initials(),
                            .seed = contact.accent(),
                            .detail = contactDetailLine(contact),
                            .avatarUrl = contact.avatarUrl,
                            .favourite = contact.isFavorite
                                             ? std::optional(ContactsStrings::of(view).contactsRowFavorite())
                                             : std::nullopt,
                            .online = contact.userId && online_.contains(*contact.userId)};
  ContactRow::paint(p, box, face, {.separator = index > 0}, pictures_, view);
}

}  // namespace halvoren
