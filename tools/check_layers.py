#!/usr/bin/env python3
"""Checks the arrows between the parts of the tree: which file may include which.

Run by the tests (ctest case `check_layers`) on the whole tree; by hand:
    python3 tools/check_layers.py [--root <repository root>]
Each fault is printed as `path:line: rule: message` and the exit status is 1 when there is any.

The rules:

1. Layers. An include never goes from a lower layer into a higher one. From low to high:
       foundation            our stand-ins for the platform interfaces
       halvoren_api          the REST client package
       app/l10n              the text catalogue: app/core's controls and notifications show its texts, and
                             it is handed the chosen language (app/core/preferences/language_providers.h)
       app/core              what several features share
       app/splash            the brand's splash, its backdrop and the wide frame of the sign-in and onboarding
                             screens (auth_layout/): built from app/core alone, used by several features
       app/features          one folder per feature
       app/market            the signed-out landing: opens the onboarding of app/features
       app/main              start-up, the root view and the route table of every screen
       runner                the executables
   tests/, tools/ and bench/ may include anything. Files in one layer include each other freely (rules 2-4
   still hold). An include of our own file is judged by the path it reaches in either form: "app/…", <app/…>
   or one relative to the including file ("../../features/…"). A module never declares in its DEPS a module
   of a higher layer either.

2. Features. A file of one feature (app/features/<feature>/...) includes another feature only through that
   feature's public face: the headers of its domain modules (its types) and, of its application modules, the
   headers that declare a provider (`extern const foundation::...Provider` or `...Family`) or are named
   *_providers.h. A feature's own files, tests included, include the feature freely (rule 6 still holds).

3. Modules. Each folder with a CMakeLists.txt that makes a library (halvoren_module(), add_library()) is a
   module, and a file belongs to the module of its nearest such folder (generated headers too: their include
   path names the folder that generates them). A file includes only its own module and the modules its module
   declares in DEPS, directly or through those modules' own DEPS. A test (*_test.cpp) may also use its
   module's TEST_DEPS (or the DEPS of halvoren_tests() or halvoren_test_sources() in the same CMakeLists.txt)
   and foundation/testing; so
   may the helpers only tests include (*_test_support.h, *_testing.h).

4. Cycles. No two modules include each other, directly or around a longer loop (tests left out: a test
   binary is linked apart from the library it tests), nor declare each other in their DEPS. A loop is
   reported with one include, or one CMake call, for each arrow.

5. Closed arrows. Inside app/core a few areas never reach each other, though the layers would allow it; they
   are listed in CLOSED_ARROWS with the reason.

6. Layers inside the features. Every module under app/features has a layer; from low to high:
       domain                the feature's types and the rules on them, no storage, no widgets
       data                  its repositories, API and database access
       application           its controllers, queues and providers: what the screens use
       presentation          its widgets and screens
   A module in a folder named after a layer has that layer; any other module (a topic folder such as
   chat/application/outbox) names its layer in a file LAYER beside its CMakeLists.txt
   (one word; lines starting with "#" are comments). A file of a feature module, tests included, never
   includes a module of a higher layer, of its own feature or of another, and a feature module never declares
   one of a higher layer of its own feature in its DEPS.

7. No loops of features. When a file of feature A includes feature B, no file of B (tests included) includes
   A, directly or around a longer loop of features (A -> B -> C -> A), even where the modules themselves form
   no loop: what two features share belongs in app/core, or in the feature that owns it, so that the features
   stay in one order. A loop is reported with one include for each arrow.

8. No widgets below presentation. A file of a feature module of the layer domain, data or application includes
   neither QtWidgets (<QtWidgets/...>) nor the kit (app/core/ui/): widgets and the kit's controls belong in its
   presentation modules. Tests are left out (a controller's test may build a screen to route to); the few
   files that still do are listed in WIDGETS_ALLOWED with the reason.

9. A module holds what its layer names. Each non-test file of a feature module is judged by what it holds:
       widgets               it includes QtWidgets or the kit (rule 8), or declares a class that derives from
                             QWidget or another Q...Widget (QDialog, QFrame and the like)
       network or database   it includes the generated REST operations (halvoren_api/api/), the HTTP client,
                             the API clients (app/core/api/api_providers.h, api_clients.h), SQL (foundation/sql,
                             QtSql), the database (app/core/storage/db/app_database*) or the DAOs and their
                             providers (app/core/storage/db/daos/.../*_dao.h, *_providers.h, *_statements.h),
                             or it declares a repository, DAO or API class (class ...Repository, ...Dao, ...Api);
                             the wire models (halvoren_api/model/) and the tables' row types are plain types
       a controller          it declares a controller class (class ...Controller) or it is a provider header
                             (*_providers.h, *_provider.h), and neither it nor its twin (the source of a header,
                             the header of a source) brings widgets: QtWidgets, the kit or a presentation module
                             other than its own (such a controller is a view's own and stays with the view)
   A domain module holds neither widgets nor network or database. An application module holds no widgets, and
   reaches the network or the database only in its provider files (named *_providers.h/.cpp or
   *_provider.h/.cpp), which build the repositories from the API clients and DAOs; a provider file still declares
   no repository of its own. A presentation module holds no network or database and no controller: those go to
   the feature's data and application modules. The files that still break this are listed in CONTENT_ALLOWED
   with the reason.

10. One shape for every feature. Every feature module lies in one of its feature's four layer folders
   (app/features/<feature>/<layer>/, or a topic folder inside one: chat/presentation/list), and a LAYER file
   of a topic folder names the layer of the folder it sits in.

11. Sub-layers inside app/core. Each folder of app/core has a sub-layer in CORE_LAYERS (app/l10n lies below
   them all, rule 1); a file of one (its tests left out, as in rule 4) never includes a folder of a higher
   sub-layer.
   Folders of one sub-layer may include each other, but never around a loop of folders (ui -> responsive ->
   ui), even where the modules form none: a loop is reported with one include for each arrow. A new folder
   of app/core is refused until it has its row.

12. The network through the transport. Only QtHttpTransport (foundation/http/qt_http_transport.cpp) includes
   Qt's network access (QNetworkAccessManager, QNetworkReply, the whole QtNetwork): every exchange passes its
   rules (the URLs it refuses, the time-outs, the body limit, the bounded read buffer). Tests, tools and
   benchmarks are left out; the files that still talk to Qt's network access themselves are listed in
   NETWORK_ALLOWED with the reason.
"""

