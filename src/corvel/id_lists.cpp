/*
 * Writes and reads lists of object IDs, with a shorter form for selections that folds consecutive
 * IDs into runs. The stream holds 32-bit numbers, so counts and IDs are checked before they are
 * written. On reading, ReadRuns checks the runs against the stated count, and AddRuns checks a
 * large count against the table before it expands them.
 */
#include "corvel/id_lists.h"

#include <limits>

#include "corvel/selection_sets.h"
#include "plotra/host/data_errors.h"
#include "qvcore/services.h"

namespace quor::plotra::corvel {
namespace {

constexpr LONG kLargestValue = std::numeric_limits<LONG>::max();

/// A few bytes of runs can claim more IDs than memory holds. A selection may outnumber its table's rows, since rows get
/// deleted, but by no more than this.
constexpr LONG kSurplusIdLimit = 1 << 22;

struct IdRun {
  ObjectID first;
  ObjectID last;
};

void LogCountConversionError(LONGLONG count) {
  constexpr int kWarningLevel = 2;
  ServerLogger{}.LogMessage(kWarningLevel, L"Corvel", DISP_E_OVERFLOW,
                            String::Format(L"The count %lld does not fit in 32 bits.", count));
}

HRESULT CheckCount(LONGLONG count) {
  if (count <= kLargestValue) return S_OK;
  LogCountConversionError(count);
  return kDataErrorIdOutOfRange;
}

void WriteId(StreamWriter& out, ObjectID id) {
  if (!out.Ok()) return;
  if (!NarrowObjectID(id)) return out.Check(kDataErrorIdOutOfRange);
  out.Long(static_cast<LONG>(id));
}

std::vector<IdRun> ReadRuns(StreamReader& in, LONG count) {
  std::vector<IdRun> runs;
  LONG value = 0;
  for (ObjectID missing = count; missing > 0 && in.Long(value).Ok();) {
    if (value >= 0) {
      runs.push_back({value, value});
      --missing;
      continue;
    }
    // Widened before it is negated, so that -2147483648 becomes 2147483648 and is turned down by
    // the range check instead of overflowing.
    const ObjectID last = -ObjectID{value};
    // Take a count of 4 followed by 4, -6, 9: the 4 leaves 3 missing, -6 adds 6 - 4 = 2 IDs and
    // leaves 1, and 9 leaves none. An end with no run before it adds 0 and fails.
    const ObjectID added = runs.empty() ? 0 : last - runs.back().last;
    if (added <= 0 || added > missing || last > kLargestValue) {
      in.Check(E_FAIL);
      break;
    }
    runs.back().last = last;
    missing -= added;
  }
  return runs;
}

HRESULT AddRuns(ISelectionSet* set, const std::vector<IdRun>& runs, LONG count) {
  // The rows are counted only for a large claim. A count of 5000000 is 805696 over the limit, so
  // the table must have at least that many rows.
  if (count > kSurplusIdLimit &&
      count - kSurplusIdLimit > Get(Get(set, &ISelectionSet::get_Target), &ITable::RowCount, nullptr)) {
    return E_OUTOFMEMORY;
  }
  std::vector<ObjectID> ids;
  for (const IdRun& run : runs) {
    for (ObjectID id = run.first; id <= run.last; ++id) ids.push_back(id);
  }
  return set->AddIds(std::ssize(ids), ids.data());
}

}  // namespace

void WriteIds(StreamWriter& out, std::span<const ObjectID> ids) {
  out.Then([&] { return CheckCount(std::ssize(ids)); }).Count(ids.size());
  for (const ObjectID id : ids) WriteId(out, id);
}

std::vector<ObjectID> ReadIds(StreamReader& in) {
  std::vector<ObjectID> ids;
  in.List([&] {
    if (LONG id = 0; in.Long(id).Ok()) ids.push_back(id);
  });
  return ids;
}

void WriteSelection(StreamWriter& out, ISelectionSet* set) {
  std::vector<ObjectID> ids;
  // The steps of the chain run before ids.size() is evaluated, an order that C++17 guarantees, so
  // the count is that of the filled list.
  out.Then([&] { return CheckCount(CountOf(set)); }).Then([&] { return ListIds(set, ids); }).Count(ids.size());
  for (size_t i = 0; i < ids.size() && out.Ok(); ++i) {
    // A negative ID would read back as the end of a run.
    if (ids[i] < 0 || !NarrowObjectID(ids[i])) return out.Check(kDataErrorIdOutOfRange);
    // The IDs 4, 5, 6, 9 are written as 4, -6, 9: 5 lies inside its run and is passed over, and 6
    // ends it.
    const bool extends_run = i > 0 && ids[i] == ids[i - 1] + 1;
    const bool run_goes_on = i + 1 < ids.size() && ids[i + 1] == ids[i] + 1;
    if (!extends_run || !run_goes_on) WriteId(out, extends_run ? -ids[i] : ids[i]);
  }
}

LONG ReadSelection(StreamReader& in, ISelectionSet* set) {
  LONG count = 0;
  in.Long(count);
  const std::vector<IdRun> runs = ReadRuns(in, count);
  if (set && !runs.empty()) in.Then([&] { return AddRuns(set, runs, count); });
  return count;
}

}  // namespace quor::plotra::corvel
