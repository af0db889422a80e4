#include "foundation/files/library_beside_this_code.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace halvoren::foundation {

namespace {

// The folder of the executable or shared library that holds `address`.
QString folderHolding(const void* address) {
#if defined(_WIN32)
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCWSTR>(address), &module)) {
    return QString();
  }
  wchar_t file[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, file, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return QString();
  return QFileInfo(QString::fromWCharArray(file, static_cast<qsizetype>(length))).absolutePath();
#else
  Dl_info info{};
  if (dladdr(address, &info) == 0 || !info.dli_fname) return QString();
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
#endif
}

const char marker = 0;

}  // namespace

QString libraryBesideThisCode(const QString& baseName) {
#if defined(_WIN32)
  const QString file = baseName + QStringLiteral(".dll");
#else
  const QString file = baseName + QStringLiteral(".so");
#endif
  return QDir(folderHolding(&marker)).filePath(file);
}

}  // namespace halvoren::foundation
