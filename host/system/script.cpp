#include "host/system/script.h"

#include <algorithm>
#include <unordered_map>

#include "plotra/host/system.h"
#include "plotra/host/table.h"
#include "qvcore/property.h"

namespace quor::host {
namespace {

/// A few lines that double a text would otherwise exhaust memory.
constexpr size_t kMaxTextLength = 1 << 16;

HRESULT Concatenate(Variant& left, const Variant& right) {
  const String text = ToText(left).value_or(String{}) + ToText(right).value_or(String{});
  return text.size() <= kMaxTextLength ? Store(left, Variant{text.View()}) : E_FAIL;
}

/// Replaces `left` by the result.
HRESULT Apply(wchar_t sign, Variant& left, const Variant& right) {
  if (sign == L'&' || (sign == L'+' && left.vt == VT_BSTR && right.vt == VT_BSTR)) return Concatenate(left, right);
  if (IsNullOrEmpty(left) || IsNullOrEmpty(right)) return Store(left, Variant::Null());
  const auto a = ToDouble(left);
  const auto b = ToDouble(right);
  if (!a || !b) return DISP_E_TYPEMISMATCH;
  switch (sign) {
    case L'+': return Store(left, Variant{*a + *b});
    case L'-': return Store(left, Variant{*a - *b});
    case L'*': return Store(left, Variant{*a * *b});
    default: return *b != 0 ? Store(left, Variant{*a / *b}) : E_FAIL;
  }
}

/// The state of one run. The parser has made sure that every step finds its operands.
class Machine {
 public:
  Machine(IRow* row, IPropertySet* constants) : row_(row), constants_(constants) {}

  HRESULT Execute(const Script::Step& step) {
    using Kind = Script::Step::Kind;
    switch (step.kind) {
      case Kind::Constant: return Store(stack_.emplace_back(), step.constant);
      case Kind::Field: return ReadField(step.name, stack_.emplace_back());
      case Kind::Variable: return ReadVariable(step.name, stack_.emplace_back());
      case Kind::Assign: return Store(variables_[step.name], Pop());
      case Kind::Operator: break;
    }
    const Variant right = Pop();
    return Apply(step.name.front(), stack_.back(), right);
  }

  Variant Pop() {
    Variant top = std::move(stack_.back());
    stack_.pop_back();
    return top;
  }

 private:
  HRESULT ReadField(const String& name, Variant& value) const {
    const auto fields = Get(row_, &IRow::get_Fields);
    LONG index = -1;
    if (!fields || FAILED(fields->FindField(BString{name}, &index)) || index < 0) return E_FAIL;
    return row_->get_Value(index, value.Put());
  }

  HRESULT ReadVariable(const String& name, Variant& value) const {
    if (const auto found = variables_.find(name); found != variables_.end()) return Store(value, found->second);
    return constants_ && SUCCEEDED(constants_->GetProperty(BString{name}, value.Put())) ? S_OK : E_FAIL;
  }

  IRow* row_;
  IPropertySet* constants_;
  std::vector<Variant> stack_;
  std::unordered_map<String, Variant> variables_;
};

}  // namespace

HRESULT Script::Run(IRow* row, IPropertySet* constants, Variant& result) const {
  Machine machine{row, constants};
  for (const Step& step : steps_) RETURN_IF_FAILED(machine.Execute(step));
  result = machine.Pop();
  return S_OK;
}

StringArray Script::FieldNames() const {
  StringArray names;
  for (const Step& step : steps_) {
    const auto same = [&](const String& name) { return EqualsNoCase(name, step.name); };
    if (step.kind == Step::Kind::Field && std::ranges::none_of(names, same)) names.push_back(step.name);
  }
  return names;
}

}  // namespace quor::host
