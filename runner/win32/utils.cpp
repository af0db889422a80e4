#include "runner/win32/utils.h"

#include "runner/shared/utf16_arguments.h"

#include <windows.h>  // before the other Windows headers, which need its types

#include <shellapi.h>

#include <io.h>
#include <cstdio>
#include <iostream>

void OpenDebugConsole() {
  if (::AllocConsole() == 0) return;
  FILE* unused = nullptr;
  if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0) _dup2(_fileno(stdout), 1);
  // The error stream shares the output's destination when it cannot be reopened itself.
  if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0) _dup2(_fileno(stdout), 2);
  std::ios::sync_with_stdio(true);
}

std::vector<std::string> CommandLineArgumentsUtf8() {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (arguments == nullptr) return {};
  std::vector<std::string> converted;
  for (int i = 1; i < count; ++i) converted.push_back(ToUtf8(arguments[i]));
  ::LocalFree(arguments);
  return converted;
}

std::string ToUtf8(const wchar_t* text) {
  // wchar_t is one UTF-16 unit on Windows; the shared conversion is the one tested on every platform (strict:
  // an unpaired surrogate gives the empty text, as WC_ERR_INVALID_CHARS does).
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wchar_t expected");
  return halvoren::runner::utf16ToUtf8(reinterpret_cast<const char16_t*>(text));
}