import argparse
import os
import posixpath
import re
import sys
from collections import defaultdict

LAYERS = [
    # (path prefix, rank, name); the longest matching prefix wins.
    ("foundation/", 0, "foundation"),
    ("halvoren_api/", 1, "halvoren_api"),
    ("app/l10n/", 1.5, "app/l10n"),
    ("app/core/", 2, "app/core"),
    ("app/splash/", 3, "app/splash"),
    ("app/features/", 4, "app/features"),
    ("app/market/", 5, "app/market"),
    ("app/main/", 6, "app/main"),
    ("runner/", 7, "runner"),
]
FREE_PREFIXES = ("tests/", "tools/", "bench/")
# Where our own files start: an include of one of them is judged as our own in either form, "…" or <…>.
OWN_PREFIXES = ("foundation/", "halvoren_api/", "app/", "runner/") + FREE_PREFIXES
CLOSED_ARROWS = [
    # (from prefix, to prefix, why)
    ("app/core/ui/", "app/core/storage/",
     "the kit's controls reach stored media only through ports that start-up installs (AvatarImages)"),
    ("app/core/platform/", "app/core/ui/",
     "platform services report to their callers and never show the kit's controls themselves"),
]
CORE_PREFIX = "app/core/"
CORE_LAYERS = [
    # (name, folders), from low to high: a folder of app/core includes only its own sub-layer and
    # the ones below. docs/MAINTAINING.md shows the same table.
    ("values", ("utils", "config", "errors", "theme", "motion", "appearance", "language", "modules", "prompts",
                "people")),
    ("system and server", ("platform", "api")),
    ("member and store", ("auth", "storage", "preferences", "audio")),
    ("sessions and streams", ("session", "deeplink", "lists", "realtime", "uploads", "boot")),
    ("kit", ("ui", "responsive")),
    ("screens", ("navigation", "search", "offline", "teams", "update", "notifications")),
]
FEATURES_PREFIX = "app/features/"
FEATURE_LAYERS = ["domain", "data", "application", "presentation"]  # from low to high
LAYER_FILE = "LAYER"
PUBLIC_HEADER_SUFFIX = "_providers.h"
PROVIDER_RE = re.compile(r"^\s*extern\s+const\s+foundation::\w*(Provider|Family)\b", re.M)
TEST_SUFFIXES = ("_test.cpp", "_test_support.h", "_testing.h")
WIDGET_FREE_LAYERS = ("domain", "data", "application")
WIDGET_INCLUDE_PREFIXES = ("QtWidgets/", "app/core/ui/")
WIDGETS_ALLOWED = {
    # path: why it still includes widgets or the kit (rule 8); remove a line once its file no longer does.
    "app/features/contacts/application/person_profile_opener.cpp":
        "the opener holds the screen it opens from as a QPointer<QWidget>, the context adaptivePush navigates "
        "in; it stays in application because other features open people through its provider",
}
WIDGET_CLASS_RE = re.compile(
    r"^[ \t]*class\s+(?:\w+\s+)?\w+\s*(?:final\s*)?:[^;{]*\b(?:public|protected|private)\s+"
    r"(?:QWidget|Q\w*Widget|QDialog|QFrame|QLabel|QAbstractButton|QPushButton|QToolButton|QLineEdit|QTextEdit"
    r"|QPlainTextEdit|QAbstractScrollArea|QScrollArea|QAbstractItemView|QListView|QTreeView|QMenu|QMainWindow)\b",
    re.M)
