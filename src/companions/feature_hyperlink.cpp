#include "companions/feature_hyperlink.h"

#include "orlan/shell.h"
#include "qvcore/services.h"

namespace quor::plotra {
namespace {

constexpr SHORT kStreamVersions[] = {1};

String WithScheme(const String& url) {
  if (StartsWithNoCase(url, L"www.")) return String::Format(L"http://%s", url);
  if (url.starts_with(L"ftp.")) return String::Format(L"ftp://%s", url);  // as written: only "www." ignores case
  return url;
}

/// Older documents know no parameters after a document's path.
String LinkForDocument(const String& link, quorTelvarVersion version) {
  if (version >= quorTelvarVersion3 || QvPathIsURL(link) || link.starts_with(L'?')) return link;
  return link.substr(0, link.find(L'?'));
}

}  // namespace

HRESULT FeatureHyperlink::Jump() try {
  if (link_.empty()) return S_FALSE;
  if (type_ == quorHyperlinkType::Document) return QvShellExecute(ExpandEnvironmentVariables(link_));
  return Services().OpenUrl(WithScheme(link_));
}
CATCH_RETURN()

HRESULT FeatureHyperlink::Load(IStream* stream) {
  RETURN_IF_NULL(stream);
  StreamReader in{stream, kStreamVersions};
  if (!in.Ok()) return E_FAIL;
  return in.Long(feature_id_).Text(link_).Long(type_).Result();
}

HRESULT FeatureHyperlink::Save(IStream* stream, BOOL /*clear_dirty*/) try {
  const quorTelvarVersion document = QvStreamGetDocumentVersion(stream);
  StreamWriter out{stream};
  out.Short(kStreamVersions[0]).Long(feature_id_);
  return out.Text(LinkForDocument(link_, document)).Long(type_).Result();
}
CATCH_RETURN()

HRESULT FeatureHyperlink::GetSizeMax(ULARGE_INTEGER* size) {
  RETURN_IF_NULL(size);
  constexpr ULONGLONG kNominalSize = 268;  // whatever the length of the link
  size->QuadPart = kNominalSize;
  return S_OK;
}

}  // namespace quor::plotra
