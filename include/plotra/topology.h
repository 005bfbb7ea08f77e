/// The layer that shows the errors of a topology.
#pragma once

#include "plotra/com.h"

struct IFeatureRenderer;
struct ITopology;

/// Draws a topology in seven categories: area, line and point errors (0 to 2), the exceptions of the same kinds (3 to
/// 5) and dirty areas (6). Any other index gives DISP_E_BADINDEX.
struct COM_INTERFACE(ITopologyLayer, IUnknown, "FB6337E3-610A-4BC2-9142-760D954C22EB") {
  /// Null while the layer is unbound.
  virtual HRESULT get_Topology(ITopology** topology) = 0;
  /// Renderers that are set already carry over. Null unbinds.
  virtual HRESULT putref_Topology(ITopology* topology) = 0;
  /// Null for a category that is not drawn.
  virtual HRESULT get_Renderer(LONG category, IFeatureRenderer** renderer) = 0;
  virtual HRESULT putref_Renderer(LONG category, IFeatureRenderer* renderer) = 0;
};
