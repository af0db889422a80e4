#!/usr/bin/env python3
"""Fails when what a server answered can be written into a local cache without the write gate.

Run by the tests (ctest case `check_cache_writes`) on the whole tree; by hand:
    python3 tools/check_cache_writes.py [--root <repository root>]
Each fault is printed as `path:line: message` and the exit status is 1 when there is any.

A reply can land after the member signed out or switched church. The session reset advances the database's
write gate (app/core/storage/db/write_gate.h) before its first clear; a write that goes with a ticket taken
before its request, through AppDatabase::runFor, is dropped on the database's worker once the gate has moved,
so the signed-out member's rows never come back. A write through plain run() is not asked, and its rows stay
on disk for the next member. The rules, over the data access objects of the tables that cache server answers
(SERVER_CACHES):

- each awaitable write of such an object (a `QCoro::Task<…> name(…)` of its header that is not a read, by
  its name) takes a `WriteTicket`; the writes that store no server answer are in UNGATED with the reason;
- the definition of a write that takes a ticket runs through `runFor(`, never a plain `run(`;
- a product function outside the data access objects (app/core/storage/db/daos/) that calls one of their
  `…Sync` writes inside its own closure (a lambda taking the connection) runs that closure through `runFor(`,
  whether it is written in the call or named before it: each closure is followed on its own, so one closure
  that goes through runFor does not let a second one of the same function through plain run(); a function
  that is itself handed the connection runs inside its caller's closure, which is the one asked. The key-value
  table's `…Sync` writes are left to its callers (most keys are the member's settings; a value a server
  answered is written with KvDao::setStringFor), and so are removals, which cannot put a row back. The
  functions that still write around the gate are in BY_HAND. A `…Sync` write named in UNGATED (the member's
  own changes of a table that also caches server rows, as the tasks do) may run in a closure of plain run();
- a key of `app_kv` that holds a server value (SERVER_KV_KEYS, by the store that owns it) is written through
  setStringFor or inside a closure that runs through runFor, never through the ungated setters.

UNGATED and BY_HAND only shrink: an entry that no longer matches anything is a fault too, so that it goes,
and so is a key of SERVER_KV_KEYS its store no longer names.
"""

import os
import re
import sys

from check_rebuilt_parts import functions
from tree_check import cpp_sources, faults_outside_list, read, run_check, strip_comments_and_literals

SOURCE_FOLDERS = ("app",)

# The header of each data access object whose tables hold what a server answered, with its class.
SERVER_CACHES = {
    "app/core/storage/db/daos/chat/chats_dao.h": "ChatsDao",
    "app/core/storage/db/daos/chat/chat_messages_dao.h": "ChatMessagesDao",
    "app/core/storage/db/daos/chat/chat_meta_dao.h": "ChatMetaDao",
    "app/core/storage/db/daos/chat/chat_content_cache_dao.h": "ChatContentCacheDao",
    "app/core/storage/db/daos/contacts/contacts_dao.h": "ContactsDao",
    "app/core/storage/db/daos/groups/small_groups_dao.h": "SmallGroupsDao",
    "app/core/storage/db/daos/groups/ministries_dao.h": "MinistriesDao",
    "app/core/storage/db/daos/groups/workspace_members_dao.h": "WorkspaceMembersDao",
    "app/core/storage/db/daos/kv/kv_dao.h": "KvDao",
    "app/core/storage/db/daos/seen/ideas_dao.h": "IdeasDao",
    "app/core/storage/db/daos/songs/songs_dao.h": "SongsDao",
    "app/core/storage/db/daos/songs/song_sets_dao.h": "SongSetsDao",
    "app/core/storage/db/daos/tasks/tasks_dao.h": "TasksDao",
    "app/core/storage/db/daos/tasks/task_projects_dao.h": "TaskProjectsDao",
}

# A method whose name starts so reads; every other awaitable member writes.
READ_RE = re.compile(r"^(get|watch|search|has|count|find|row|read|list|ticket|backfill|taskByKey|memberById|next|roleLess)")
# A `…Sync` write so named takes rows away and cannot put one back.
REMOVAL_RE = re.compile(r"^(remove|delete|clear|purge|sweep)")
# Whose `…Sync` writes the closure rule leaves to their callers, and why.
SYNC_LEFT_TO_CALLERS = {
    "KvDao": "most keys hold the member's settings; a value a server answered is written with setStringFor",
}
# Where the data access objects live: their own closures are checked by the first two rules.
DAO_FOLDER = "app/core/storage/db/daos/"

