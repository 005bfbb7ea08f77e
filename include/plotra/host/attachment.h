#pragma once

#include "plotra/com.h"

struct IObjectIDArray;

/// A file that is stored with a row.
struct COM_INTERFACE(IAttachment, IUnknown, "475E3D30-5478-46C2-9547-09AA7076DCE6") {
  virtual HRESULT get_AttachmentID(ObjectID* id) = 0;
  /// The file's name as its author gave it. It is not safe to use as a path.
  virtual HRESULT get_Name(BSTR* name) = 0;
  /// A media type, such as "image/png".
  virtual HRESULT get_ContentType(BSTR* type) = 0;
  virtual HRESULT get_Size(LONG* bytes) = 0;
  /// The content, as VT_ARRAY | VT_UI1.
  virtual HRESULT get_Data(VARIANT* data) = 0;
};

struct COM_INTERFACE(IEnumAttachment, IUnknown, "D8ED253A-4728-46DA-9D25-C40358559DD3") {
  /// S_FALSE and null at the end.
  virtual HRESULT Next(IAttachment** attachment) = 0;
  virtual HRESULT Reset() = 0;
};

struct COM_INTERFACE(IAttachmentSource, IUnknown, "B49DC9E3-2379-4057-9E17-92C9E06E8B38") {
  /// The attachments of the rows with these IDs. With `without_data` their content is left empty.
  virtual HRESULT GetAttachments(IObjectIDArray* ids, VARIANT_BOOL without_data, IEnumAttachment** attachments) = 0;
};

/// Optional on a table whose rows can have attachments.
struct COM_INTERFACE(IDisplaySourceProvider, IUnknown, "8FA8C2B0-5EA0-47C3-BBD2-509487498154") {
  virtual HRESULT get_DisplaySource(IAttachmentSource** source) = 0;
  virtual HRESULT get_HasDisplaySource(VARIANT_BOOL* has_source) = 0;
};
