// The SQLite wrapper: values only through bindings, one statement per prepare, statements that
// outlive their database object, and reuse after a finished run.
#include <gtest/gtest.h>

#include "net_test_server.h"
#include "platform/sqlite_db.h"

using platform::SqlDb;

TEST(SqlDb, BoundValuesRoundTripAndStatementsRunAgain) {
  nettest::ScratchDir d("db");
  SqlDb db(d / "t.db");
  ASSERT_TRUE(db.ok()) << db.error();
  ASSERT_TRUE(db.exec("CREATE TABLE t (name TEXT, n INTEGER)"));
  auto ins = db.prepare("INSERT INTO t (name, n) VALUES (?, ?)");
  const std::string tricky = std::string("it's \"quoted\"; DROP TABLE t; --\0tail", 37);
  ASSERT_TRUE(ins.bind(1, tricky).bind(2, int64_t{1} << 40).run()) << ins.error();
  EXPECT_EQ(db.changes(), 1);
  ASSERT_TRUE(ins.bind(1, "second").bindNull(2).run());

  auto sel = db.prepare("SELECT name, n FROM t ORDER BY rowid");
  ASSERT_TRUE(sel.step());
  EXPECT_EQ(sel.columnText(0), tricky);  // embedded NUL kept
  EXPECT_EQ(sel.columnInt(1), int64_t{1} << 40);
  ASSERT_TRUE(sel.step());
  EXPECT_TRUE(sel.isNull(1));
  EXPECT_FALSE(sel.step());
  EXPECT_TRUE(sel.ok());
  // Finished statements are reset: they run again and hold no lock against another connection.
  ASSERT_TRUE(sel.step());
  sel.reset();
  SqlDb other(d / "t.db");
  EXPECT_TRUE(other.exec("UPDATE t SET n = 2 WHERE name = 'second'"));
}

TEST(SqlDb, RefusesWhatItCannotRunAsOneStatement) {
  nettest::ScratchDir d("db");
  SqlDb db(d / "t.db");
  ASSERT_TRUE(db.exec("CREATE TABLE t (x INTEGER)"));
  for (const char* sql : {"INSERT INTO t VALUES (1); DROP TABLE t", "SELEC x FROM t", "SELECT y FROM t", ""}) {
    auto st = db.prepare(sql);
    EXPECT_FALSE(st.ok()) << sql;
    EXPECT_FALSE(st.error().empty()) << sql;
    EXPECT_FALSE(st.step()) << sql;
  }
  EXPECT_TRUE(db.exec("SELECT x FROM t;  "));  // a trailing separator is fine
  EXPECT_FALSE(SqlDb(d / "missing-folder/t.db").ok());
}

TEST(SqlDb, StatementsKeepTheConnectionUntilTheyGo) {
  nettest::ScratchDir d("db");
  platform::SqlStatement st;
  {
    SqlDb db(d / "t.db");
    db.exec("CREATE TABLE t (x INTEGER)");
    db.exec("INSERT INTO t VALUES (7)");
    st = db.prepare("SELECT x FROM t");
  }
  ASSERT_TRUE(st.step());
  EXPECT_EQ(st.columnInt(0), 7);
}
