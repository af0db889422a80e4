// HalvorenDialog and showHalvorenDialog: the compact confirmation dialog: an icon plate (with an optional
// chip on its corner), a title, a message, a primary button and an optional secondary action.
//
//   HalvorenDialogOptions options{.destructivePrimary = true,
//                                 .onPrimary = [this](QWidget* dialog) {
//                                   closeModal(dialog);
//                                   deleteMessage();
//                                 },
//                                 .secondaryLabel = u"Cancel"_s};
//   co_await showHalvorenDialog(this, Icons::warning, u"Delete message?"_s, u"This cannot be undone."_s,
//                               u"Delete"_s, std::move(options));
//
// Inside a coroutine the options are always a named HalvorenDialogOptions written before the co_await, never
// a braced temporary inside the co_await expression: g++ 12 destroys the temporaries of a co_await expression
// twice, so a label's QString or a callback's capture is released once too often (heap corruption once the
// dialog goes).
//
// Without onPrimary the primary button closes the dialog; with it, closing is up to the callback, and a close
// from the callback hands the keyboard back only once the opener has acted (ModalRoute::closeForAction). The
// secondary action exists only with a label and closes the dialog. The primary button is keyed
// "halvoren-dialog-primary", the secondary "halvoren-dialog-secondary".
//
// UI thread only. The dialog belongs to the window while open.
#pragma once

#include "foundation/async/task.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class PrimaryButton;
class KitTextButton;

struct HalvorenDialogOptions {
  std::optional<char32_t> chipIcon;
  std::optional<QColor> chipColor;
  std::optional<QColor> chipForeground;
  bool destructivePrimary = false;
  // Called with the dialog instead of closing it.
  std::function<void(QWidget* dialog)> onPrimary;
  std::optional<QString> secondaryLabel;
  // The primary button's key, where a screen names it (else "halvoren-dialog-primary").
  std::optional<QString> primaryKey;
};

class HalvorenDialog : public QWidget {
  Q_OBJECT

 public:
  HalvorenDialog(char32_t icon, QString title, QString message, QString primaryLabel,
                 std::function<void()> onPrimary, HalvorenDialogOptions options,
                 std::function<void()> onSecondary, QWidget* parent = nullptr);

  PrimaryButton* primaryButton() const { return primary_; }
  KitTextButton* secondaryButton() const { return secondary_; }

  // The dialog's width for a window of `windowWidth`: at most 280 px of content plus its side margins, at
  // least 30 px from the window's edges.
  int widthFor(int windowWidth) const;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Layout {
    QRectF plate;
    QRectF chip;
    QRectF title;
    QRectF message;
    QRect primary;
    QRect secondary;
    double height = 0;
  };
  Layout layoutFor(double width) const;

  char32_t icon_;
  QString title_;
  QString message_;
  HalvorenDialogOptions options_;
  PrimaryButton* primary_;
  KitTextButton* secondary_ = nullptr;
};

// Closes the modal dialog or sheet that `inside` lies in, without a result.
void closeModal(QWidget* inside);

// Shows the dialog over the window of `context`; completes when it closes.
QCoro::Task<> showHalvorenDialog(QWidget* context, char32_t icon, QString title, QString message,
                                 QString primaryLabel, HalvorenDialogOptions options = {});

}  // namespace halvoren
