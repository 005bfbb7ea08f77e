#include "orlan/rotation_renderer.h"

#include <cmath>

#include "qvcore/stream.h"

namespace quor {
namespace {

constexpr SHORT kStreamVersions[] = {1};

}  // namespace

HRESULT RotationRenderer::put_RotationField(BSTR name) {
  RETURN_IF_FAILED(Store(field_, name));
  field_index_ = kNoField;
  flags_ = field_.empty() ? flags_ & ~kRotateInMapPlane : flags_ | kRotateInMapPlane;
  return S_OK;
}

void RotationRenderer::RotateSymbol(IFeature* feature, IMarkerSymbol* marker) {
  if (marker && Rotates()) marker->put_Angle(angles_.Save(marker) + TurnFor(feature));
}

void RotationRenderer::RotateCopy(IFeature* feature, IMarkerSymbol* marker, IMarkerSymbol* copy) const {
  angles_.RestoreCopy(marker, copy);
  if (Rotates()) copy->put_Angle(Get(copy, &IMarkerSymbol::get_Angle) + TurnFor(feature));
}

double RotationRenderer::TurnFor(IFeature* feature) const {
  // A single lookup may come before any filter was prepared.
  const LONG index = field_index_ != kNoField
                         ? field_index_
                         : Get(Get(feature, &IRow::get_Fields), &IFields::FindField, BString{field_});
  const auto degrees = ToDouble(Get(feature, &IRow::get_Value, index));
  if (!degrees || !std::isfinite(*degrees)) return 0;
  return type_ == quorSymbolRotationType::Arithmetic ? *degrees : -*degrees;
}

HRESULT RotationRenderer::PrepareRotation(IFeatureClass* feature_class, IQueryFilter* filter) {
  field_index_ = kNoField;
  return Rotates() ? RequireField(feature_class, filter, field_, field_index_) : S_OK;
}

void RotationRenderer::AssignSymbolRotation3DDefaults() {
  field_.clear();
  field_index_ = kNoField;
  type_ = quorSymbolRotationType::Geographic;
  flags_ = 0;
}

HRESULT RotationRenderer::SaveLegacyRotationFieldAndType(IStream* stream) const {
  return StreamWriter{stream}.Text(field_).Long(type_).Result();
}

HRESULT RotationRenderer::LoadLegacyRotationFieldAndType(IStream* stream) {
  AssignSymbolRotation3DDefaults();
  String field;
  return StreamReader{stream}.Text(field).Long(type_).Then([&] { return put_RotationField(BString{field}); }).Result();
}

HRESULT RotationRenderer::SaveRotation(IStream* stream) const {
  return StreamWriter{stream, kStreamVersions}.Long(flags_).Result();
}

HRESULT RotationRenderer::LoadRotation(IStream* stream) {
  return StreamReader{stream, kStreamVersions}.Long(flags_).Result();
}

}  // namespace quor
