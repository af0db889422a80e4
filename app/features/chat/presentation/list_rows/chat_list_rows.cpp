#include "app/features/chat/presentation/list_rows/chat_list_rows.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/list/pane_selection_tint.h"
#include "app/core/utils/initials.h"
#include "app/features/chat/presentation/list_rows/chat_row_glyphs.h"
#include "app/features/chat/presentation/list_rows/workspace_notice_avatar.h"
#include "app/features/chat/presentation/message_text_spans.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr double kRowsLeadingPad = 10;
constexpr double kRowsTrailingPad = 16;
constexpr double kRowsAvatarGap = 10;
constexpr double kRowsLineGap = 2;
constexpr double kRowsMarkSize = 16;
constexpr double kRowsMarkGap = 4;
constexpr double kRowsTimeGap = 6;
constexpr double kRowsBadgeHeight = 20;
constexpr double kRowsBadgePad = 6;
constexpr double kRowsGroupRadius = 20;
constexpr double kRowsPlateGlyph = 24;
constexpr double kRowsOnlineDot = 14;
constexpr int kRowsThumbSize = 96;

QFont rowPreviewFont(const QWidget* view) {
  QFont font = kitFont(view, TextStyles::callout);
  QStringList families{font.family()};
  families.append(emojiFontFamilies(font.family()));
  font.setFamilies(families);
  return font;
}

// Where a row's two lines go, measured once per paint.
struct RowLines {
  ChatRowRuns& runs;
  const QFont& titleFont;
  const QFont& previewFont;
  double left;
  double right;
  double titleBaseline;
  double titleMid;
  double previewBaseline;
  double previewMid;
};

// The first line: [megaphone] title [seal] … [muted] time.
void paintTitleLine(QPainter& p, const ChatRowContent& content, const RowLines& lines, const KitPalette& k,
                    const QColor& accent, const ChatListRowsStrings& s) {
  double lineEnd = lines.right;
  if (content.time) {
    const double w = lines.runs.width(*content.time, lines.previewFont);
    lines.runs.draw(p, lines.right - w, lines.titleBaseline, lines.right + 1, *content.time,
                    lines.previewFont, k.labelSecondary);
    lineEnd = lines.right - w - kRowsTimeGap;
  }
  if (content.mutedMark) {
    paintIcon(
        p, QRectF(lineEnd - kRowsMarkSize, lines.titleMid - kRowsMarkSize / 2, kRowsMarkSize, kRowsMarkSize),
        ChatRowGlyphs::bellSlash, kRowsMarkSize, k.labelTertiary, IconStyle::regular, s.chatRowMutedSpoken());
    lineEnd -= kRowsMarkSize + kRowsMarkGap;
  }
  double x = lines.left;
  if (content.channelMark) {
    paintIcon(p, QRectF(x, lines.titleMid - kRowsMarkSize / 2, kRowsMarkSize, kRowsMarkSize),
              ChatRowGlyphs::megaphone, kRowsMarkSize, k.labelSecondary, IconStyle::regular,
              s.chatRowChannelSpoken());
    x += kRowsMarkSize + kRowsMarkGap;
  }
  const double sealRoom = content.sealed ? kRowsMarkGap + kRowsMarkSize : 0;
  x = lines.runs.draw(p, x, lines.titleBaseline, lineEnd - sealRoom, content.title, lines.titleFont,
                      k.labelPrimary);
  if (content.sealed) {
    paintIcon(p, QRectF(x + kRowsMarkGap, lines.titleMid - kRowsMarkSize / 2, kRowsMarkSize, kRowsMarkSize),
              ChatRowGlyphs::sealCheck, kRowsMarkSize, accent, IconStyle::fill, s.chatRowVerifiedSpoken());
  }
}

