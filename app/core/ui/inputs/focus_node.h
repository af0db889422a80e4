// FocusNode: the keyboard focus of one kit input as an object that screens and controllers hold, so they can
// ask for focus, drop it, and hear when it moves, without reaching into the input widget.
//
//   FocusNode focus;                                   // owned by a screen or a controller
//   auto* field = new HalvorenTextField(u"Name"_s, &name, this);
//   field->setFocusNode(&focus);
//   focus.requestFocus();                              // the field's editor takes the keyboard
//   connect(&focus, &FocusNode::focusChanged, this, [](bool has) { … });
//
// A node serves one editor at a time: kit inputs attach their editor to it. A request made before an editor
// is attached is kept and honoured when one attaches. UI thread only.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace halvoren {

class FocusNode : public QObject {
  Q_OBJECT

 public:
  explicit FocusNode(QObject* parent = nullptr);
  ~FocusNode() override;

  bool hasFocus() const { return hasFocus_; }
  void requestFocus();
  void unfocus();

  // The editor that carries this node's focus; a later attach replaces it. Used by the kit's inputs.
  void attach(QWidget* editor);
  void detach(QWidget* editor);
  QWidget* editor() const { return editor_; }

 signals:
  void focusChanged(bool hasFocus);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setHasFocus(bool hasFocus);

  QPointer<QWidget> editor_;
  bool hasFocus_ = false;
  bool pendingRequest_ = false;
};

}  // namespace halvoren
