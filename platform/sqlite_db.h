#pragma once
// A small owner of an SQLite 3 connection and its prepared statements. Values reach SQL only
// through bound parameters. A statement keeps its connection alive, so they may go in any
// order; the connection closes when the database object and its last statement are gone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlStatement {
 public:
  SqlStatement() = default;
  ~SqlStatement();
  SqlStatement(SqlStatement&& o) noexcept;
  SqlStatement& operator=(SqlStatement&& o) noexcept;
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  // False after a failed prepare, bind or step; error() says why.
  bool ok() const { return stmt_ && error_.empty(); }
  const std::string& error() const { return error_; }

  // Parameters are numbered from 1. Binding resets a statement that has run.
  SqlStatement& bind(int index, std::string_view text);
  SqlStatement& bind(int index, int64_t value);
  SqlStatement& bind(int index, int value) { return bind(index, static_cast<int64_t>(value)); }
  SqlStatement& bindNull(int index);

  // True while there is a row to read; false when done or on error (see ok()). A finished
  // statement is reset, so it holds no lock and can run again with new bindings.
  bool step();
  // Runs to the end; true without error.
  bool run();
  void reset();

  int columnCount() const;
  bool isNull(int column) const;
  int64_t columnInt(int column) const;
  std::string columnText(int column) const;

 private:
  friend class SqlDb;
  SqlStatement(std::shared_ptr<sqlite3> db, sqlite3_stmt* stmt, std::string error);
  void fail(const char* what);
  std::shared_ptr<sqlite3> db_;
  sqlite3_stmt* stmt_ = nullptr;
  std::string error_;
  bool active_ = false;  // stepped and not yet reset
};

class SqlDb {
 public:
  // Opens (creating if missing) the database file; check ok().
  explicit SqlDb(const std::string& path);
  bool ok() const { return db_ != nullptr; }
  const std::string& error() const { return error_; }

  // One statement; trailing text after it is an error, so a caller never runs more than it
  // prepared.
  SqlStatement prepare(std::string_view sql);
  // prepare(sql).run() for statements with no parameter.
  bool exec(std::string_view sql);
  // Rows changed by the last insert, update or delete on this connection.
  int64_t changes() const;

 private:
  std::shared_ptr<sqlite3> db_;
  std::string error_;
};

}  // namespace platform