// The second line: preview … [badge | pin].
void paintPreviewLine(QPainter& p, const ChatRowContent& content, const RowLines& lines, const QWidget* view,
                      const KitPalette& k, const HalvorenColors& c) {
  double lineEnd = lines.right;
  if (content.badge > 0) {
    const QString text = countBadgeText(content.badge);
    const QFont badgeFont = kitFont(view, TextStyles::footnoteMedium);
    const double w =
        std::max(kRowsBadgeHeight, QFontMetricsF(badgeFont).horizontalAdvance(text) + 2 * kRowsBadgePad);
    const QRectF pill(lines.right - w, lines.previewMid - kRowsBadgeHeight / 2, w, kRowsBadgeHeight);
    p.fillPath(pillPath(pill), content.badgeMuted ? k.gray : c.accent);
    drawText(p, pill, text, badgeFont, c.onAccent,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
    lineEnd = pill.left() - kRowsTimeGap;
  } else if (content.pinMark) {
    paintIcon(p,
              QRectF(lines.right - kRowsMarkSize, lines.previewMid - kRowsMarkSize / 2, kRowsMarkSize,
                     kRowsMarkSize),
              ChatRowGlyphs::pushPin, kRowsMarkSize, k.labelTertiary, IconStyle::regular,
              ChatListRowsStrings::of(view).chatRowPinnedSpoken());
    lineEnd = lines.right - kRowsMarkSize - kRowsTimeGap;
  }
  const ChatRowPreview& preview = content.preview;
  switch (preview.kind) {
    case ChatRowPreview::Kind::draft: {
      const double after =
          lines.runs.draw(p, lines.left, lines.previewBaseline, lineEnd,
                          preview.prefix + QStringLiteral(": "), lines.previewFont, c.destructive);
      lines.runs.draw(p, after, lines.previewBaseline, lineEnd, preview.text, lines.previewFont,
                      k.labelSecondary);
      break;
    }
    case ChatRowPreview::Kind::empty:
      lines.runs.draw(p, lines.left, lines.previewBaseline, lineEnd, preview.text, lines.previewFont,
                      k.labelTertiary);
      break;
    case ChatRowPreview::Kind::message: {
      lines.runs.draw(p, lines.left, lines.previewBaseline, lineEnd, shownPreviewLine(preview).simplified(),
                      lines.previewFont, k.labelSecondary);
      break;
    }
  }
}

// The rows of `next` that show something else than the same row of `shown`, when both hold the same chats in
// the same order; none when they do not.
std::optional<QList<int>> changedRowsInPlace(const ChatRows& shown, const ChatRows& next) {
  if (shown.size() != next.size()) return std::nullopt;
  QList<int> changed;
  for (qsizetype i = 0; i < next.size(); ++i) {
    if (next.sameRow(i, shown, i)) continue;
    if (next[i].id != shown[i].id) return std::nullopt;
    if (!(next[i] == shown[i])) changed.append(int(i));
  }
  return changed;
}

}  // namespace

ChatListRows::ChatListRows(QObject* parent)
    : ListRowModel(parent), pictures_(kRowsThumbSize, [this] { emit repaintRequested(); }) {}

void ChatListRows::setItems(ChatRows items, foundation::DateTime now) {
  // The time labels change only with the day: the same chats in the same order on the same day repaint the
  // rows that changed (a new message, a read badge) and nothing else.
  if (!items_.isEmpty() && now.toLocal().date() == now_.toLocal().date()) {
    if (const auto changed = changedRowsInPlace(items_, items)) {
      items_ = std::move(items);
      now_ = now;
      for (int index : *changed) emit rowRepaintRequested(keyOf(items_[index].id));
      return;
    }
  }
  items_ = std::move(items);
  now_ = now;
  indexById_.clear();
  for (int i = 0; i < items_.size(); ++i) indexById_.insert(items_[i].id, i);
  emit modelReset();
}

const ChatListItem* ChatListRows::itemOfKey(const QString& key) const {
  const auto index = indexOfKey(key);
  return index ? &items_[*index] : nullptr;
}

