#include "app/features/chat/presentation/folder_views/chat_folder_row_views.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/chat/domain/folders/chat_folder_glyph.h"
#include "app/features/chat/presentation/folder_views/chat_folder_names.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr double kTickRowInset = 16;
constexpr double kTickRowGap = 10;
constexpr double kTickRowCheck = 20;
constexpr double kTickRowHairline = 0.5;
constexpr double kTickFolderGlyph = 24;
constexpr double kTickChatAvatar = 40;

}  // namespace

ChatFolderTickRow::ChatFolderTickRow(const QString& key, bool topDivider, QWidget* parent)
    : ToggleTarget(ToggleKind::check, parent), topDivider_(topDivider) {
  setObjectName(key);
  check_ = new QWidget(this);
  check_->setAttribute(Qt::WA_TransparentForMouseEvents);
  check_->hide();
}

void ChatFolderTickRow::setFolder(const ChatFolderDef& folder, bool ticked, const QString& checkKey) {
  folder_ = folder;
  setChecked(ticked);
  name_ = chatFolderRowLabel(folder, ChatFoldersStrings::of(this));
  setMinimumHeight(sizeHint().height());
  check_->setObjectName(checkKey);
  check_->setVisible(ticked);
  setAccessibleName(name_);
  updateGeometry();
  update();
}

void ChatFolderTickRow::setChat(const ChatListItem& chat, const QString& name, bool ticked,
                                const QString& checkKey) {
  setChecked(ticked);
  name_ = name;
  if (!avatar_) {
    avatar_ = new HalvorenAvatar(name, chat.avatarSeed(), kTickChatAvatar, this);
    avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setMinimumHeight(sizeHint().height());
  }
  avatar_->setName(name);
  avatar_->setColorSeed(chat.avatarSeed());
  avatar_->setAvatarUrl(chat.avatarUrl());
  avatar_->setRadius(chat.isGroup() ? std::optional<double>(20) : std::nullopt);
  check_->setObjectName(checkKey);
  check_->setVisible(ticked);
  setAccessibleName(name);
  updateGeometry();
  update();
}

double ChatFolderTickRow::leadingSize() const { return avatar_ ? kTickChatAvatar : kTickFolderGlyph; }

QSize ChatFolderTickRow::sizeHint() const { return QSize(320, avatar_ ? 56 : 52); }

void ChatFolderTickRow::resizeEvent(QResizeEvent*) {
  const double h = height();
  if (avatar_) avatar_->move(int(kTickRowInset), int((h - kTickChatAvatar) / 2));
  check_->setGeometry(
      QRectF(width() - kTickRowInset - kTickRowCheck, (h - kTickRowCheck) / 2, kTickRowCheck, kTickRowCheck)
          .toRect());
}

void ChatFolderTickRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto k = kitColors(this);
  const QColor accent = colors(this).accent;
  const double h = height();
  const double textLeft = kTickRowInset + leadingSize() + kTickRowGap;
  paintInk(p, roundedRect(QRectF(rect()), 0));
  if (topDivider_) {
    const double left = avatar_ ? textLeft : kTickRowInset;
    p.fillRect(QRectF(left, 0, width() - left, kTickRowHairline), k.separator);
  }
  if (folder_) {
    const ChatFolderGlyph glyph = chatFolderGlyph(folder_->iconKey);
    const QRectF box(kTickRowInset, (h - kTickFolderGlyph) / 2, kTickFolderGlyph, kTickFolderGlyph);
    if (isChecked()) {
      paintIcon(p, box, glyph.filled, kTickFolderGlyph, accent, IconStyle::fill);
    } else {
      paintIcon(p, box, glyph.regular, kTickFolderGlyph, k.labelSecondary);
    }
  }
  const double trailing = isChecked() ? kTickRowCheck + kTickRowGap : 0;
  const QFont font = kitFont(this, TextStyles::body);
  const double lineHeight = QFontMetricsF(font).height();
  drawText(p,
           QRectF(textLeft, (h - lineHeight) / 2, width() - textLeft - kTickRowInset - trailing, lineHeight),
           name_, font, k.labelPrimary, {.maxLines = 1, .wrap = false});
  if (isChecked())
    paintIcon(p, QRectF(check_->geometry()), Icons::check, kTickRowCheck, accent, IconStyle::bold);
}

}  // namespace halvoren
