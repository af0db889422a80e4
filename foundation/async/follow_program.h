// Hooks for a library loaded at run time (QLibrary) that links its own copy of foundation/async: until they
// are called, its microtasks and debug lines go to queues of its own that nobody drains or captures. The
// library's entry point calls both with the loading program's functions, before it makes anything.
//
//   extern "C" void library_entry(const Host* host) {
//     foundation::followProgramMicrotasks(host->currentMicrotaskQueue);
//     foundation::followProgramDebugPrint(host->debugPrint);
//   }
//
// Called once, on the UI thread, before the library's code runs; never in the program itself.
#pragma once

#include <QtCore/QString>

namespace halvoren::foundation {

class MicrotaskQueue;

// MicrotaskQueue::current() answers with the program's, so completers resume on the queue the program drains.
void followProgramMicrotasks(MicrotaskQueue* (*programCurrent)());

// debugPrint hands each line to the program's, and so to the program's capture when one is alive.
void followProgramDebugPrint(void (*programDebugPrint)(const QString& text));

}  // namespace halvoren::foundation