_RESET = "the session reset's own clear"
_PATCH = "changes only rows already cached, which the session's end removed: it cannot put a row back"
_LOCAL = "the member's own change on this device, not a server answer"
_LOCAL_TASK = _LOCAL + ", written with the operation that will send it"
_REMOVAL = "a removal: it cannot put a row back"
# (class, method) -> why this write takes no ticket.
UNGATED = {
    ("ChatsDao", "clearAll"): _RESET,
    ("ChatMessagesDao", "clearAll"): _RESET,
    ("ChatMessagesDao", "patchMessage"): _PATCH,
    ("ChatMessagesDao", "removeMessage"): _PATCH,
    ("ChatMessagesDao", "markAttachmentsDeleted"): _PATCH,
    ("ChatMetaDao", "clearAll"): _RESET,
    ("ChatContentCacheDao", "clearAll"): _RESET,
    ("ContactsDao", "clearAll"): _RESET,
    ("ContactsDao", "softDeleteOptimistic"): _LOCAL,
    ("ContactsDao", "setFavoriteOptimistic"): _LOCAL,
    ("ContactsDao", "restoreDeleted"): _LOCAL + " (the undo of softDeleteOptimistic)",
    ("ContactsDao", "removeByLocalKey"): _PATCH,
    ("ContactsDao", "updateNameForCoMember"): _PATCH,
    ("ContactsDao", "updateAvatarForUser"): _PATCH,
    ("SmallGroupsDao", "clearAll"): _RESET,
    ("MinistriesDao", "clearAll"): _RESET,
    ("WorkspaceMembersDao", "clearAll"): _RESET,
    ("KvDao", "clearAll"): _RESET,
    ("KvDao", "setString"): "a setting the member chose; a value a server answered goes through setStringFor",
    ("KvDao", "applyMany"): "settings the member chose, written together",
    ("KvDao", "remove"): "a removal: it cannot put a value back",
    ("KvDao", "removeByPrefix"): "a removal: it cannot put a value back",
    ("IdeasDao", "clearAll"): _RESET,
    ("SongsDao", "clearAll"): _RESET,
    ("SongsDao", "runBackfill"): "derives the summaries and the lyrics index from rows already cached",
    ("SongSetsDao", "clearAll"): _RESET,
    ("SongSetsDao", "deleteItem"): "a removal: it cannot put a row back",
    ("SongSetsDao", "deleteSet"): "a removal: it cannot put a row back",
    ("TasksDao", "clearAll"): _RESET,
    ("TasksDao", "insertLocalTask"): _LOCAL_TASK,
    ("TasksDao", "insertLocalTaskSync"): _LOCAL_TASK,
    ("TasksDao", "writeLocal"): _LOCAL_TASK,
    ("TasksDao", "writeLocalSync"): _LOCAL_TASK,
    ("TasksDao", "writeLocalAssignee"): _LOCAL_TASK,
    ("TasksDao", "writeLocalAssigneeSync"): _LOCAL_TASK,
    ("TasksDao", "writeLocalParticipants"): _LOCAL_TASK,
    ("TasksDao", "writeLocalParticipantsSync"): _LOCAL_TASK,
    ("TasksDao", "insertLocalChecklistItem"): _LOCAL_TASK + " (the server's item goes through upsertServerChecklistItemSync)",
    ("TasksDao", "insertLocalChecklistItemSync"): _LOCAL_TASK + " (the server's item goes through upsertServerChecklistItemSync)",
    ("TasksDao", "writeLocalChecklistDone"): _LOCAL_TASK,
    ("TasksDao", "writeLocalChecklistDoneSync"): _LOCAL_TASK,
    ("TasksDao", "deleteChecklistItemLocal"): _REMOVAL,
    ("TasksDao", "clearTaskStamp"): "drops the local stamp of a row already cached: it cannot put a row back",
    ("TasksDao", "purgeTasks"): _REMOVAL,
    ("TaskProjectsDao", "clearAll"): _RESET,
    ("TaskProjectsDao", "deleteProjects"): _REMOVAL,
    ("TaskProjectsDao", "deleteMembers"): _REMOVAL,
    ("TaskProjectsDao", "deleteStages"): _REMOVAL,
    ("TaskProjectsDao", "deleteTags"): _REMOVAL,
    ("TaskProjectsDao", "sweepAbsent"): _REMOVAL,
}

