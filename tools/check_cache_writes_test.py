"""Tests of check_cache_writes.py on small trees written for each case, and on the repository itself."""

import os
import unittest

import check_cache_writes
from tree_check_testing import assert_listed_exceptions, run_on_tree

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER = "app/core/storage/db/daos/x/things_dao.h"
SOURCE = "app/core/storage/db/daos/x/things_dao.cpp"
STORE = "app/features/f/data/f_token_store.cpp"
KV_KEYS = {"app/features/f/data/f_token_store.h": ("kTokenKey", "markKey")}
TOP = "namespace halvoren {\n"


def header(*members):
    return (TOP + "class ThingsDao {\n public:\n"
            "  void upsertAllSync(foundation::SqlConnection& c, const QList<Row>& rows) const;\n"
            "  void removeSync(foundation::SqlConnection& c, qint64 id) const;\n"
            "  QCoro::Task<QList<Row>> getAll() const;\n"
            "  void writeLocalSync(foundation::SqlConnection& c, const Row& row) const;\n"
            "  QCoro::Task<> clearAll() const;\n" + "".join(f"  {m}\n" for m in members) + "};\n}\n")


GATED = "QCoro::Task<bool> upsertAll(QList<Row> rows, WriteTicket ticket) const;"
GATED_BODY = ("QCoro::Task<bool> ThingsDao::upsertAll(QList<Row> rows, WriteTicket ticket) const {\n"
              "  auto job = [dao = *this, rows](SqlConnection& c) { dao.upsertAllSync(c, rows); };\n"
              "  co_return co_await database_->runFor(ticket, job);\n}\n")


