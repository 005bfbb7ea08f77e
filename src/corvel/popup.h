/*
 * Declares the part of the layer that turns features into pop-up text, either a link or an XML
 * document with title, fields and attachments. A caller can start from a feature, a point or a
 * geometry; the last two first search for features and then go through the same writers as the
 * first. The settings are plain members that the writers read on each call, so a change shows in
 * the next text. While the pop-up is disabled no search is run and no text is made, but the result
 * code depends on the method called.
 */
#pragma once

#include <vector>

#include "corvel/facet.h"
#include "orlan/popup_files.h"
#include "plotra/host/serialization.h"
#include "plotra/host/system.h"
#include "plotra/host/table.h"
#include "plotra/layer_links.h"

namespace quor::plotra::corvel {

/// The HTML pop-up of a feature.
class Popup final : public CorvelFacet<IHTMLPopupInfo, IHTMLPopupInfo2, IHTMLPopupIdentify, IHTMLPopupIdentify2> {
 public:
  using LayerFacet::LayerFacet;

  // IHTMLPopupInfo
  HRESULT get_PopupEnabled(VARIANT_BOOL* enabled) override { return Answer(enabled, enabled_); }
  HRESULT put_PopupEnabled(VARIANT_BOOL enabled) override { return Store(enabled_, enabled); }
  HRESULT get_PresentationStyle(quorPopupStyle* style) override { return Answer(style, style_); }
  HRESULT put_PresentationStyle(quorPopupStyle style) override { return Store(style_, style); }
  HRESULT get_FieldItemOption(VARIANT_BOOL* option) override { return Answer(option, field_item_option_); }
  HRESULT put_FieldItemOption(VARIANT_BOOL option) override { return Store(field_item_option_, option); }
  HRESULT get_LinkField(BSTR* field) override { return Answer(field, link_field_); }
  // Used only by the Link style, which compares the name without regard to case and fails if it is
  // empty.
  HRESULT put_LinkField(BSTR field) override { return Store(link_field_, field); }
  HRESULT get_LinkPrefix(BSTR* prefix) override { return Answer(prefix, link_prefix_); }
  HRESULT put_LinkPrefix(BSTR prefix) override { return Store(link_prefix_, prefix); }
  HRESULT get_LinkSuffix(BSTR* suffix) override { return Answer(suffix, link_suffix_); }
  HRESULT put_LinkSuffix(BSTR suffix) override { return Store(link_suffix_, suffix); }
  // Answers the sheet in force, which is the one last put only while the style is
  // CustomStyleSheet.
  HRESULT get_StyleSheet(BSTR* style_sheet) override { return Answer(style_sheet, StyleSheet()); }
  HRESULT put_StyleSheet(BSTR style_sheet) override { return Store(style_sheet_, style_sheet); }
  HRESULT get_UseDescriptions(VARIANT_BOOL* use) override { return Answer(use, use_descriptions_); }
  HRESULT put_UseDescriptions(VARIANT_BOOL use) override { return Store(use_descriptions_, use); }
  HRESULT GetPopupText(IFeature* feature, BSTR* text) override;

  // IHTMLPopupInfo2
  HRESULT get_DownloadAttachments(VARIANT_BOOL* download) override { return Answer(download, download_attachments_); }
  // A default for callers whose options do not mention attachments; options that do mention them
  // win.
  HRESULT put_DownloadAttachments(VARIANT_BOOL download) override { return Store(download_attachments_, download); }
  HRESULT GetPopupTextWithOptions(IFeature* feature, IPropertySet* options, BSTR* text) override;

  // IHTMLPopupIdentify
  HRESULT GetPopupTextAtPoint(IPoint* point, double tolerance, BSTR* text) override;
  HRESULT GetPopupCaptionAtPoint(IPoint* point, double tolerance, BSTR* text) override;

  // IHTMLPopupIdentify2
  HRESULT GetPopupTexts(IDisplay* display, IGeometry* geometry, IPropertySet* options, IStringArray** captions,
                        IStringArray** texts) override;

 private:
  // Persistence has a section of the stream for the pop-up and can reach the private state below,
  // so check it when changing these members.
  friend Persistence;

  std::wstring_view StyleSheet() const;
  HRESULT WritePopupLink(IFeature* feature, BSTR* text) const;
  HRESULT WritePopupFieldsDoc(IFeature* feature, IPropertySet* options, BSTR* text);
  HRESULT WriteHead(IFeature* feature, IXMLWriter* writer);
  HRESULT WriteFields(IFeature* feature, IXMLWriter* writer) const;
  HRESULT WritePopupAttachments(IFeature* feature, IXMLWriter* writer, IPropertySet* options);

  // Null stands for a failed search as well as for one that found nothing; callers cannot tell the
  // two apart.
  ComPtr<IFeature> FindPopupFeatureAtPoint(IPoint* point, double tolerance) const;
  /// The features in an array of the host's.
  HRESULT FindPopupFeatures(IGeometry* geometry, LONG max_count, ITimeValue* time, ComPtr<IArray>& features) const;
  // Fills two arrays that run in parallel: the caption and the text at one index belong to the
  // same feature.
  HRESULT CollectPopupTexts(IArray* features, IPropertySet* options, IStringArray** captions, IStringArray** texts);

  quorPopupStyle style_ = quorPopupStyle::DefaultStyleSheet;
  VARIANT_BOOL enabled_ = VARIANT_TRUE;
  VARIANT_BOOL field_item_option_ = VARIANT_FALSE;
  VARIANT_BOOL use_descriptions_ = VARIANT_TRUE;
  VARIANT_BOOL download_attachments_ = VARIANT_FALSE;
  String link_field_;
  String link_prefix_;
  String link_suffix_;
  String style_sheet_;
  // Shared by the style sheet tag and the attachment items. As a member it lives on after a text
  // has been returned, unlike the writer and the options copy of each call.
  HTMLPopupInfoHelper::TempFileHelper files_;
};

}  // namespace quor::plotra::corvel
