#include "app/core/config/app_image_path.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QtGlobal>

#include <cstdlib>

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace halvoren {

namespace {

QString resolved(const QString& path) {
  if (path.isEmpty() || !QFileInfo(path).isAbsolute()) return {};
  return QFileInfo(path).canonicalFilePath();
}

// Whether `path` names `folder` or something inside it, as written or with its links resolved.
bool liesUnder(const QString& path, const QString& folder) {
  const auto inside = [&folder](const QString& clean) {
    return clean == folder || clean.startsWith(folder + QLatin1Char('/'));
  };
  if (inside(QDir::cleanPath(path))) return true;
  if (!QFileInfo(path).isAbsolute()) return false;
  // A folder the AppRun named that does not exist (yet) still lies where its existing part leads.
  QString head = QDir::cleanPath(path);
  QString tail;
  while (head.size() > 1) {
    const QString real = QFileInfo(head).canonicalFilePath();
    if (!real.isEmpty()) return inside(real + tail);
    const qsizetype slash = head.lastIndexOf(QLatin1Char('/'));
    tail.prepend(head.mid(slash));
    head = head.left(slash);
  }
  return false;
}

}  // namespace

QProcessEnvironment withoutMountValues(QProcessEnvironment environment, const QString& appDir) {
  if (appDir.isEmpty()) return environment;
  const QString folder = QDir::cleanPath(appDir);
  for (const QString& name : environment.keys()) {
    const QString value = environment.value(name);
    QStringList kept;
    bool dropped = false;
    for (const QString& entry : value.split(QLatin1Char(':'))) {
      if (!entry.isEmpty() && liesUnder(entry, folder)) {
        dropped = true;
      } else {
        kept.append(entry);
      }
    }
    if (!dropped) continue;
    kept.removeAll(QString());
    if (kept.isEmpty()) {
      environment.remove(name);
    } else {
      environment.insert(name, kept.join(QLatin1Char(':')));
    }
  }
  return environment;
}

bool hasAppImageMark(QByteArrayView head) {
  return head.size() >= kAppImageMarkBytes && head.first(4) == QByteArrayView("\177ELF") &&
         head.sliced(8, 3) == QByteArrayView("AI\x02", 3);
}

bool isAppImageFile(const QString& path) {
  if (!QFileInfo(path).isFile()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  return hasAppImageMark(file.read(kAppImageMarkBytes));
}

namespace {

// Whether a process (a child of this one, with `childrenOnly`) holds the file at `path` open.
bool heldOpen(const QString& path, bool childrenOnly) {
#ifdef _WIN32
  (void)path;
  (void)childrenOnly;
  return false;
#else
  struct stat target {};
  if (::stat(QFile::encodeName(path).constData(), &target) != 0) return false;
  const pid_t self = ::getpid();
  DIR* processes = ::opendir("/proc");
  if (processes == nullptr) return false;
  bool held = false;
  while (const dirent* entry = ::readdir(processes)) {
    if (held) break;
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    // The parent's id is the fourth field, after the name in parentheses (which may hold anything).
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray line = stat.read(1024);
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) continue;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 2 || (childrenOnly && fields[1].toLong() != self)) continue;
    const QByteArray fdFolder = QByteArrayLiteral("/proc/") + QByteArray::number(pid) + "/fd";
    DIR* fds = ::opendir(fdFolder.constData());
    if (fds == nullptr) continue;
    while (const dirent* fd = ::readdir(fds)) {
      if (fd->d_name[0] == '.') continue;
      struct stat opened {};
      if (::stat((fdFolder + '/' + fd->d_name).constData(), &opened) == 0 && opened.st_dev == target.st_dev &&
          opened.st_ino == target.st_ino) {
        held = true;
        break;
      }
    }
    ::closedir(fds);
  }
  ::closedir(processes);
  return held;
#endif
}

}  // namespace

bool heldOpenByAChild(const QString& path) { return heldOpen(path, true); }

