/// How a layer draws: effects, display filters, symbol levels, masks and legend counts.
#pragma once

#include "plotra/com.h"
#include "plotra/renderer.h"

struct IDisplay;
struct IGeometry;
struct ILayer;
struct ISpatialReference;
struct ITrackCancel;

/// Transparency, and three further values whose meaning is the host's. A layer that only keeps such a value, and does
/// not act on it, may answer S_FALSE.
struct COM_INTERFACE(ILayerEffects, IUnknown, "09998199-1FB8-11D3-AB4E-000000000000") {
  virtual HRESULT get_SupportsTransparency(VARIANT_BOOL* supported) = 0;
  virtual HRESULT get_SupportsEffectB(VARIANT_BOOL* supported) = 0;
  virtual HRESULT get_SupportsEffectC(VARIANT_BOOL* supported) = 0;
  virtual HRESULT put_EffectA(SHORT value) = 0;
  virtual HRESULT get_EffectA(SHORT* value) = 0;
  virtual HRESULT get_Transparency(SHORT* percent) = 0;
  /// Anything but 0 makes a transparency filter the layer's display filter; 0 removes such a filter.
  virtual HRESULT put_Transparency(SHORT percent) = 0;
  virtual HRESULT get_EffectB(SHORT* value) = 0;
  virtual HRESULT put_EffectB(SHORT value) = 0;
  virtual HRESULT get_EffectC(SHORT* value) = 0;
  virtual HRESULT put_EffectC(SHORT value) = 0;
};

/// The filter that the layer's geography is drawn through. The layer keeps a copy and hands out copies.
struct COM_INTERFACE(IDisplayFilterManager, IDisplayAdmin, "F0815360-19E1-11D3-80C8-0080C79F0371") {
  /// The layer's transparency follows from the filter. Null removes it.
  virtual HRESULT putref_DisplayFilter(IUnknown* filter) = 0;
  /// Answers the copy as its `IDisplayFilter`, or null.
  virtual HRESULT get_DisplayFilter(IUnknown** filter) = 0;
};

/// Whether the geography is drawn in one pass for each symbol level.
struct COM_INTERFACE(ISymbolLevels, IUnknown, "7A3E4AC0-D4E0-4F56-97DF-709AB216DAA1") {
  virtual HRESULT get_UseSymbolLevels(VARIANT_BOOL* use) = 0;
  virtual HRESULT put_UseSymbolLevels(VARIANT_BOOL use) = 0;
};

/// A flag that the layer keeps and persists for the host's symbol-level editor.
struct COM_INTERFACE(ISymbolLevelsAdmin, IUnknown, "28F9E444-6BD7-43B1-AFF3-133F9F0028E9") {
  virtual HRESULT put_SymbolLevelsAdminFlag(VARIANT_BOOL flag) = 0;
  virtual HRESULT get_SymbolLevelsAdminFlag(VARIANT_BOOL* flag) = 0;
};

/// Sets up the mask of one symbol level. A masked layer calls it before each level it draws.
struct COM_INTERFACE(ILevelMaskingController, IUnknown, "B72E62E2-ACFA-49E7-9001-72AAE8288403") {
  /// `keep_going` comes in TRUE; setting it FALSE makes this level the layer's last.
  virtual HRESULT UpdateLevelMasking(ILayer* layer, IDisplay* display, ISpatialReference* reference,
                                     ITrackCancel* cancel, VARIANT_BOOL* keep_going, LONG level) = 0;
};

/// How a masking group steers one of its layers. Neither setting is persisted.
struct COM_INTERFACE(IAdvancedLayerDrawingAdmin, IUnknown, "423F963A-3153-4905-969A-5A657E19F7D7") {
  /// A mask paints nothing: it cuts its features out of the clip region of the display's device context.
  virtual HRESULT put_DrawAsMask(VARIANT_BOOL as_mask) = 0;
  virtual HRESULT get_DrawAsMask(VARIANT_BOOL* as_mask) = 0;
  virtual HRESULT putref_LevelMaskingController(ILevelMaskingController* controller) = 0;
};

struct COM_INTERFACE(ILayerRefreshAdmin, IUnknown, "DD2F2F55-CD5F-11D4-9BD1-00C04FA33299") {
  /// Whether the layer has symbols that cannot be patched in part, and need redrawing as a whole.
  virtual HRESULT get_NeedsRefresh(VARIANT_BOOL* needed) = 0;
};

/// Counts the visible features of each legend class.
struct COM_INTERFACE(IDynamicLegendLayer, IUnknown, "34B10157-671F-4EC2-8A75-A2F3710E5DCF") {
  virtual HRESULT get_UpdatePending(VARIANT_BOOL* pending) = 0;
  virtual HRESULT SetUpdatePending() = 0;
  /// While an update is pending, clears the counts and counts the features that show inside `area`. `mode` is that of
  /// `IDynamicLegendRenderer`. Only a count that ran to its end clears the flag. E_NOTIMPL when no renderer counts.
  virtual HRESULT UpdateCounts(LONG mode, IDisplay* display, IGeometry* area, ITrackCancel* cancel) = 0;
};