std::optional<int> ChatListRows::indexOfKey(const QString& key) const {
  if (!key.startsWith(QStringLiteral("chat-row-"))) return std::nullopt;
  bool ok = false;
  const qint64 id = key.mid(9).toLongLong(&ok);
  const auto it = indexById_.constFind(id);
  if (!ok || it == indexById_.cend()) return std::nullopt;
  return *it;
}

void ChatListRows::setDrafts(QHash<qint64, QString> drafts) {
  if (drafts == drafts_) return;
  drafts_ = std::move(drafts);
  emit repaintRequested();
}

std::optional<QString> ChatListRows::draftOf(qint64 chatId) const {
  const auto it = drafts_.constFind(chatId);
  return it == drafts_.cend() ? std::nullopt : std::optional<QString>(*it);
}

void ChatListRows::setOnlineUsers(QSet<qint64> userIds) {
  if (userIds == online_) return;
  online_ = std::move(userIds);
  emit repaintRequested();
}

void ChatListRows::setSelectedChat(std::optional<qint64> chatId) {
  if (chatId == selected_) return;
  selected_ = chatId;
  tint_.select(chatId ? std::optional<QString>(keyOf(*chatId)) : std::nullopt);
}

void ChatListRows::setNoticeWorkspaces(QHash<qint64, NoticeWorkspace> workspaces) {
  if (workspaces == workspaces_) return;
  workspaces_ = std::move(workspaces);
  emit repaintRequested();
}

void ChatListRows::setFocusKey(const QString& key) {
  if (focusKey_ == key) return;
  focusKey_ = key;
  emit repaintRequested();
}

ChatRowContent ChatListRows::contentOf(int index, const QWidget* view) const {
  const ChatListItem& item = items_[index];
  return chatRowContent(item, draftOf(item.id), now_, ChatRowTexts::of(view));
}

QString ChatListRows::accessibleText(int index, double, const QWidget* view) const {
  const ChatRowContent row = contentOf(index, view);
  const ChatListRowsStrings s = ChatListRowsStrings::of(view);
  // The marks painted beside the title and the preview, in the order a sighted member meets them.
  QStringList parts{row.title};
  if (row.channelMark) parts.append(s.chatRowChannelSpoken());
  if (row.sealed) parts.append(s.chatRowVerifiedSpoken());
  if (row.mutedMark) parts.append(s.chatRowMutedSpoken());
  if (!row.preview.text.isEmpty()) {
    parts.append(row.preview.kind == ChatRowPreview::Kind::draft
                     ? row.preview.prefix + QStringLiteral(": ") + row.preview.text
                     : shownPreviewLine(row.preview));
  }
  if (row.time) parts.append(*row.time);
  if (row.badge > 0) parts.append(s.chatRowUnreadSpoken(int(row.badge)));
  if (row.pinMark) parts.append(s.chatRowPinnedSpoken());
  return spokenRow(parts);
}

void ChatListRows::paintPicture(QPainter& p, const QRectF& box, const QString& name, qint64 seed,
                                const std::optional<QString>& url, std::optional<double> radius,
                                const QWidget* view) const {
  const QPainterPath shape = radius ? roundedRect(box, *radius) : [&box] {
    QPainterPath circle;
    circle.addEllipse(box);
    return circle;
  }();
  pictures_.paintAvatar(p, shape, box, {halvorenInitials(name), seed, url}, view);
}

