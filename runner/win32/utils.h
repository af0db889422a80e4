// Process preparation of the Windows runner: the debug console and the command line as UTF-8.
//
//   if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) OpenDebugConsole();
//   std::vector<std::string> args = CommandLineArgumentsUtf8();   // without the program's name
//
// Windows only; first thread of the process.
#pragma once

#include <string>
#include <vector>

// A new console with the C runtime's standard output and error reopened on it.
void OpenDebugConsole();

// The process's command-line arguments after the program's name, each converted with ToUtf8.
std::vector<std::string> CommandLineArgumentsUtf8();

// UTF-8 of a terminated UTF-16 text (null allowed); an unconvertible text gives the empty text.
std::string ToUtf8(const wchar_t* text);