# The app_kv keys that hold what a server answered, by the store that owns them: the constant or the function
# that names each key, in the header or source named and its sibling of the same name. The store writes them
# with KvDao::setStringFor, or with setStringSync inside a closure that runs through runFor; never with the
# ungated setters (setString, applyMany, or their Sync forms in a closure of plain run()). A key handed to
# another file under another name is not followed.
SERVER_KV_KEYS = {
    "app/features/songs/data/songs_offline_repository.h":
        ("kDownloadedKey", "kSyncTokenKey", "kWorkspaceIdKey", "kCatalogModeKey", "kCatalogLanguageKey"),
    "app/features/songs/data/song_sets_repository.h": ("kWorkspaceIdKey",),
    "app/features/tasks/data/kv_tasks_sync_token_store.h": ("tokenKey", "lastOkKey"),
    "app/features/contacts/data/contacts_sync_token_store.cpp": ("kKey",),
    "app/features/membership/data/workspace_name_store.h": ("kNamesKey", "kKindsKey"),
    "app/features/membership/application/my_workspaces_providers.cpp": ("kStoredPermissionsKey",),
    "app/features/tasks/application/task_templates_providers.cpp": ("cacheKey", "taskPresetsCacheKey"),
    "app/core/notifications/workspace_logo_store.h": ("workspaceLogosKey",),
}
KV_UNGATED_RE = re.compile(r"(?:\.|->)\s*(setString|applyMany)\s*\(")
KV_UNGATED_SYNC_RE = re.compile(r"(?:\.|->)\s*(setStringSync|applyManySync)\s*\(")

# (path, function) -> why this function still writes a server cache's rows in a closure of its own without
# the gate.
BY_HAND = {
}

# A closure: a lambda handed the connection, up to its opening brace (its parameters are group 1).
CLOSURE_RE = re.compile(r"\[[^\[\]]*\]\s*\(([^()]*)\)\s*(?:mutable\s*)?(?:->\s*[^{;]*?)?\{")
# A call that runs a closure on the database's worker, the way it goes in group 1.
DISPATCH_RE = re.compile(r"(?:\.|->)\s*(run|runFor)\s*\(")
TASK_RE = re.compile(r"QCoro::Task<[^;{]*?>\s+(\w+)\s*\(([^;{]*?)\)\s*(?:const\s*)?(?:override\s*)?;")
SYNC_RE = re.compile(r"\b(\w+Sync)\s*\(\s*foundation::SqlConnection\s*&")
PLAIN_RUN_RE = re.compile(r"(?:\.|->)\s*run\s*\(")
RUN_FOR_RE = re.compile(r"\brunFor\s*\(")


def is_write(name):
    return not READ_RE.match(name) and not name.startswith("clearAll")


def declared(code):
    """(method, takes a ticket, line) of each awaitable member a header declares."""
    return [(m.group(1), "WriteTicket" in m.group(2), code.count("\n", 0, m.start()) + 1)
            for m in TASK_RE.finditer(code)]


def dao_sources(root, header):
    """The sources that define the members a DAO's header declares: `x_dao.cpp` and `x_dao_*.cpp` beside it."""
    folder, stem = os.path.split(header[:-2])
    try:
        names = sorted(os.listdir(os.path.join(root, folder)))
    except FileNotFoundError:
        return []
    return [f"{folder}/{n}" for n in names
            if n.endswith(".cpp") and not n.endswith("_test.cpp") and (n == stem + ".cpp" or n.startswith(stem + "_"))]


def handed_the_connection(code, body_offset):
    """Whether the function whose body starts at `body_offset` takes a connection: it runs inside a closure."""
    head = code[max(0, code.rfind(";", 0, body_offset), code.rfind("}", 0, body_offset)):body_offset]
    return "SqlConnection&" in head.replace(" &", "&")


