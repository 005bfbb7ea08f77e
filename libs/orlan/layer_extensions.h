#pragma once

#include <vector>

#include "orlan/pass_on.h"
#include "plotra/layer.h"
#include "qvcore/object.h"
#include "qvcore/stream.h"

namespace quor {

using ExtensionList = std::vector<ComPtr<IUnknown>>;

namespace ExtensionHelper {

/// A count, then each extension that can be saved in the stream's document. The others are left out.
void SaveExtensions(StreamWriter& out, const ExtensionList& extensions);
/// Replaces `extensions`. One whose class is not installed is passed over.
void LoadExtensions(StreamReader& in, ExtensionList& extensions);

}  // namespace ExtensionHelper

/// The mix-in of a layer that carries extension objects.
class LayerExtensions : public Implements<ILayerExtensions> {
 public:
  HRESULT get_ExtensionCount(LONG* count) override { return Answer(count, extensions_.size()); }
  HRESULT get_Extension(LONG index, IUnknown** extension) override;
  HRESULT AddExtension(IUnknown* extension) override;
  HRESULT RemoveExtension(LONG index) override;

  template <class I>
  std::vector<ComPtr<I>> ExtensionsAs() const {
    return ThoseAnswering<I>(extensions_);
  }

  const ExtensionList& Extensions() const { return extensions_; }
  void SaveExtensions(StreamWriter& out) const { ExtensionHelper::SaveExtensions(out, extensions_); }
  void LoadExtensions(StreamReader& in) { ExtensionHelper::LoadExtensions(in, extensions_); }
  void ReleaseExtensions() { ExtensionList{}.swap(extensions_); }

 private:
  ExtensionList extensions_;
};

}  // namespace quor