DATA_INCLUDE_PREFIXES = ("halvoren_api/api/", "foundation/http/http_client.h", "foundation/sql/", "QtSql/",
                         "app/core/api/api_providers.h", "app/core/api/api_clients.h",
                         "app/core/storage/db/app_database")
DAO_FOLDER = "app/core/storage/db/daos/"
DAO_HEADER_SUFFIXES = ("_dao.h", "_providers.h", "_provider.h", "_statements.h")
DATA_CLASS_RE = re.compile(r"^[ \t]*(?:class|struct)\s+(?:\w+\s+)?(\w+(?:Repository|Dao|Api))\b(?!\s*;)", re.M)
CONTROLLER_RE = re.compile(r"^[ \t]*class\s+(?:\w+\s+)?(\w+Controller)\b(?!\s*;)", re.M)
PROVIDER_FILE_SUFFIXES = ("_providers.h", "_providers.cpp", "_provider.h", "_provider.cpp")
CONTENT_ALLOWED = {
    # path: why it still holds what its module's layer does not (rule 9); remove a line once it no longer does.
    "app/features/chat/presentation/message_menus/answer_question_services_provider.h":
        "the services are the answer sheet's own: AnswerQuestionServices, declared beside the sheet in "
        "answer_question_view.h, takes the sheet's widget as the context of its picker; the app fills them",
}
NETWORK_INCLUDE_RE = re.compile(r"(?:^|/)(?:QNetworkAccessManager|QNetworkReply|QtNetwork)(?:\.h)?$")
NETWORK_OWNERS = ("foundation/http/qt_http_transport.cpp",)
NETWORK_ALLOWED = {
    # path: why it still reaches Qt's network access itself (rule 12); remove a line once it no longer does.
    "app/core/uploads/qt_background_transfer.cpp":
        "an upload streams its file from disk in one PUT on Qt's network thread, which the transport, whose "
        "request bodies are held in memory, does not; it bounds its answer's read buffer and drops the body",
}
SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc", ".inc")
SKIPPED_FOLDERS = {"node_modules", "__pycache__"}
TESTING_MODULE = "foundation_testing"

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
COMMAND_RE = re.compile(r"\b(halvoren_module|halvoren_tests|halvoren_test_sources|add_library|target_link_libraries)\s*\(([^)]*)\)",
                        re.S)
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "STATIC", "SHARED", "OBJECT", "MODULE"}


class Fault:
    def __init__(self, path, line, rule, message):
        self.path, self.line, self.rule, self.message = path, line, rule, message

    def __str__(self):
        return f"{self.path}:{self.line}: {self.rule}: {self.message}"


class Module:
    def __init__(self, name, folder, line):
        self.name = name
        self.folder = folder
        self.line = line  # of the call that makes it, in <folder>/CMakeLists.txt
        self.deps = set()
        self.test_deps = set()
        self.layer = None  # of a feature module: one of FEATURE_LAYERS


def skipped_folder(root, folder, name):
    # Build folders (build/, build-release/) sit at the root; hidden folders anywhere.
    if name.startswith(".") or name in SKIPPED_FOLDERS:
        return True
    return os.path.samefile(folder, root) and name.startswith("build")


def layer_of(path):
    """The (rank, name) of the layer a repository path belongs to, or None where anything may be included."""
    if path.startswith(FREE_PREFIXES):
        return None
    best = None
    for prefix, rank, name in LAYERS:
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, rank, name)
    return None if best is None else (best[1], best[2])


