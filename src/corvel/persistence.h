#pragma once

#include "corvel/facet.h"
#include "qvcore/clone.h"

namespace quor::plotra::corvel {

/// Saves and loads the layer. A layer whose data is missing loads all the same, and saves again what it loaded.
class Persistence final : public CorvelFacet<AlwaysDirty, SupportedFrom<IDocumentVersionSupport>> {
 public:
  using LayerFacet::LayerFacet;

  // IPersistStream
  HRESULT GetClassID(CLSID* class_id) override;
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT GetSizeMax(ULARGE_INTEGER* size) override { return size ? S_OK : E_POINTER; }

 private:
  // The sections of the stream, in their order.
  void WriteSource(StreamWriter& out) const;
  void ReadSource(StreamReader& in);
  void WriteRenderer(StreamWriter& out) const;
  void ReadRenderer(StreamReader& in);
  void WriteBasics(StreamWriter& out) const;
  void ReadBasics(StreamReader& in);
  void WriteFieldInfos(StreamWriter& out) const;
  /// Answers the names of the fields that the stream had no info for.
  StringArray ReadFieldInfos(StreamReader& in);
  void WriteDrawing(StreamWriter& out) const;
  void ReadDrawing(StreamReader& in);
  void WriteJoin(StreamWriter& out) const;
  void ReadJoin(StreamReader& in, const StringArray& defaulted_fields);
  void WriteRelates(StreamWriter& out) const;
  void ReadRelates(StreamReader& in);
  void WriteState(StreamWriter& out) const;
  void ReadState(StreamReader& in);
  void WriteGeneralProperties(StreamWriter& out) const;
  void ReadGeneralProperties(StreamReader& in);
  void WritePopup(StreamWriter& out) const;
  void ReadPopup(StreamReader& in);
  void WritePage(StreamWriter& out) const;
  void ReadPage(StreamReader& in);
  void WriteTime(StreamWriter& out) const;
  void ReadTime(StreamReader& in);

  void RenewShapeAndExtent();
};

}  // namespace quor::plotra::corvel