namespace {

// A field of mountinfo with its octal escapes ("\\040" for a blank) undone.
QString mountInfoField(QByteArrayView field) {
  QByteArray out;
  out.reserve(field.size());
  for (qsizetype i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const QByteArrayView digits = field.sliced(i + 1, 3);
      bool ok = true;
      int value = 0;
      for (const char digit : digits) {
        ok = ok && digit >= '0' && digit <= '7';
        value = value * 8 + (digit - '0');
      }
      if (ok) {
        out.append(char(value));
        i += 3;
        continue;
      }
    }
    out.append(field[i]);
  }
  return QFile::decodeName(out);
}

bool sameFile(const QString& a, const QString& b) {
#ifdef _WIN32
  (void)a;
  (void)b;
  return false;
#else
  struct stat first {};
  struct stat second {};
  return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
         ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
#endif
}

}  // namespace

std::optional<QString> fuseMountSourceOf(QByteArrayView mountInfo, const QString& folder) {
  const QString target = QDir::cleanPath(folder);
  qsizetype deepest = -1;
  std::optional<QString> source;
  for (const QByteArray& line : QByteArray(mountInfo.data(), mountInfo.size()).split('\n')) {
    // id parent major:minor root mount-point options [optional fields…] - type source super-options
    const QList<QByteArray> fields = line.split(' ');
    const qsizetype dash = fields.indexOf(QByteArray("-"));
    if (fields.size() < 5 || dash < 6 || dash + 2 >= fields.size()) continue;
    const QString point = QDir::cleanPath(mountInfoField(fields[4]));
    const bool holds =
        point == target || point == QLatin1String("/") || target.startsWith(point + QLatin1Char('/'));
    // A later mount on the same point covers the one before it.
    if (!holds || point.size() < deepest) continue;
    deepest = point.size();
    const QByteArray& type = fields[dash + 1];
    source = type == "fuse" || type.startsWith("fuse.") ? std::optional(mountInfoField(fields[dash + 2]))
                                                        : std::nullopt;
  }
  return source;
}

bool mountedFromFile(const QString& path, const QString& appDir) {
  QFile mounts(QStringLiteral("/proc/self/mountinfo"));
  if (!mounts.open(QIODevice::ReadOnly)) return false;
  const std::optional<QString> source = fuseMountSourceOf(mounts.readAll(), appDir);
  if (!source) return false;
  if (QFileInfo(*source).isAbsolute()) return sameFile(*source, path);
  // The runtime's FUSE server names its mount after the AppImage's file name alone (libfuse takes the
  // program's base name when it is given no fsname); that server keeps the file open while it serves it.
  return *source == QFileInfo(path).fileName() && heldOpen(path, false);
}

bool servedByRuntime(const QString& path, const QString& appDir) {
  return mountedFromFile(path, appDir) || heldOpenByAChild(path);
}

std::optional<RunningAppImage> judgeAppImage(
    const AppImageVariables& variables, const QString& executable,
    const std::function<bool(const QString&, const QString&)>& servedBy) {
  const QString appDir = resolved(variables.appDir.trimmed());
  if (appDir.isEmpty() || !QFileInfo(appDir).isDir()) return std::nullopt;
  const QString program = resolved(executable);
  const QString prefix = appDir.endsWith(QLatin1Char('/')) ? appDir : appDir + QLatin1Char('/');
  if (program.isEmpty() || !program.startsWith(prefix)) return std::nullopt;
  const QString file = variables.appImage.trimmed();
  if (file.isEmpty() || !QFileInfo(file).isAbsolute() || !isAppImageFile(file)) return std::nullopt;
  if (!servedBy || !servedBy(file, appDir)) return std::nullopt;
  return RunningAppImage{file, appDir, variables.originalWorkingDirectory};
}

std::optional<RunningAppImage> takeAppImageVariables(const QString& executable) {
  const AppImageVariables variables{qEnvironmentVariable("APPIMAGE"), qEnvironmentVariable("APPDIR"),
                                    qEnvironmentVariable("OWD")};
  for (const char* name : {"APPIMAGE", "APPDIR", "OWD", "ARGV0"}) qunsetenv(name);
  return judgeAppImage(variables, executable);
}

const std::optional<RunningAppImage>& runningAppImage() {
#ifdef _WIN32
  static const std::optional<RunningAppImage> none;
  return none;
#else
  static const std::optional<RunningAppImage> image =
      takeAppImageVariables(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
  return image;
#endif
}

}  // namespace halvoren