def core_folder_of(path):
    """The folder of app/core a path lies in ("app/core/ui/list/x.h" gives "ui"), or None."""
    if not path.startswith(CORE_PREFIX):
        return None
    rest = path[len(CORE_PREFIX):]
    return rest.split("/", 1)[0] if "/" in rest else None


def core_layer_of(folder):
    """The (rank, name) of the sub-layer of a folder of app/core, or None where CORE_LAYERS has no row for it."""
    for rank, (name, folders) in enumerate(CORE_LAYERS):
        if folder in folders:
            return rank, name
    return None


def core_folder_faults(root):
    """A fault for each folder of app/core that CORE_LAYERS does not place."""
    faults = []
    core = os.path.join(root, CORE_PREFIX)
    if not os.path.isdir(core):
        return faults
    for name in sorted(os.listdir(core)):
        if name.startswith(".") or name in SKIPPED_FOLDERS or not os.path.isdir(os.path.join(core, name)):
            continue
        if core_layer_of(name) is None:
            cmake = f"{CORE_PREFIX}{name}/CMakeLists.txt"
            where = cmake if os.path.isfile(os.path.join(root, cmake)) else f"{CORE_PREFIX}{name}"
            faults.append(Fault(where, 1, "core-layer",
                                f"{CORE_PREFIX}{name} has no sub-layer: give it its row in CORE_LAYERS "
                                f"(and in docs/MAINTAINING.md)"))
    return faults


def shown_core_folder(folder):
    return folder if folder.startswith("app/") else f"{CORE_PREFIX}{folder}"


def feature_of(path):
    if not path.startswith(FEATURES_PREFIX):
        return None
    rest = path[len(FEATURES_PREFIX):]
    return rest.split("/", 1)[0] if "/" in rest else None


def is_public_feature_header(root, path, by_folder):
    """Whether another feature may include `path`: a domain module's header, or an application module's
    header that declares a provider."""
    if not path.endswith((".h", ".hpp")):
        return False
    module = module_of(path, by_folder)
    if module is None or module.layer not in ("domain", "application"):
        return False
    if module.layer == "domain" or path.endswith(PUBLIC_HEADER_SUFFIX):
        return True
    try:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            return PROVIDER_RE.search(f.read()) is not None
    except OSError:
        return False


def read_feature_layers(root, by_name):
    """Gives each feature module its layer; the faults of a layer missing, unknown or against its folder."""
    faults = []
    for module in by_name.values():
        if not (module.folder + "/").startswith(FEATURES_PREFIX):
            continue
        folder_name = os.path.basename(module.folder)
        named = folder_name if folder_name in FEATURE_LAYERS else None
        marker = f"{module.folder}/{LAYER_FILE}"
        declared, line = None, 1
        if os.path.isfile(os.path.join(root, marker)):
            with open(os.path.join(root, marker), encoding="utf-8") as f:
                for number, text in enumerate(f, 1):
                    word = text.split("#", 1)[0].strip()
                    if word:
                        declared, line = word, number
                        break
            if declared not in FEATURE_LAYERS:
                faults.append(Fault(marker, line, "feature-layer",
                                    f'{module.name} declares the layer "{declared}", not one of '
                                    f'{", ".join(FEATURE_LAYERS)}'))
                module.layer = named  # the rest of the check goes on as if the file were not there
                continue
            if named and declared != named:
                faults.append(Fault(marker, line, "feature-layer",
                                    f"{module.name} declares the layer {declared} in the folder {folder_name}/"))
                module.layer = named
                continue
        module.layer = declared or named
        cmake = f"{module.folder}/CMakeLists.txt"
        if module.layer is None:
            faults.append(Fault(cmake, module.line, "feature-layer",
                                f"{module.name} has no layer: name it in {marker} "
                                f'({", ".join(FEATURE_LAYERS)})'))
            continue
        # Rule 10: the module lies in its feature's folder of that layer.
        parts = module.folder[len(FEATURES_PREFIX):].split("/")
        placed = parts[1] if len(parts) > 1 and parts[1] in FEATURE_LAYERS else None
        if placed is None:
            faults.append(Fault(cmake, module.line, "feature-shape",
                                f"{module.name} lies outside the layer folders of the feature {parts[0]}: "
                                f"move it to {FEATURES_PREFIX}{parts[0]}/{module.layer}/"))
        elif placed != module.layer:
            faults.append(Fault(marker, line, "feature-shape",
                                f"{module.name} declares the layer {module.layer} inside "
                                f"{FEATURES_PREFIX}{parts[0]}/{placed}/"))
    return faults


