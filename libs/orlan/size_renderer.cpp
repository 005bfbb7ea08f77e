#include "orlan/size_renderer.h"

#include <cmath>

#include "orlan/features.h"
#include "qvcore/stream.h"

namespace quor {
namespace {

constexpr SHORT kStreamVersions[] = {1};

}  // namespace

HRESULT SizeRenderer::put_SizeRendererExpression(BSTR expression) {
  evaluator_.Reset();
  return Store(expression_, expression);
}

void SizeRenderer::SizeSymbol(IFeature* feature, IMarkerSymbol* marker) {
  if (!marker || !Sizes()) return;
  const double own_size = sizes_.Save(marker);
  marker->put_Size(SizeFor(feature).value_or(own_size));
}

void SizeRenderer::SizeCopy(IFeature* feature, IMarkerSymbol* marker, IMarkerSymbol* copy) {
  sizes_.RestoreCopy(marker, copy);
  if (!Sizes()) return;
  if (const auto size = SizeFor(feature)) copy->put_Size(*size);
}

std::optional<double> SizeRenderer::SizeFor(IFeature* feature) {
  double size = 0;
  if (!feature || FAILED(Compile()) || FAILED(evaluator_->Evaluate(feature, &size))) return std::nullopt;
  if (!std::isfinite(size) || size <= 0) return std::nullopt;
  return size;
}

HRESULT SizeRenderer::Compile() {
  if (evaluator_) return S_OK;
  ComPtr<IValueExpression> evaluator;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_ValueExpression, evaluator));
  RETURN_IF_FAILED(evaluator->put_Expression(BString{expression_}));
  evaluator_ = evaluator;
  return S_OK;
}

HRESULT SizeRenderer::PrepareSize(IFeatureClass* feature_class, IQueryFilter* filter) {
  if (!Sizes()) return S_OK;
  RETURN_IF_FAILED(Compile());
  const auto details = As<IValueExpression2>(evaluator_);
  ComPtr<IStringArray> fields;
  if (!details || details->GetFieldNames(As<ITable>(feature_class), fields.Put()) != S_OK) return E_FAIL;
  if (!filter) return S_OK;
  for (const String& name : TextsOf(fields)) filter->AddField(BString{name});
  return S_OK;
}

HRESULT SizeRenderer::SaveSize(IStream* stream) const {
  return StreamWriter{stream, kStreamVersions}.Long(flags_).Text(expression_).Result();
}

HRESULT SizeRenderer::LoadSize(IStream* stream) {
  evaluator_.Reset();
  return StreamReader{stream, kStreamVersions}.Long(flags_).Text(expression_).Result();
}

}  // namespace quor
