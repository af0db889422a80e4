// What Windows is told about a file the client downloaded, free of Qt so that the Linux build can check the
// syntax with the MinGW-w64 cross compiler (runner/win32/syntax_check.cmake).
//
//   MarkAsFromInternet(L"C:\\Users\\me\\AppData\\Local\\Temp\\halvoren_share1\\Agenda.pdf");
//   if (TypeIsDangerous(L".hta")) ...   // never hand such a file to the shell
//
// Windows only (the whole file compiles to nothing elsewhere). Any thread.
#pragma once

#ifdef _WIN32

#include <string>

namespace halvoren::foundation::win32 {

// Writes the Zone.Identifier stream (zone 3, the internet) of `path`, so that the shell and the application
// that opens the file (Office's protected view, SmartScreen) treat it as downloaded. False when the stream
// cannot be written (a file system without alternate streams, such as FAT).
bool MarkAsFromInternet(const std::wstring& path);

// Whether the system counts files of the suffix `extension` (".hta", with its dot) as dangerous to open.
bool TypeIsDangerous(const std::wstring& extension);

}  // namespace halvoren::foundation::win32

#endif  // _WIN32
