// The Windows halves of UserChannel, free of Qt so that the Linux build can check their syntax with the
// MinGW-w64 cross compiler (runner/win32/syntax_check.cmake).
//
//   std::wstring pipe = L"halvoren-links-" + CurrentUserSid();          // one pipe name per user
//   void* lock = LockFileExclusively(L"C:\\Users\\me\\AppData\\Local\\Halvoren\\halvoren-links.lock");
//   PipeClaim claim = ClaimPipeName(L"\\\\.\\pipe\\" + pipe);            // before the server listens
//   if (!PipeServerIsCurrentUser(handleOfAConnectedClientEnd)) ...      // someone else's pipe: ignore it
//
// Windows only (the whole file compiles to nothing elsewhere). Handles are returned as void* and released
// with ReleaseHandle; any thread.
#pragma once

#ifdef _WIN32

#include <string>

namespace halvoren::foundation::win32 {

// The current user's SID as text ("S-1-5-21-…"); empty when it cannot be read.
std::wstring CurrentUserSid();

// Opens (creating when missing) `path` with no sharing at all and keeps it open: the process that holds the
// handle is the only one that can open the file until it closes the handle or ends. Null when another
// process holds it (or the file cannot be opened).
void* LockFileExclusively(const std::wstring& path);

// The first instance of the named pipe `pipePath` ("\\.\pipe\…"), created with FILE_FLAG_FIRST_PIPE_INSTANCE
// and a DACL that lets only the current user in, plus this process's own client end connected to it, so that
// the instance never takes a stranger's connection. While both are held, the name is this user's: another
// user can neither have created it before (the creation fails then) nor add instances or connect later. Null
// handles when the name exists already or cannot be claimed.
struct PipeClaim {
  void* server = nullptr;
  void* client = nullptr;
};
PipeClaim ClaimPipeName(const std::wstring& pipePath);

// Whether the process serving the connected pipe client end `pipe` runs as the current user. False when it
// cannot be told (the other process is not ours to inspect).
bool PipeServerIsCurrentUser(void* pipe);

void ReleaseHandle(void* handle);

}  // namespace halvoren::foundation::win32

#endif  // _WIN32
