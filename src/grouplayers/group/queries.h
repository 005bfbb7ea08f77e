#pragma once

#include "grouplayers/group/children.h"
#include "orlan/layer_base.h"
#include "plotra/layer_query.h"
#include "resources/layer_texts.h"

namespace quor::plotra {

/// The questions that a group passes down to its children, combining their answers.
class GroupQueries : public Facet<IIdentify, IIdentify2, ILayerImpl, PublishedAs<StringId::GroupLayerType>> {
 public:
  GroupQueries(Unknown& group, const LayerSettings& settings, const GroupChildren& children)
      : Facet(group), settings_(settings), children_(children) {}

  // IIdentify and IIdentify2
  HRESULT Identify(IGeometry* geometry, IArray** results) override { return Identify(geometry, nullptr, results); }
  HRESULT Identify(IGeometry* geometry, ITrackCancel* cancel, IArray** results) override;
  HRESULT put_Scale(double scale) override { return Store(identify_scale_, scale); }

  // ILayerImpl
  HRESULT GetTipText(IDisplay* display, double x, double y, double tolerance, BSTR* text) override;

  // IPublishLayer
  HRESULT get_DataValid(VARIANT_BOOL* valid) override { return Answer(valid, true); }
  HRESULT GetDataDetails(BSTR prefix, BSTR* text) override;

 private:
  const LayerSettings& settings_;
  const GroupChildren& children_;
  double identify_scale_ = 0;
};

}  // namespace quor::plotra
