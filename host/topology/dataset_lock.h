#pragma once

#include <filesystem>
#include <optional>
#include <utility>
#include <variant>

#include "platform/file_identity.h"
#include "plotra/host/topology.h"
#include "qvcore/object.h"

namespace quor::host::topology {

/// The mix-in of a dataset that the threads of the process, each with its own object for it, can lock.
class DatasetLock : public Implements<ILockable> {
 public:
  /// The file or folder of a workspace, or the location of one in memory, which no other path reaches.
  using Place = std::variant<FileIdentity, std::filesystem::path>;
  /// The place of a workspace, and the number of a dataset in it.
  using Key = std::pair<Place, LONG>;

  /// The key of dataset `id` in the workspace at `location`.
  static Key KeyOf(const std::filesystem::path& location, LONG id);

  HRESULT ChangeLock(quorLockMode mode) override;

 protected:
  ~DatasetLock();

  /// Takes the shared lock, for as long as the object lives. kDataErrorBusy while another holds the exclusive one.
  HRESULT AcquireLock(const Key& key);

 private:
  std::optional<Key> key_;
};

}  // namespace quor::host::topology
