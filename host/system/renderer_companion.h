#pragma once

#include "host/system/stream_versions.h"
#include "plotra/layer_plugins.h"
#include "qvcore/clone.h"

namespace quor::host {

/// The extension by which a host knows the layers whose renderers answer IExtensionRenderer. It is saved with them.
struct RendererCompanion final : Object<RendererCompanion, IRendererCompanionExtension, QVClone> {
  static constexpr CLSID kClassID = CLSID_RendererCompanionExtension;

  HRESULT Save(IStream* stream, BOOL /*clear_dirty*/) override {
    return StreamWriter{stream, kOnlyStreamVersion}.Result();
  }
  HRESULT Load(IStream* stream) override { return StreamReader{stream, kOnlyStreamVersion}.Result(); }
};

}  // namespace quor::host
