#include "tests/e2e/virtual_display.h"

#include <cstdlib>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtCore/QtEndian>
#include <QtGui/QImage>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kWidth = 1440;
constexpr int kHeight = 900;
constexpr int kToolLimitMs = 10000;
// How long the server may take to come up on a busy machine.
constexpr int kStartLimitMs = 30000;

// The window (among the root window's children, none reparented: there is no window manager) whose name is
// `title` and which is mapped.
Window findTopLevel(Display* display, const QByteArray& title) {
  Window root = DefaultRootWindow(display);
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count) == 0) return 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    char* name = nullptr;
    XWindowAttributes attributes;
    if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
      if (title == name && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
          attributes.map_state == IsViewable) {
        found = children[i];
      }
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

VirtualDisplay::VirtualDisplay() = default;

VirtualDisplay::~VirtualDisplay() {
  if (server_.state() == QProcess::NotRunning) return;
  server_.terminate();
  if (!server_.waitForFinished(3000)) {
    server_.kill();
    server_.waitForFinished(3000);
  }
}

QStringList VirtualDisplay::missingTools() {
  QStringList missing;
  for (const QString& tool : {QStringLiteral("Xvfb"), QStringLiteral("xdotool")}) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) missing << tool;
  }
  return missing;
}

bool VirtualDisplay::start() {
  // The server picks a display number nobody uses (-displayfd: it takes the first whose lock it can make) and
  // writes it on its standard output once it accepts connections, so that tests started together never
  // race for one number.
  server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  server_.start(
      QStringLiteral("Xvfb"),
      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
       QStringLiteral("%1x%2x24").arg(kWidth).arg(kHeight), QStringLiteral("-nolisten"),
       QStringLiteral("tcp"), QStringLiteral("-fbdir"), frameDir_.path()});
  if (!server_.waitForStarted(10000)) return false;
  QByteArray said;
  QDeadlineTimer ready(kStartLimitMs);
  while (!said.contains('\n')) {
    if (ready.hasExpired() || server_.state() != QProcess::Running) return false;
    server_.waitForReadyRead(100);
    said += server_.readAllStandardOutput();
  }
  bool isNumber = false;
  const int number = said.left(said.indexOf('\n')).trimmed().toInt(&isNumber);
  if (!isNumber) return false;
  name_ = QStringLiteral(":%1").arg(number);
  while (server_.state() == QProcess::Running) {
    if (Display* display = XOpenDisplay(name_.toLatin1().constData())) {
      XCloseDisplay(display);
      return true;
    }
    if (ready.hasExpired()) return false;
    server_.waitForFinished(50);
  }
  return false;
}

bool VirtualDisplay::xdotool(const QStringList& arguments) {
  QProcess tool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), name_);
  tool.setProcessEnvironment(env);
  tool.setProcessChannelMode(QProcess::ForwardedChannels);
  tool.start(QStringLiteral("xdotool"), arguments);
  if (!tool.waitForFinished(kToolLimitMs)) {
    tool.kill();
    tool.waitForFinished(1000);
    return false;
  }
  return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QStringList VirtualDisplay::moveTo(QPoint at) {
  // "--sync" waits for the pointer to arrive, and waits for ever when it is already there.
  if (pointer_ == at) return {};
  pointer_ = at;
  return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
          QString::number(at.y())};
}

bool VirtualDisplay::click(QPoint at, Button button) {
  return xdotool(moveTo(at) << QStringLiteral("click") << QString::number(int(button)));
}

bool VirtualDisplay::movePointer(QPoint at) {
  const QStringList move = moveTo(at);
  return move.isEmpty() || xdotool(move);
}

bool VirtualDisplay::scroll(QPoint at, int notches) {
  return xdotool(moveTo(at) << QStringLiteral("click") << QStringLiteral("--repeat")
                            << QString::number(std::abs(notches)) << QStringLiteral("--delay")
                            << QStringLiteral("30")
                            << (notches > 0 ? QStringLiteral("5") : QStringLiteral("4")));
}

bool VirtualDisplay::drag(QPoint from, QPoint to, int steps, int stepMs) {
  QStringList arguments = moveTo(from);
  arguments << QStringLiteral("mousedown") << QStringLiteral("1");
  for (int i = 1; i <= steps; ++i) {
    const QPoint at = from + (to - from) * i / steps;
    arguments << QStringLiteral("sleep") << QString::number(stepMs / 1000.0, 'f', 3)
              << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y());
  }
  arguments << QStringLiteral("sleep") << QString::number(stepMs / 1000.0, 'f', 3)
            << QStringLiteral("mouseup") << QStringLiteral("1");
  pointer_ = to;
  return xdotool(arguments);
}

bool VirtualDisplay::type(const QString& text) {
  return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

bool VirtualDisplay::key(const QString& name) { return xdotool({QStringLiteral("key"), name}); }

bool VirtualDisplay::closeWindow(const QString& title) {
  Display* display = XOpenDisplay(name_.toLatin1().constData());
  if (display == nullptr) return false;
  const Window window = findTopLevel(display, title.toUtf8());
  if (window != 0) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
  }
  XCloseDisplay(display);
  return window != 0;
}

bool VirtualDisplay::focusWindow(const QString& title) {
  Display* display = XOpenDisplay(name_.toLatin1().constData());
  if (display == nullptr) return false;
  const Window window = findTopLevel(display, title.toUtf8());
  if (window != 0) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
  }
  XCloseDisplay(display);
  return window != 0;
}

bool VirtualDisplay::focusElsewhere() {
  Display* display = XOpenDisplay(name_.toLatin1().constData());
  if (display == nullptr) return false;
  XSetInputFocus(display, None, RevertToNone, CurrentTime);
  XFlush(display);
  XCloseDisplay(display);
  return true;
}

bool VirtualDisplay::resizeWindow(const QString& title, QSize size) {
  Display* display = XOpenDisplay(name_.toLatin1().constData());
  if (display == nullptr) return false;
  const Window window = findTopLevel(display, title.toUtf8());
  if (window != 0) {
    XResizeWindow(display, window, static_cast<unsigned int>(size.width()),
                  static_cast<unsigned int>(size.height()));
    XSync(display, False);
  }
  XCloseDisplay(display);
  return window != 0;
}

// Xvfb keeps the screen in <frame dir>/Xvfb_screen0 as an XWD image: a big-endian header, a colour map, then
// the pixels in the server's byte order.
bool VirtualDisplay::saveScreenshot(const QString& file) const {
  QFile frame(QDir(frameDir_.path()).filePath(QStringLiteral("Xvfb_screen0")));
  if (!frame.open(QIODevice::ReadOnly)) return false;
  const QByteArray data = frame.readAll();
  if (data.size() < 100) return false;
  const auto field = [&](int index) { return qFromBigEndian<quint32>(data.constData() + 4 * index); };
  const quint32 headerSize = field(0);
  const quint32 width = field(4);
  const quint32 height = field(5);
  const quint32 byteOrder = field(7);
  const quint32 bitsPerPixel = field(11);
  const quint32 bytesPerLine = field(12);
  const quint32 colours = field(19);
  const qsizetype offset = qsizetype(headerSize) + qsizetype(colours) * 12;
  if (bitsPerPixel != 32 || byteOrder != 0 || offset + qsizetype(bytesPerLine) * height > data.size())
    return false;
  QImage image(reinterpret_cast<const uchar*>(data.constData() + offset), int(width), int(height),
               int(bytesPerLine), QImage::Format_RGB32);
  return image.copy().save(file);
}
