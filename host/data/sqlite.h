// SQLite's connections and statements, with HRESULTs and owned handles.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/data/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quor::host::data {

/// A name as SQL takes it. Unlike double quotes, back quotes never turn an unknown name into a text.
std::string Quoted(std::wstring_view name);

/// The type of a column for a field of that type.
const char* ColumnType(quorFieldType type);

class Statement {
 public:
  /// Answers `failure` when SQLite does not take `sql`.
  HRESULT Prepare(sqlite3* connection, const std::string& sql, HRESULT failure = kDataErrorStorage);
  /// Rewinds the statement and gives it its parameters, which are copied.
  HRESULT Start(std::span<const Value> parameters);
  /// S_OK at a row and S_FALSE at the end.
  HRESULT Step();

  bool IsPrepared() const { return handle_ != nullptr; }
  int ColumnCount() const;
  LONGLONG Integer(int column) const;
  /// Valid until the next step.
  std::span<const BYTE> Blob(int column) const;
  void Read(int column, Value& value) const;

 private:
  struct Finalize {
    void operator()(sqlite3_stmt* handle) const;
  };

  std::unique_ptr<sqlite3_stmt, Finalize> handle_;
};

class Database {
 public:
  using Rows = std::vector<std::vector<Value>>;

  /// An empty path opens a new database in memory.
  HRESULT Open(const std::string& path, bool create);
  sqlite3* Handle() const { return handle_.get(); }

  /// Runs one statement to its end, and keeps it prepared for the next time.
  HRESULT Run(const std::string& sql, const std::vector<Value>& parameters = {}, Rows* rows = nullptr);
  ObjectID LastId() const;
  /// Whether the last statement changed a row.
  bool ChangedRows() const;

  /// Undoes what `change` did to the database when it fails or throws.
  template <class Change>
  HRESULT Atomically(Change change) {
    const bool nested = InTransaction();
    HRESULT result = Run("SAVEPOINT change");
    if (FAILED(result)) return result;
    try {
      result = change();
    } catch (...) {
      EndSavepoint(E_FAIL, nested);
      throw;
    }
    return EndSavepoint(result, nested);
  }

 private:
  struct Close {
    void operator()(sqlite3* handle) const;
  };

  bool InTransaction() const;
  HRESULT EndSavepoint(HRESULT result, bool nested);

  std::unique_ptr<sqlite3, Close> handle_;
  std::unordered_map<std::string, Statement> prepared_;
};

}  // namespace quor::host::data
