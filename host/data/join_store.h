#pragma once

#include "host/data/table.h"

namespace quor::host::data {

struct JoinOptions {
  bool operator==(const JoinOptions&) const = default;

  String destination_fields = L"*";
  bool omit_key = false;
  bool outer = true;
};

struct JoinDefinition {
  bool operator==(const JoinDefinition&) const = default;

  ComPtr<Table> source;
  String source_key;
  ComPtr<Table> destination;
  String destination_key;
  JoinOptions options;
};

/// The rows of a join. Its fields are fixed when it is opened; one that a table loses later reads as null. Changes go
/// to the source, and leave the destination alone.
HRESULT OpenJoinStore(const String& name, const JoinDefinition& definition, std::shared_ptr<RowStore>& store);

}  // namespace quor::host::data
