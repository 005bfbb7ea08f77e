/*
 * Turns a where clause into SQL and evaluates it on records outside any database. Translator
 * copies the clause token by token, puts the caller's spelling in place of field names, and gives
 * up at the first token it refuses. ClauseTest::Compile spells fields as columns of a virtual
 * table, whose declaration has to be complete before SQLite connects to it. Each call of Test then
 * sets the current record and steps one running statement, while the module's callbacks fetch the
 * values from that record.
 */
#include "host/data/clause.h"

#include <sqlite3.h>

#include <algorithm>
#include <cwctype>
#include <new>

#include "qvcore/error_info.h"
#include "qvcore/result.h"

namespace quor::host::data {
namespace {

bool IsDigit(wchar_t letter) { return letter >= L'0' && letter <= L'9'; }

bool IsWordLetter(wchar_t letter) {
  constexpr wchar_t kLastAscii = 0x7F;
  // Everything beyond ASCII counts as a letter, so iswalnum decides only for ASCII.
  return letter > kLastAscii || letter == L'_' || letter == L'$' || std::iswalnum(static_cast<wint_t>(letter));
}

bool IsOpeningQuote(wchar_t letter) { return letter == L'"' || letter == L'`' || letter == L'['; }

/// The words that keep their meaning in a table with a field of the same name.
bool IsReserved(const String& word) {
  constexpr std::wstring_view kWords[] = {L"AND",  L"AS",     L"BETWEEN", L"CASE", L"ELSE", L"ESCAPE",
                                          L"FROM", L"IN",     L"IS",      L"LIKE", L"NOT",  L"NULL",
                                          L"OR",   L"SELECT", L"THEN",    L"WHEN", L"WHERE"};
  return std::ranges::any_of(kWords, [&](std::wstring_view reserved) { return EqualsNoCase(word, reserved); });
}

// Holds a view of the clause and references to the schema and spelling, so it must not outlive
// them.
class Translator {
 public:
  Translator(const String& clause, const Schema& schema, const FieldSpelling& spell)
      : rest_(clause), schema_(schema), spell_(spell) {}

  std::optional<std::string> Translate() {
    while (!rest_.empty()) {
      if (!TakeToken()) return std::nullopt;
    }
    // A surplus closing parenthesis is caught as it comes, so only unclosed ones are left to find
    // here.
    if (depth_ != 0) return std::nullopt;
    // The outer parentheses keep an OR inside the clause from regrouping with conditions that a
    // caller adds around it.
    return '(' + sql_ + ')';
  }

 private:
  bool TakeToken() {
    const wchar_t first = rest_.front();
    if (first == L'\'') return TakeText();
    // Comes before the test for words, as IsWordLetter accepts digits too. 1.5e3 is taken whole;
    // in 1e-5 the sign and the 5 follow as tokens of their own, with nothing written between them.
    if (IsDigit(first)) {
      sql_ += ToUtf8(TakeWhile([](wchar_t letter) { return IsWordLetter(letter) || letter == L'.'; }));
      return true;
    }
    if (IsWordLetter(first) || IsOpeningQuote(first)) return TakeName();

    if (std::wstring_view{L";?:@#"}.find(first) != std::wstring_view::npos) return false;
    if (rest_.starts_with(L"--") || rest_.starts_with(L"/*")) return false;
    // The text ")(" takes the depth to -1 and is refused at once, although its count would be even
    // at the end.
    depth_ += (first == L'(') - (first == L')');
    sql_ += ToUtf8(Take(1));
    // A null character is refused because it could end the SQL text early.
    return depth_ >= 0 && first != 0;
  }

  bool TakeText() {
    const auto text = TakeQuoted();
    // The content arrives with its quotes undoubled, so they are doubled again on the way out.
    if (text) sql_ += '\'' + ToUtf8(ReplaceAll(*text, L"'", L"''")) + '\'';
    return text && text->find(L'\0') == String::npos;
  }

  /// A word or a quoted name, and those that follow it after dots.
  bool TakeName() {
    const bool bare = !IsOpeningQuote(rest_.front());
    StringArray parts;
    do {
      if (!parts.empty()) Take(1);
      const auto part = IsOpeningQuote(rest_.front()) ? TakeQuoted() : std::optional<String>{TakeWhile(IsWordLetter)};
      // Refuses a dot with no name after it, as in a.*, and an empty pair of quotes.
      if (!part || part->empty() || part->find(L'\0') != String::npos) return false;
      parts.push_back(*part);
    } while (rest_.size() > 1 && rest_.front() == L'.');

    // Only a single bare word can be a keyword, a function or a date prefix. A quoted one such as
    // [IN] goes straight to the fields.
    if (bare && parts.size() == 1) return WriteWord(parts.front());
    const String name = Join(parts, L".");
    if (WriteField(name)) return true;
    for (const String& part : parts) sql_ += Quoted(part) + (&part == &parts.back() ? ' ' : '.');
    return true;
  }

