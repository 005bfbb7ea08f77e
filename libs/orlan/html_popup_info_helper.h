// The pieces of a pop-up document, and the style sheet that turns it into HTML.
//
//     <FieldsDoc>
//       <Title>Alder</Title>
//       <Fields>
//         <Field><Name>Population</Name><Value>3</Value></Field>
//       </Fields>
//       <Attachments>
//         <Attachment><Name>a.png</Name><ContentType>image/png</ContentType><Size>68</Size><Link>...</Link></Attachment>
//       </Attachments>
//     </FieldsDoc>
//
// A field may be a "StackedField". An attachment has a "Link" when it was downloaded, and the one that shows in the
// pop-up has a "Preview"; both hold the URL of its file.
#pragma once

#include <optional>
#include <vector>

#include "orlan/popup_files.h"
#include "plotra/host/attachment.h"
#include "plotra/host/serialization.h"
#include "plotra/host/system.h"
#include "plotra/host/table.h"
#include "qvcore/property.h"

namespace quor::HTMLPopupInfoHelper {

/// Reads and writes the options of a pop-up. Null stands for a set that holds nothing.
class HTMLIdentifyProperties {
 public:
  static constexpr LONG kNoLimit = -1;

  explicit HTMLIdentifyProperties(IPropertySet* options) : options_(options) {}

  bool IsDownloadAttachmentsSet() const;
  bool GetDownloadAttachments() const;
  void PutDownloadAttachments(bool download);
  bool GetShowPreview() const;
  LONG GetMaxCount() const;

  /// The attachment that shows in the pop-up.
  std::optional<ObjectID> PreviewID() const { return preview_id_; }
  void PutPreviewID(std::optional<ObjectID> id) { preview_id_ = id; }

 private:
  std::optional<LONG> Number(const wchar_t* name) const;

  ComPtr<IPropertySet> options_;
  std::optional<ObjectID> preview_id_;
};

class SortedAttachmentsHelper {
 public:
  explicit SortedAttachmentsHelper(IEnumAttachment* attachments) : attachments_(attachments) {}

  /// All of them: pictures first, and then by name without regard to case.
  std::vector<ComPtr<IAttachment>> GetSortedArray() const;

 private:
  ComPtr<IEnumAttachment> attachments_;
};

/// The first picture in sorted order, if there is any.
std::optional<ObjectID> GetPreviewID(IEnumAttachment* attachments);

std::wstring_view XSLGetDefaultContent();

/// The instruction that ties a document to a file with that style sheet. Nothing for an empty one, or when the file
/// cannot be written.
std::optional<String> GetXSLTag(TempFileHelper& files, std::wstring_view style_sheet);

/// The name that the field's domain gives to `value`.
std::optional<String> GetDomainValue(ITable* table, IRow* row, IField* field, const VARIANT& value);

/// An element that holds only a text.
HRESULT WriteElement(IXMLWriter* writer, const wchar_t* name, const String& text);
HRESULT WriteFieldItems(IXMLWriter* writer, const String& name, const String& value, bool stacked);
HRESULT WriteAttachmentItems(IXMLWriter* writer, TempFileHelper& files, IAttachment* attachment,
                             const HTMLIdentifyProperties& options);

}  // namespace quor::HTMLPopupInfoHelper
