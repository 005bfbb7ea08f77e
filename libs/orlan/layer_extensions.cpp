/*
 * Writes and reads a layer's extension objects as a counted list and gives indexed access to that
 * list in memory. Saving filters into a list of its own first, so that the count it writes matches
 * the objects that follow. Loading also builds a separate list, which takes the place of the old
 * one at the end.
 */
#include "orlan/layer_extensions.h"

#include <algorithm>
#include <iterator>

namespace quor {

void ExtensionHelper::SaveExtensions(StreamWriter& out, const ExtensionList& extensions) {
  const auto can_be_saved = [&](const ComPtr<IUnknown>& extension) {
    // An extension that does not answer IDocumentVersionSupport is taken to suit the document's
    // version.
    const auto support = As<IDocumentVersionSupport>(extension);
    return Is<IPersistStream>(extension) &&
           (!support || Get(support, &IDocumentVersionSupport::IsSupportedAtVersion, out.DocumentVersion()));
  };
  ExtensionList saved;
  std::ranges::copy_if(extensions, std::back_inserter(saved), can_be_saved);
  out.Count(saved.size());
  for (const auto& extension : saved) {
    out.Then([&] { return ExtraSafeWriteObject(extension, out.Stream(), out.ClearsDirty()); });
  }
}

void ExtensionHelper::LoadExtensions(StreamReader& in, ExtensionList& extensions) {
  ExtensionList loaded;
  in.List([&] {
    ComPtr<IUnknown> extension;
    if (in.SkippableObject(extension).Ok() && extension) loaded.push_back(extension);
  });
  // A read that fails part way leaves the caller's list as it was.
  if (in.Ok()) extensions = std::move(loaded);
}

HRESULT LayerExtensions::get_Extension(LONG index, IUnknown** extension) {
  RETURN_IF_NULL(extension);
  *extension = nullptr;
  return HasIndex(extensions_, index) ? Answer(extension, extensions_[index]) : DISP_E_BADINDEX;
}

HRESULT LayerExtensions::AddExtension(IUnknown* extension) try {
  RETURN_IF_NULL(extension);
  extensions_.emplace_back(extension);
  return S_OK;
}
CATCH_RETURN()

HRESULT LayerExtensions::RemoveExtension(LONG index) {
  if (!HasIndex(extensions_, index)) return DISP_E_BADINDEX;
  extensions_.erase(extensions_.begin() + index);
  return S_OK;
}

}  // namespace quor
