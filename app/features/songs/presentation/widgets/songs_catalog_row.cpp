#include "app/features/songs/presentation/widgets/songs_catalog_row.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/list/pane_selection_tint.h"
#include "app/features/songs/domain/sheet/song_snippet.h"
#include "app/features/songs/presentation/sheet_view/song_snippet_text.h"
#include "app/features/songs/presentation/widgets/songs_glyphs.h"
#include "app/l10n/received_text.h"
#include "app/l10n/songs_detail_strings.h"
#include "app/l10n/songs_list_strings.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kSide = 16;
constexpr double kTileGap = 12;
constexpr double kVertical = 10;
constexpr double kSubtitleGap = 1;
constexpr double kBadgePadX = 8;
constexpr double kBadgePadY = 2;
constexpr double kBadgeRadius = 6;
constexpr double kBadgeGap = 4;
constexpr double kChevron = 16;
constexpr double kChevronGap = 8;
constexpr double kSpinnerRadius = 9;
constexpr double kHeaderSide = 16;
constexpr double kHeaderAbove = 20;
constexpr double kHeaderBelow = 8;
constexpr double kHeaderActionGap = 8;
constexpr double kMinTapHeight = 44;

QFont titleFont(const QWidget* view) {
  QFont f = kitFont(view, TextStyles::headline);
  f.setLetterSpacing(QFont::AbsoluteSpacing, -0.43);
  return f;
}
QFont subtitleFont(const QWidget* view) { return kitFont(view, TextStyles::footnote); }
QFont badgeFont(const QWidget* view) {
  return kitFont(view, TextStyle{TextStyles::footnote.size, QFont::DemiBold});
}

double lineHeight(const QFont& font) { return std::ceil(QFontMetricsF(font).height()); }

QSizeF badgeSize(const QString& text, const QWidget* view) {
  const QFont font = badgeFont(view);
  return {std::ceil(textWidth(text, font)) + 2 * kBadgePadX, lineHeight(font) + 2 * kBadgePadY};
}

void paintBadge(QPainter& p, const QRectF& box, const QString& text, const QColor& fill, const QColor& ink,
                const QWidget* view) {
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(roundedRect(box, kBadgeRadius));
  drawText(p, box.adjusted(kBadgePadX, kBadgePadY, -kBadgePadX, -kBadgePadY), text, badgeFont(view), ink,
           {.maxLines = 1, .wrap = false});
}

}  // namespace

SongsCatalogRow::Subtitle SongsCatalogRow::subtitleOf(const Song& song,
                                                      const std::optional<QString>& snippet) {
  if (snippet && !snippet->isEmpty()) return Subtitle::snippet;
  if (!originalTitleLine(song).isEmpty()) return Subtitle::originalTitle;
  return Subtitle::none;
}

QString SongsCatalogRow::originalTitleLine(const Song& song) {
  const QString original = song.originalTitle.trimmed();
  return original.isEmpty() ? song.author.trimmed() : original;
}

std::optional<QString> SongsCatalogRow::keyBadgeText(const Song& song) {
  if (song.key.trimmed().isEmpty()) return std::nullopt;
  return song.key;
}

double SongsCatalogRow::measure(const Song& song, const std::optional<QString>& snippet,
                                const QWidget* view) {
  double h = kVertical + lineHeight(titleFont(view));
  if (subtitleOf(song, snippet) != Subtitle::none) h += kSubtitleGap + lineHeight(subtitleFont(view));
  return std::max(kMinHeight, h + kVertical);
}

QStringList SongsCatalogRow::spokenTexts(const Song& song, const std::optional<QString>& snippet,
                                         const QWidget* view) {
  QStringList texts{receivedRun(song.title)};
  switch (subtitleOf(song, snippet)) {
    case Subtitle::snippet: {
      QString plain;
      for (const SnippetPart& part : parseSongSnippet(*snippet)) plain += part.text;
      texts.append(receivedRun(plain.simplified()));
      break;
    }
    case Subtitle::originalTitle:
      texts.append(receivedRun(originalTitleLine(song)));
      break;
    case Subtitle::none:
      break;
  }
  if (song.hasChords) texts.append(SongsListStrings::of(view).songsListChordsBadge());
  if (const std::optional<QString> key = keyBadgeText(song))
    texts.append(SongsDetailStrings::of(view).songsDetailKeySubtitle(*key));
  return texts;
}

