// unbound.lyr is what host::SaveLayerFile wrote on Linux for the layer of MakeLayer. On Windows this test reads it
// through the system's own storage.
#include "plotra/layer_file.h"

#include "host/symbols/makers.h"
#include "plotra/corvel.h"
#include "plotra/host/name.h"
#include "plotra/renderer.h"
#include "plotra/unique_value_renderer.h"
#include "qvcore/enumerator.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

const String kPath = String::FromUtf8(SOURCE_FOLDER "/unbound.lyr");

/// The reference host's file names belong to its data, which does not cross-build.
struct PathName final : Object<PathName, IFileName, IName> {
  HRESULT put_Path(BSTR) override { return E_NOTIMPL; }
  HRESULT get_Path(BSTR* path) override { return Answer(path, kPath); }
  HRESULT get_NameString(BSTR* text) override { return get_Path(text); }
  HRESULT Open(IUnknown**) override { return E_NOTIMPL; }
};

// These values have to match what the file was saved from: a change to one of them breaks the byte
// comparison below until unbound.lyr is written anew. The last character of the name lies beyond
// the 16-bit range, so UTF-16 needs two units for it.
ComPtr<ILayer> MakeLayer() {
  const auto renderer = Create<IUniqueValueRenderer>(CLSID_UniqueValueRenderer);
  renderer->put_FieldCount(1);
  renderer->put_Field(0, BString{L"KIND"});
  renderer->AddValue(BString{L"\u00E9tang"}, BString{L"Water"},
                     host::MakeFill(RGB(0, 0, 255), host::MakeLine(RGB(0, 0, 0))));
  const auto layer = Create<IGeoCorvel>(CLSID_Corvel);
  layer->put_Name(BString{L"World \U0001F30D"});
  layer->put_MinimumScale(25000);
  layer->putref_Renderer(As<IFeatureRenderer>(renderer));
  return layer;
}

Bytes StoredLayerBytes() {
  ComPtr<IStorage> storage;
  // Declared after the storage, so that it is released first.
  ComPtr<IStream> stream;
  Bytes bytes;
  EXPECT_OK(StgOpenStorage(kPath.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, storage.Put()));
  // Compound files open an inner stream only with STGM_SHARE_EXCLUSIVE, whatever mode the storage
  // itself was opened in.
  if (storage) storage->OpenStream(kLayerStreamName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Put());
  EXPECT_OK(ReadAllBytes(stream, bytes));
  return bytes;
}

Bytes Framed(ILayer* layer) {
  return BytesOf([layer](StreamWriter& out) { out.Object(layer); });
}

TEST(LayerFile, HoldsTheSameBytesOnBothPlatforms) {
  const RecordedServices no_message_boxes;
  const auto layers =
      Drain(Get(Create<ILayerFactory>(CLSID_CorvelFactory), &ILayerFactory::Create, Make<PathName>()->Inner()));
  // layers[0] is read next, so a wrong count has to end the test here.
  ASSERT_EQ(layers.size(), 1U);
  EXPECT_EQ(Get(layers[0], &ILayer::get_Name), L"World \U0001F30D");
  // A layer that is loaded and written again could hide a mistake that reading and writing share.
  // The next line therefore compares a layer that never came from the file.
  EXPECT_EQ(Framed(layers[0]), StoredLayerBytes());
  EXPECT_EQ(Framed(MakeLayer()), StoredLayerBytes());
}

}  // namespace
}  // namespace quor::test
