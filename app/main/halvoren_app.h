/* The entry points of the application library `app`, and the hooks through which the executable that loads
 * it (runner/) takes part in the main window's life.
 *
 *   int code = halvoren_app_main(n, utf8Arguments, &windowsHooks);     // Windows runner: title bar, fonts
 *   int code = halvoren_app_main_shown(argc - 1, argv + 1, &shown);    // Linux runner: its window is shown
 *
 *
 * `argv` holds the command-line arguments after the program's name, each UTF-8; the library keeps no pointer
 * to them after the call. The call runs the whole client on the calling thread (which becomes the UI thread)
 * and returns the process's exit code: 0 once the main window has been closed, 1 when it could not be
 * created, HALVOREN_EXIT_HANDOVER_REFUSED when a host's hand-over is of another version. Plain C and free of
 * Qt, so that the Windows runner compiles without Qt headers.
 */
#ifndef HALVOREN_APP_ENTRY_H
#define HALVOREN_APP_ENTRY_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#if defined(HALVOREN_APP_BUILDING)
#define HALVOREN_APP_API __declspec(dllexport)
#else
#define HALVOREN_APP_API __declspec(dllimport)
#endif
#else
#define HALVOREN_APP_API __attribute__((visibility("default")))
#endif

#define HALVOREN_HOST_HOOKS_VERSION 1

/* The library's product version ("3.4.9+349"): a host takes only a library of its own version. */
HALVOREN_APP_API const char* halvoren_app_version(void);

/* What halvoren_app_main_shown returns for a hand-over of another version: it touches nothing of it (the
 * layout of the window and the application it names is not known), makes no application of its own, and the
 * host shows why in its window. */
#define HALVOREN_EXIT_HANDOVER_REFUSED 3

/* Answers of HalvorenHostHooks::nativeMessage. */
#define HALVOREN_MESSAGE_UNHANDLED 0     /* the client handles the message as usual */
#define HALVOREN_MESSAGE_HANDLED 1       /* the host answered it: *result is the answer */
#define HALVOREN_MESSAGE_FONTS_CHANGED 2 /* the system fonts changed: the client reloads them, goes on */
/* The desktop session ends (Windows: WM_ENDSESSION that ends it): the client runs its quit's drain of queued
 * writes, then the message is answered as handled with 0; the process ends right after. */
#define HALVOREN_MESSAGE_SESSION_ENDING 3

typedef struct HalvorenHostHooks {
  unsigned version; /* HALVOREN_HOST_HOOKS_VERSION */
  void* context;
  /* Once the main window's native window exists, before it is shown (Windows: an HWND). May be null. */
  void (*mainWindowCreated)(void* context, void* nativeWindow);
  /* Each native message of the process before the client handles it (Windows: a MSG*). May be null. */
  int (*nativeMessage)(void* context, void* message, long long* result);
} HalvorenHostHooks;

HALVOREN_APP_API int halvoren_app_main(int argc, const char* const* argv, const HalvorenHostHooks* hooks);

#define HALVOREN_SHOWN_WINDOW_VERSION 1

/* What a host that drew the first frame itself hands over (the Linux runner, which opens the library only
 * after that frame): it made the QApplication, took the single-instance claim and showed the main window. */
typedef struct HalvorenShownWindow {
  unsigned version; /* HALVOREN_SHOWN_WINDOW_VERSION */
  /* The main window, a halvoren::AppWindow (app/main/app_window.h) shown before its root view. */
  void* window;
  /* The single-instance claim the host holds (UserChannel::handOverClaim()): the library takes it over. */
  long long linkClaim;
  /* When the window painted its first frame (steady clock, nanoseconds) and the resident memory then (KiB);
   * both 0 when it had not painted yet. */
  long long firstFrameNanos;
  long long firstFrameResidentKib;
} HalvorenShownWindow;

/* As halvoren_app_main, with the application, the claim and the main window already made by the host; the
 * library takes the window over (its hooks are the host's, given when it was made). */
HALVOREN_APP_API int halvoren_app_main_shown(int argc, const char* const* argv,
                                             const HalvorenShownWindow* shown);

#ifdef __cplusplus
}
#endif

#endif /* HALVOREN_APP_ENTRY_H */
