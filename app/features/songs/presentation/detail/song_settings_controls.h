// The small controls of the song settings sheet: the round step button of a stepper, one colour swatch, the
// horizontally scrolling strip of the eight colours, and the preview of two chord-over-word pairs.
//
//   auto* larger = new SongStepButton(SongSettingsGlyphs::plus, l10n.songsDetailLargerText(), this);
//   larger->setOnTap([this] { setLyricScale(prefs.lyricFontScale() + 0.15); });
//   auto* strip = new SongPaletteStrip(u"lyric"_s, l10n.songsDetailLyricColour(), colourOf, this);
//   strip->setOnPick([this](SongTextColor c) { … });
//
// Painted from the theme in force; UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/features/songs/domain/song_prefs.h"

#include <QtWidgets/QScrollArea>
#include "app/core/ui/common/scroll_page_area.h"

#include <functional>

namespace halvoren {

namespace SongSettingsGlyphs {
inline constexpr char32_t minus = 0xE32A;  // minus
inline constexpr char32_t plus = 0xE3D4;   // plus
}  // namespace SongSettingsGlyphs

// A 32 × 32 circle in the light fill with a 16 px icon; its label is what assistive technology reads.
class SongStepButton : public TapTarget {
  Q_OBJECT

 public:
  SongStepButton(char32_t icon, const QString& label, QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(32, 32); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t icon_;
};

// A 38 × 38 tap area: a 28 px disc of the colour, ringed in the accent colour while it is the current one;
// read by the colour's name as the one chosen colour or not.
class SongSwatch : public ToggleTarget {
  Q_OBJECT

 public:
  SongSwatch(SongTextColor color, std::function<QColor(const QWidget*)> fill, QWidget* parent = nullptr);
  SongTextColor color() const { return color_; }
  bool isSelected() const { return isChecked(); }
  void setSelected(bool selected);
  QSize sizeHint() const override { return QSize(38, 38); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void updateAccessibleName();

  SongTextColor color_;
  std::function<QColor(const QWidget*)> fill_;
};

// The eight swatches in palette order, keyed "song-palette-strip-<name>" and "song-swatch-<name>-<colour id>";
// it scrolls sideways only when they do not fit.
class SongPaletteStrip : public ScrollPageArea {
  Q_OBJECT

 public:
  // `fill` gives the colour a swatch shows for the theme in force.
  SongPaletteStrip(const QString& name, const QString& label,
                   std::function<QColor(SongTextColor, const QWidget*)> fill, QWidget* parent = nullptr);

  static QString stripKey(const QString& name) { return QStringLiteral("song-palette-strip-") + name; }

  void setSelected(SongTextColor color);
  void setOnPick(std::function<void(SongTextColor)> onPick) { onPick_ = std::move(onPick); }
  SongSwatch* swatch(SongTextColor color) const;
  // Whether a drag or wheel may move the strip now (SongPaletteStripScrollPhysics).
  bool acceptsUserOffset() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void wheelEvent(QWheelEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  QList<SongSwatch*> swatches_;
  std::function<void(SongTextColor)> onPick_;
  std::optional<QPoint> dragFrom_;
  int dragStartValue_ = 0;
};

// The preview: "Am" over the first word and "F" over the second, in the sheet's chord and lyric styles.
class SongSettingsPreview : public QWidget {
  Q_OBJECT

 public:
  explicit SongSettingsPreview(QWidget* parent = nullptr);
  void setPrefs(const SongPrefs& prefs);
  const SongPrefs& prefs() const { return prefs_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Word {
    QString chord;
    QString lyric;
    QRectF box;
  };
  QList<Word> layoutFor(double width, double* height) const;

  SongPrefs prefs_;
};

}  // namespace halvoren
