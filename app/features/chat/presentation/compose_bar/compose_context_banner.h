// ComposeContextBanner: the box above the composer that says what the next send does — answer a message
// or change one: a glyph, an accent rule, a title and a one-line preview, and a cancel button.
//
//   auto* banner = new ComposeContextBanner(this);
//   banner->setContent(MessageMenuGlyphs::reply, author, preview, strings.composerCancel());
//   banner->setOnCancel([this] { sink_->clearReplyTarget(); });
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class GlassIconButton;

class ComposeContextBanner : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 48;

  explicit ComposeContextBanner(QWidget* parent = nullptr);

  void setContent(char32_t glyph, QString title, QString preview, QString cancelLabel);
  void setOnCancel(std::function<void()> onCancel);
  const QString& title() const { return title_; }
  const QString& preview() const { return preview_; }
  GlassIconButton* cancelButton() const { return cancel_; }

  QSize sizeHint() const override { return {320, kHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  char32_t glyph_ = 0;
  QString title_;
  QString preview_;
  GlassIconButton* cancel_;
};

}  // namespace halvoren
