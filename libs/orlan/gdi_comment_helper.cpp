#include "orlan/gdi_comment_helper.h"

#include "orlan/export_record.h"
#include "plotra/layer.h"
#include "qvcore/property.h"

namespace quor::GdiCommentHelper {

void BeginLayer(IDisplay* display, std::wstring_view name, quorViewDrawPhase phase) {
  ExportRecord{ExportRecordType::BeginLayer}.Long(static_cast<LONG>(phase)).CountedText(name).WriteTo(display);
}

void BeginLayer(IDisplay* display, ILayer* layer, quorViewDrawPhase phase) {
  BeginLayer(display, Get(layer, &ILayer::get_Name), phase);
}

void EndLayer(IDisplay* display) { ExportRecord{ExportRecordType::EndLayer}.WriteTo(display); }

void BeginGroup(IDisplay* display, std::wstring_view name) {
  ExportRecord{ExportRecordType::BeginGroup}.CountedText(name).WriteTo(display);
}

void EndGroup(IDisplay* display) { ExportRecord{ExportRecordType::EndGroup}.WriteTo(display); }

}  // namespace quor::GdiCommentHelper
