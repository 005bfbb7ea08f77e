// Layers that hold other layers, and the masking of one layer by another.
#pragma once

#include "plotra/layer.h"
#include "plotra/renderer.h"

struct IArray;

struct COM_INTERFACE(ICompositeLayer, IUnknown, "BA119BC4-939A-11D2-A2F4-080009B6F22B") {
  virtual HRESULT get_Count(LONG* count) = 0;
  /// E_INVALIDARG for an index outside the list.
  virtual HRESULT get_Layer(LONG index, ILayer** layer) = 0;
};

/// An ordered list of layers that acts as one. The layer at index 0 is drawn last, on top.
struct COM_INTERFACE(IGroupLayer, ILayer, "EDAD6644-1810-11D1-86AE-0000F8751720") {
  /// Appends, even a layer that is there already. E_INVALIDARG for null, the group itself, or a layer that holds it.
  virtual HRESULT Add(ILayer* layer) = 0;
  /// Removes the first occurrence, searching nested groups too. E_FAIL when there is none.
  virtual HRESULT Delete(ILayer* layer) = 0;
  virtual HRESULT Clear() = 0;
  /// Whether the host lists the children. Only stored.
  virtual HRESULT get_Expanded(VARIANT_BOOL* expanded) = 0;
  virtual HRESULT put_Expanded(VARIANT_BOOL expanded) = 0;
};

struct COM_INTERFACE(IGroupLayer2, IGroupLayer, "05E43198-D643-41A6-B9EF-2A21A1B06975") {
  /// As Add, before the child at `index`. An index outside the list appends.
  virtual HRESULT Insert(ILayer* layer, LONG index) = 0;
  /// Moves a direct child before the one that is now at `index`; the count means the end.
  virtual HRESULT MoveLayer(ILayer* layer, LONG index) = 0;
};

/// Answered by a host's layer that shows another layer.
struct COM_INTERFACE(ILayerWrapper, IUnknown, "573411B2-F451-4DD9-AE6D-36EA6C9E77D3") {
  virtual HRESULT get_InnerLayer(ILayer** layer) = 0;
};

/// Two further kinds of filter use, whose meaning is the host's.
struct COM_INTERFACE(IDisplayAdmin2, IDisplayAdmin, "D915EC07-7B4F-47FD-B59B-3252F3A3B610") {
  virtual HRESULT get_UsesFilterB(VARIANT_BOOL* uses_filter) = 0;
  virtual HRESULT get_UsesFilterC(VARIANT_BOOL* uses_filter) = 0;
};

/// Keeps a child of a group from painting where the features of other layers lie. Masking is not persisted.
struct COM_INTERFACE(ILayerMasking, IUnknown, "536427DA-5354-491D-AE92-ABEBAA8BB05B") {
  virtual HRESULT put_UseMasking(VARIANT_BOOL use) = 0;
  virtual HRESULT get_UseMasking(VARIANT_BOOL* use) = 0;
  /// Replaces the masks of `layer`. Each must be another layer, and answer IAdvancedLayerDrawingAdmin: else
  /// E_INVALIDARG. A mask need not be in the group.
  virtual HRESULT put_MaskingLayers(ILayer* layer, IArray* masks) = 0;
  virtual HRESULT get_MaskingLayers(ILayer* layer, IArray** masks) = 0;
  /// Takes all masks off `layer`.
  virtual HRESULT ClearMasking(ILayer* layer) = 0;
  /// The layers that have a mask.
  virtual HRESULT get_MaskedLayers(IArray** layers) = 0;
};

/// Limits a mask to some symbol levels of the masked layer. E_INVALIDARG unless `mask` is one of the layer's masks.
struct COM_INTERFACE(ILevelMasking, IUnknown, "A4B202D6-363F-455D-A581-C323834DF4F7") {
  /// `levels` is a VT_ARRAY | VT_I4. Without elements, or as VT_EMPTY, it lifts the limit.
  virtual HRESULT put_LevelMasking(ILayer* layer, ILayer* mask, VARIANT levels) = 0;
  virtual HRESULT get_LevelMasking(ILayer* layer, ILayer* mask, VARIANT* levels) = 0;
};

struct COM_INTERFACE(ILayerMaskingAdmin, IUnknown, "81DAA966-901F-4C1F-A517-0C4FFACE34CA") {
  /// Whether masking is in use and `layer` has a mask.
  virtual HRESULT IsLayerMasked(ILayer* layer, VARIANT_BOOL* masked) = 0;
};
