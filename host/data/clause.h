// Where clauses. SQLite parses and evaluates them; the host only spells their names its way.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/data/record.h"
#include "host/data/sqlite.h"

namespace quor::host::data {

/// Gives the SQL for a field, and is told whether the clause qualified its name.
using FieldSpelling = std::function<std::string(LONG index, bool qualified)>;

/// `clause` in parentheses, as SQLite takes it. Refuses whatever could reach out of them: a second statement, a
/// comment, a parameter, or parentheses or quotes that do not pair up.
HRESULT TranslateClause(const String& clause, const Schema& schema, const FieldSpelling& spell, std::string& sql);

/// Tests records that lie in no database. SQLite sees them as the rows of an endless virtual table, one for each call
/// of `Test`, so whatever it prepares for a clause, such as the index of a long IN list, serves all of them.
class ClauseTest {
 public:
  /// `test` stays null for an empty clause.
  static HRESULT Compile(const String& clause, const Schema& schema, std::unique_ptr<ClauseTest>& test);

  /// The fields that the clause reads.
  const std::vector<LONG>& Fields() const { return fields_; }
  /// S_OK when the clause holds for `record` and S_FALSE when it does not.
  HRESULT Test(const Record& record);

 private:
  struct Module;

  std::vector<LONG> fields_;
  std::string declaration_;
  const Record* record_ = nullptr;
  bool scanning_ = false;
  Database database_;
  Statement statement_;
};

}  // namespace quor::host::data
