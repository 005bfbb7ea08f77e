#pragma once

#include <vector>

#include "corvel/facet.h"
#include "plotra/host/field_info.h"
#include "plotra/host/table.h"
#include "plotra/layer_query.h"

namespace quor::plotra::corvel {

/// Looks for a text in the fields of the features that the layer shows.
class Finder final : public CorvelFacet<IFind> {
 public:
  using LayerFacet::LayerFacet;

  HRESULT Find(BSTR text, VARIANT_BOOL contains, VARIANT* fields, ITrackCancel* cancel, IArray** results) override;
  HRESULT get_FindFields(VARIANT* fields) override;
  HRESULT get_FindDisplayField(BSTR* field) override;

 private:
  struct OfferedField {
    String name;
    String caption;
  };

  /// The visible fields that can hold a text, in display order.
  std::vector<OfferedField> OfferedFields() const;
  /// Puts names in the place of offered captions, which may be the names or aliases of other fields too.
  StringArray FieldsMeantBy(StringArray captions) const;
  HRESULT CopySearchFieldNames(VARIANT* fields) const;
  /// The alias of a field that has an info, even an empty one; else its name.
  String CaptionOf(const String& field_name) const;
  /// `fields` are the shown class's, which `field_index` is of.
  ComPtr<IFindResult> MakeResult(IFeature* feature, IFields* fields, LONG field_index) const;
};

}  // namespace quor::plotra::corvel
