// The pop-up of one feature.
#include "corvel/popup.h"

#include "corvel/corvel.h"
#include "corvel/popup_fields.h"
#include "orlan/features.h"
#include "orlan/html_popup_info_helper.h"
#include "qvcore/clone.h"

namespace quor::plotra::corvel {

using namespace HTMLPopupInfoHelper;

namespace {

// Only a failure to start the element is reported; the line break and the indent are layout, and
// their results are not looked at. Each call needs a later CloseSection, which for the root
// element comes in another method than the opening.
HRESULT OpenSection(IXMLWriter* writer, const wchar_t* name) {
  RETURN_IF_FAILED(writer->StartElement(BString{name}, nullptr, nullptr, nullptr, VARIANT_FALSE));
  writer->NewLine();
  writer->Indent();
  return S_OK;
}

// Takes no name because it ends the innermost open element, so sections must be closed in the
// reverse of the order in which they were opened.
HRESULT CloseSection(IXMLWriter* writer) {
  RETURN_IF_FAILED(writer->EndElement());
  writer->NewLine();
  return S_OK;
}

/// The caller's options are never changed, so the layer adds to a copy.
ComPtr<IPropertySet> CompletedCopyOf(IPropertySet* options, bool download_attachments) {
  if (auto copy = CloneOf(options)) {
    HTMLIdentifyProperties properties{copy};
    // The layer's setting only fills a gap. If the caller's options say false and the layer says
    // true, the copy keeps false.
    if (!properties.IsDownloadAttachmentsSet()) properties.PutDownloadAttachments(download_attachments);
    return copy;
  }
  // A new set is told the option without being asked for it.
  auto made = Create<IPropertySet>(CLSID_PropertySet);
  HTMLIdentifyProperties{made}.PutDownloadAttachments(download_attachments);
  return made;
}

}  // namespace

// The stored sheet counts only under CustomStyleSheet; under any other style it is kept but passed
// over for the default content. The view does not own its characters, so use it before
// style_sheet_ changes.
std::wstring_view Popup::StyleSheet() const {
  return style_ == quorPopupStyle::CustomStyleSheet ? style_sheet_.View() : XSLGetDefaultContent();
}

HRESULT Popup::GetPopupText(IFeature* feature, BSTR* text) try {
  // The options are made whatever the style, as a caller of the other form would make them.
  const auto options = Create<IPropertySet>(CLSID_PropertySet);
  // Comparing with VARIANT_FALSE makes every nonzero value count as true, not only VARIANT_TRUE.
  HTMLIdentifyProperties{options}.PutDownloadAttachments(download_attachments_ != VARIANT_FALSE);
  return GetPopupTextWithOptions(feature, options, text);
}
CATCH_RETURN()

HRESULT Popup::GetPopupTextWithOptions(IFeature* feature, IPropertySet* options, BSTR* text) try {
  RETURN_IF_NULL(feature, text);
  if (!enabled_) return S_OK;  // and the caller's text stays as it was
  *text = nullptr;
  // Link is the one style that gives bare text. All others share the XML document and differ only
  // in the style sheet that WriteHead refers to. The options have no effect on a link.
  return style_ == quorPopupStyle::Link ? WritePopupLink(feature, text) : WritePopupFieldsDoc(feature, options, text);
}
CATCH_RETURN()

HRESULT Popup::WritePopupLink(IFeature* feature, BSTR* text) const {
  if (link_field_.empty()) return E_FAIL;
  const ComPtr<IFields> fields = Get(feature, &IRow::get_Fields);
  if (!fields) return E_FAIL;
  // Every field is tested for being hidden, also one of another name.
  LONG link = kNoField;
  // The walk stops at the first visible field whose name matches. The position found is used both
  // in the feature's fields and in the layer's field infos, so the two must run in the same order.
  for (LONG i = 0, count = Get(fields, &IFields::get_FieldCount); i < count && link == kNoField; ++i) {
    const auto field = Get(fields, &IFields::get_Field, i);
    if (!field) continue;
    const auto info = Get(&layer_.fields, &Fields::get_FieldInfo, i);
    if (info && !Get(info, &IFieldInfo::get_Visible)) continue;
    if (EqualsNoCase(Get(field, &IField::get_Name), link_field_)) link = i;
  }
  // A link field that is hidden ends up here just like one that does not exist: the call fails and
  // the text stays null.
  if (link == kNoField) return E_FAIL;
  const PopupFields values{layer_, feature, fields, use_descriptions_ != VARIANT_FALSE};
  // The value is formatted as it is for the fields document. With descriptions on, a code 3 whose
  // domain calls it "Oak" gives prefix, "Oak", suffix, and not the 3.
  const auto item = values.FormatPopupFieldValue(link);
  return item ? Answer(text, link_prefix_ + item->value + link_suffix_) : E_FAIL;
}

// Runs the sections in document order on one writer. The text is fetched last, so a failure in any
// section that reports one leaves the caller with the null set before and no half-written
// document.
HRESULT Popup::WritePopupFieldsDoc(IFeature* feature, IPropertySet* options, BSTR* text) {
  const auto own_options = CompletedCopyOf(options, download_attachments_ != VARIANT_FALSE);
  const auto writer = Create<IXMLWriter>(CLSID_XMLWriter);
  const auto output = Create<IXMLOutputStream>(CLSID_XMLOutputStream);
  if (!writer || !output) return E_FAIL;
  // The writer needs its target before the first write in WriteHead.
  RETURN_IF_FAILED(writer->SetOutput(As<IStream>(output)));
  RETURN_IF_FAILED(WriteHead(feature, writer));
  RETURN_IF_FAILED(WriteFields(feature, writer));
  RETURN_IF_FAILED(WritePopupAttachments(feature, writer, own_options));
  // Closes the root element that WriteHead left open; the text is complete only after this.
  RETURN_IF_FAILED(CloseSection(writer));
  return output->GetText(text);
}

/// All up to the title. It leaves the root element open.
HRESULT Popup::WriteHead(IFeature* feature, IXMLWriter* writer) {
  RETURN_IF_FAILED(writer->StartDocument());
  writer->NewLine();
  // The tag is markup already, so it is written raw, and it has to come before the root element.
  // If there is none, the document goes out without it.
  if (const auto tag = GetXSLTag(files_, StyleSheet())) {
    RETURN_IF_FAILED(writer->WriteRaw(BString{*tag}));
    writer->NewLine();
  }
  RETURN_IF_FAILED(OpenSection(writer, L"FieldsDoc"));
  RETURN_IF_FAILED(WriteElement(writer, L"Title", Get(&layer_.display_text, &DisplayText::TitleOf, feature)));
  writer->NewLine();
  writer->Indent();
  return S_OK;
}

// The layer's field infos, not the feature's fields, decide which fields appear and in what order.
// A field that is hidden or that the feature lacks is left out without failing the document.
HRESULT Popup::WriteFields(IFeature* feature, IXMLWriter* writer) const {
  RETURN_IF_FAILED(OpenSection(writer, L"Fields"));
  const ComPtr<IFields> fields = Get(feature, &IRow::get_Fields);
  if (!fields) return E_FAIL;
  const PopupFields values{layer_, feature, fields, use_descriptions_ != VARIANT_FALSE};
  IFieldInfoSet* infos = layer_.fields.Infos();
  for (LONG i = 0, count = Get(infos, &IFieldInfoSet::get_Count); i < count; ++i) {
    // Here i is a position among the infos. The overload that takes the infos finds the field by
    // name, so the feature's own order may differ.
    if (const auto item = values.FormatPopupFieldValue(i, infos)) {
      WriteFieldItems(writer, item->name, item->value, field_item_option_ != VARIANT_FALSE);
    }
  }
  return CloseSection(writer);
}

// Having no display source or no attachments is a success that writes no section. Failing to get
// the id or to query the attachments fails the whole pop-up text.
HRESULT Popup::WritePopupAttachments(IFeature* feature, IXMLWriter* writer, IPropertySet* options) {
  const auto source = Get(&layer_.display_table, &DisplayTable::get_DisplaySource);
  if (!source) return S_OK;
  ObjectID id = 0;
  if (FAILED(feature->get_ObjectID(&id))) return E_FAIL;
  const auto ids = Create<IObjectIDArray>(CLSID_ObjectIDArray);
  if (!ids || FAILED(ids->Add(id))) return E_FAIL;
  ComPtr<IEnumAttachment> attachments;
  if (FAILED(source->GetAttachments(ids, VARIANT_FALSE, attachments.Put())) || !attachments) return E_FAIL;

  HTMLIdentifyProperties properties{options};
  // Set before the items are written, since they are given these properties. They stand over the
  // copy from CompletedCopyOf, so the preview id does not reach the caller's options.
  if (properties.GetShowPreview()) properties.PutPreviewID(GetPreviewID(attachments));
  const auto sorted = SortedAttachmentsHelper{attachments}.GetSortedArray();
  if (sorted.empty()) return S_OK;
  writer->Indent();
  RETURN_IF_FAILED(OpenSection(writer, L"Attachments"));
  for (const auto& attachment : sorted) WriteAttachmentItems(writer, files_, attachment, properties);
  return CloseSection(writer);
}

}  // namespace quor::plotra::corvel
