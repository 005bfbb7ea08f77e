#pragma once

#include "corvel/binding.h"
#include "corvel/data_source.h"
#include "corvel/dataset.h"
#include "corvel/definition.h"
#include "corvel/display_table.h"
#include "corvel/display_text.h"
#include "corvel/drawing.h"
#include "corvel/dynamic_legend.h"
#include "corvel/effects.h"
#include "corvel/fields.h"
#include "corvel/finder.h"
#include "corvel/georeference.h"
#include "corvel/identification.h"
#include "corvel/info.h"
#include "corvel/joins.h"
#include "corvel/links.h"
#include "corvel/paging.h"
#include "corvel/persistence.h"
#include "corvel/popup.h"
#include "corvel/properties.h"
#include "corvel/publishing.h"
#include "corvel/relates.h"
#include "corvel/selection.h"
#include "corvel/symbology.h"
#include "corvel/table.h"
#include "corvel/timing.h"
#include "orlan/internal_layer_base.h"
#include "orlan/layer_extensions.h"
#include "plotra/class_ids.h"
#include "qvcore/connection_point.h"

namespace quor::plotra::corvel {

/// The objects of the host that a new layer makes, all in one place so that it makes them in a fixed order. Each facet
/// takes its own as it is built. Any of them may be null.
struct Furnishings {
  Furnishings();

  ComPtr<IPolygon> legend_boundary;
  ComPtr<IFillSymbol> buffer_symbol;
  ComPtr<IFieldInfoSet> field_infos;
  ComPtr<IFeatureIDSet> exclusion_set;
  ComPtr<IUID> label_class_id;
  ComPtr<IExportOptions> export_options;
  ComPtr<IArray> unopened_relates;
  ComPtr<IStopwatch> stopwatch;
  ComPtr<IConnectionHelper> workspace_connector;
};

/// The layer of features: a table of contents over its facets.
///
/// An object that aggregates the layer may refuse some of its interfaces. The facets therefore call one another
/// directly, never through QueryInterface.
class Corvel final : public Object<Corvel, ConnectionPointContainer, LayerExtensions>, public CInternalLayerBase {
 public:
  static constexpr const wchar_t* kClassName = L"Corvel";
  static constexpr const CLSID& kClassID = CLSID_Corvel;

  explicit Corvel(Outer outer);

  /// The layer as it is handed to extensions, renderers and results.
  IGeoCorvel* AsLayer() { return &properties; }

  /// Empty once the facets are built.
  Furnishings furnishings;

  // What the layer is.
  Properties properties{*this};
  Info info{*this};
  Persistence persistence{*this};

  // Its data.
  Binding binding{*this};
  DataSource data_source{*this};
  Publishing publishing{*this};
  Georeference georeference{*this};
  Fields fields{*this};
  DisplayText display_text{*this};
  Joins joins{*this};
  Relates relates{*this};

  // Which features it shows, and which of them are selected.
  Definition definition{*this};
  Paging paging{*this};
  Timing timing{*this};
  Selection selection{*this};

  // The layer in the place of a table.
  Table table{*this};
  Dataset dataset{*this};
  DisplayTable display_table{*this};

  // How it draws.
  Symbology symbology{*this};
  Effects effects{*this};
  Drawing drawing{*this};
  DynamicLegend dynamic_legend{*this};

  // What it tells about a feature.
  Identification identification{*this};
  Finder finder{*this};
  Links links{*this};
  Popup popup{*this};

 private:
  IUnknown* FindInterface(REFIID iid) override;
  void OnLastRelease() override;
  HRESULT GetDisplaySelectionSet(ISelectionSet** set) override { return display_table.get_DisplaySelectionSet(set); }
};

}  // namespace quor::plotra::corvel
