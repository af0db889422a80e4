// The executable `halvoren` on Windows: prepares the process (console, COM, the application's identity
// towards the shell), hands the command line to the application library and returns its exit code. The
// application library creates the main window "Halvoren"; the runner places it for the monitor's DPI, gives
// it the system's title-bar theme and hears the window messages first (hooks of halvoren_app.h), the end of
// the desktop session among them.

#include "app/main/halvoren_app.h"
#include "runner/shared/product_version.h"
#include "runner/win32/utils.h"
#include "runner/win32/window_chrome.h"

#include <windows.h>  // before the other Windows headers, which need its types

#include <objbase.h>
#include <shobjidl.h>

#include <string>
#include <vector>

namespace {

void MainWindowCreated(void*, void* nativeWindow) {
  HWND window = static_cast<HWND>(nativeWindow);
  PlaceMainWindow(window);
  ApplyTitleBarTheme(window);
}

int NativeMessage(void*, void* message, long long* result) {
  const MSG* msg = static_cast<const MSG*>(message);
  switch (msg->message) {
    case WM_DWMCOLORIZATIONCOLORCHANGED:
      ApplyTitleBarTheme(msg->hwnd);
      return HALVOREN_MESSAGE_UNHANDLED;
    case WM_FONTCHANGE:
      return HALVOREN_MESSAGE_FONTS_CHANGED;
    case WM_QUERYENDSESSION:
      // Nothing to ask the user first: the session may end. The work happens when it does.
      *result = TRUE;
      return HALVOREN_MESSAGE_HANDLED;
    case WM_ENDSESSION:
      // The process ends once this is answered: the client drains its queued writes before the answer. A
      // session end that was called off changes nothing.
      return msg->wParam ? HALVOREN_MESSAGE_SESSION_ENDING : HALVOREN_MESSAGE_UNHANDLED;
    default:
      return HALVOREN_MESSAGE_UNHANDLED;
  }
}

}  // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  // The console of the parent process (a command prompt); a console of its own only under a debugger.
  if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) OpenDebugConsole();

  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ::SetCurrentProcessExplicitAppUserModelID(halvoren::runner::kApplicationUserModelIdW);

  std::vector<std::string> arguments = CommandLineArgumentsUtf8();
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());

  HalvorenHostHooks hooks{};
  hooks.version = HALVOREN_HOST_HOOKS_VERSION;
  hooks.context = nullptr;
  hooks.mainWindowCreated = &MainWindowCreated;
  hooks.nativeMessage = &NativeMessage;

  const int code = halvoren_app_main(static_cast<int>(pointers.size()), pointers.data(), &hooks);
  // As after a message loop that ended with the quit message; a window that could not be created leaves COM.
  if (code == 0) ::CoUninitialize();
  return code;
}
