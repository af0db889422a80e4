// The pieces the check-in cards share: the card surface (the card colour, top corners rounded 24, square
// bottom corners), the colour of a tone, the tone banner, the person header (avatar of 62, name, category),
// a small pill, and the selection indicator of picker tiles and target rows.
//
//   auto* card = new CheckInCardSurface(this);            // lay out children inside as usual
//   auto* banner = new CheckInBanner(CheckInTone::success, glyph, title, subtitle, card);
//
// UI thread only.
#pragma once

#include "app/features/events/presentation/checkin/check_in_texts.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

class QPainter;

namespace halvoren {

class CheckInCardSurface : public QWidget {
  Q_OBJECT

 public:
  explicit CheckInCardSurface(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

QColor checkInToneColor(const QWidget* widget, CheckInTone tone);

// A rounded box filled with the tone at 12 %: the icon and the title in the tone, the subtitle (when not
// empty) in secondary text under it.
class CheckInBanner : public QWidget {
  Q_OBJECT

 public:
  CheckInBanner(CheckInTone tone, char32_t icon, const QString& title, const QString& subtitle,
                QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CheckInTone tone_;
  char32_t icon_;
  QWidget* iconBox_;
};

// Avatar (name, participant id as colour seed, photo) beside the name ("No name" when absent) and the
// category. Keys: `<prefix>-name`, `<prefix>-category`.
QWidget* makeCheckInPersonHeader(const std::optional<QString>& displayName, qint64 participantId,
                                 const std::optional<QString>& categoryName,
                                 const std::optional<QString>& avatarUrl, double avatarSize,
                                 const QString& keyPrefix, QWidget* parent);

// A rounded tag in a colour at 12 % with an optional icon and the label in that colour.
class CheckInPill : public QWidget {
  Q_OBJECT

 public:
  CheckInPill(QString label, std::optional<char32_t> icon, std::function<QColor(const QWidget*)> color,
              QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
  std::optional<char32_t> icon_;
  std::function<QColor(const QWidget*)> color_;
};

// A ring, filled in accent with a check when selected.
void paintCheckInSelectionIndicator(QPainter& painter, const QRectF& box, bool selected,
                                    const QWidget* widget);

}  // namespace halvoren