  bool WriteWord(const String& word) {
    // Skips the spaces so that the next character shows the role of the word. The space written
    // after the word makes up for them.
    TakeWhile([](wchar_t letter) { return letter == L' '; });
    if (rest_.starts_with(L'\'') && (EqualsNoCase(word, L"DATE") || EqualsNoCase(word, L"TIMESTAMP"))) {
      // DATE '2020-01-31' becomes datetime('2020-01-31'), which SQLite evaluates to '2020-01-31
      // 00:00:00'.
      sql_ += "datetime(";
      const bool complete = TakeText();
      sql_ += ')';
      return complete;
    }
    // A word before a parenthesis is left as a function or an operator, even when a field has the
    // same name.
    if (!rest_.starts_with(L'(') && !IsReserved(word) && WriteField(word)) return true;
    // Left bare, a name such as $LEVEL would be a parameter, and thus null.
    sql_ += (word.starts_with(L'$') ? Quoted(word) : ToUtf8(word)) + ' ';
    return true;
  }

  bool WriteField(const String& name) {
    const LONG index = schema_.Resolve(name);
    // A name longer than the field's own must carry a qualifier: roads.ID has eight characters
    // against the two of ID.
    if (index != kNoField) sql_ += spell_(index, name.size() > schema_.Field(index).name.size()) + ' ';
    return index != kNoField;
  }

  /// What stands between the quote at the front and its partner. A doubled quote stands for itself.
  std::optional<String> TakeQuoted() {
    const wchar_t opening = Take(1).front();
    const wchar_t closing = opening == L'[' ? L']' : opening;
    // For 'O''Brien' the first round takes O and a quote, sees a second quote and adds one to the
    // content. The next round takes Brien and the closing quote, and returns O'Brien.
    for (String content;; content += Take(1)) {
      content += TakeWhile([&](wchar_t letter) { return letter != closing; });
      // At the end of the clause Take gives an empty view, which means that the closing quote is
      // missing.
      if (Take(1).empty()) return std::nullopt;
      if (!rest_.starts_with(closing)) return content;
    }
  }

  template <class Predicate>
  std::wstring_view TakeWhile(Predicate wanted) {
    return Take(static_cast<size_t>(std::ranges::find_if_not(rest_, wanted) - rest_.begin()));
  }

  std::wstring_view Take(size_t count) {
    // substr shortens a count that is too large, so taking from an empty rest is allowed.
    const std::wstring_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  std::wstring_view rest_;
  const Schema& schema_;
  const FieldSpelling& spell_;
  std::string sql_;
  int depth_ = 0;
};

// Named by index, so no field name has to be escaped in the declaration.
std::string ColumnFor(LONG index) { return "`field " + std::to_string(index) + '`'; }

}  // namespace

HRESULT TranslateClause(const String& clause, const Schema& schema, const FieldSpelling& spell, std::string& sql) {
  auto translated = Translator{clause, schema, spell}.Translate();
  if (!translated) return FailWith(kDataErrorInvalidClause, String::Format(L"Not a single expression: %s", clause));
  sql = std::move(*translated);
  return S_OK;
}

/// The virtual table. Its first column is there for the clauses that read no field; the others are `fields_`.
struct ClauseTest::Module {
  struct Table : sqlite3_vtab {
    ClauseTest* test;
  };

  static ClauseTest& TestOf(sqlite3_vtab* table) { return *static_cast<Table*>(table)->test; }

  static int Connect(sqlite3* connection, void* context, int, const char* const*, sqlite3_vtab** table, char**) {
    // The context is the ClauseTest that Compile registered along with the module.
    auto* test = static_cast<ClauseTest*>(context);
    if (const int status = sqlite3_declare_vtab(connection, test->declaration_.c_str())) return status;
    *table = new (std::nothrow) Table{{}, test};
    return *table ? SQLITE_OK : SQLITE_NOMEM;
  }

  static int Disconnect(sqlite3_vtab* table) {
    // The cast matters: sqlite3_vtab has no virtual destructor, so the object must be deleted as
    // the type it was made as.
    delete static_cast<Table*>(table);
    return SQLITE_OK;
  }

  static int Open(sqlite3_vtab* table, sqlite3_vtab_cursor** cursor) {
    // A subquery over the table would never reach its end.
    if (std::exchange(TestOf(table).scanning_, true)) return SQLITE_ERROR;
    *cursor = new (std::nothrow) sqlite3_vtab_cursor{};
    return *cursor ? SQLITE_OK : SQLITE_NOMEM;
  }

  static int Close(sqlite3_vtab_cursor* cursor) {
    // Lets the statement open the table again once its one cursor is gone.
    TestOf(cursor->pVtab).scanning_ = false;
    delete cursor;
    return SQLITE_OK;
  }

