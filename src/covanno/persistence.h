#pragma once

#include "covanno/facet.h"
#include "qvcore/stream.h"

namespace quor::plotra::covanno {

class Persistence : public AnnotationFacet<IPersistStream, IDocumentVersionSupport> {
 public:
  using LayerFacet::LayerFacet;

  // IPersistStream
  HRESULT GetClassID(CLSID* class_id) override;
  HRESULT IsDirty() override;
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT GetSizeMax(ULARGE_INTEGER* /*size*/) override { return E_NOTIMPL; }

  // IDocumentVersionSupport
  HRESULT IsSupportedAtVersion(quorTelvarVersion version, VARIANT_BOOL* supported) override {
    return Answer(supported, version >= quorTelvarVersion0);
  }
  HRESULT ConvertToSupportedObject(quorTelvarVersion /*version*/, IUnknown** /*substitute*/) override {
    return E_NOTIMPL;
  }

 private:
  void SaveOwnBlock(StreamWriter& out) const;
  void LoadOwnBlock(StreamReader& in);

  // Before the inner layer saved itself, a few of its properties stood on either side of the layer's own block.
  void SaveLegacy(StreamWriter& out) const;
  void SaveDataSourceName(StreamWriter& out) const;
  void LoadLegacyHeader(StreamReader& in);
  void LoadDataSource(StreamReader& in);
  void LoadLegacyTrailer(StreamReader& in);
};

}  // namespace quor::plotra::covanno
