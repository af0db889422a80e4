// The local database at the client's quit: the writes already queued run, then the file closes, within a
// bounded time.
//
//   if (!closeDatabaseAtQuit(database, std::chrono::seconds(5))) … the rest of the writes are dropped …
//
// UI thread only, once its event loop has returned (the wait turns the event loop itself, without user
// input).
#pragma once

#include <chrono>
#include <memory>

namespace halvoren {

class AppDatabase;

// Queues the close behind every write already queued on the database's one worker (and those that changes
// still on their way to their listeners make), and waits for it at most `limit`: true when it finished
// (every queued write has run). Prints when the limit passed.
bool closeDatabaseAtQuit(std::shared_ptr<AppDatabase> database, std::chrono::milliseconds limit);

}  // namespace halvoren
