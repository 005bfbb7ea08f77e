#include "companions/export_info_generator.h"

#include "companions/georeference.h"
#include "orlan/export_record.h"
#include "orlan/gdi_comment_helper.h"

namespace quor::plotra {
namespace {

constexpr uint32_t kBlockRecordVersion = 2;

}  // namespace

HRESULT ExportInfoGenerator::BeginBlock(IDisplay* display, SHORT first, SHORT second, double a, double b, double c,
                                        double d, BSTR name) try {
  const std::u16string units = ToUtf16(String{name});
  ExportRecord record{ExportRecordType::BeginBlock, kBlockRecordVersion};
  record.Short(first).Reserved(2).Short(second).Reserved(2);
  record.Double(a).Double(b).Double(c).Double(d).Reserved(4);
  return record.Count(units.size()).Units(units).Reserved(4).WriteTo(display);
}
CATCH_RETURN()

HRESULT ExportInfoGenerator::EndBlock(IDisplay* display) try {
  return ExportRecord{ExportRecordType::EndBlock}.WriteTo(display);
}
CATCH_RETURN()

HRESULT ExportInfoGenerator::WriteBlockSettings(IDisplay* display, LONG value, VARIANT_BOOL flag, SHORT second) try {
  return ExportRecord{ExportRecordType::BlockSettings}.Long(value).Short(flag ? 1 : 0).Short(second).WriteTo(display);
}
CATCH_RETURN()

HRESULT ExportInfoGenerator::BeginLayerNamed(IDisplay* display, BSTR name) try {
  if (!display) return E_INVALIDARG;
  GdiCommentHelper::BeginLayer(display, String{name});
  return S_OK;
}
CATCH_RETURN()

HRESULT ExportInfoGenerator::BeginLayer(IDisplay* display, ILayer* layer) {
  return BeginLayerPhase(display, layer, quorViewDrawPhase::None);
}

HRESULT ExportInfoGenerator::BeginLayerPhase(IDisplay* display, ILayer* layer, quorViewDrawPhase phase) try {
  if (!display || !layer) return E_INVALIDARG;
  GdiCommentHelper::BeginLayer(display, layer, phase);
  return S_OK;
}
CATCH_RETURN()

HRESULT ExportInfoGenerator::EndLayer(IDisplay* display) try {
  if (!display) return E_INVALIDARG;
  GdiCommentHelper::EndLayer(display);
  return S_OK;
}
CATCH_RETURN()

HRESULT ExportInfoGenerator::BeginGroup(IDisplay* display, BSTR name) try {
  if (!display) return E_INVALIDARG;
  GdiCommentHelper::BeginGroup(display, String{name});
  return S_OK;
}
CATCH_RETURN()

HRESULT ExportInfoGenerator::EndGroup(IDisplay* display) try {
  if (!display) return E_INVALIDARG;
  GdiCommentHelper::EndGroup(display);
  return S_OK;
}
CATCH_RETURN()

HRESULT ExportInfoGenerator::WriteGeoreference(IDisplay* display, OLE_HANDLE hdc, IMapFrame* map) try {
  if (!display || !hdc || !map) return E_INVALIDARG;
  return MakeGeoreferenceRecord(display, map).WriteTo(hdc);
}
CATCH_RETURN()

HRESULT ExportInfoGenerator::BeginDeviceBlock(OLE_HANDLE hdc) try {
  return ExportRecord{ExportRecordType::BeginDeviceBlock}.WriteTo(hdc);
}
CATCH_RETURN()

HRESULT ExportInfoGenerator::WriteDeviceValue(OLE_HANDLE hdc, LONG value) try {
  return ExportRecord{ExportRecordType::DeviceValue}.Long(value).WriteTo(hdc);
}
CATCH_RETURN()

HRESULT ExportInfoGenerator::EndDeviceBlock(OLE_HANDLE hdc) try {
  return ExportRecord{ExportRecordType::EndDeviceBlock}.WriteTo(hdc);
}
CATCH_RETURN()

}  // namespace quor::plotra
