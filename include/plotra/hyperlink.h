#pragma once

#include "plotra/com.h"

/// Any value other than Document is opened as a URL.
enum class quorHyperlinkType : LONG { Document = 0, URL = 1, Macro = 3 };

/// A document or URL attached to one feature.
struct COM_INTERFACE(IHyperlink, IUnknown, "3036D35D-EDE5-11D0-87FE-080009EC732A") {
  virtual HRESULT get_FeatureID(LONG* id) = 0;
  virtual HRESULT put_FeatureID(LONG id) = 0;
  virtual HRESULT get_Link(BSTR* link) = 0;
  virtual HRESULT put_Link(BSTR link) = 0;
  virtual HRESULT get_LinkType(quorHyperlinkType* type) = 0;
  virtual HRESULT put_LinkType(quorHyperlinkType type) = 0;
  /// Opens a document with the shell, after expanding its %VARIABLES%, and a URL with the browser. S_FALSE for an
  /// empty link.
  virtual HRESULT Jump() = 0;
};
