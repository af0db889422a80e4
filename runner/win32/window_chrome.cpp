#include "runner/win32/window_chrome.h"

#include "runner/shared/title_bar_theme.h"
#include "runner/shared/window_placement.h"

#include <dwmapi.h>
#include <shellscalingapi.h>

#include <optional>

void PlaceMainWindow(HWND window) {
  using halvoren::runner::kMainWindowRect;
  const POINT origin{kMainWindowRect.x, kMainWindowRect.y};
  HMONITOR monitor = ::MonitorFromPoint(origin, MONITOR_DEFAULTTONEAREST);
  UINT dpiX = halvoren::runner::kLogicalDpi;
  UINT dpiY = halvoren::runner::kLogicalDpi;
  if (FAILED(::GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)))
    dpiX = halvoren::runner::kLogicalDpi;
  const auto rect = halvoren::runner::scaleForDpi(kMainWindowRect, dpiX);
  ::SetWindowPos(window, nullptr, rect.x, rect.y, rect.width, rect.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ApplyTitleBarTheme(HWND window) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  const LSTATUS status =
      ::RegGetValueW(HKEY_CURRENT_USER, halvoren::runner::kPersonalizeKey,
                     halvoren::runner::kAppsUseLightThemeValue, RRF_RT_REG_DWORD, nullptr, &value, &size);
  const std::optional<bool> dark = halvoren::runner::titleBarDarkMode(
      status == ERROR_SUCCESS ? std::optional<std::uint32_t>(value) : std::nullopt);
  if (!dark) return;
  const BOOL enable = *dark ? TRUE : FALSE;
  ::DwmSetWindowAttribute(window, halvoren::runner::kDwmUseImmersiveDarkMode, &enable, sizeof(enable));
}