class CheckCacheWritesTest(unittest.TestCase):
    def run_tree(self, files, by_hand=None):
        ungated = {("ThingsDao", "clearAll"): "the reset's own clear",
                   ("ThingsDao", "writeLocalSync"): "the member's own change"}
        return run_on_tree(lambda argv: check_cache_writes.run_check(
            argv, check_cache_writes.__doc__,
            lambda root: check_cache_writes.check(root, ungated, by_hand or {}, {HEADER: "ThingsDao"}, KV_KEYS),
            lambda count, faults: f"{count} files, {faults} faults"), files)

    def test_a_server_cache_written_around_the_gate_is_refused(self):
        cases = {
            "a write that takes no ticket":
                ({HEADER: header("QCoro::Task<> upsertAll(QList<Row> rows) const;"),
                  SOURCE: TOP + "QCoro::Task<> ThingsDao::upsertAll(QList<Row> rows) const {\n"
                                "  co_await database_->run(job);\n}\n}\n"},
                 "app/core/storage/db/daos/x/things_dao.h:9: ThingsDao::upsertAll writes a cache of server "
                 "answers without a WriteTicket"),
            "a write that takes a ticket and runs past it":
                ({HEADER: header(GATED),
                  SOURCE: TOP + "QCoro::Task<bool> ThingsDao::upsertAll(QList<Row> rows, WriteTicket ticket) "
                                "const {\n  auto job = [rows](SqlConnection& c) {};\n"
                                "  co_await database_->run(job);\n  co_return true;\n}\n}\n"},
                 "things_dao.cpp:2: ThingsDao::upsertAll takes a ticket but does not write through runFor()"),
            "a write defined in a second source of the object that runs past its ticket":
                ({HEADER: header(GATED), SOURCE: TOP + "}\n",
                  "app/core/storage/db/daos/x/things_dao_writes.cpp":
                      TOP + "QCoro::Task<bool> ThingsDao::upsertAll(QList<Row> rows, WriteTicket ticket) const {\n"
                            "  co_await database_->run(job);\n  co_return true;\n}\n}\n"},
                 "things_dao_writes.cpp:2: ThingsDao::upsertAll takes a ticket but does not write through runFor()"),
            "a repository's own closure with a Sync write":
                ({HEADER: header(GATED), SOURCE: TOP + GATED_BODY + "}\n",
                  "app/features/f/data/f_repository.cpp":
                      TOP + "QCoro::Task<> FRepository::store(QList<Row> rows) {\n"
                            "  auto job = [dao = dao_, rows](SqlConnection& c) {\n"
                            "    c.transaction([&] { dao->upsertAllSync(c, rows); });\n  };\n"
                            "  co_await db_->run(job);\n}\n}\n"},
                 "app/features/f/data/f_repository.cpp:4: FRepository::store writes a cache of server answers "
                 "(upsertAllSync) in a closure it runs through plain run()"),
            "a second closure of a function that runs its first through runFor":
                ({HEADER: header(GATED), SOURCE: TOP + GATED_BODY + "}\n",
                  "app/features/f/data/f_repository.cpp":
                      TOP + "QCoro::Task<> FRepository::store(QList<Row> rows, WriteTicket ticket) {\n"
                            "  auto first = [dao = dao_, rows](SqlConnection& c) { dao->upsertAllSync(c, rows); };\n"
                            "  co_await db_->runFor(ticket, first);\n"
                            "  co_await db_->run([dao = dao_, rows](SqlConnection& c) {\n"
                            "    dao->upsertAllSync(c, rows);\n  });\n}\n}\n"},
                 "app/features/f/data/f_repository.cpp:6: FRepository::store writes a cache of server answers "
                 "(upsertAllSync) in a closure it runs through plain run()"),
            "a closure named like the one that runs through runFor, defined again and run through run()":
                ({HEADER: header(GATED), SOURCE: TOP + GATED_BODY + "}\n",
                  "app/features/f/data/f_repository.cpp":
                      TOP + "QCoro::Task<> FRepository::store(QList<Row> rows, WriteTicket ticket) {\n"
                            "  {\n    auto job = [dao = dao_](SqlConnection& c) { dao->upsertAllSync(c, {}); };\n"
                            "    co_await db_->runFor(ticket, job);\n  }\n"
                            "  auto job = [dao = dao_, rows](SqlConnection& c) { dao->upsertAllSync(c, rows); };\n"
                            "  co_await db_->run(job);\n}\n}\n"},
                 "app/features/f/data/f_repository.cpp:7: FRepository::store writes a cache of server answers "
                 "(upsertAllSync) in a closure it runs through plain run()"),
            "a closure that writes through a helper handed the connection, run through run()":
                ({HEADER: header(GATED), SOURCE: TOP + GATED_BODY + "}\n",
                  "app/features/f/data/f_apply.cpp":
                      TOP + "void applyPage(foundation::SqlConnection& c, const ThingsDao& dao) {\n"
                            "  dao.upsertAllSync(c, {});\n}\n}\n",
                  "app/features/f/data/f_repository.cpp":
                      TOP + "QCoro::Task<> FRepository::store(QList<Row> rows, WriteTicket ticket) {\n"
                            "  co_await db_->runFor(ticket, [dao = dao_](SqlConnection& c) { dao->upsertAllSync(c, {}); });\n"
                            "  auto job = [dao = dao_](SqlConnection& c) { applyPage(c, *dao); };\n"
                            "  co_await db_->run(job);\n}\n}\n"},
                 "f_repository.cpp:4: FRepository::store writes a cache of server answers (applyPage) in a "
                 "closure it runs through plain run()"),
            "a closure handed on rather than run through runFor":
                ({HEADER: header(GATED), SOURCE: TOP + GATED_BODY + "}\n",
                  "app/features/f/data/f_repository.cpp":
                      TOP + "QCoro::Task<> FRepository::store(QList<Row> rows) {\n"
                            "  auto job = [dao = dao_, rows](SqlConnection& c) { dao->upsertAllSync(c, rows); };\n"
                            "  co_await inTransaction(db_, job);\n}\n}\n"},
                 "f_repository.cpp:3: FRepository::store writes a cache of server answers (upsertAllSync) in a "
                 "closure it does not run through runFor()"),
            "a server value written into app_kv through setString":
                ({HEADER: header(GATED), SOURCE: TOP + GATED_BODY + "}\n",
                  "app/features/f/data/f_token_store.h": TOP + "QString markKey(QString ws);\n}\n",
                  STORE: TOP + "QCoro::Task<> FTokenStore::write(QString token) {\n"
                               "  co_await kv_->setStringFor(kTokenKey, token, ticket_);\n"
                               "  co_await kv_->setString(\n      markKey(ws_), token);\n}\n}\n"},
                 "f_token_store.cpp:4: FTokenStore::write writes markKey, a value a server answered, through "
                 "setString"),
            "a server value written into app_kv in a closure of plain run()":
                ({HEADER: header(GATED), SOURCE: TOP + GATED_BODY + "}\n",
                  "app/features/f/data/f_token_store.h": TOP + "QString markKey(QString ws);\n}\n",
                  STORE: TOP + "QCoro::Task<> FTokenStore::write(QString token) {\n"
                               "  auto job = [kv = kv_, token](SqlConnection& c) {\n"
                               "    kv->setStringSync(c, kTokenKey, token, 0);\n  };\n"
                               "  co_await kv_->database().run(job);\n}\n}\n"},
                 "f_token_store.cpp:4: FTokenStore::write writes kTokenKey, a value a server answered, through "
                 "setStringSync"),
            "a server value written into app_kv in the second closure, through run(), of a function":
                ({HEADER: header(GATED), SOURCE: TOP + GATED_BODY + "}\n",
                  "app/features/f/data/f_token_store.h": TOP + "QString markKey(QString ws);\n}\n",
                  STORE: TOP + "QCoro::Task<> FTokenStore::write(QString token) {\n"
                               "  auto job = [kv = kv_, token](SqlConnection& c) { kv->setStringSync(c, kTokenKey, token, 0); };\n"
                               "  co_await kv_->database().runFor(ticket_, job);\n"
                               "  auto mark = [kv = kv_, token](SqlConnection& c) {\n"
                               "    kv->setStringSync(c, markKey(ws_), token, 0);\n  };\n"
                               "  co_await kv_->database().run(mark);\n}\n}\n"},
                 "f_token_store.cpp:6: FTokenStore::write writes markKey, a value a server answered, through "
                 "setStringSync"),
        }
        for what, (files, message) in cases.items():
            with self.subTest(what):
                status, out = self.run_tree(files)
                self.assertEqual(status, 1, out)
                self.assertIn(message, out)

    def test_gated_writes_removals_listed_writes_and_closures_handed_the_connection_pass(self):
        tree = {
            HEADER: header(GATED),
            SOURCE: TOP + GATED_BODY + "}\n",
            "app/features/f/data/f_repository.cpp":
                TOP + "QCoro::Task<> FRepository::store(QList<Row> rows, WriteTicket ticket) {\n"
                      "  auto job = [dao = dao_, rows](SqlConnection& c) { dao->upsertAllSync(c, rows); };\n"
                      "  co_await db_->runFor(ticket, job);\n}\n"
                      "void applyRows(foundation::SqlConnection& c, const ThingsDao& dao) {\n"
                      "  dao.upsertAllSync(c, {});\n}\n"
                      "QCoro::Task<> FRepository::forget(qint64 id) {\n"
                      "  auto job = [dao = dao_, id](SqlConnection& c) { dao->removeSync(c, id); };\n"
                      "  co_await db_->run(job);\n}\n"
                      "QCoro::Task<> FRepository::rekey(QList<Row> rows, WriteTicket ticket) {\n"
                      "  auto write = [dao = dao_, rows](SqlConnection& c) { dao->upsertAllSync(c, rows); return true; };\n"
                      "  auto job = [write](SqlConnection& c) { (void)write(c); };\n"
                      "  co_await db_->runFor(ticket, job);\n"
                      "  co_await db_->runFor(ticket, [dao = dao_](SqlConnection& c) { dao->upsertAllSync(c, {}); });\n}\n"
                      "QCoro::Task<> FRepository::edit(Row row) {\n"
                      "  auto job = [dao = dao_, row](SqlConnection& c) { dao->writeLocalSync(c, row); };\n"
                      "  co_await db_->run(job);\n}\n}\n",
            "app/features/f/data/f_repository_test.cpp":
                TOP + "void seed() {\n  auto job = [&](SqlConnection& c) { dao.upsertAllSync(c, rows); };\n"
                      "  runAsync([&] { return db->run(job); });\n}\n}\n",
            "app/features/f/data/f_token_store.h": TOP + "QString markKey(QString ws);\n}\n",
            STORE: TOP + "QCoro::Task<> FTokenStore::write(QString token) {\n"
                         "  co_await kv_->setStringFor(markKey(ws_), token, ticket_);\n"
                         "  co_await kv_->setString(kOtherKey, token);\n"
                         "  auto job = [kv = kv_, token](SqlConnection& c) { kv->setStringSync(c, kTokenKey, token, 0); };\n"
                         "  co_await kv_->database().runFor(ticket_, job);\n}\n}\n",
            "app/features/g/data/g_repository.cpp":
                TOP + "QCoro::Task<> GRepository::store() {\n"
                      "  auto job = [dao = dao_](SqlConnection& c) { dao->upsertAllSync(c, {}); };\n"
                      "  co_await db_->run(job);\n}\n}\n",
        }
        status, out = self.run_tree(tree, {("app/features/g/data/g_repository.cpp", "GRepository::store"): "later"})
        self.assertEqual(status, 0, out)
        self.assertIn("0 faults", out)

    def test_a_listed_entry_that_no_longer_matches_is_a_fault(self):
        tree = {HEADER: header(GATED), SOURCE: TOP + GATED_BODY + "}\n",
                "app/features/f/data/f_token_store.h": TOP + "QString markKey(QString ws);\n}\n",
                "app/features/g/data/g_repository.cpp": TOP + "void GRepository::store() {}\n}\n"}
        status, out = self.run_tree(tree, {("app/features/g/data/g_repository.cpp", "GRepository::store"): "later"})
        self.assertEqual(status, 1, out)
        self.assertIn("GRepository::store no longer writes a server cache by hand: take it out of BY_HAND", out)
        self.assertIn("kTokenKey is in SERVER_KV_KEYS for app/features/f/data/f_token_store.h but is no longer "
                      "named there", out)

    def test_the_repository_passes(self):
        faults, count = check_cache_writes.check(REPOSITORY)
        self.assertEqual(faults, [])
        self.assertGreater(count, 1000)

    def test_the_lists_are_held_numbers(self):
        assert_listed_exceptions(self, "UNGATED", check_cache_writes.UNGATED, 50)
        assert_listed_exceptions(self, "BY_HAND", check_cache_writes.BY_HAND, 0)


if __name__ == "__main__":
    unittest.main()
