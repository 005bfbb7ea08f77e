/*
 * Presents a schema to COM callers as field, domain and subtype objects, and turns a field object
 * back into a FieldSpec. AnswerFields wraps a shared schema in Fields, which makes a new Field for
 * each request; a Field in turn makes its Domain from the shared domain spec. Subtypes reads the
 * schema that its class returns from GetSchema. Fields, domains and enumerators hold a share in
 * their schema or spec, so they stay valid after the class that handed them out is gone.
 */
#include "host/data/fields.h"

#include <algorithm>

#include "host/data/value_object.h"

namespace quor::host {

bool operator==(const FieldSpec& a, const FieldSpec& b) {
  // Aliases do not count either. FieldList compares whole lists with this, so there the order of
  // the fields matters too.
  return a.name == b.name && a.type == b.type && a.length == b.length && a.nullable == b.nullable &&
         a.editable == b.editable;
}

namespace data {
namespace {

/// Whether `value` is `code`, once it has been converted to the code's type.
bool IsCode(const VARIANT& value, const VARIANT& code) {
  if (IsNullOrEmpty(value)) return false;
  return code.vt == VT_BSTR ? ToText(value) == ToText(code) : ToDouble(value) == ToDouble(code);
}

// Serves both kinds of domain: a spec with codes is a coded one, a spec without them a range.
class Domain final : public Object<Domain, IDomain, ICodedValueDomain> {
 public:
  explicit Domain(SharedDomain spec) : spec_(std::move(spec)) {}

  const SharedDomain& Spec() const { return spec_; }

  HRESULT get_Name(BSTR* name) override { return Answer(name, spec_->name); }

  HRESULT ContainsValue(VARIANT value, VARIANT_BOOL* contains) override try {
    if (!spec_->codes.empty()) {
      const auto matches = [&](const DomainSpec::Code& code) { return IsCode(value, code.value); };
      return Answer(contains, std::ranges::any_of(spec_->codes, matches));
    }
    const auto number = ToDouble(value);
    // Both ends belong to the range: from 0 to 100, 100 is in and 100.5 is not. Null, empty and
    // non-numeric values are out.
    return Answer(contains, !IsNullOrEmpty(value) && number && *number >= spec_->minimum && *number <= spec_->maximum);
  }
  CATCH_RETURN()

  HRESULT get_CodeCount(LONG* count) override { return Answer(count, spec_->codes.size()); }

  HRESULT get_CodeName(LONG index, BSTR* name) override {
    return HasIndex(spec_->codes, index) ? Answer(name, spec_->codes[index].name) : E_INVALIDARG;
  }

  HRESULT get_CodeValue(LONG index, VARIANT* value) override {
    return HasIndex(spec_->codes, index) ? Answer(value, spec_->codes[index].value) : E_INVALIDARG;
  }

 private:
  IUnknown* FindInterface(REFIID iid) override {
    // A range domain denies ICodedValueDomain, so a caller can tell the two kinds apart by asking
    // for it.
    return iid == IID_ICodedValueDomain && spec_->codes.empty() ? nullptr : FindOwnInterface(iid);
  }

  SharedDomain spec_;
};

HRESULT AnswerDomain(IDomain** out, const SharedDomain& spec) noexcept try {
  return Answer(out, spec ? Make<Domain>(spec) : nullptr);
}
CATCH_RETURN()

class Field final : public Object<Field, IField, IFieldEdit, ValueObject<Field, FieldSpec>> {
 public:
  explicit Field(const FieldSpec& spec) { state_ = spec; }

  HRESULT get_Name(BSTR* name) override { return Answer(name, state_.name); }
  HRESULT put_Name(BSTR name) override { return Store(state_.name, name); }
  HRESULT get_AliasName(BSTR* alias) override {
    return Answer(alias, state_.alias.empty() ? state_.name : state_.alias);
  }
  HRESULT get_Type(quorFieldType* type) override { return Answer(type, state_.type); }
  HRESULT get_Domain(IDomain** domain) override { return AnswerDomain(domain, state_.domain); }
  HRESULT get_Length(LONG* length) override { return Answer(length, state_.length); }
  HRESULT get_IsNullable(VARIANT_BOOL* nullable) override { return Answer(nullable, state_.nullable); }
  HRESULT get_Editable(VARIANT_BOOL* editable) override { return Answer(editable, state_.editable); }

  HRESULT get_DefaultValue(VARIANT* value) override {
    if (!IsNullOrEmpty(state_.default_value)) return Answer(value, state_.default_value);
    RETURN_IF_FAILED(Answer(value, Variant::Null()));
    // Tells the caller that no default is set, yet counts as success, so SUCCEEDED alone does not
    // show the difference.
    return S_FALSE;
  }
};

struct FieldList {
  // Two different schemas with equal fields count as equal; their subtypes are not compared.
  bool operator==(const FieldList& other) const { return schema->Spec().fields == other.schema->Spec().fields; }

