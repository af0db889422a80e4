// ViewerGlyphButton: a round button of the media viewer's chrome: a 40 px translucent dark grey circle with a
// 20 px white glyph, announced with its label. Without a callback it is disabled and drawn dimmed.
//
//   auto* save = new ViewerGlyphButton(ViewerGlyphs::save, u"Save"_s, bar);
//   save->setOnTap([this] { save(); });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

namespace halvoren {

namespace ViewerGlyphs {
inline constexpr char32_t close = 0xE4F6;        // x
inline constexpr char32_t forward = 0xE026;      // arrow-bend-up-right
inline constexpr char32_t save = 0xE20C;         // download-simple
inline constexpr char32_t share = 0xE406;        // share
inline constexpr char32_t showInChat = 0xE168;   // chat-centered-text
inline constexpr char32_t trash = 0xE4A6;        // trash
inline constexpr char32_t openOutside = 0xE5DE;  // arrow-square-out
inline constexpr char32_t play = 0xE3D0;         // play
inline constexpr char32_t photo = 0xE2CA;        // image
inline constexpr char32_t video = 0xE4DA;        // video-camera
}  // namespace ViewerGlyphs

class ViewerGlyphButton : public TapTarget {
  Q_OBJECT

 public:
  static constexpr int kSize = 40;

  ViewerGlyphButton(char32_t glyph, QString label, QWidget* parent = nullptr);

  const QString& label() const { return label_; }
  QSize sizeHint() const override { return QSize(kSize, kSize); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
  QString label_;
};

}  // namespace halvoren