def call_arguments(code, open_paren):
    """The text between the parenthesis at `open_paren` and its match."""
    depth = 0
    for i in range(open_paren, len(code)):
        depth += {"(": 1, ")": -1}.get(code[i], 0)
        if depth == 0:
            return code[open_paren + 1:i]
    return code[open_paren + 1:]


def closing_brace(code, open_brace):
    """The offset of the brace that closes the one at `open_brace`."""
    depth = 0
    for i in range(open_brace, len(code)):
        depth += {"{": 1, "}": -1}.get(code[i], 0)
        if depth == 0:
            return i
    return len(code)


def closures(body):
    """(start, end, how it runs) of each closure written in a function's body: `runFor` when every call that
    runs it goes through runFor, `run` when one goes through plain run(), None when nothing of the body runs it
    (it is handed on). A closure is run by the call it is written in, by the calls handed its name, and by
    the closures that call it by its name."""
    found = []
    for m in CLOSURE_RE.finditer(body):
        if "SqlConnection" not in m.group(1):
            continue
        named = re.search(r"(\w+)\s*=\s*$", body[:m.start()])
        found.append([m.start(), closing_brace(body, m.end() - 1), named.group(1) if named else None, set()])
    for call in DISPATCH_RE.finditer(body):
        paren = call.end() - 1
        arguments = call_arguments(body, paren)
        inside = [c for c in found if paren < c[0] <= paren + len(arguments)]
        if inside:
            for c in inside:
                c[3].add(call.group(1))
            continue
        handed = re.search(r"(\w+)\s*$", arguments)
        named = [c for c in found if handed and c[2] == handed.group(1) and c[0] < call.start()]
        if named:
            named[-1][3].add(call.group(1))
    # A closure called by its name inside another closure runs the way that one does.
    for _ in found:
        for inner in found:
            if inner[2] is None:
                continue
            for outer in found:
                if outer is not inner and re.search(rf"\b{inner[2]}\s*\(", body[outer[0]:outer[1]]):
                    inner[3] |= outer[3]
    return [(start, end, None if not ways else "run" if "run" in ways else "runFor")
            for start, end, _, ways in found]


def closure_at(body, spans, offset):
    """How the innermost closure holding `offset` runs, with its start; (None, None) outside every closure."""
    holding = [(start, way) for start, end, way in spans if start <= offset <= end]
    return max(holding) if holding else (None, None)


def writes_called(codes, sync_writes):
    """The calls that write a server cache: the `…Sync` writes of the objects, and the product functions handed
    the connection that make one (a helper such as a snapshot's apply, called from a closure), followed
    through helpers calling helpers. Helpers are named without their class, as they are called."""
    helpers = set()
    while sync_writes:
        calls = re.compile(r"\b({})\s*\(".format("|".join(sorted(sync_writes | helpers))))
        more = {name.split("::")[-1]
                for code in codes.values() if calls.search(code)
                for name, _, body, offset in functions(code)
                if handed_the_connection(code, offset) and calls.search(body)} - helpers
        if not more:
            return calls
        helpers |= more
    return None


def kv_key_faults(root, kv_keys):
    """A key of SERVER_KV_KEYS written through an ungated setter of KvDao, and a listed key no longer declared."""
    faults = []
    for owner, keys in sorted(kv_keys.items()):
        stem = owner.rsplit(".", 1)[0]
        files = {}
        for path in (stem + ".h", stem + ".cpp"):
            try:
                files[path] = strip_comments_and_literals(read(root, path))
            except FileNotFoundError:
                pass
        named = re.compile(r"\b({})\b".format("|".join(map(re.escape, keys))))
        for key in keys:
            if not any(re.search(rf"\b{re.escape(key)}\b", code) for code in files.values()):
                faults.append(f"tools/check_cache_writes.py:1: {key} is in SERVER_KV_KEYS for {owner} but is no "
                              "longer named there: take it out")
        for path, code in sorted(files.items()):
            for name, _, body, offset in functions(code):
                spans = closures(body)
                for pattern, gated_closure in ((KV_UNGATED_RE, False), (KV_UNGATED_SYNC_RE, True)):
                    for m in pattern.finditer(body):
                        key = named.search(call_arguments(body, m.end() - 1))
                        if not key:
                            continue
                        start, way = closure_at(body, spans, m.start())
                        if gated_closure and (way == "runFor" or (start is None and handed_the_connection(code, offset))):
                            continue
                        line = code.count("\n", 0, offset + m.start()) + 1
                        faults.append(f"{path}:{line}: {name} writes {key.group(1)}, a value a server answered, "
                                      f"through {m.group(1)}: write it with KvDao::setStringFor and the ticket "
                                      "its work took before the request (or setStringSync in a closure that "
                                      "runs through AppDatabase::runFor)")
    return faults


