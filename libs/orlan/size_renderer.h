#pragma once

#include <optional>

#include "orlan/saved_marker_values.h"
#include "plotra/host/expression.h"
#include "plotra/renderer.h"
#include "qvcore/object.h"

namespace quor {

/// The mix-in of a renderer that sizes markers by an expression.
class SizeRenderer : public Implements<ISizeRenderer> {
 public:
  HRESULT get_SizeRendererFlags(LONG* flags) override { return Answer(flags, flags_); }
  HRESULT put_SizeRendererFlags(LONG flags) override { return Store(flags_, flags); }
  HRESULT get_SizeRendererExpression(BSTR* expression) override { return Answer(expression, expression_); }
  HRESULT put_SizeRendererExpression(BSTR expression) override;

  bool Sizes() const { return (flags_ & kSizeByExpression) != 0 && !expression_.empty(); }

  /// Sizes `marker` for the feature, until ResetSize.
  void SizeSymbol(IFeature* feature, IMarkerSymbol* marker);
  void ResetSize(IMarkerSymbol* marker) { sizes_.Restore(marker); }
  /// Sizes a copy of `marker` in the same way, for good.
  void SizeCopy(IFeature* feature, IMarkerSymbol* marker, IMarkerSymbol* copy);

 protected:
  /// For an owner that lets go of its bases' objects in an order of its own.
  void ReleaseSizeObjects() { evaluator_.Reset(); }
  HRESULT PrepareSize(IFeatureClass* feature_class, IQueryFilter* filter);
  HRESULT SaveSize(IStream* stream) const;
  HRESULT LoadSize(IStream* stream);

 private:
  HRESULT Compile();
  std::optional<double> SizeFor(IFeature* feature);

  String expression_;
  LONG flags_ = 0;
  ComPtr<IValueExpression> evaluator_;  // compiled on first use
  SavedMarkerValues<&IMarkerSymbol::get_Size, &IMarkerSymbol::put_Size> sizes_;
};

}  // namespace quor
