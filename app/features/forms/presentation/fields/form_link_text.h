// FormLinkText: a short underlined text in the accent colour that acts as a link ("Consent text" under the
// attendees' consent line). Without a callback it is disabled and dimmed.
//
//   auto* link = new FormLinkText(u"Consent text"_s, this);
//   link->setOnTap([this] { openConsent(); });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

namespace halvoren {

class FormLinkText : public TapTarget {
  Q_OBJECT

 public:
  explicit FormLinkText(QString text, QWidget* parent = nullptr);

  QString text() const { return text_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  // It paints its own words, which a reader cannot find among the kit's labels: read as a link by them.
  QAccessible::Role accessibleRole() const override { return QAccessible::Link; }
  QString accessibleText() const override { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont linkFont() const;

  QString text_;
};

}  // namespace halvoren
