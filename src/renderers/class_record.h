#pragma once

#include "orlan/xml.h"
#include "qvcore/clone.h"
#include "renderers/xml_names.h"

namespace quor::plotra {

/// What the records of a unique value and of a class break share: the label, description and symbol of interface `I`,
/// and the frame of their streams.
template <class I>
class ClassRecord : public Implements<I, IXMLSerialize, AlwaysDirty> {
 public:
  HRESULT get_Label(BSTR* label) override { return Answer(label, label_); }
  HRESULT put_Label(BSTR label) override { return Store(label_, label); }
  HRESULT get_Description(BSTR* description) override { return Answer(description, description_); }
  HRESULT put_Description(BSTR description) override { return Store(description_, description); }
  HRESULT get_Symbol(ISymbol** symbol) override { return Answer(symbol, symbol_); }
  HRESULT putref_Symbol(ISymbol* symbol) override { return Store(symbol_, symbol); }

 protected:
  static constexpr SHORT kStreamVersions[] = {-1, -1, -1, -1, 1, 2};
  /// The version that adds one field at the end.
  static constexpr SHORT kExtendedVersion = 2;

  /// Unlike other classes, a record writes even the version -1, and its fields after it.
  static SHORT WriteVersion(StreamWriter& out) {
    if (!out.Ok()) return kNotAtThisVersion;
    const SHORT version = QvStreamGetSaveVersion(out.DocumentVersion(), kStreamVersions);
    out.Short(version);
    return version;
  }

  void SaveLegend(StreamWriter& out) const { out.Text(label_).Text(description_).Object(symbol_); }
  void LoadLegend(StreamReader& in) { in.Text(label_).Text(description_).Object(symbol_); }
  /// As LoadLegend, but lets go of the symbol before it reads the stored one, so that one that cannot be read leaves
  /// none.
  void LoadLegendAnew(StreamReader& in) {
    in.Text(label_).Text(description_);
    if (in.Ok()) symbol_.Reset();
    in.Object(symbol_);
  }

  void SerializeLegend(XmlWriter& out) const {
    out.Text(c_bstr_xml_Label, label_)
        .Text(c_bstr_xml_Description, description_)
        .SerializeSymbol(c_bstr_xml_Symbol, symbol_);
  }
  /// Empties the texts and lets go of the symbol.
  void ForgetLegend() {
    label_.clear();
    description_.clear();
    symbol_.Reset();
  }
  void DeserializeLegend(XmlReader& in) {
    label_ = in.Text(c_bstr_xml_Label).value_or(L"");
    description_ = in.Text(c_bstr_xml_Description).value_or(L"");
    symbol_ = in.DeserializeSymbol(c_bstr_xml_Symbol);
  }

 private:
  String label_;
  String description_;
  ComPtr<ISymbol> symbol_;
};

}  // namespace quor::plotra
