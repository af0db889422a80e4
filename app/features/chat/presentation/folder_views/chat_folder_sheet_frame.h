// ChatFolderSheetFrame: the bottom-sheet frame of the add-to-folder and folder pins sheets: rounded top
// corners with a hairline edge, the drag handle, and a header with an optional Cancel on the leading side,
// the centred title and Done on the trailing side. The caller's body fills the rest.
//
//   ModalRoute* route = openChatFolderSheet(this, frameArgs, [](QWidget* frame) { return new Body(frame); });
//   std::any result = co_await route->result();
//
// With a height factor the frame is that share of the window's height; without one it is as tall as its
// content, at most `maxFactor` of the window. UI thread only; owned by its route once opened.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class KitTextButton;
class ModalRoute;

struct ChatFolderSheetArgs {
  QString title;
  QString doneLabel;
  QString doneKey;
  std::optional<QString> cancelLabel;  // none: no Cancel button
  QString cancelKey;
  QString sheetKey;
  std::optional<double> heightFactor;
  double maxFactor = 1.0;
};

class ChatFolderSheetFrame : public QWidget {
  Q_OBJECT

 public:
  ChatFolderSheetFrame(const ChatFolderSheetArgs& args, QWidget* parent = nullptr);

  void setBody(QWidget* body);
  QWidget* body() const { return body_; }
  void setOnDone(std::function<void()> onDone);
  void setOnCancel(std::function<void()> onCancel);
  int heightFor(int available) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ChatFolderSheetArgs args_;
  KitTextButton* done_ = nullptr;
  KitTextButton* cancel_ = nullptr;
  QWidget* body_ = nullptr;
};

// Opens the frame with the body `build` makes; Done and Cancel close the route without a result unless the
// caller sets its own callbacks.
ModalRoute* openChatFolderSheet(QWidget* context, const ChatFolderSheetArgs& args,
                                const std::function<QWidget*(ChatFolderSheetFrame*)>& build);

}  // namespace halvoren
