// VirtualDisplay: an X server of the test's own (Xvfb) and the input a person gives on it: pointer clicks,
// typed text and keys through xdotool, a close request to a window as a window manager sends it when its
// close button is clicked, and screenshots of the whole screen.
//
//   VirtualDisplay display;
//   if (!VirtualDisplay::missingTools().isEmpty()) GTEST_SKIP() << …;
//   ASSERT_TRUE(display.start());
//   env.insert(u"DISPLAY"_s, display.name());
//   display.click(QPoint(640, 420));
//   display.type(u"9990000001"_s);
//   display.resizeWindow(u"Halvoren"_s, QSize(1280, 720));
//   display.saveScreenshot(u"shot.png"_s);
//
// The server stops with the object. One thread; not copyable.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QProcess>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <optional>

class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // The programs this needs that cannot be found ("Xvfb", "xdotool"); empty when all are there.
  static QStringList missingTools();

  // Starts the server on a display number it finds free; false when it did not come up within half a minute.
  bool start();
  // ":93"
  const QString& name() const { return name_; }

  enum class Button { left = 1, right = 3 };
  // Moves the pointer to `at` (screen coordinates) and clicks the button there.
  bool click(QPoint at, Button button = Button::left);
  // Moves the pointer to `at` and turns the wheel by `notches` (positive: towards the user, scrolling down).
  bool scroll(QPoint at, int notches);
  // Presses the left button at `from`, moves the pointer to `to` in `steps` even steps `stepMs` apart, and
  // releases it there, as a person dragging slowly does.
  bool drag(QPoint from, QPoint to, int steps = 12, int stepMs = 40);
  // Types `text` into the window that has the keyboard focus.
  bool type(const QString& text);
  // Presses and releases a key by its X name ("Return", "Tab").
  bool key(const QString& name);
  // Asks the top-level window titled `title` to close (WM_DELETE_WINDOW), as a window manager does when the
  // user clicks its close button; false when there is no such window.
  bool closeWindow(const QString& title);
  // Resizes the top-level window titled `title` to `size`, as a person dragging its corner would; false when
  // there is no such window.
  bool resizeWindow(const QString& title, QSize size);
  // Moves the pointer to `at` without a click, as a person does on the way to something on the screen.
  bool movePointer(QPoint at);
  // Gives the keyboard focus to the top-level window titled `title`, as a window manager does for a window
  // that opens (the virtual server runs none); false when there is no such window.
  bool focusWindow(const QString& title);
  // Takes the keyboard focus off every window, as a person does who turns to another program: the window that
  // had it is no longer the active one.
  bool focusElsewhere();
  // Saves what the screen shows now as a PNG.
  bool saveScreenshot(const QString& file) const;

 private:
  // The arguments that move the pointer to `at`; none when it is there already.
  QStringList moveTo(QPoint at);

  bool xdotool(const QStringList& arguments);

  QTemporaryDir frameDir_;
  QProcess server_;
  QString name_;
  std::optional<QPoint> pointer_;
};
