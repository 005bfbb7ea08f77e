#pragma once

#include "companions/feature_export.h"
#include "plotra/class_ids.h"
#include "plotra/export_info.h"
#include "qvcore/object.h"

namespace quor::plotra {

class ExportInfoGenerator final : public Object<ExportInfoGenerator, IExportInfoGenerator, FeatureExport> {
 public:
  static constexpr CLSID kClassID = CLSID_ExportInfoGenerator;
  static constexpr const wchar_t* kClassName = L"ExportInfoGenerator";

  // IExportInfoGenerator
  HRESULT BeginBlock(IDisplay* display, SHORT first, SHORT second, double a, double b, double c, double d,
                     BSTR name) override;
  HRESULT EndBlock(IDisplay* display) override;
  HRESULT WriteBlockSettings(IDisplay* display, LONG value, VARIANT_BOOL flag, SHORT second) override;
  HRESULT BeginLayerNamed(IDisplay* display, BSTR name) override;
  HRESULT BeginLayer(IDisplay* display, ILayer* layer) override;
  HRESULT BeginLayerPhase(IDisplay* display, ILayer* layer, quorViewDrawPhase phase) override;
  HRESULT EndLayer(IDisplay* display) override;
  HRESULT BeginGroup(IDisplay* display, BSTR name) override;
  HRESULT EndGroup(IDisplay* display) override;
  HRESULT WriteGeoreference(IDisplay* display, OLE_HANDLE hdc, IMapFrame* map) override;
  HRESULT BeginDeviceBlock(OLE_HANDLE hdc) override;
  HRESULT WriteDeviceValue(OLE_HANDLE hdc, LONG value) override;
  HRESULT EndDeviceBlock(OLE_HANDLE hdc) override;
};

}  // namespace quor::plotra
