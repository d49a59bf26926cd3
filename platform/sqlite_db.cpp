/*
 * Wraps an SQLite connection and its prepared statements. SqlDb::prepare() hands out SqlStatements
 * that share ownership of the connection, so it closes only after the last of them is gone. Errors
 * are not thrown: a statement keeps the text of its first one. The usual order is prepare, bind,
 * then step until false, reading columns after each true.
 */
#include "platform/sqlite_db.h"

#include <sqlite3.h>

#include <cctype>

namespace platform {

SqlStatement::SqlStatement(std::shared_ptr<sqlite3> db, sqlite3_stmt* stmt, std::string error)
    : db_(std::move(db)), stmt_(stmt), error_(std::move(error)) {}

SqlStatement::~SqlStatement() {
  // Runs before db_ is released; sqlite3_close() refuses a connection that still has statements.
  if (stmt_) sqlite3_finalize(stmt_);
}

SqlStatement::SqlStatement(SqlStatement&& o) noexcept
    : db_(std::move(o.db_)), stmt_(o.stmt_), error_(std::move(o.error_)), active_(o.active_) {
  o.stmt_ = nullptr;
}

SqlStatement& SqlStatement::operator=(SqlStatement&& o) noexcept {
  if (this != &o) {
    // The old statement goes first, because replacing db_ may close its connection.
    if (stmt_) sqlite3_finalize(stmt_);
    db_ = std::move(o.db_);
    stmt_ = o.stmt_;
    error_ = std::move(o.error_);
    active_ = o.active_;
    o.stmt_ = nullptr;
  }
  return *this;
}

void SqlStatement::fail(const char* what) {
  if (error_.empty()) error_ = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_.get()) : "no database");
}

void SqlStatement::reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  active_ = false;
}

SqlStatement& SqlStatement::bind(int index, std::string_view text) {
  if (!stmt_) return *this;
  // SQLite refuses to bind while a statement is between rows, so a running one is reset first.
  if (active_) reset();
  // SQLITE_TRANSIENT makes SQLite copy the text, so it may go away after the call. A view whose
  // data() is null binds NULL, not an empty string.
  if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    fail("bind");
  return *this;
}

SqlStatement& SqlStatement::bind(int index, int64_t value) {
  if (!stmt_) return *this;
  if (active_) reset();
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail("bind");
  return *this;
}

SqlStatement& SqlStatement::bindNull(int index) {
  if (!stmt_) return *this;
  if (active_) reset();
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) fail("bind");
  return *this;
}

bool SqlStatement::step() {
  if (!ok()) return false;
  active_ = true;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) fail("step");
  // Rewinds after the last row or an error so that the statement can run again; the bound values
  // stay. fail() comes first, while the message is still that of the step.
  reset();
  return false;
}

bool SqlStatement::run() {
  while (step()) {
  }
  return ok();
}

int SqlStatement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

bool SqlStatement::isNull(int column) const {
  return !stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int64_t SqlStatement::columnInt(int column) const {
  return stmt_ ? sqlite3_column_int64(stmt_, column) : 0;
}

std::string SqlStatement::columnText(int column) const {
  if (!stmt_) return {};
  // The text call comes before the byte count because it may convert the value to UTF-8, which
  // changes its length. The count keeps embedded zero bytes.
  auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (!p) return {};
  return std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

SqlDb::SqlDb(const std::string& path) {
  sqlite3* raw = nullptr;
  // NOMUTEX leaves out locking within the connection, so two threads must not use it at once.
  int rc = sqlite3_open_v2(path.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the message and has to be closed.
    error_ = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    sqlite3_close(raw);
    return;
  }
  // Another connection to the same file (a second manager) may hold a brief lock.
  sqlite3_busy_timeout(raw, 2000);
  db_.reset(raw, [](sqlite3* d) { sqlite3_close(d); });
}

SqlStatement SqlDb::prepare(std::string_view sql) {
  if (!db_) return SqlStatement(nullptr, nullptr, "prepare: " + error_);
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
  // Empty or comment-only text gives SQLITE_OK without a statement, which is treated as an error.
  if (rc != SQLITE_OK || !stmt) {
    std::string err = std::string("prepare: ") + sqlite3_errmsg(db_.get());
    if (stmt) sqlite3_finalize(stmt);
    return SqlStatement(db_, nullptr, rc == SQLITE_OK ? "prepare: empty statement" : err);
  }
  // Only white space and semicolons may follow: "SELECT 1; " passes, while "SELECT 1; SELECT 2"
  // and a trailing comment are refused.
  for (const char* end = sql.data() + sql.size(); tail && tail < end; ++tail) {
    if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';') {
      sqlite3_finalize(stmt);
      return SqlStatement(db_, nullptr, "prepare: more than one statement");
    }
  }
  return SqlStatement(db_, stmt, "");
}

bool SqlDb::exec(std::string_view sql) { return prepare(sql).run(); }

int64_t SqlDb::changes() const { return db_ ? sqlite3_changes64(db_.get()) : 0; }

}  // namespace platform
