// The stream and the XML of the unique-value renderer.
#include "renderers/unique_value_renderer.h"
#include "renderers/xml_names.h"

namespace quor::plotra {
namespace {

constexpr SHORT kStreamVersions[] = {2, 2, 2, 2, 3, 5};
// Only Load tests for this version, as Save writes the default label whatever the version.
constexpr SHORT kVersionWithoutDefaultLabel = 1;
constexpr SHORT kVersionWithRotationAndSize = 3;
constexpr SHORT kVersionWithColorRamp = 4;
constexpr SHORT kVersionWithUpdateFlags = 5;

// Serialize moves one entry on for each name that is not empty, so there must be at least as many
// entries here as kMaxFields.
constexpr const wchar_t* kFieldElements[] = {c_bstr_xml_Field1, c_bstr_xml_Field2, c_bstr_xml_Field3};

}  // namespace

// The order of the calls is the format, and Load repeats it step by step. Parts that came with a
// later version stand at the end behind a version test, which Load must make with the same
// constant.
HRESULT UniqueValueRenderer::Save(IStream* stream, BOOL clear_dirty) try {
  StreamWriter out{stream, kStreamVersions, clear_dirty};
  SaveFields(out);
  // DefaultSymbol() first fetches the symbol that the legend shows for the default class, so a
  // change made there is saved as well.
  out.Text(delimiter_).Object(DefaultSymbol());
  values_.SaveGroups(out);
  out.Object(legend_item_);
  values_.SaveValues(out);
  out.Bool(graduated_).Then([&] { return SaveLegacyRotationFieldAndType(stream); });
  out.Text(transparency_field_).Text(color_scheme_name_).Text(user_text_).Bool(use_default_).Text(default_label_);
  if (out.Version() >= kVersionWithRotationAndSize) out.Then([&] { return SaveRotationAndSize(stream); });
  if (out.Version() >= kVersionWithColorRamp) out.Object(color_ramp_);
  if (out.Version() >= kVersionWithUpdateFlags) out.Bool(reverse_colors_).Bool(value_query_flag_);
  return out.Result();
}
CATCH_RETURN()

HRESULT UniqueValueRenderer::Load(IStream* stream) try {
  StreamReader in{stream, kStreamVersions};
  // This also clears use_default_, so DefaultClass() answers null until LoadUseDefault has read
  // the stored flag.
  in.Then([&] { return RemoveAllValues(); });
  LoadFields(in);
  // Each object held goes before the stored one is read, so that one that cannot be read leaves none.
  in.Text(delimiter_).Then([&] { return Store(default_symbol_, nullptr); }).Object(default_symbol_);
  values_.LoadGroups(in);
  in.Then([&] { return Store(legend_item_, nullptr); }).Object(legend_item_);
  values_.LoadValues(in);
  in.Bool(graduated_).Then([&] { return LoadLegacyRotationFieldAndType(stream); });
  in.Text(transparency_field_).Text(color_scheme_name_).Text(user_text_);
  LoadUseDefault(in);
  // Such a stream has no label at this point. Reading one anyway would consume the bytes of the
  // next part, so the standard text is used instead.
  if (in.Version() == kVersionWithoutDefaultLabel) {
    default_label_ = Text(StringId::AllOtherValues);
  } else {
    in.Text(default_label_);
  }
  if (in.Version() >= kVersionWithRotationAndSize) in.Then([&] { return LoadRotationAndSize(stream); });
  if (in.Version() >= kVersionWithColorRamp) in.Then([&] { return Store(color_ramp_, nullptr); }).Object(color_ramp_);
  if (in.Version() >= kVersionWithUpdateFlags) in.Bool(reverse_colors_).Bool(value_query_flag_);
  return in.Result();
}
CATCH_RETURN()

// The format repeats the flags of all three fields after every name.
void UniqueValueRenderer::SaveFields(StreamWriter& out) const {
  // With two fields the stream holds 2, the first name, three flags, the second name and three
  // flags again.
  out.Long(field_count_);
  for (const String& name : Fields()) out.Text(name).Bytes(field_flags_.data(), field_flags_.size());
}

void UniqueValueRenderer::LoadFields(StreamReader& in) {
  LONG count = 0;
  // put_FieldCount takes 0 to kMaxFields. A stored 4 is refused and field_count_ keeps its earlier
  // value, so the loop below stays inside the arrays of three even then.
  in.Long(count).Then([&] { return SUCCEEDED(put_FieldCount(count)) ? S_OK : E_FAIL; });
  // Every round overwrites all three flags, so the block after the last name is the one that
  // stays.
  for (LONG i = 0; i < field_count_; ++i) in.Text(field_names_[i]).Bytes(field_flags_.data(), field_flags_.size());
}

// The default class itself came with the groups.
void UniqueValueRenderer::LoadUseDefault(StreamReader& in) {
  VARIANT_BOOL use = VARIANT_FALSE;
  // A set flag is accepted only if the groups brought a class at kDefaultPlace. Otherwise
  // use_default_ would promise a class that DefaultClass() cannot find, and the load fails with
  // E_FAIL.
  in.Bool(use).Then(
      [&] { return !use || values_.ClassAt(ValueTable::kDefaultPlace) ? Store(use_default_, use) : E_FAIL; });
}

HRESULT UniqueValueRenderer::Serialize(IXMLSerializeData* data) try {
  XmlWriter out{data, c_bstr_xml_UniqueValueRenderer};
  // Names beyond the field count are written too.
  const auto* element = kFieldElements;
  // An empty name uses up no element: the names "", "A" and "B" are written as Field1 = A and
  // Field2 = B.
  for (const String& name : field_names_) {
    if (!name.empty()) out.Text(*element++, name);
  }
  out.Text(c_bstr_xml_FieldDelimiter, delimiter_);
  // The flag has no element of its own. Deserialize takes the presence of the symbol for it, so
  // the symbol may be written only while the default class is in use.
  if (use_default_) {
    out.SerializeSymbol(c_bstr_xml_DefaultSymbol, default_symbol_).Text(c_bstr_xml_DefaultLabel, DefaultLabel());
  }
  SerializeValues(out);
  SerializeRotation(out);
  return out.Text(c_bstr_xml_TransparencyField, transparency_field_).Result();
}
CATCH_RETURN()

HRESULT UniqueValueRenderer::Deserialize(IXMLSerializeData* data) try {
  RETURN_IF_NULL(data);
  ResetForXml();
  XmlReader in{data};
  for (const wchar_t* element : kFieldElements) {
    const String name = in.Text(element).value_or(L"");
    if (name.empty()) continue;
    // The count grows before put_Field runs, because put_Field checks the index against the
    // counted names only. For the first name the index is 0 and the count already 1; with a count
    // of 0 the call would answer E_INVALIDARG.
    const LONG index = field_count_++;
    in.Check(put_Field(index, BString{name}));
  }
  delimiter_ = in.Text(c_bstr_xml_FieldDelimiter).value_or(L"");
  const auto default_symbol = in.DeserializeSymbol(c_bstr_xml_DefaultSymbol);
  // Without the element the standard text that ResetForXml has set stays.
  default_label_ = in.Text(c_bstr_xml_DefaultLabel).value_or(default_label_);
  DeserializeValues(in);
  DeserializeRotation(in);
  transparency_field_ = in.Text(c_bstr_xml_TransparencyField).value_or(L"");
  RETURN_IF_FAILED(in.Result());

  // Only now, or the values, which have no heading either, would have joined the default class's group.
  default_symbol_ = default_symbol;
  // The symbol and the label must be set by now: the call refuses VARIANT_TRUE without a symbol
  // and builds the default class from both. ResetForXml turned the flag off, so the call sees a
  // change and inserts the class.
  return put_UseDefaultSymbol(ToVariantBool(default_symbol != nullptr));
}
CATCH_RETURN()

void UniqueValueRenderer::ResetForXml() {
  RemoveAllValues();
  default_symbol_.Reset();
  values_ = ValueTable{};  // with a new-group flag of its own
  ResetFrame();
  MakeTransparencyFilter();
  field_count_ = 0;
  default_label_ = Text(StringId::AllOtherValues);
  use_default_ = reverse_colors_ = value_query_flag_ = VARIANT_FALSE;
  color_scheme_name_.clear();
  user_text_.clear();
}

// XML knows no references: a referring value is written with the class that it shares.
ComPtr<IUniqueValueInfo> UniqueValueRenderer::MakeValueInfo(LONG index) const {
  const auto legend_class = values_.ClassAtIndex(index);
  if (!legend_class) return nullptr;
  BString label;
  BString description;
  ComPtr<ISymbol> symbol;
  // One failing getter is enough to give up the whole record; SerializeValues then passes over
  // this value and goes on with the next.
  if (FAILED(legend_class->get_Label(label.Put())) || FAILED(legend_class->get_Description(description.Put())) ||
      FAILED(legend_class->get_Symbol(symbol.Put()))) {
    return nullptr;
  }
  auto info = Create<IUniqueValueInfo>(CLSID_UniqueValueInfo);
  if (!info) return nullptr;
  info->put_Value(BString{values_.ValueAt(index)});
  info->put_Label(label);
  info->put_Description(description);
  info->putref_Symbol(symbol);
  return info;
}

void UniqueValueRenderer::SerializeValues(XmlWriter& out) const {
  ComPtr<IUniqueValueInfos> infos;
  out.Check(QvCreateInstance(CLSID_UniqueValueInfos, infos));
  // The Ok test also covers a collection that could not be created: the loop body, which uses
  // infos, is then not entered.
  for (LONG index = 0; index < values_.Count() && out.Ok(); ++index) {
    if (const auto info = MakeValueInfo(index)) out.Check(infos->Add(info));
  }
  out.Object(c_bstr_xml_UniqueValueInfos, infos);
}

void UniqueValueRenderer::DeserializeValues(XmlReader& in) {
  const auto infos = As<IUniqueValueInfos>(in.Object(c_bstr_xml_UniqueValueInfos, c_bstr_xml_ArrayOfUniqueValueInfo));
  const LONG count = Get(infos, &IUniqueValueInfos::get_Count);
  for (LONG index = 0; index < count; ++index) {
    const auto info = Get(infos, &IUniqueValueInfos::get_Element, index);
    if (!info) continue;
    const String value = Get(info, &IUniqueValueInfo::get_Value);
    const String label = Get(info, &IUniqueValueInfo::get_Label);
    const String description = Get(info, &IUniqueValueInfo::get_Description);
    // The XML carries no heading for a value, so all of them are put in under an empty one.
    in.Check(values_.Put(value, {}, Get(info, &IUniqueValueInfo::get_Symbol), label, description));
  }
}

}  // namespace quor::plotra