def strip_cmake_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def read_modules(root):
    """Modules by folder (repository-relative, '' for the root) and by name, from every CMakeLists.txt."""
    by_folder, by_name = {}, {}
    for folder, names, files in os.walk(root):
        names[:] = sorted(n for n in names if not skipped_folder(root, folder, n))
        if "CMakeLists.txt" not in files:
            continue
        rel = os.path.relpath(folder, root).replace(os.sep, "/")
        rel = "" if rel == "." else rel
        with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
            text = strip_cmake_comments(f.read())
        commands = [(m.group(1), m.group(2).split(), text.count("\n", 0, m.start()) + 1)
                    for m in COMMAND_RE.finditer(text)]
        for kind, args, line in commands:
            if kind in ("halvoren_module", "add_library") and args and args[0] not in by_name:
                module = Module(args[0], rel, line)
                by_name[module.name] = module
                by_folder.setdefault(rel, module)
        for kind, args, _ in commands:
            if not args:
                continue
            if kind == "halvoren_module":
                module = by_name[args[0]]
                section = None
                for word in args[1:]:
                    if word in ("DEPS", "TEST_DEPS"):
                        section = word
                    elif section == "DEPS":
                        module.deps.add(word)
                    elif section == "TEST_DEPS":
                        module.test_deps.add(word)
                module.test_deps.add(TESTING_MODULE)
            elif kind == "target_link_libraries" and args[0] in by_name:
                by_name[args[0]].deps.update(w for w in args[1:] if w not in LINK_KEYWORDS)
            elif kind in ("halvoren_tests", "halvoren_test_sources") and rel in by_folder:
                module = by_folder[rel]
                words = args[args.index("DEPS") + 1:] if "DEPS" in args else []
                module.test_deps.update(words)
                module.test_deps.add(TESTING_MODULE)
    return by_folder, by_name


def module_of(path, by_folder):
    folder = os.path.dirname(path)
    while True:
        if folder in by_folder:
            return by_folder[folder]
        if not folder:
            return None
        folder = os.path.dirname(folder)


def closure(start, by_name):
    seen, stack = set(), list(start)
    while stack:
        name = stack.pop()
        if name in seen:
            continue
        seen.add(name)
        if name in by_name:
            stack.extend(by_name[name].deps)
    return seen


def read_includes(path):
    """(line number, included path, whether in angle brackets) of each include, outside comments."""
    found = []
    in_block = False
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            if in_block:
                if "*/" not in line:
                    continue
                line = line.split("*/", 1)[1]
                in_block = False
            match = INCLUDE_RE.match(line)
            if match:
                found.append((number, match.group(1) or match.group(2), match.group(1) is None))
            elif "/*" in line and "*/" not in line.split("/*", 1)[1] and "//" not in line.split("/*", 1)[0]:
                in_block = True
    return found


def own_target(path, target, angled):
    """The repository path an include names and whether it is another's header: an include of our own in angle
    brackets and one relative to the including file ("../../x.h") are judged as the quoted path they reach."""
    if target.startswith(("./", "../")):
        reached = posixpath.normpath(posixpath.join(posixpath.dirname(path), target))
        if not reached.startswith("../"):
            return reached, False
    if angled and target.startswith(OWN_PREFIXES):
        return target, False
    return target, angled


def declared_layer_faults(by_name):
    """A module that declares in its DEPS a module of a higher layer of the tree, or of its feature."""
    faults = []
    for name in sorted(by_name):
        module = by_name[name]
        if not module.folder:
            continue
        cmake = f"{module.folder}/CMakeLists.txt"
        layer = layer_of(module.folder + "/")
        for dep in sorted(module.deps):
            target = by_name.get(dep)
            if target is None or not target.folder:
                continue
            target_layer = layer_of(target.folder + "/")
            if layer is not None and target_layer is not None and target_layer[0] > layer[0]:
                faults.append(Fault(cmake, module.line, "layer",
                                    f'{name} ({layer[1]}) declares {dep} of the higher layer '
                                    f'{target_layer[1]} in its DEPS'))
            elif (module.layer and target.layer and feature_of(module.folder + "/") == feature_of(
                    target.folder + "/")
                  and FEATURE_LAYERS.index(target.layer) > FEATURE_LAYERS.index(module.layer)):
                faults.append(Fault(cmake, module.line, "feature-layer",
                                    f'{name} ({module.layer}) declares {dep} of the higher layer '
                                    f'{target.layer} in its DEPS'))
    return faults


