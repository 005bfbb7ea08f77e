/*
 * Tells the host how to list and order the layer, through five small interfaces. Images and weight
 * are filled in on first demand from the layer's class, while the temporary mark is simply stored.
 */
#pragma once

#include "corvel/facet.h"
#include "orlan/layer_base.h"
#include "plotra/host/symbol.h"

namespace quor::plotra::corvel {

/// Small things by which the host lists and orders the layer.
class Info final : public CorvelFacet<ILayerInfo, ILayerPosition, ITemporaryLayer, ISecureLayer, IMapLevel> {
 public:
  using LayerFacet::LayerFacet;

  bool IsTemporary() const { return temporary_ != VARIANT_FALSE; }

  // ILayerInfo
  HRESULT get_SmallImage(OLE_HANDLE* image) override { return AnswerImage(image, small_image_); }
  HRESULT get_SmallImage2(OLE_HANDLE* image) override { return get_SmallImage(image); }
  HRESULT get_LargeImage(OLE_HANDLE* image) override { return AnswerImage(image, large_image_); }
  HRESULT get_LargeImage2(OLE_HANDLE* image) override { return get_LargeImage(image); }

  // ILayerPosition
  HRESULT get_LayerWeight(double* weight) override;
  HRESULT put_LayerWeight(double weight) override { return Store(weight_, weight); }

  // ITemporaryLayer
  HRESULT put_Temporary(VARIANT_BOOL temporary) override { return Store(temporary_, temporary); }
  HRESULT get_Temporary(VARIANT_BOOL* temporary) override { return Answer(temporary, temporary_); }

  // ISecureLayer
  HRESULT Secure() override { return E_NOTIMPL; }

  // IMapLevel. The level that was put is never reported.
  HRESULT get_MapLevel(LONG* level) override { return Answer(level, kAllDrawLevels); }
  HRESULT put_MapLevel(LONG level) override;

 private:
  friend Persistence;

  // `chosen` has to be a reference to one of the two image fields, not to a copy: the call may set
  // them first, and must then answer with the new handle.
  HRESULT AnswerImage(OLE_HANDLE* image, const OLE_HANDLE& chosen);

  // Set together with both handles, so asking for one image settles the other too.
  bool images_chosen_ = false;
  OLE_HANDLE small_image_ = 0;
  OLE_HANDLE large_image_ = 0;
  // kNoLayerWeight stands for a weight not yet worked out.
  double weight_ = kNoLayerWeight;
  VARIANT_BOOL temporary_ = VARIANT_FALSE;
};

}  // namespace quor::plotra::corvel
