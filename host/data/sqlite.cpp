/*
 * Wraps SQLite's C interface so that callers deal in HRESULTs, Values and handles that free
 * themselves. Database::Open sets a connection up with a lock timeout, an authorizer and its own
 * upper(). Run prepares an SQL text the first time it meets it, keeps the statement under that
 * text, binds the parameters and steps to the end. Failure reads the connection's latest error, so
 * it has to come before any other call on that connection.
 */
#include "host/data/sqlite.h"

#include <sqlite3.h>

#include "qvcore/error_info.h"
#include "qvcore/result.h"

namespace quor::host::data {
namespace {

constexpr int kLockTimeoutMilliseconds = 1000;

HRESULT Failure(sqlite3* connection, HRESULT code) {
  const char* file = sqlite3_db_filename(connection, "main");
  // A database in memory has no file name, and its messages then carry no prefix.
  const std::string place = file && *file ? std::string{file} + ": " : "";
  // A lock that outlasts the timeout gets a code of its own, whatever code the caller asked for.
  const bool busy = sqlite3_errcode(connection) == SQLITE_BUSY;
  return FailWith(busy ? kDataErrorBusy : code, String::FromUtf8(place + sqlite3_errmsg(connection)));
}

int Bind(sqlite3_stmt* statement, int index, const Value& value) {
  const auto bind_text = [&](const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once. Without the copy, the text of a date
    // would be gone before the statement runs, since DateText answers a temporary.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  };
  switch (value.kind) {
    case Value::Kind::Integer: return sqlite3_bind_int64(statement, index, value.integer);
    case Value::Kind::Real: return sqlite3_bind_double(statement, index, value.real);
    case Value::Kind::Date: return bind_text(DateText(value.real));
    case Value::Kind::Text: return bind_text(value.bytes);
    case Value::Kind::Blob:
      return sqlite3_bind_blob64(statement, index, value.bytes.data(), value.bytes.size(), SQLITE_TRANSIENT);
    // Null comes here, and so does Absent: both are stored as NULL.
    default: return sqlite3_bind_null(statement, index);
  }
}

/// Refuses what would make a where clause more than a read-only expression.
int Authorize(void*, int action, const char* first, const char* second, const char*, const char*) {
  switch (action) {
    // Such a query need never end.
    case SQLITE_RECURSIVE: return SQLITE_DENY;
    // A clause can run one as a table, and some write. The R*Tree asks for the page size.
    case SQLITE_PRAGMA: return sqlite3_stricmp(first, "page_size") == 0 ? SQLITE_OK : SQLITE_DENY;
    // It hands out addresses of code, and takes any in.
    case SQLITE_FUNCTION: return sqlite3_stricmp(second, "fts3_tokenizer") == 0 ? SQLITE_DENY : SQLITE_OK;
    default: return SQLITE_OK;
  }
}

/// In the place of SQLite's own UPPER, which knows only the letters of ASCII.
void Upper(sqlite3_context* context, int /*count*/, sqlite3_value** arguments) try {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
  // NULL stays NULL, as it does with the built-in function.
  if (!text) return sqlite3_result_null(context);
  const std::string upper = ToUtf8(ToUpper(String::FromUtf8(text)));
  sqlite3_result_text64(context, upper.data(), upper.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
} catch (const std::bad_alloc&) {
  // A C++ exception must not unwind through SQLite's C frames, so the lack of memory is reported
  // as the function's result.
  sqlite3_result_error_nomem(context);
}

}  // namespace

// A back quote inside the name is doubled, so a`b becomes `a``b` and is read back as one name.
std::string Quoted(std::wstring_view name) { return '`' + ToUtf8(ReplaceAll(name, L"`", L"``")) + '`'; }

const char* ColumnType(quorFieldType type) {
  switch (type) {
    case quorFieldType::SmallInteger:
    case quorFieldType::Integer:
    case quorFieldType::ObjectId: return "INTEGER";
    case quorFieldType::Single:
    case quorFieldType::Double: return "REAL";
    case quorFieldType::Geometry:
    case quorFieldType::Blob:
    case quorFieldType::Raster: return "BLOB";
    // Types without a case take TEXT, in step with Bind, which writes a Date value as text.
    default: return "TEXT";
  }
}

void Statement::Finalize::operator()(sqlite3_stmt* handle) const { sqlite3_finalize(handle); }

HRESULT Statement::Prepare(sqlite3* connection, const std::string& sql, HRESULT failure) {
  sqlite3_stmt* handle = nullptr;
  const int status = sqlite3_prepare_v2(connection, sql.c_str(), -1, &handle, nullptr);
  // After an error SQLite leaves the handle null, so IsPrepared stays false and the next Run of
  // the same text tries again.
  handle_.reset(handle);
  return status == SQLITE_OK ? S_OK : Failure(connection, failure);
}

HRESULT Statement::Start(std::span<const Value> parameters) {
  // SQLite refuses to bind to a statement that is still at a row. A reset keeps the old bindings,
  // so a caller that passes too few parameters runs with earlier values in the rest.
  sqlite3_reset(handle_.get());
  int index = 0;
  for (const Value& parameter : parameters) {
    // SQLite numbers parameters from 1, hence the increment before use.
    if (Bind(handle_.get(), ++index, parameter) != SQLITE_OK) {
      return Failure(sqlite3_db_handle(handle_.get()), kDataErrorStorage);
    }
  }
  return S_OK;
}

HRESULT Statement::Step() {
  const int status = sqlite3_step(handle_.get());
  if (status == SQLITE_ROW) return S_OK;
  // The error is read before the reset below, which is itself a call on the connection.
  const HRESULT result = status == SQLITE_DONE ? S_FALSE : Failure(sqlite3_db_handle(handle_.get()), kDataErrorStorage);
  sqlite3_reset(handle_.get());
  return result;
}

int Statement::ColumnCount() const { return sqlite3_column_count(handle_.get()); }

LONGLONG Statement::Integer(int column) const { return sqlite3_column_int64(handle_.get(), column); }

std::span<const BYTE> Statement::Blob(int column) const {
  const auto* data = static_cast<const BYTE*>(sqlite3_column_blob(handle_.get(), column));
  // The length is asked for after the pointer, the order SQLite recommends, so that it fits the
  // form in which the value was just fetched. NULL and an empty blob both give an empty span.
  return {data, static_cast<size_t>(sqlite3_column_bytes(handle_.get(), column))};
}

void Statement::Read(int column, Value& value) const {
  // The type is asked for first, because SQLite leaves it undefined once a column has been
  // converted.
  switch (const int type = sqlite3_column_type(handle_.get(), column)) {
    case SQLITE_INTEGER: return value.SetInteger(Integer(column));
    case SQLITE_FLOAT: return value.SetReal(sqlite3_column_double(handle_.get(), column));
    case SQLITE_NULL: value.kind = Value::Kind::Null; return;
    default:
      const auto data = Blob(column);
      // The length is the byte count, so zero bytes inside a value survive. A date that Bind wrote
      // comes back as Text.
      value.SetBytes({reinterpret_cast<const char*>(data.data()), data.size()},
                     type == SQLITE_TEXT ? Value::Kind::Text : Value::Kind::Blob);
  }
}

// This form of closing tolerates unfinalized statements and frees the connection after the last of
// them, so a Statement may outlive its Database.
void Database::Close::operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }

HRESULT Database::Open(const std::string& path, bool create) {
  // Like every object of the host, a connection is used on one thread.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  sqlite3* handle = nullptr;
  const int status = sqlite3_open_v2(path.empty() ? ":memory:" : path.c_str(), &handle, flags, nullptr);
  // SQLite usually returns a handle even when opening fails, and it must still be closed. It is
  // therefore owned before the status is tested.
  handle_.reset(handle);
  if (status != SQLITE_OK) return FailWith(kDataErrorStorage, String::FromUtf8(path + ": " + sqlite3_errstr(status)));
  sqlite3_busy_timeout(handle, kLockTimeoutMilliseconds);
  sqlite3_set_authorizer(handle, Authorize, nullptr);
  sqlite3_create_function(handle, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, Upper, nullptr, nullptr);
  return S_OK;
}

HRESULT Database::Run(const std::string& sql, const std::vector<Value>& parameters, Rows* rows) {
  // An entry stays as long as the Database does, and the key is the exact text. Values that vary
  // belong in the parameters, or each would add a statement.
  Statement& statement = prepared_[sql];
  if (!statement.IsPrepared()) RETURN_IF_FAILED(statement.Prepare(Handle(), sql));
  RETURN_IF_FAILED(statement.Start(parameters));
  HRESULT result = S_OK;
  while ((result = statement.Step()) == S_OK) {
    if (!rows) continue;
    int column = 0;
    for (Value& value : rows->emplace_back(statement.ColumnCount())) statement.Read(column++, value);
  }
  // The loop normally ends on S_FALSE, which only marks the end of the rows, so callers get S_OK.
  return FAILED(result) ? result : S_OK;
}

ObjectID Database::LastId() const { return sqlite3_last_insert_rowid(Handle()); }

// SQLite counts for the latest INSERT, UPDATE or DELETE. Other statements leave the earlier count
// standing, so ask directly after the change.
bool Database::ChangedRows() const { return sqlite3_changes(Handle()) > 0; }

bool Database::InTransaction() const { return sqlite3_get_autocommit(Handle()) == 0; }

// `nested` must be found before the savepoint is set, since a savepoint itself opens a
// transaction. Nested changes can share one name because SQLite takes the most recent savepoint
// called that.
HRESULT Database::EndSavepoint(HRESULT result, bool nested) {
  if (SUCCEEDED(result)) result = Run("RELEASE change");
  // Releasing the outermost savepoint is a commit, which can fail and leave the transaction open.
  const char* undo = nested ? "ROLLBACK TO change; RELEASE change" : "ROLLBACK";
  // Not through Run, whose own failure would replace the description of the first.
  if (FAILED(result)) sqlite3_exec(Handle(), undo, nullptr, nullptr, nullptr);
  return result;
}

}  // namespace quor::host::data
