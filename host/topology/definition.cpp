#include "host/topology/definition.h"

#include <algorithm>
#include <cmath>

#include "host/data/schema.h"
#include "qvcore/stream.h"

namespace quor::host::topology {
namespace {

constexpr SHORT kDefinitionVersions[] = {1};

bool IsDistance(double value) { return std::isfinite(value) && value >= 0; }

// Each of these serves the writer and the reader.

void TransferMember(auto& stream, auto& member) {
  stream.Long(member.class_id).Long(member.first_integer).Long(member.second_integer);
}

void TransferRule(auto& stream, auto& rule) {
  stream.Long(rule.type);
  for (auto* side : {&rule.origin, &rule.destination}) {
    stream.Long(side->class_id).Long(side->subtype).Bool(side->all_subtypes);
  }
}

}  // namespace

const MemberSpec* Definition::FindMember(LONG class_id) const {
  const auto found = std::ranges::find(members, class_id, &MemberSpec::class_id);
  return found == members.end() ? nullptr : &*found;
}

bool Definition::Covers(const RuleSpec& rule) const {
  return FindMember(rule.origin.class_id) && FindMember(rule.destination.class_id);
}

bool Definition::IsSound() const {
  return IsDistance(cluster_tolerance) && IsDistance(secondary_tolerance) &&
         std::ranges::all_of(members, [this](const auto& member) { return FindMember(member.class_id) == &member; }) &&
         std::ranges::all_of(rules, [this](const auto& rule) { return Covers(rule); });
}

HRESULT Definition::Encode(std::vector<BYTE>& bytes) const {
  ComPtr<IStream> stream;
  RETURN_IF_FAILED(CreateMemoryStream(stream.Put()));
  StreamWriter out{stream, kDefinitionVersions};
  out.Double(cluster_tolerance).Double(secondary_tolerance).Text(keyword).Count(members.size());
  for (const MemberSpec& member : members) TransferMember(out, member);
  out.Count(rules.size());
  for (const RuleSpec& rule : rules) TransferRule(out, rule);
  return out.Then([&] { return ReadAllBytes(stream, bytes); }).Result();
}

HRESULT Definition::Decode(std::span<const BYTE> bytes) {
  ComPtr<IStream> stream;
  RETURN_IF_FAILED(data::OpenDefinition(bytes, stream));
  StreamReader in{stream, kDefinitionVersions};
  in.Double(cluster_tolerance).Double(secondary_tolerance).Text(keyword);
  in.List([&] { TransferMember(in, members.emplace_back()); });
  in.List([&] { TransferRule(in, rules.emplace_back()); });
  return in.Result();
}

}  // namespace quor::host::topology