void ChatListRows::paintAvatar(QPainter& p, const QRectF& box, const ChatListItem& item, ChatRowAvatar kind,
                               const QString& title, const QWidget* view) const {
  const QColor accent = colors(view).accent;
  const QColor onAccent = colors(view).onAccent;
  switch (kind) {
    case ChatRowAvatar::saved:
    case ChatRowAvatar::service: {
      QPainterPath circle;
      circle.addEllipse(box);
      p.fillPath(circle, accent);
      paintIcon(p, box, kind == ChatRowAvatar::saved ? ChatRowGlyphs::bookmarkSimple : ChatRowGlyphs::headset,
                kRowsPlateGlyph, onAccent, IconStyle::fill);
      return;
    }
    case ChatRowAvatar::platformBroadcast:
      p.fillPath(roundedRect(box, kRowsGroupRadius), accent);
      paintIcon(p, box, ChatRowGlyphs::sparkle, kRowsPlateGlyph, onAccent, IconStyle::fill);
      return;
    case ChatRowAvatar::workspaceNotice: {
      const auto ws = item.workspaceId() ? workspaces_.constFind(*item.workspaceId()) : workspaces_.cend();
      if (ws != workspaces_.cend() && ws->avatarUrl && !ws->avatarUrl->trimmed().isEmpty()) {
        paintPicture(p, box, ws->name, *item.workspaceId(), ws->avatarUrl, kRowsGroupRadius, view);
      } else {
        paintNoticeAvatarPlate(p, box, kRowsGroupRadius, view);
      }
      return;
    }
    case ChatRowAvatar::standard:
      break;
  }
  const bool roundedSquare = item.type() != ChatType::PERSONAL;
  paintPicture(p, box, title, item.avatarSeed(), item.avatarUrl(),
               roundedSquare ? std::optional<double>(kRowsGroupRadius) : std::nullopt, view);
  if (item.peerUserId() && online_.contains(*item.peerUserId())) {
    const QRectF dot(box.right() - kRowsOnlineDot + 1, box.bottom() - kRowsOnlineDot + 1, kRowsOnlineDot,
                     kRowsOnlineDot);
    QPainterPath ring;
    ring.addEllipse(dot);
    p.fillPath(ring, kitColors(view).bgPrimaryElevated);
    QPainterPath inner;
    inner.addEllipse(dot.adjusted(2.5, 2.5, -2.5, -2.5));
    p.fillPath(inner, kitColors(view).green);
  }
}

void ChatListRows::paint(int index, QPainter& p, const ListRowPaint& row) const {
  const QWidget* view = row.view;
  const ChatListItem& item = items_[index];
  const ChatRowContent content = contentOf(index, view);
  const auto c = colors(view);
  const auto k = kitColors(view);
  const QRectF box = row.rect;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QString key = keyOf(item.id);
  paintPaneSelection(p, box, tint_.strength(key, view), view);

  const QRectF avatar(box.left() + kRowsLeadingPad, box.top() + (box.height() - kAvatarSize) / 2, kAvatarSize,
                      kAvatarSize);
  paintAvatar(p, avatar, item, content.avatar, content.title, view);

  const double left = avatar.right() + kRowsAvatarGap;
  const double right = box.right() - kRowsTrailingPad;
  if (index > 0)
    p.fillRect(QRectF(left, box.top(), box.right() - left, 1.0 / view->devicePixelRatioF()), k.separator);

  const QFont titleFont = kitFont(view, TextStyles::bodyMedium);
  const QFont previewFont = rowPreviewFont(view);
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF previewMetrics(previewFont);
  const double linesHeight = titleMetrics.height() + kRowsLineGap + previewMetrics.height();
  const double top = box.top() + 1 + (box.height() - 1 - linesHeight) / 2;
  const double titleBaseline = top + titleMetrics.ascent();
  const double titleMid = top + titleMetrics.height() / 2;
  const double previewTop = top + titleMetrics.height() + kRowsLineGap;
  const double previewBaseline = previewTop + previewMetrics.ascent();
  const double previewMid = previewTop + previewMetrics.height() / 2;
  const RowLines lines{.runs = runs_,
                       .titleFont = titleFont,
                       .previewFont = previewFont,
                       .left = left,
                       .right = right,
                       .titleBaseline = titleBaseline,
                       .titleMid = titleMid,
                       .previewBaseline = previewBaseline,
                       .previewMid = previewMid};

  paintTitleLine(p, content, lines, k, c.accent, ChatListRowsStrings::of(view));
  paintPreviewLine(p, content, lines, view, k, c);
  p.restore();
}

}  // namespace halvoren