void SongsCatalogRow::paint(QPainter& p, const QRectF& box, const Song& song,
                            const std::optional<QString>& snippet, const Options& options,
                            const QWidget* view) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  paintPaneSelection(p, box, options.selection, view);
  if (options.divider) {
    p.fillRect(QRectF(box.left() + kDividerIndent, box.top(), box.width() - kDividerIndent, 0.5),
               kitColors(view).separator);
  }
  const HalvorenColors c = colors(view);
  const KitPalette k = kitColors(view);

  // The showcase tile: the accent square with the white music notes.
  const QRectF tile(box.left() + kSide, box.center().y() - kTileSize / 2, kTileSize, kTileSize);
  p.setPen(Qt::NoPen);
  p.setBrush(c.accent);
  p.drawPath(roundedRect(tile, kTileRadius));
  paintIcon(p, tile.adjusted(8, 8, -8, -8), SongsGlyphs::musicNotes, 22, Qt::white, IconStyle::fill);

  // Trailing: the chevron, then (right to left) the key badge and the chords badge, or the spinner.
  double right = box.right() - kSide;
  paintIcon(p, QRectF(right - kChevron, box.center().y() - kChevron / 2, kChevron, kChevron),
            Icons::caretRight, kChevron, k.labelTertiary, IconStyle::bold);
  right -= kChevron + kChevronGap;
  if (options.busy) {
    const QRectF ring(right - 2 * kSpinnerRadius, box.center().y() - kSpinnerRadius, 2 * kSpinnerRadius,
                      2 * kSpinnerRadius);
    p.setPen(QPen(k.labelSecondary, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(ring.adjusted(1, 1, -1, -1), 90 * 16, 270 * 16);
    right -= 2 * kSpinnerRadius + kBadgeGap;
  } else {
    if (const std::optional<QString> key = keyBadgeText(song)) {
      const QSizeF size = badgeSize(*key, view);
      paintBadge(
          p, QRectF(right - size.width(), box.center().y() - size.height() / 2, size.width(), size.height()),
          *key, k.fillSecondary, k.labelSecondary, view);
      right -= size.width() + kBadgeGap;
    }
    if (song.hasChords) {
      const QString chords = SongsListStrings::of(view).songsListChordsBadge();
      const QSizeF size = badgeSize(chords, view);
      QColor tint = c.accent;
      tint.setAlphaF(0.12);
      paintBadge(
          p, QRectF(right - size.width(), box.center().y() - size.height() / 2, size.width(), size.height()),
          chords, tint, c.accent, view);
      right -= size.width() + kBadgeGap;
    }
  }

  // The title block, centred on the row.
  const double left = tile.right() + kTileGap;
  const double width = std::max(0.0, right - left - kBadgeGap);
  const QFont title = titleFont(view);
  const Subtitle subtitle = subtitleOf(song, snippet);
  const double blockHeight =
      lineHeight(title) + (subtitle == Subtitle::none ? 0 : kSubtitleGap + lineHeight(subtitleFont(view)));
  double y = box.center().y() - blockHeight / 2;
  drawReceivedText(p, QRectF(left, y, width, lineHeight(title)), song.title, title, k.labelPrimary,
                   {.maxLines = 1, .wrap = false});
  y += lineHeight(title) + kSubtitleGap;
  const QRectF sub(left, y, width, lineHeight(subtitleFont(view)));
  if (subtitle == Subtitle::snippet) {
    SongSnippetText::paint(p, sub, parseSongSnippet(*snippet), view);
  } else if (subtitle == Subtitle::originalTitle) {
    drawReceivedText(p, sub, originalTitleLine(song), subtitleFont(view), k.labelSecondary,
                     {.maxLines = 1, .wrap = false});
  }
  p.restore();
}

QRectF SongsSearchSectionHeader::actionRect(const QRectF& box, const QString&,
                                            const std::optional<QString>& action, const QWidget* view) {
  if (!action || action->isEmpty()) return {};
  const QFont font = badgeFont(view);
  const double width = std::ceil(textWidth(*action, font));
  const double textTop = box.top() + kHeaderAbove;
  const double h = std::max(kMinTapHeight, lineHeight(font));
  const double centre = textTop + lineHeight(font) / 2;
  return QRectF(box.right() - kHeaderSide - width - kHeaderActionGap, centre - h / 2,
                width + kHeaderActionGap * 2, h);
}

double SongsSearchSectionHeader::measure(const QWidget* view) {
  return kHeaderAbove + lineHeight(subtitleFont(view)) + kHeaderBelow;
}

void SongsSearchSectionHeader::paint(QPainter& p, const QRectF& box, const QString& title,
                                     const std::optional<QString>& action, const QWidget* view) {
  const QFont font = subtitleFont(view);
  const double top = box.top() + kHeaderAbove;
  double right = box.right() - kHeaderSide;
  if (action && !action->isEmpty()) {
    const QFont actionFont = badgeFont(view);
    const double width = std::ceil(textWidth(*action, actionFont));
    drawText(p, QRectF(right - width, top, width, lineHeight(actionFont)), *action, actionFont,
             colors(view).accent, {.maxLines = 1, .alignment = Qt::AlignRight | Qt::AlignTop, .wrap = false});
    right -= width + kHeaderActionGap;
  }
  drawText(p,
           QRectF(box.left() + kHeaderSide, top, std::max(0.0, right - box.left() - kHeaderSide),
                  lineHeight(font)),
           title, font, kitColors(view).labelSecondary, {.maxLines = 1, .wrap = false});
}

}  // namespace halvoren
