/// Asking a layer what lies somewhere, or what matches a text.
#pragma once

#include "plotra/com.h"

struct IArray;
struct IDisplay;
struct IGeometry;
struct IQueryFilter;
struct ITrackCancel;

struct COM_INTERFACE(IIdentify, IUnknown, "83033A90-D19F-11D2-8CD0-00C04F5B951E") {
  /// An identify object for each thing that meets `geometry`; S_FALSE and null when there is none.
  virtual HRESULT Identify(IGeometry* geometry, IArray** results) = 0;
};

struct COM_INTERFACE(IIdentify2, IUnknown, "0483DC2F-8726-4640-98CD-5888FF1A4FA4") {
  /// As `IIdentify::Identify`. `cancel` may be null.
  virtual HRESULT Identify(IGeometry* geometry, ITrackCancel* cancel, IArray** results) = 0;
  /// The scale of the map, by which a group leaves out the layers that do not show.
  virtual HRESULT put_Scale(double scale) = 0;
};

struct COM_INTERFACE(IIdentifyDisplay, IUnknown, "25188498-8A07-49F1-9FAE-3AEFB14C1778") {
  /// As `IIdentify2::Identify`, at the time that `display` (may be null) shows.
  virtual HRESULT ShowIdentifyResults(IDisplay* display, IGeometry* geometry, ITrackCancel* cancel,
                                      IArray** results) = 0;
};

struct COM_INTERFACE(ILayerImpl, IUnknown, "A2B439EF-9912-4EDA-8877-2B30D7C39195") {
  /// As `ILayer::get_TipText`, for what `display` (may be null) shows.
  virtual HRESULT GetTipText(IDisplay* display, double x, double y, double tolerance, BSTR* text) = 0;
};

struct COM_INTERFACE(IFind, IUnknown, "9FE681E6-BA4E-4729-8301-8F15A1544140") {
  /// A find result for each field of each feature that equals `text`, or contains it. `fields` holds an array of texts
  /// from get_FindFields, or else of field names. S_FALSE and null when nothing matches; a cancelled search answers
  /// S_OK and null.
  virtual HRESULT Find(BSTR text, VARIANT_BOOL contains, VARIANT* fields, ITrackCancel* cancel, IArray** results) = 0;
  /// The fields that can be searched, as an array of their aliases.
  virtual HRESULT get_FindFields(VARIANT* fields) = 0;
  virtual HRESULT get_FindDisplayField(BSTR* field) = 0;
};

/// Answered by an object that aggregates a feature layer and hides some of its features from the user's searches.
struct COM_INTERFACE(IInteractiveSearch, IUnknown, "928B74F0-A666-4EFE-A756-EA1E3DAD6075") {
  /// May add to the where clause of `filter`.
  virtual HRESULT PrepareSearchFilter(IQueryFilter* filter) = 0;
};