def source_files(root):
    for folder, names, files in os.walk(root):
        names[:] = sorted(n for n in names if not skipped_folder(root, folder, n))
        for name in sorted(files):
            if name.endswith(SOURCE_EXTENSIONS):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def find_cycles(edges):
    """Strongly connected components with more than one module (Tarjan), each sorted, in a stable order."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = [0]

    def visit(start):
        # Iterative, so a long chain of modules does not reach Python's recursion limit.
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for nxt in successors:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter[0]
                    counter[0] += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(edges.get(nxt, ())))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    result.append(sorted(component))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return sorted(result)


def core_loop_faults(core_edges):
    """One fault for each arrow of a loop of folders of app/core: the first include that makes it."""
    faults = []
    for component in find_cycles(core_edges):
        members = set(component)
        for source in component:
            for target in sorted(t for t in core_edges[source] if t in members):
                path, line, included = core_edges[source][target]
                if source in core_edges.get(target, {}):
                    back_path, back_line, _ = core_edges[target][source]
                    loop = f"and {shown_core_folder(target)} includes it back ({back_path}:{back_line})"
                else:
                    loop = f'and they are in one loop: {", ".join(shown_core_folder(c) for c in component)}'
                faults.append(Fault(path, line, "core-loop",
                                    f'{shown_core_folder(source)} includes "{included}" of '
                                    f'{shown_core_folder(target)}, {loop}; move what both use to the lower one'))
    return faults


def feature_loop_faults(feature_edges):
    """One fault for each arrow of a loop of features: the first include that makes it."""
    faults = []
    for component in find_cycles(feature_edges):
        members = set(component)
        for source in component:
            for target in sorted(t for t in feature_edges[source] if t in members):
                path, line, included = feature_edges[source][target]
                if source in feature_edges.get(target, {}):
                    back_path, back_line, _ = feature_edges[target][source]
                    loop = f"and {target} includes {source} back ({back_path}:{back_line})"
                else:
                    loop = f'and they are in one loop of features: {", ".join(component)}'
                faults.append(Fault(path, line, "feature-cycle",
                                    f'feature {source} includes "{included}" of feature {target}, {loop}; move '
                                    f'what both use to app/core or into the feature that owns it'))
    return faults


def line_of(text, position):
    return text.count("\n", 0, position) + 1


def is_data_include(target):
    if target.startswith(DATA_INCLUDE_PREFIXES):
        return True
    return target.startswith(DAO_FOLDER) and target.endswith(DAO_HEADER_SUFFIXES)


def shows_widget_include(target, module, by_folder):
    """Whether an include of a file of `module` brings widgets: QtWidgets, the kit, or another presentation
    module."""
    if target.startswith(WIDGET_INCLUDE_PREFIXES):
        return True
    target_module = module_of(target, by_folder)
    return target_module is not None and target_module is not module and target_module.layer == "presentation"


def read_content(root, path, includes, module, by_folder):
    """What a feature module's file holds (rule 9): for each of "widget class", "data", "data class" and
    "controller" that it holds, the (line, what) of the first sign of it."""
    try:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return {}
    found = {}
    widget_class = WIDGET_CLASS_RE.search(text)
    if widget_class:
        name = widget_class.group(0).split(":", 1)[0].split()[-1]
        found["widget class"] = (line_of(text, widget_class.start()), f"declares the widget {name}")
    for line, target, _ in includes:
        if is_data_include(target):
            found.setdefault("data", (line, f'includes "{target}"'))
    data_class = DATA_CLASS_RE.search(text)
    if data_class:
        found["data class"] = (line_of(text, data_class.start()), f"declares {data_class.group(1)}")
        found["data"] = found["data class"]
    # A controller whose header or source shows widgets (a view's own controller) belongs with its view.
    twin = os.path.splitext(path)[0] + (".cpp" if path.endswith((".h", ".hpp")) else ".h")
    twin_includes = read_includes(os.path.join(root, twin)) if os.path.isfile(os.path.join(root, twin)) else []
    shows_widgets = widget_class is not None or any(
        shows_widget_include(target, module, by_folder) for _, target, _ in includes + twin_includes)
    if not shows_widgets:
        controller = CONTROLLER_RE.search(text)
        if controller:
            found["controller"] = (line_of(text, controller.start()),
                                   f"declares the controller {controller.group(1)}")
        elif path.endswith(PROVIDER_FILE_SUFFIXES) and path.endswith((".h", ".hpp")):
            found["controller"] = (1, "is a provider header")
    return found


def content_faults(path, module, content):
    """The faults of rule 9 for one file: what it holds against the layer of its module."""
    layer = module.layer
    where = f"{module.name} ({layer})"
    faults = []
    if layer in WIDGET_FREE_LAYERS and "widget class" in content:
        line, what = content["widget class"]
        faults.append(Fault(path, line, "content", f"{where} {what}: widgets belong in a presentation module"))
    if "data" in content:
        line, what = content["data"]
        if layer == "domain":
            faults.append(Fault(path, line, "content",
                                f"{where} {what}: the network and the database belong in a data module"))
        elif layer == "application" and ("data class" in content or not path.endswith(PROVIDER_FILE_SUFFIXES)):
            faults.append(Fault(path, line, "content",
                                f"{where} {what}: the network and the database belong in a data module; an "
                                f"application module reaches them only in its provider files "
                                f"(*_providers.h, *_provider.cpp), which build the repositories"))
        elif layer == "presentation":
            faults.append(Fault(path, line, "content",
                                f"{where} {what}: repositories, the network and the database belong in a data "
                                f"module"))
    if layer == "presentation" and "controller" in content:
        line, what = content["controller"]
        faults.append(Fault(path, line, "content",
                            f"{where} {what} and holds no widget: controllers and providers belong in an "
                            f"application module"))
    return faults


def check(root):
    by_folder, by_name = read_modules(root)
    faults = read_feature_layers(root, by_name)
    module_edges = defaultdict(dict)  # module -> {included module: (path, line)}
    feature_edges = defaultdict(dict)  # feature -> {included feature: (path, line, included path)}
    core_edges = defaultdict(dict)  # folder of app/core -> {included folder: (path, line, included path)}
    allowed_widgets = set()  # the files of WIDGETS_ALLOWED that still need their line
    allowed_content = set()  # the files of CONTENT_ALLOWED that still need their line
    allowed_network = set()  # the files of NETWORK_ALLOWED that still need their line
    allowed_cache = {}

    for path in source_files(root):
        is_test = path.endswith(TEST_SUFFIXES)
        layer = layer_of(path)
        feature = feature_of(path)
        module = module_of(path, by_folder)
        widget_free = (not is_test and feature is not None and module is not None
                       and module.layer in WIDGET_FREE_LAYERS)
        includes = read_includes(os.path.join(root, path))
        if not is_test and feature is not None and module is not None and module.layer is not None:
            misplaced = content_faults(path, module, read_content(root, path, includes, module, by_folder))
            if misplaced and path in CONTENT_ALLOWED:
                allowed_content.add(path)
            else:
                faults.extend(misplaced)
        network_bound = not is_test and not path.startswith(FREE_PREFIXES) and path not in NETWORK_OWNERS
        for line, target, angled in includes:
            target, angled = own_target(path, target, angled)
            if network_bound and NETWORK_INCLUDE_RE.search(target):
                if path in NETWORK_ALLOWED:
                    allowed_network.add(path)
                else:
                    faults.append(Fault(path, line, "network",
                                        f'includes "{target}": exchanges go through HttpClient and its '
                                        f'transport (foundation/http/qt_http_transport.cpp), whose limits '
                                        f'hold for every one'))
            if widget_free and target.startswith(WIDGET_INCLUDE_PREFIXES):
                if path in WIDGETS_ALLOWED:
                    allowed_widgets.add(path)
                else:
                    faults.append(Fault(path, line, "widgets",
                                        f'{module.name} ({module.layer}) includes "{target}": widgets and the '
                                        f'kit belong in a presentation module'))
            if angled:
                continue  # the other rules are about our own files
            target_layer = layer_of(target)
            if layer is not None and target_layer is not None and target_layer[0] > layer[0]:
                faults.append(Fault(path, line, "layer",
                                    f'{layer[1]} includes "{target}" of the higher layer {target_layer[1]}'))
                continue  # the module and loop faults of an upward include would only repeat this one
            closed = False
            for source_prefix, target_prefix, why in CLOSED_ARROWS:
                if path.startswith(source_prefix) and target.startswith(target_prefix):
                    closed = True
                    faults.append(Fault(path, line, "closed",
                                        f'{source_prefix} includes "{target}" of {target_prefix}: {why}'))
            source_folder, target_folder = core_folder_of(path), core_folder_of(target)
            # A closed arrow's reason says more than its sub-layers would.
            source_core = core_layer_of(source_folder) if source_folder and not is_test and not closed else None
            target_core = core_layer_of(target_folder) if target_folder else None
            if source_core and target_core and target_core[0] > source_core[0]:
                faults.append(Fault(path, line, "core-layer",
                                    f'{shown_core_folder(source_folder)} ({source_core[1]}) includes "{target}" '
                                    f'of {shown_core_folder(target_folder)}, of the higher sub-layer '
                                    f'{target_core[1]}: move what both use down, or let app/main hand it '
                                    f'over through a provider'))
                continue  # the module and loop faults of an upward include would only repeat this one
            if source_core and target_core and source_folder != target_folder:
                core_edges[source_folder].setdefault(target_folder, (path, line, target))
            target_feature = feature_of(target)
            if feature is not None and target_feature is not None and target_feature != feature:
                feature_edges[feature].setdefault(target_feature, (path, line, target))
            if (feature is not None and target_feature is not None and target_feature != feature
                    and not is_public_feature_header(root, target, by_folder)):
                faults.append(Fault(path, line, "feature",
                                    f'feature {feature} includes "{target}", which is not a public header '
                                    f'of feature {target_feature} (a domain header or an application '
                                    f'module\'s provider)'))
            target_module = module_of(target, by_folder)
            if module is None or target_module is None or target_module is module:
                continue
            if (module.layer and target_module.layer
                    and FEATURE_LAYERS.index(target_module.layer) > FEATURE_LAYERS.index(module.layer)):
                faults.append(Fault(path, line, "feature-layer",
                                    f'{module.name} ({module.layer}) includes "{target}" of '
                                    f'{target_module.name}, of the higher layer {target_module.layer}'))
                continue  # the module and loop faults would only repeat this one
            if layer is not None:
                key = (module.name, is_test)
                if key not in allowed_cache:
                    start = {module.name} | module.deps | (module.test_deps if is_test else set())
                    allowed_cache[key] = closure(start, by_name)
                if target_module.name not in allowed_cache[key]:
                    where = "TEST_DEPS" if is_test else "DEPS"
                    faults.append(Fault(path, line, "module",
                                        f'{module.name} includes "{target}" of {target_module.name}, '
                                        f'which its {where} do not declare'))
            if not is_test:
                module_edges[module.name].setdefault(target_module.name, (path, line))

    for component in find_cycles(module_edges):
        members = set(component)
        arrows = [(source, target, module_edges[source][target])
                  for source in component for target in sorted(module_edges[source]) if target in members]
        for source, target, (path, line) in arrows:
            faults.append(Fault(path, line, "cycle",
                                f'{source} includes {target}, and they are in one loop: {", ".join(component)}'))

    faults.extend(feature_loop_faults(feature_edges))
    faults.extend(core_loop_faults(core_edges))
    faults.extend(core_folder_faults(root))
    for path in sorted(WIDGETS_ALLOWED):
        if path not in allowed_widgets and os.path.isfile(os.path.join(root, path)):
            faults.append(Fault(path, 1, "widgets",
                                "includes no widget and nothing of the kit any more: remove it from "
                                "WIDGETS_ALLOWED"))

    for path in sorted(NETWORK_ALLOWED):
        if path not in allowed_network and os.path.isfile(os.path.join(root, path)):
            faults.append(Fault(path, 1, "network",
                                "includes nothing of Qt's network access any more: remove it from "
                                "NETWORK_ALLOWED"))

    for path in sorted(CONTENT_ALLOWED):
        if path not in allowed_content and os.path.isfile(os.path.join(root, path)):
            faults.append(Fault(path, 1, "content",
                                "holds nothing its module's layer refuses any more: remove it from "
                                "CONTENT_ALLOWED"))

    faults.extend(declared_layer_faults(by_name))
    declared = {name: {dep for dep in module.deps if dep in by_name} for name, module in by_name.items()}
    for component in find_cycles(declared):
        members = set(component)
        for source in component:
            module = by_name[source]
            cmake = f"{module.folder}/CMakeLists.txt" if module.folder else "CMakeLists.txt"
            for target in sorted(declared[source] & members):
                faults.append(Fault(cmake, module.line, "cycle",
                                    f'{source} declares {target} in its DEPS, and they are in one loop: '
                                    f'{", ".join(component)}'))
    return faults


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n", 1)[0])
    default_root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--root", default=default_root, help="the repository root (default: this tool's parent)")
    args = parser.parse_args(argv)
    faults = check(args.root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the layering; see tools/check_layers.py for the rules",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
