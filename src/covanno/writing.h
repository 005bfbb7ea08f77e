#pragma once

#include <optional>
#include <vector>

#include "covanno/facet.h"
#include "orlan/features.h"
#include "plotra/coverage_annotation.h"
#include "plotra/host/annotation_feature.h"
#include "plotra/host/text_symbol.h"

namespace quor::plotra::covanno {

/// All that is written lies on this level.
inline constexpr LONG kWrittenLevel = 1;
/// How the name of a coverage's annotation class begins.
inline constexpr std::wstring_view kAnnotationPrefix = L"annotation.";

/// Adds text elements to the bound class.
class Writing : public AnnotationFacet<ICoverageAnnotationLayerWrite> {
 public:
  using LayerFacet::LayerFacet;

  HRESULT BeginWrite(IDisplay* display) override;
  HRESULT SetFieldMap(LONG count, VARIANT source_indices, VARIANT target_indices) override;
  HRESULT WriteElement(IRow* source_row, IUnknown* element) override;
  HRESULT EndWrite() override;
  HRESULT ResetLevelsAndSymbols() override;

  /// The ID of the write's symbol that looks like `symbol`, size and angle aside. Nothing when a new one is needed and
  /// cannot be had.
  std::optional<LONG> FindOrAddNewSymbol(ITextSymbol* symbol);
  void ReleaseNewSymbols() { new_symbols_.clear(); }

 private:
  struct FieldPair {
    LONG source;
    LONG target;
  };

  ComPtr<IFeatureBuffer> MakeFeature(const CoverageAnnotationRecord& record, IRow* source_row) const;

  /// Null while no write is open.
  ComPtr<IFeatureCursor> insert_cursor_;
  LONG id_field_ = kNoField;
  std::vector<FieldPair> field_map_;
  /// The first has the ID that follows `new_symbol_base_`.
  std::vector<ComPtr<ITextSymbol>> new_symbols_;
  LONG new_symbol_base_ = 0;
};

}  // namespace quor::plotra::covanno
