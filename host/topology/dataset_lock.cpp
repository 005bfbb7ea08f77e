#include "host/topology/dataset_lock.h"

#include <map>
#include <mutex>

namespace quor::host::topology {
namespace {

struct Holders {
  int count = 0;
  bool exclusive = false;
};

struct LockTable {
  std::mutex mutex;
  std::map<DatasetLock::Key, Holders> holders;
};

LockTable& Locks() {
  // Never destroyed, since a static object may hold a dataset to the very end.
  static auto* const locks = new LockTable;
  return *locks;
}

}  // namespace

// Paths differ where the file does not: in case and separators on Windows, and by links everywhere.
DatasetLock::Key DatasetLock::KeyOf(const std::filesystem::path& location, LONG id) {
  if (const auto identity = IdentityOf(location)) return {*identity, id};
  return {location, id};
}

DatasetLock::~DatasetLock() {
  if (!key_) return;
  const std::lock_guard guard{Locks().mutex};
  const auto entry = Locks().holders.find(*key_);
  if (--entry->second.count == 0) Locks().holders.erase(entry);
}

HRESULT DatasetLock::AcquireLock(const Key& key) {
  const std::lock_guard guard{Locks().mutex};
  Holders& holders = Locks().holders[key];
  if (holders.exclusive) return kDataErrorBusy;
  key_ = key;
  ++holders.count;
  return S_OK;
}

HRESULT DatasetLock::ChangeLock(quorLockMode mode) {
  const bool exclusive = mode == quorLockMode::Exclusive;
  if (!exclusive && mode != quorLockMode::Shared) return E_INVALIDARG;
  const std::lock_guard guard{Locks().mutex};
  Holders& holders = Locks().holders.find(*key_)->second;
  return exclusive && holders.count > 1 ? kDataErrorBusy : Store(holders.exclusive, exclusive);
}

}  // namespace quor::host::topology
