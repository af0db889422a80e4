// SplashBackdrop: the brand night backdrop (a radial gradient from indigo to night blue, brightest halfway
// between the centre and the top edge) painted behind one content widget that fills it. The splash, the
// signed-out landing and the sign-in frame (AdaptiveAuthLayout) stand on it.
//
//   auto* backdrop = new SplashBackdrop(form, this);    // `form` is re-parented and fills the backdrop
//   backdrop->setContent(otherForm);                    // the previous content is deleted
//   SplashBackdrop::paintBackdrop(painter, QRectF(rect()));   // the same gradient in one's own paint code
//
// The content should not fill its own background, or it hides the gradient. UI thread only; owns its content.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtWidgets/QWidget>

class QPainter;

namespace halvoren {

class SplashBackdrop : public QWidget {
  Q_OBJECT

 public:
  explicit SplashBackdrop(QWidget* content = nullptr, QWidget* parent = nullptr);

  // Replaces the content (the previous one is deleted); null leaves the backdrop empty.
  void setContent(QWidget* content);
  QWidget* content() const { return content_; }

  // Paints the gradient over `box`: stops #2A276B, #1E1B58, #0A0A28 at 0, 0.55 and 1, centred at (0, -0.5) in
  // the box's alignment space, radius 1.1 × the shorter side, the outer colour beyond it.
  static void paintBackdrop(QPainter& painter, const QRectF& box);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPointer<QWidget> content_;
};

}  // namespace halvoren
