#include "app/core/config/app_image_path.h"

#include "app/core/config/process_stat.h"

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

// A process of a /proc that may hold the file asked about.
struct Holder {
  long pid = 0;
  long parent = 0;
  QByteArray folder;  // its folder in the /proc
};

#ifndef _WIN32
// The parent's id of the process whose folder is `folder`; 0 when it cannot be read.
long parentIn(const QByteArray& folder) {
  const std::optional<ProcessStat> stat = processStatIn(folder);
  return stat ? static_cast<long>(stat->parent) : 0;
}

// Whether the process whose folder is `folder` holds a file open that `matches` says is the one asked about
// (given the file's stat and the fd's link as read).
bool holdsOpen(const QByteArray& folder,
               const std::function<bool(const struct stat&, QByteArrayView)>& matches) {
  const QByteArray fdFolder = folder + "/fd";
  DIR* fds = ::opendir(fdFolder.constData());
  if (fds == nullptr) return false;
  bool held = false;
  while (const dirent* fd = ::readdir(fds)) {
    if (fd->d_name[0] == '.') continue;
    const QByteArray link = fdFolder + '/' + fd->d_name;
    char target[256];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    struct stat opened {};
    if (::stat(link.constData(), &opened) != 0) opened = {};
    if (matches(opened, QByteArrayView(target, length > 0 ? length : 0))) {
      held = true;
      break;
    }
  }
  ::closedir(fds);
  return held;
}

bool sameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
#endif

// Whether a process of `procRoot` (a /proc) that `counts` holds the file at `path` open.
bool heldOpen(const QString& path, const QString& procRoot,
              const std::function<bool(const Holder&)>& counts) {
#ifdef _WIN32
  (void)path;
  (void)procRoot;
  (void)counts;
  return false;
#else
  struct stat target {};
  if (::stat(QFile::encodeName(path).constData(), &target) != 0) return false;
  const QByteArray root = QFile::encodeName(procRoot);
  DIR* processes = ::opendir(root.constData());
  if (processes == nullptr) return false;
  bool held = false;
  while (const dirent* entry = ::readdir(processes)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    const QByteArray folder = root + '/' + entry->d_name;
    const Holder holder{pid, parentIn(folder), folder};
    if (holder.parent <= 0 || !counts(holder)) continue;
    if (holdsOpen(folder, [&target](const struct stat& opened, QByteArrayView) {
          return sameInode(opened, target);
        })) {
      held = true;
      break;
    }
  }
  ::closedir(processes);
  return held;
#endif
}

}  // namespace

bool heldOpenByAChild(const QString& path) {
#ifdef _WIN32
  (void)path;
  return false;
#else
  const long self = ::getpid();
  return heldOpen(path, QStringLiteral("/proc"),
                  [self](const Holder& holder) { return holder.parent == self; });
#endif
}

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

bool mountedFromFile(const QString& path, const QString& appDir, const QString& procRoot) {
#ifdef _WIN32
  (void)path;
  (void)appDir;
  (void)procRoot;
  return false;
#else
  QFile mounts(procRoot + QStringLiteral("/self/mountinfo"));
  if (!mounts.open(QIODevice::ReadOnly)) return false;
  const std::optional<QString> source = fuseMountSourceOf(mounts.readAll(), appDir);
  if (!source) return false;
  if (QFileInfo(*source).isAbsolute()) return sameFile(*source, path);
  // The runtime's FUSE server names its mount after the AppImage's file name alone (libfuse takes the
  // program's base name when it is given no fsname), which any file of that name bears. The file is the
  // mount's when it is held open by the mount's server (the AppImage's own program, which the file is,
  // serving a FUSE mount) or by the client's parent (the runtime that started it); a file manager, a
  // download or another program's AppImage of the same name holding theirs says nothing of this mount.
  if (*source != QFileInfo(path).fileName()) return false;
  struct stat file {};
  if (::stat(QFile::encodeName(path).constData(), &file) != 0) return false;
  const long parent = parentIn(QFile::encodeName(procRoot) + "/self");
  const auto servesFuse = [](const struct stat&, QByteArrayView link) { return link == "/dev/fuse"; };
  return heldOpen(path, procRoot, [&](const Holder& holder) {
    if (holder.pid == parent) return true;
    struct stat program {};
    return ::stat((holder.folder + "/exe").constData(), &program) == 0 && sameInode(program, file) &&
           holdsOpen(holder.folder, servesFuse);
  });
#endif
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
