// SignInPage: the frame every sign-in step shows its form in. On a window whose shorter side is under 600 it
// is the phone layout: the floating top bar (back action, the step's check button at its end) over a
// scrolling column at most 480 wide; otherwise the adaptive sign-in layout with the same back action and
// check button. The frame follows the window across that threshold. A press outside the controls drops the
// keyboard focus.
//
//   auto* page = new SignInPage(form, {.onBack = [this] { back(); }, .trailing = checkButton}, this);
//
// UI thread only. Owns the form and the trailing control; the back action may destroy the page.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class QScrollArea;

namespace halvoren {

struct SignInPageOptions {
  std::function<void()> onBack;
  QWidget* trailing = nullptr;
  int formMaxWidth = 460;
};

class SignInPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPhoneColumnMaxWidth = 480;
  static constexpr int kPhoneSideInset = 16;
  static constexpr int kTopBarHeight = 54;
  static constexpr int kTopGap = 24;

  SignInPage(QWidget* form, SignInPageOptions options, QWidget* parent = nullptr);

  QWidget* form() const { return form_; }
  // Whether the adaptive (wide window) layout is shown.
  bool isAdaptive() const { return adaptive_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void build(bool adaptive);

  QWidget* form_;
  SignInPageOptions options_;
  QWidget* frame_ = nullptr;
  bool adaptive_ = false;
  bool built_ = false;
};

}  // namespace halvoren
