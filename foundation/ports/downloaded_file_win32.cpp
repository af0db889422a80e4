#include "foundation/ports/downloaded_file_win32.h"

#ifdef _WIN32

#include <windows.h>  // before the other Windows headers, which need its types

#include <shlwapi.h>

namespace halvoren::foundation::win32 {

bool MarkAsFromInternet(const std::wstring& path) {
  // No HostUrl: the address of a download may carry a signed query that must not be stored.
  static const char kZone[] = "[ZoneTransfer]\r\nZoneId=3\r\n";
  const std::wstring stream = path + L":Zone.Identifier";
  HANDLE file =
      ::CreateFileW(stream.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const DWORD size = sizeof(kZone) - 1;
  const bool ok = ::WriteFile(file, kZone, size, &written, nullptr) && written == size;
  ::CloseHandle(file);
  return ok;
}

bool TypeIsDangerous(const std::wstring& extension) {
  return extension.empty() || ::AssocIsDangerous(extension.c_str());
}

}  // namespace halvoren::foundation::win32

#endif  // _WIN32