  SharedSchema schema;
};

class Fields final : public Object<Fields, IFields, ValueObject<Fields, FieldList>> {
 public:
  explicit Fields(const FieldList& list) { state_ = list; }

  HRESULT get_FieldCount(LONG* count) override { return Answer(count, state_.schema->FieldCount()); }

  HRESULT get_Field(LONG index, IField** field) override try {
    RETURN_IF_FAILED(Answer(field, nullptr));
    if (!HasIndex(state_.schema->Spec().fields, index)) return E_INVALIDARG;
    // The new object holds its own copy, so editing it through IFieldEdit leaves the schema as it
    // was.
    return Answer(field, Make<Field>(state_.schema->Field(index)));
  }
  CATCH_RETURN()

  HRESULT FindField(BSTR name, LONG* index) override try { return Answer(index, state_.schema->Find(name)); }
  CATCH_RETURN()
};

class SubtypeEnumerator final : public Object<SubtypeEnumerator, IEnumSubtypeCode> {
 public:
  explicit SubtypeEnumerator(SharedSchema schema) : schema_(std::move(schema)) {}

  HRESULT Next(LONG* code, BSTR* name) override {
    RETURN_IF_NULL(code, name);
    *name = nullptr;
    // At the end the name is null and the code is left untouched; further calls answer the same
    // until Reset.
    if (position_ == schema_->Spec().subtypes.size()) return S_FALSE;
    const SubtypeSpec& subtype = schema_->Spec().subtypes[position_++];
    *code = subtype.code;
    return Answer(name, subtype.name);
  }

  HRESULT Reset() override { return Store(position_, 0U); }

 private:
  SharedSchema schema_;
  size_t position_ = 0;
};

}  // namespace

HRESULT AnswerFields(IFields** out, const SharedSchema& schema) noexcept try {
  return Answer(out, Make<Fields>(FieldList{schema}));
}
CATCH_RETURN()

FieldSpec SpecOf(IField* field) {
  const auto domain = Get(field, &IField::get_Domain);
  // Only a Domain made here has a spec to share. A null domain or a foreign one gives null, and
  // the field is then recorded without a domain.
  const auto* own_domain = dynamic_cast<Domain*>(domain.Get());
  FieldSpec spec{.name = Get(field, &IField::get_Name),
                 .type = Get(field, &IField::get_Type),
                 .length = Get(field, &IField::get_Length),
                 .nullable = Get(field, &IField::get_IsNullable) != VARIANT_FALSE,
                 .editable = Get(field, &IField::get_Editable) != VARIANT_FALSE,
                 .default_value = Get(field, &IField::get_DefaultValue),
                 .domain = own_domain ? own_domain->Spec() : nullptr};
  // get_AliasName falls back on the name, so an alias equal to it is taken as none: a field POP
  // with alias POP keeps an empty one, which follows a later change of name.
  if (String alias = Get(field, &IField::get_AliasName); alias != spec.name) spec.alias = std::move(alias);
  return spec;
}

HRESULT Subtypes::get_HasSubtype(VARIANT_BOOL* has_subtype) {
  return Answer(has_subtype, GetSchema()->SubtypeIndex() != kNoField);
}

HRESULT Subtypes::get_DefaultSubtypeCode(LONG* code) {
  const auto& subtypes = GetSchema()->Spec().subtypes;
  // The first subtype in the schema is the default; without any, the code is 0.
  return Answer(code, subtypes.empty() ? 0 : subtypes.front().code);
}

HRESULT Subtypes::get_SubtypeDomain(LONG code, BSTR field_name, IDomain** domain) try {
  RETURN_IF_FAILED(Answer(domain, nullptr));
  const Schema& schema = *GetSchema();
  const LONG index = schema.Resolve(field_name);
  if (index == kNoField) return kDataErrorUnknownField;
  // An unknown code is not refused here, unlike in get_SubtypeName; DomainOf is then asked with a
  // null subtype.
  return AnswerDomain(domain, schema.DomainOf(index, schema.FindSubtype(code)));
}
CATCH_RETURN()

HRESULT Subtypes::get_SubtypeFieldName(BSTR* name) {
  const LONG index = GetSchema()->SubtypeIndex();
  return Answer(name, index == kNoField ? L"" : GetSchema()->Field(index).name.c_str());
}

HRESULT Subtypes::get_SubtypeFieldIndex(LONG* index) { return Answer(index, GetSchema()->SubtypeIndex()); }

HRESULT Subtypes::get_SubtypeName(LONG code, BSTR* name) {
  const SubtypeSpec* subtype = GetSchema()->FindSubtype(code);
  return subtype ? Answer(name, subtype->name) : E_INVALIDARG;
}

HRESULT Subtypes::get_Subtypes(IEnumSubtypeCode** subtypes) try {
  return Answer(subtypes, Make<SubtypeEnumerator>(GetSchema()));
}
CATCH_RETURN()

}  // namespace data
}  // namespace quor::host
