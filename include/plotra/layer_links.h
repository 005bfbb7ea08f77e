/// What a feature layer opens for a feature: links and HTML pop-ups.
#pragma once

#include "plotra/com.h"

struct IDisplay;
struct IFeature;
struct IGeometry;
struct IHyperlink;
struct IPoint;
struct IPropertySet;
struct IStringArray;

/// Links kept for single features. An index outside the list gives E_FAIL.
struct COM_INTERFACE(IHyperlinkContainer, IUnknown, "D1A02A0B-2113-11D3-9F98-00C04F6BC78E") {
  virtual HRESULT get_HyperlinkCount(LONG* count) = 0;
  virtual HRESULT get_Hyperlink(LONG index, IHyperlink** link) = 0;
  virtual HRESULT putref_Hyperlink(LONG index, IHyperlink* link) = 0;
  /// E_FAIL unless the layer has a class with object IDs.
  virtual HRESULT AddHyperlink(IHyperlink* link) = 0;
  virtual HRESULT RemoveHyperlink(LONG index) = 0;
};

/// The link that every feature carries in one of its fields.
struct COM_INTERFACE(IHotlinkContainer, IUnknown, "D1A02A0C-2113-11D3-9F98-00C04F6BC78E") {
  virtual HRESULT get_HotlinkField(BSTR* field) = 0;
  virtual HRESULT put_HotlinkField(BSTR field) = 0;
  /// The link types of `IHyperlink`.
  virtual HRESULT get_HotlinkType(LONG* type) = 0;
  virtual HRESULT put_HotlinkType(LONG type) = 0;
};

/// The macro that the host runs for a hotlink of the macro type.
struct COM_INTERFACE(IHotlinkMacro, IUnknown, "D7EE3484-004D-11D4-9FE7-00C04F6BC78E") {
  virtual HRESULT get_MacroName(BSTR* name) = 0;
  virtual HRESULT put_MacroName(BSTR name) = 0;
};

/// A hotlink that is computed from the feature.
struct COM_INTERFACE(IHotlinkExpression, IUnknown, "6FB88442-C7D2-4355-92C0-E96A577636D2") {
  /// The expression as its `IExpressionProperties`, made empty on first use.
  virtual HRESULT get_Expression(IUnknown** properties) = 0;
  /// Null, or an object without `IExpressionProperties`, gives E_INVALIDARG.
  virtual HRESULT putref_Expression(IUnknown* properties) = 0;
  /// The expression's value for `feature`, without formatting tags. A script gives it by its function "OpenLink".
  virtual HRESULT Evaluate(IFeature* feature, BSTR* text) = 0;
};

/// What a pop-up is: a link, or an XML document of the feature's fields. Other values count as `DefaultStyleSheet`.
enum class quorPopupStyle : LONG { DefaultStyleSheet = 0, Link = 1, CustomStyleSheet = 2 };

/// The settings of the HTML pop-up, and its text for one feature.
struct COM_INTERFACE(IHTMLPopupInfo, IUnknown, "742678BC-AFF5-41DA-A523-36A8BD4E2C8B") {
  virtual HRESULT get_PopupEnabled(VARIANT_BOOL* enabled) = 0;
  virtual HRESULT put_PopupEnabled(VARIANT_BOOL enabled) = 0;
  virtual HRESULT get_PresentationStyle(quorPopupStyle* style) = 0;
  virtual HRESULT put_PresentationStyle(quorPopupStyle style) = 0;
  /// TRUE writes "StackedField" items in place of "Field": the default style sheet puts their names above their values.
  virtual HRESULT get_FieldItemOption(VARIANT_BOOL* option) = 0;
  virtual HRESULT put_FieldItemOption(VARIANT_BOOL option) = 0;
  /// A link is the prefix, the value of the link field and the suffix, as they stand.
  virtual HRESULT get_LinkField(BSTR* field) = 0;
  virtual HRESULT put_LinkField(BSTR field) = 0;
  virtual HRESULT get_LinkPrefix(BSTR* prefix) = 0;
  virtual HRESULT put_LinkPrefix(BSTR prefix) = 0;
  virtual HRESULT get_LinkSuffix(BSTR* suffix) = 0;
  virtual HRESULT put_LinkSuffix(BSTR suffix) = 0;
  /// The XSL in force: the one that was put only under `CustomStyleSheet`, else the default.
  virtual HRESULT get_StyleSheet(BSTR* style_sheet) = 0;
  virtual HRESULT put_StyleSheet(BSTR style_sheet) = 0;
  /// Whether values show as subtype names and domain descriptions.
  virtual HRESULT get_UseDescriptions(VARIANT_BOOL* use) = 0;
  virtual HRESULT put_UseDescriptions(VARIANT_BOOL use) = 0;
  /// Null while the pop-up is disabled. The files that the text refers to last as long as the layer.
  virtual HRESULT GetPopupText(IFeature* feature, BSTR* text) = 0;
};

// The names of the properties in the options of a pop-up.

/// A boolean: whether each attachment is written to a file, to which the document then links.
inline constexpr const wchar_t* kPopupDownloadAttachments = L"DownloadAttachments";
/// A boolean, false when absent: whether the first attached picture shows in the pop-up.
inline constexpr const wchar_t* kPopupShowPreview = L"ShowPreview";
/// An integer: the most features that `GetPopupTexts` describes. -1, or none, is no limit.
inline constexpr const wchar_t* kPopupMaxCount = L"MaxCount";

struct COM_INTERFACE(IHTMLPopupInfo2, IUnknown, "8A038CDB-0430-40D9-B8CE-8B055F11D511") {
  /// Whether attachments are written to files, where the caller's options do not say.
  virtual HRESULT get_DownloadAttachments(VARIANT_BOOL* download) = 0;
  virtual HRESULT put_DownloadAttachments(VARIANT_BOOL download) = 0;
  /// `options` may be null and is never changed.
  virtual HRESULT GetPopupTextWithOptions(IFeature* feature, IPropertySet* options, BSTR* text) = 0;
};

/// The pop-up of the first feature found within a tolerance of a point.
struct COM_INTERFACE(IHTMLPopupIdentify, IUnknown, "095CDD1A-FE17-4719-9072-15F303F82E69") {
  virtual HRESULT get_PopupEnabled(VARIANT_BOOL* enabled) = 0;
  virtual HRESULT get_PresentationStyle(quorPopupStyle* style) = 0;
  /// S_FALSE when the pop-up is disabled or no feature is there.
  virtual HRESULT GetPopupTextAtPoint(IPoint* point, double tolerance, BSTR* text) = 0;
  /// E_FAIL when no feature is there.
  virtual HRESULT GetPopupCaptionAtPoint(IPoint* point, double tolerance, BSTR* text) = 0;
};

struct COM_INTERFACE(IHTMLPopupIdentify2, IUnknown, "8CC24376-C6E0-4AE0-8561-17FA049AEE03") {
  /// A caption and a text, at the same position, for each feature that meets `geometry`. S_FALSE when the pop-up is
  /// disabled or the layer does not show at the scale of `display`.
  virtual HRESULT GetPopupTexts(IDisplay* display, IGeometry* geometry, IPropertySet* options, IStringArray** captions,
                                IStringArray** texts) = 0;
};