  static int Column(sqlite3_vtab_cursor* cursor, sqlite3_context* result, int column) try {
    const ClauseTest& test = TestOf(cursor->pVtab);
    // Column 3 reads the field at fields_[2]. Column 0 sets no result, which SQLite takes as null.
    if (column > 0) Hand((*test.record_)[test.fields_[static_cast<size_t>(column - 1)]], result);
    return SQLITE_OK;
  } catch (const std::bad_alloc&) {
    // An exception must not travel through SQLite's C code, so it becomes a status.
    return SQLITE_NOMEM;
  }

  static void Hand(const Value& value, sqlite3_context* result) {
    switch (value.kind) {
      case Value::Kind::Integer: return sqlite3_result_int64(result, value.integer);
      case Value::Kind::Real: return sqlite3_result_double(result, value.real);
      // The date text is a temporary, so SQLite has to copy it. Text and blobs are read in place,
      // and the record must keep them unchanged during the step.
      case Value::Kind::Date: return sqlite3_result_text(result, DateText(value.real).c_str(), -1, SQLITE_TRANSIENT);
      case Value::Kind::Text:
        return sqlite3_result_text64(result, value.bytes.data(), value.bytes.size(), SQLITE_STATIC, SQLITE_UTF8);
      case Value::Kind::Blob:
        return sqlite3_result_blob64(result, value.bytes.data(), value.bytes.size(), SQLITE_STATIC);
      case Value::Kind::Shape:
        // All that a clause can ask of a shape is whether it is null.
        return sqlite3_result_int(result, 1);
      default: return sqlite3_result_null(result);
    }
  }

  static sqlite3_module Describe() {
    // xCreate stays null, which lets a statement use the table by its module name without creating
    // it first.
    sqlite3_module module{};
    module.xConnect = Connect;
    module.xBestIndex = [](sqlite3_vtab*, sqlite3_index_info*) { return SQLITE_OK; };
    module.xDisconnect = Disconnect;
    module.xOpen = Open;
    module.xClose = Close;
    module.xFilter = [](sqlite3_vtab_cursor*, int, const char*, int, sqlite3_value**) { return SQLITE_OK; };
    module.xNext = [](sqlite3_vtab_cursor*) { return SQLITE_OK; };
    // The scan never ends and xNext moves nothing, because the next row is whatever record Test
    // sets.
    module.xEof = [](sqlite3_vtab_cursor*) { return 0; };
    module.xColumn = Column;
    module.xRowid = [](sqlite3_vtab_cursor* cursor, sqlite3_int64* id) {
      *id = TestOf(cursor->pVtab).record_->Id();
      return SQLITE_OK;
    };
    return module;
  }
};

HRESULT ClauseTest::Compile(const String& clause, const Schema& schema, std::unique_ptr<ClauseTest>& test) {
  if (Trim(clause).empty()) return S_OK;
  // SQLite is given the address of this object, so it lives on the heap and only its owner
  // changes.
  auto made = std::make_unique<ClauseTest>();
  std::string columns;
  const auto spell = [&](LONG index, bool /*qualified*/) {
    // A field read twice gets one column. Reading fields 4, 2 and 4 gives fields_ {4, 2}, which
    // are columns 1 and 2.
    if (std::ranges::count(made->fields_, index) == 0) {
      made->fields_.push_back(index);
      columns += ", " + ColumnFor(index) + ' ' + ColumnType(schema.Field(index).type);
    }
    return ColumnFor(index);
  };
  std::string sql;
  RETURN_IF_FAILED(TranslateClause(clause, schema, spell, sql));
  // Has to follow the translation, which fills in the columns.
  made->declaration_ = "CREATE TABLE records(" + ColumnFor(kNoField) + columns + ')';

  // SQLite keeps the pointer to the module, so it must outlive every connection.
  static const sqlite3_module kModule = Module::Describe();
  RETURN_IF_FAILED(made->database_.Open({}, true));
  sqlite3* connection = made->database_.Handle();
  if (sqlite3_create_module(connection, "records", &kModule, made.get()) != SQLITE_OK) return E_OUTOFMEMORY;
  // As a result column the clause could be an aggregate, which would wait for the last row. After WHERE it cannot.
  RETURN_IF_FAILED(made->statement_.Prepare(connection, "SELECT 1 FROM records WHERE " + sql, kDataErrorInvalidClause));
  // Replaces the statement above, which served only to check the clause. IS TRUE turns a null
  // result into 0, so a clause that is neither true nor false does not hold.
  RETURN_IF_FAILED(made->statement_.Prepare(connection, "SELECT " + sql + " IS TRUE FROM records"));
  test = std::move(made);
  return S_OK;
}

HRESULT ClauseTest::Test(const Record& record) {
  // Must be set before the step, during which the callbacks read it. The record is not read after
  // that step.
  record_ = &record;
  RETURN_IF_FAILED(statement_.Step());
  return statement_.Integer(0) != 0 ? S_OK : S_FALSE;
}

}  // namespace quor::host::data
