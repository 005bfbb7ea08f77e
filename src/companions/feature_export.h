#pragma once

#include <optional>

#include "orlan/export_record.h"
#include "orlan/layer_fields.h"
#include "orlan/subtype_helper.h"
#include "plotra/export_info.h"
#include "plotra/layer_links.h"
#include "qvcore/object.h"

namespace quor::plotra {

/// The half of ExportInfoGenerator that describes the features of one layer.
class FeatureExport : public Implements<IFeatureExportInfoGenerator> {
 public:
  HRESULT putref_LayerFields(ILayerFields* fields) override;
  HRESULT putref_HyperlinkContainer(IHyperlinkContainer* hyperlinks) override { return Store(hyperlinks_, hyperlinks); }
  HRESULT putref_HotlinkContainer(IHotlinkContainer* hotlinks) override { return Store(hotlinks_, hotlinks); }
  HRESULT AddExportFields(IFeatureClass* feature_class, IQueryFilter* filter) override;
  HRESULT GenerateAttributes(IRow* feature, IDisplay* display) override;
  HRESULT GenerateHyperlinks(IRow* feature, IDisplay* display) override;
  HRESULT BeginFeature(IRow* feature, IDisplay* display) override;
  HRESULT EndFeature(IDisplay* display) override { return WriteMarker(display, ExportRecordType::EndFeature); }
  HRESULT BeginAttributes(IDisplay* display) override {
    return WriteMarker(display, ExportRecordType::BeginAttributes);
  }
  HRESULT AddAttribute(IDisplay* display, LONG field_type, BSTR label, BSTR value) override;
  HRESULT EndAttributes(IDisplay* display) override { return WriteMarker(display, ExportRecordType::EndAttributes); }

 private:
  HRESULT WriteMarker(IDisplay* display, ExportRecordType type) const;
  void WriteAttribute(IRow* feature, IField* field, LONG index, IDisplay* display);
  std::optional<String> FindValueName(IRow* feature, IField* field, const VARIANT& value) const;
  void WriteHotlink(IRow* feature, OLE_HANDLE dc) const;
  void WriteHyperlinks(IRow* feature, OLE_HANDLE dc) const;
  String Label(IRow* feature) const;

  CFields fields_;
  ComPtr<IHyperlinkContainer> hyperlinks_;
  ComPtr<IHotlinkContainer> hotlinks_;
  Legacy10x::SubtypeHelper subtypes_;
  bool has_exportable_fields_ = true;  // until a layer is put, so that a host can write features of its own
};

}  // namespace quor::plotra
