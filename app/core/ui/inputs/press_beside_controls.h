// dropKeyboardOnPressBeside: what a page does with a press that reached it. A press beside every control (on
// a label, on the page's blank) takes the keyboard away from the page's fields, as a tap beside a field puts
// a phone's keyboard away; a press on a control that let it through to the page (the kit's buttons and
// check boxes act on the release) leaves the keyboard where it is, for the control's own action to decide.
// Dropped there, the keyboard would be given on to the page's first control (keyboard_home.h) just as the
// button's action may make that control inert, and a reader would hear a control without a name.
//
//   void MyPage::mousePressEvent(QMouseEvent* event) {
//     dropKeyboardOnPressBeside(this, event);
//     QWidget::mousePressEvent(event);
//   }
//
// UI thread only.
#pragma once

class QMouseEvent;
class QWidget;

namespace halvoren {

void dropKeyboardOnPressBeside(QWidget* page, const QMouseEvent* event);

}  // namespace halvoren
