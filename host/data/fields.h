// The objects through which a schema is read: fields, domains and subtypes.
#pragma once

#include "host/data/schema.h"
#include "qvcore/object.h"

namespace quor::host::data {

HRESULT AnswerFields(IFields** out, const SharedSchema& schema) noexcept;

/// What any IField says of itself. Of its domain, only one of the host's is kept.
FieldSpec SpecOf(IField* field);

/// ISubtypeInfo for a class that has a schema.
class Subtypes : public Implements<ISubtypeInfo> {
 public:
  virtual const SharedSchema& GetSchema() const = 0;

  HRESULT get_HasSubtype(VARIANT_BOOL* has_subtype) override;
  HRESULT get_DefaultSubtypeCode(LONG* code) override;
  HRESULT get_SubtypeDomain(LONG code, BSTR field_name, IDomain** domain) override;
  HRESULT get_SubtypeFieldName(BSTR* name) override;
  HRESULT get_SubtypeFieldIndex(LONG* index) override;
  HRESULT get_SubtypeName(LONG code, BSTR* name) override;
  HRESULT get_Subtypes(IEnumSubtypeCode** subtypes) override;
};

}  // namespace quor::host::data

namespace quor::host {

/// Compares what a row could tell apart; not defaults and domains.
bool operator==(const FieldSpec& a, const FieldSpec& b);

}  // namespace quor::host
