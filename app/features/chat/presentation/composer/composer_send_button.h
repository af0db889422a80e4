// ComposerSendButton: the 44 px accent circle with the send (or edit-confirm) glyph that ends the composer's
// row and the locked recording row.
//
//   auto* send = new ComposerSendButton(composer_glyphs::send, u"Send"_s, this);
//   send->setOnTap([this] { handleSend(); });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

namespace halvoren {

class ComposerSendButton : public TapTarget {
  Q_OBJECT

 public:
  ComposerSendButton(char32_t glyph, const QString& label, QWidget* parent = nullptr);

  void setGlyph(char32_t glyph);
  char32_t glyph() const { return glyph_; }
  void setLabel(const QString& label);

  QSize sizeHint() const override { return {44, 44}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
};

}  // namespace halvoren
