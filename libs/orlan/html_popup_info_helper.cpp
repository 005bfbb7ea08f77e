#include "orlan/html_popup_info_helper.h"

#include <algorithm>

#include "orlan/coded_values.h"
#include "plotra/layer_links.h"
#include "qvcore/enumerator.h"

namespace quor::HTMLPopupInfoHelper {
namespace {

struct FileType {
  const wchar_t* content_type;
  const char* extension;
  bool is_picture;
};

/// Only these keep a telling extension, so that following a link never runs a script or a program.
constexpr FileType kFileTypes[] = {
    {L"image/png", ".png", true},        {L"image/jpeg", ".jpg", true},  {L"image/gif", ".gif", true},
    {L"image/bmp", ".bmp", true},        {L"image/tiff", ".tif", false}, {L"text/plain", ".txt", false},
    {L"application/pdf", ".pdf", false}, {L"audio/mpeg", ".mp3", false}, {L"video/mp4", ".mp4", false},
};
constexpr FileType kOtherFileType{L"", ".bin", false};

const FileType& TypeOf(IAttachment* attachment) {
  const String content_type = Get(attachment, &IAttachment::get_ContentType);
  const String without_parameters = Trim(content_type.View().substr(0, content_type.find(L';')));
  for (const FileType& type : kFileTypes) {
    if (EqualsNoCase(without_parameters, type.content_type)) return type;
  }
  return kOtherFileType;
}

/// The URL of a file with the attachment's content.
std::optional<String> Download(IAttachment* attachment, TempFileHelper& files) {
  Variant data;
  if (FAILED(attachment->get_Data(data.Put()))) return std::nullopt;
  const SafeArray array{data};
  const auto bytes = array.Elements<char>(VT_UI1);
  return files.AddFile({bytes.data(), bytes.size()}, TypeOf(attachment).extension);
}

using Child = std::pair<const wchar_t*, String>;

/// An element of elements, on a line of its own.
HRESULT WriteItem(IXMLWriter* writer, const wchar_t* name, const std::vector<Child>& children) {
  RETURN_IF_FAILED(writer->StartElement(BString{name}, nullptr, nullptr, nullptr, VARIANT_FALSE));
  for (const auto& [child, text] : children) RETURN_IF_FAILED(WriteElement(writer, child, text));
  RETURN_IF_FAILED(writer->EndElement());
  RETURN_IF_FAILED(writer->NewLine());
  return writer->Indent();
}

/// The file is in UTF-8, whatever encoding the text declares.
std::wstring_view WithoutDeclaration(std::wstring_view xml) {
  constexpr std::wstring_view kEnd = L"?>";
  const size_t end = xml.starts_with(L"<?xml ") ? xml.find(kEnd) : xml.npos;
  return end == xml.npos ? xml : xml.substr(end + kEnd.size());
}

}  // namespace

std::optional<LONG> HTMLIdentifyProperties::Number(const wchar_t* name) const {
  const Variant value = Get(options_, &IPropertySet::GetProperty, BString{name});
  return IsNullOrEmpty(value) ? std::nullopt : ToLong(value);
}

bool HTMLIdentifyProperties::IsDownloadAttachmentsSet() const { return Number(kPopupDownloadAttachments).has_value(); }

bool HTMLIdentifyProperties::GetDownloadAttachments() const { return Number(kPopupDownloadAttachments).value_or(0); }

void HTMLIdentifyProperties::PutDownloadAttachments(bool download) {
  if (options_) options_->SetProperty(BString{kPopupDownloadAttachments}, Variant{download});
}

bool HTMLIdentifyProperties::GetShowPreview() const { return Number(kPopupShowPreview).value_or(0); }

LONG HTMLIdentifyProperties::GetMaxCount() const { return Number(kPopupMaxCount).value_or(kNoLimit); }

std::vector<ComPtr<IAttachment>> SortedAttachmentsHelper::GetSortedArray() const {
  attachments_->Reset();
  auto sorted = Drain(attachments_);
  std::ranges::stable_sort(sorted, {}, [](const ComPtr<IAttachment>& attachment) {
    return std::pair<bool, std::wstring>{!TypeOf(attachment).is_picture,
                                         ToLower(Get(attachment, &IAttachment::get_Name))};
  });
  return sorted;
}

std::optional<ObjectID> GetPreviewID(IEnumAttachment* attachments) {
  const auto sorted = SortedAttachmentsHelper{attachments}.GetSortedArray();
  if (sorted.empty() || !TypeOf(sorted.front()).is_picture) return std::nullopt;
  return Get(sorted.front(), &IAttachment::get_AttachmentID);
}

std::optional<String> GetXSLTag(TempFileHelper& files, std::wstring_view style_sheet) {
  const auto url = style_sheet.empty() ? std::nullopt : files.AddFile(ToUtf8(WithoutDeclaration(style_sheet)), ".xsl");
  if (!url) return std::nullopt;
  return String::Format(LR"(<?xml-stylesheet type="text/xsl" href="%s"?>)", *url);
}

std::optional<String> GetDomainValue(ITable* table, IRow* row, IField* field, const VARIANT& value) {
  return GetCodedValueName(table, row, field, value);
}

HRESULT WriteElement(IXMLWriter* writer, const wchar_t* name, const String& text) {
  RETURN_IF_FAILED(writer->StartElement(BString{name}, nullptr, nullptr, nullptr, VARIANT_FALSE));
  RETURN_IF_FAILED(writer->WriteText(BString{text}));
  return writer->EndElement();
}

HRESULT WriteFieldItems(IXMLWriter* writer, const String& name, const String& value, bool stacked) {
  return WriteItem(writer, stacked ? L"StackedField" : L"Field", {{L"Name", name}, {L"Value", value}});
}

HRESULT WriteAttachmentItems(IXMLWriter* writer, TempFileHelper& files, IAttachment* attachment,
                             const HTMLIdentifyProperties& options) {
  std::vector<Child> children{{L"Name", Get(attachment, &IAttachment::get_Name)},
                              {L"ContentType", Get(attachment, &IAttachment::get_ContentType)},
                              {L"Size", String::Format(L"%ld", Get(attachment, &IAttachment::get_Size))}};
  const bool linked = options.GetDownloadAttachments();
  const bool shown = options.PreviewID() == Get(attachment, &IAttachment::get_AttachmentID);
  if (const auto url = linked || shown ? Download(attachment, files) : std::nullopt) {
    if (linked) children.emplace_back(L"Link", *url);
    if (shown) children.emplace_back(L"Preview", *url);
  }
  return WriteItem(writer, L"Attachment", children);
}

}  // namespace quor::HTMLPopupInfoHelper