def check(root, ungated=None, by_hand=None, caches=None, kv_keys=None):
    ungated = UNGATED if ungated is None else ungated
    by_hand = BY_HAND if by_hand is None else by_hand
    caches = SERVER_CACHES if caches is None else caches
    faults = []
    used = set()
    gated = {}  # class -> the methods that take a ticket
    sync_writes = set()
    for header, cls in sorted(caches.items()):
        code = strip_comments_and_literals(read(root, header))
        gated[cls] = set()
        for name, ticketed, line in declared(code):
            if ticketed:
                gated[cls].add(name)
            elif (cls, name) in ungated:
                used.add((cls, name))
            elif is_write(name) or name == "clearAll":
                faults.append(f"{header}:{line}: {cls}::{name} writes a cache of server answers without a "
                              "WriteTicket: take the ticket the work took before its request and write through "
                              "AppDatabase::runFor, or name why it needs none in UNGATED "
                              "(tools/check_cache_writes.py)")
        if cls not in SYNC_LEFT_TO_CALLERS:
            for n in SYNC_RE.findall(code):
                if (cls, n) in ungated:
                    used.add((cls, n))
                elif is_write(n) and not REMOVAL_RE.match(n):
                    sync_writes.add(n)
        for source in dao_sources(root, header):
            body_code = strip_comments_and_literals(read(root, source))
            for name, _, body, offset in functions(body_code):
                method = name.split("::")[-1]
                if not name.startswith(cls + "::") or method not in gated[cls]:
                    continue
                line = body_code.count("\n", 0, offset) + 1
                if PLAIN_RUN_RE.search(body) or not RUN_FOR_RE.search(body):
                    faults.append(f"{source}:{line}: {name} takes a ticket but does not write through runFor(): "
                                  "the gate is asked only there")
    for cls, name in sorted(set(ungated) - used):
        faults.append(f"tools/check_cache_writes.py:1: {cls}::{name} is in UNGATED but is no longer an ungated "
                      "write: take it out")

    # The closures written outside the objects.
    sources = [path for path in cpp_sources(root, SOURCE_FOLDERS)
               if not (path.startswith(DAO_FOLDER) or path.endswith("_test.cpp") or "test_support" in path
                       or "_testing" in path)]
    codes = {path: strip_comments_and_literals(read(root, path)) for path in sources}
    calls = writes_called(codes, sync_writes)
    found = []
    for path, code in codes.items():
        if calls is None or not calls.search(code):
            continue
        for name, _, body, offset in functions(code):
            spans = closures(body)
            reported = set()
            for m in calls.finditer(body):
                start, way = closure_at(body, spans, m.start())
                if way == "runFor" or (start is None and handed_the_connection(code, offset)) or start in reported:
                    continue
                reported.add(start)
                where = ("outside a closure of its own" if start is None else
                         "in a closure it runs through plain run()" if way == "run" else
                         "in a closure it does not run through runFor()")
                found.append((path, name, code.count("\n", 0, offset + m.start()) + 1,
                              f"writes a cache of server answers ({m.group(1)}) {where}: take a ticket before "
                              "the request and run the closure through AppDatabase::runFor"))
    faults += kv_key_faults(root, SERVER_KV_KEYS if kv_keys is None else kv_keys)
    faults += faults_outside_list(found, by_hand, lambda path, name: f"{name} no longer writes a server cache "
                                  "by hand: take it out of BY_HAND in tools/check_cache_writes.py")
    return faults, len(caches) + len(sources)


def main(argv=None):
    return run_check(argv, __doc__, check, lambda count, faults: f"cache-writes check: {count} files, "
                     f"{faults} writes around the gate")


if __name__ == "__main__":
    sys.exit(main())
